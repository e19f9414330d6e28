#!/usr/bin/env bash
# The function keys and the keyboard in the popup menu: F3 gives the window its size of
# 400 x 200 again where it is; F6 shows the gradient, pure red in the client area's first
# column through purple to blue in its last; the menu opened by a right click takes the
# keyboard, and "Exit" chosen in it saves the settings and ends the program with code 0.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
w32_setup "$1"

e2e_write_ini "Left= 100" "Top= 120" "Width= 600" "Height= 300"
e2e_start
w32_expect_window_rect "100 120 600 300"
e2e_focus
xdotool key F3
w32_expect_window_rect "100 120 400 200"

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
ends="#$(e2e_pixel "$x0" "$y")..#$(e2e_pixel "$x1" "$y")"

e2e_exit_by_menu
e2e_expect_ini_line "Width= 400"
e2e_expect_ini_line "Height= 200"
e2e_expect_ini_line "Left= 100"
echo "ok: F3 sized to 400x200, F6 drew $ends, Exit from the menu saved"
