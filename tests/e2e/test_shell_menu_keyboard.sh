#!/usr/bin/env bash
# The popup menu opens on a right click and works from the keyboard: "Start/Continue" chosen
# with Down and Return starts the count, "Exit" chosen with Up and Return ends the program, and
# the saved settings show a running timer that has counted down from its 60 seconds.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

e2e_start
e2e_focus
e2e_menu_keys "${E2E_MENU_START[@]}"
e2e_expect_ticking 3 "after \"Start/Continue\""

e2e_exit_by_menu
e2e_expect_ini_line "TimerOn= 1"
value=$(e2e_ini_value TimerValue)
[[ $value =~ ^\ ?-?[0-9]+$ ]] || fail "TimerValue=\"$value\" is not a number"
((value < 60)) || fail "TimerValue=$value after the timer ran, expected below 60"
echo "ok: the menu started the timer and ended the program; TimerValue=$value"
