#!/usr/bin/env bash
# A running timer counts down once a second: started with 10 s left, the value saved at the
# close is lower. Run again with 6 s left and the window minimised through its menu, the alarm
# at 0 brings the window back at its place (RestoreOnAlarm) and stops the timer at 0. The alarm
# sound is not checked: Wine in a container has no sound device that plays in real time.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
w32_setup "$1"

e2e_write_ini "TimerOn= 1" "TimerValue= 10" "TimerMax= 10" "AlarmOn= 1" "AlarmSound= 0"
e2e_start
e2e_expect_ticking 3 "a running timer"
e2e_close_by_wm
e2e_wait_exit 15
value=$(e2e_ini_value TimerValue)
value=${value# }
[[ $value =~ ^[0-9]+$ ]] || fail "TimerValue is \"$value\" after the close"
((value < 10)) || fail "TimerValue is still $value after the close: the timer did not count"
e2e_expect_ini_line "TimerOn= 1"

e2e_write_ini "TimerOn= 1" "TimerValue= 6" "TimerMax= 10" "AlarmOn= 1" "AlarmSound= 0" \
  "RestoreOnAlarm= 1"
e2e_start
# Minimised by its own menu: Wine 8 does not tell a program that the window manager iconified
# its window, so a restore then has nothing to undo.
e2e_menu_keys "${W32_MENU_MINIMIZE[@]}"
vantrel_poll 3 w32_unmapped || fail "the window did not minimise"
vantrel_poll 10 w32_mapped || fail "the alarm did not bring the minimised window back"
w32_expect_window_rect "300 300 400 200"
e2e_exit_by_menu
e2e_expect_ini_line "TimerValue= 0"
e2e_expect_ini_line "TimerOn= 0"
echo "ok: counted from 10 to $value; the alarm restored the window and stopped at 0"
