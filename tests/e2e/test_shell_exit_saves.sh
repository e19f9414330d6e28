#!/usr/bin/env bash
# "Exit" from the popup menu ends the program with exit code 0 and saves what changed: F6
# switched the display to the gradient.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

e2e_start
e2e_focus
xdotool key F6
e2e_exit_by_menu
e2e_expect_ini_line "DisplayMode= 3"
e2e_expect_ini_line "CFN=Gradient"
e2e_expect_ini_line "CFNIndex=-1"
echo "ok: \"Exit\" saved DisplayMode= 3"
