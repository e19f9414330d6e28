#!/usr/bin/env bash
# Where the popup menu opens: a right click opens it with its top-left corner at the pointer;
# Shift+F10 and the Menu key, whose request names no point, open it at the window's top-left
# corner (the window's rectangle, outside the client area), wherever the pointer is. Escape
# closes it, and nothing has changed on the screen.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
w32_setup "$1"

menu_corner() {
  local menu
  menu=$(e2e_menu_window) || return 1
  xwininfo -id "$menu" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    END { print x, y }'
}
menu_at() { [[ $(menu_corner) == "$1" ]]; }

# open_and_escape <how> <expected corner> <command...>: the command opens the menu, which
# must appear at the corner; Escape must close it and leave the client area as it was.
open_and_escape() {
  local how=$1 corner=$2
  shift 2
  "$@"
  vantrel_poll 5 e2e_menu_window >/dev/null || fail "no popup menu after $how"
  vantrel_poll 5 menu_at "$corner" ||
    fail "after $how the menu's corner is at \"$(menu_corner)\", expected \"$corner\""
  xdotool key Escape
  vantrel_poll 5 e2e_menu_closed || fail "the menu opened by $how is still open after Escape"
  vantrel_poll 5 e2e_client_still || fail "the client area did not settle after Escape"
  [[ $E2E_SETTLED == "$before" ]] || fail "Escape from the menu opened by $how changed the screen"
}

# Text Only in black on white: a stopped timer shows the same pixels until something changes.
e2e_write_ini "Left= 200" "Top= 150" "Width= 400" "Height= 200" "DisplayMode= 1" \
  "ColorsMode= 1"
e2e_start
w32_expect_window_rect "200 150 400 200"
# The click also gives the window the keyboard; the pointer stays in the middle, away from the
# corner.
e2e_focus
E2E_SETTLED=""
vantrel_poll 5 e2e_client_still || fail "the client area did not settle after the start"
before=$E2E_SETTLED

open_and_escape Shift+F10 "200 150" xdotool key shift+F10
open_and_escape "the Menu key" "200 150" xdotool key Menu
read -r x y <<<"$(e2e_client_point 0.8 0.3)"
e2e_pointer_to "$x" "$y"
open_and_escape "a right click" "$x $y" xdotool click 3
echo "ok: the keys opened the menu at the window's corner, a right click at the pointer"
