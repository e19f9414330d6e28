#!/usr/bin/env bash
# Dragging the border keeps the outer rectangle at the ratio 2:1: the right edge moved 100 px
# to the right makes the window 500 x 250 with its top edge in place; the bottom edge moved
# 50 px up then derives the width from the height, keeping the left edge.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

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

e2e_start
e2e_expect_geometry "300 300 400 200"
drag $((300 + 400 - 2)) $((300 + 100)) 100 0
e2e_expect_geometry "300 300 500 250"
drag $((300 + 250)) $((300 + 250 - 2)) 0 -50
e2e_expect_geometry "300 300 400 200"
echo "ok: the border drags kept the ratio 2:1"
