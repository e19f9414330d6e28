#!/usr/bin/env bash
# Dragging the border keeps the window at the ratio 2:1: the right edge moved 100 px to the
# right makes it 500 x 250 with its top edge in place; the bottom edge moved 50 px up then
# derives the width from the height, keeping the left edge. Wine hands the drag to the
# program's sizing loop (and its WM_SIZING) only for windows the window manager does not
# manage, so this test runs in a prefix with Managed=N; there the X window is the whole
# window rectangle.
export W32_UNMANAGED=1
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
w32_setup "$1"

# drag <x> <y> <dx> <dy>: presses the left button at (x, y) and releases it moved by (dx, dy),
# passing through a few points on the way as a hand would.
drag() {
  local x=$1 y=$2 dx=$3 dy=$4 step
  e2e_pointer_to "$x" "$y"
  xdotool mousedown 1
  for step in 1 2 3 4 5; do
    e2e_pointer_to $((x + dx * step / 5)) $((y + dy * step / 5))
  done
  xdotool mouseup 1
}

rect_is() { [[ $(e2e_client_rect) == "$1" ]]; }
expect_rect() {
  vantrel_poll 5 rect_is "$1" || fail "window rectangle is \"$(e2e_client_rect)\", expected \"$1\""
}

e2e_start
expect_rect "300 300 400 200"
drag $((300 + 400 - 2)) $((300 + 100)) 100 0
expect_rect "300 300 500 250"
drag $((300 + 250)) $((300 + 250 - 2)) 0 -50
expect_rect "300 300 400 200"
drag $((300 + 400 - 2)) $((300 + 100)) 100 0
expect_rect "300 300 500 250"

# The program's own idea of its size is what it saves.
timeout 30 wineboot --end-session </dev/null >>"$E2E_TMP/wineboot.log" 2>&1 ||
  fail "wineboot --end-session failed"
e2e_wait_exit 15
e2e_expect_ini_line "Width= 500"
e2e_expect_ini_line "Height= 250"
echo "ok: the border drags kept the ratio 2:1 and the size was saved"
