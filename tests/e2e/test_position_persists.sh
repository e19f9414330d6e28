#!/usr/bin/env bash
# Where the user leaves the window is where it comes back: move it, close it, start again.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

e2e_start
e2e_expect_geometry "300 300 400 200"
wmctrl -i -r "$WIN" -e 0,120,80,-1,-1 || fail "wmctrl could not move the window"
e2e_expect_geometry "120 80 400 200"
e2e_close_by_wm
e2e_wait_exit 15
[[ $APP_RC == 0 ]] || fail "exit code $APP_RC after the close command, expected 0"
e2e_expect_ini_line "Left= 120"
e2e_expect_ini_line "Top= 80"

e2e_start
e2e_expect_geometry "120 80 400 200"
echo "ok: the window came back at 120,80"
