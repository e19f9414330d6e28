#!/usr/bin/env bash
# A left double-click on the client area starts the timer: the digits change, and the settings
# saved at the close show it running.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

e2e_start
e2e_expect_geometry "300 300 400 200"
read -r x y <<<"$(e2e_client_point 0.5 0.5)"
e2e_pointer_to "$x" "$y"
xdotool click --repeat 2 --delay 80 1
e2e_expect_ticking 3 "after the double-click"
# A double-click must not have moved the window.
e2e_expect_geometry "300 300 400 200"

e2e_close_by_wm
e2e_wait_exit 15
e2e_expect_ini_line "TimerOn= 1"
echo "ok: the double-click started the timer"
