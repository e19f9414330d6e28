#!/usr/bin/env bash
# F6 shows the gradient: with the default colours the client area runs from pure red in its
# first column through purple to blue in its last one (the last column is one step short of
# the right colour, which the gradient reaches one pixel beyond the client area).
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

e2e_start
e2e_focus
# Row 2 of the client area lies above the digits.
read -r x0 y <<<"$(e2e_client_point 0 0.01)"
read -r xm _ <<<"$(e2e_client_point 0.5 0.01)"
read -r x1 _ <<<"$(e2e_client_point 1 0.01)"
! e2e_colour_near "$(e2e_pixel "$x0" "$y")" FF0000 ||
  fail "the left end is red already before F6: the test would prove nothing"

xdotool key F6
e2e_expect_pixel_near "left end after F6" "$x0" "$y" FF0000 0
e2e_expect_pixel_near "middle after F6" "$xm" "$y" 80007F 3
e2e_expect_pixel_near "right end after F6" "$x1" "$y" 0000FF 3
echo "ok: gradient from #$(e2e_pixel "$x0" "$y") to #$(e2e_pixel "$x1" "$y")"
