#!/usr/bin/env bash
# Closing the window through the window manager (WM_DELETE_WINDOW) runs the normal shutdown: the
# settings file is written beside the executable and the program exits with code 0.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

e2e_start
e2e_expect_geometry "300 300 400 200"
e2e_close_by_wm
e2e_wait_exit 15
[[ $APP_RC == 0 ]] || fail "exit code $APP_RC after the close command, expected 0"

e2e_expect_ini_first_line "[All]"
e2e_expect_ini_line "Left= 300"
e2e_expect_ini_line "Top= 300"
e2e_expect_ini_line "Width= 400"
e2e_expect_ini_line "Height= 200"
e2e_expect_ini_line "[Custom]"
[[ -f $E2E_DIR/support/cfnlist.txt ]] || fail "the image list file was not written"
echo "ok: closed by the window manager, exit code 0, settings written"
