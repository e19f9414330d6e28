#!/usr/bin/env bash
# A second start of vantrel.exe on the same settings file hands its arguments to the running
# timer's window as copied data and ends without a window of its own; a wrong argument is named
# on standard error with exit code 2 and changes nothing; "--settings" gives a second timer
# beside the first. Under Wine a second process takes longer to start than on Windows, so no
# time is asserted here (the Linux test holds the second).
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
w32_setup "$1"

windows() { xdotool search --onlyvisible --name "^${E2E_TITLE}\$" 2>/dev/null | wc -l; }
two_windows() { (($(windows) == 2)); }

e2e_start
e2e_second 25m || fail "vantrel.exe 25m exited with $?"
[[ $(windows) == 1 ]] || fail "$(windows) windows after the second start"
e2e_expect_ticking 5 "after vantrel.exe 25m"

e2e_second --pause || fail "vantrel.exe --pause exited with $?"
vantrel_poll 3 e2e_client_still || fail "the client area did not settle after --pause"
paused=$E2E_SETTLED
rc=0
e2e_second --start 5x 2>"$E2E_TMP/second.log" || rc=$?
((rc == 2)) || fail "a wrong argument gave exit code $rc, expected 2"
grep -q "'5x'" "$E2E_TMP/second.log" || fail "the refused argument is not named: $(cat "$E2E_TMP/second.log")"
sleep 1.2
[[ $(e2e_client_digest) == "$paused" ]] || fail "the timer counts again after --pause"

e2e_second --reset || fail "vantrel.exe --reset exited with $?"
e2e_close_by_wm
e2e_wait_exit 15
[[ $APP_RC == 0 ]] || fail "the timer ended with exit code $APP_RC"
e2e_expect_ini_line "TimerMax= 1500"
e2e_expect_ini_line "TimerValue= 1500"
e2e_expect_ini_line "TimerOn= 0"
e2e_expect_ini_line "CustomTime=25:00"

# Two timers side by side, each with its own window, settings and image list.
e2e_start --settings tea 10m
tea=$APP_PID
e2e_launch --settings talk 5m
talk=$APP_PID
vantrel_poll 20 two_windows || fail "no second window for --settings talk"
e2e_second --settings tea --pause || fail "the pause of tea exited with $?"
[[ $(windows) == 2 ]] || fail "$(windows) windows after the pause of tea"
for win in $(xdotool search --onlyvisible --name "^${E2E_TITLE}\$"); do
  WIN=$win
  e2e_close_by_wm
done
for pid in "$tea" "$talk"; do
  APP_PID=$pid
  e2e_wait_exit 15
  [[ $APP_RC == 0 ]] || fail "the timer ended with exit code $APP_RC"
done
E2E_INI=$E2E_DIR/tea.ini
e2e_expect_ini_line "TimerMax= 600"
e2e_expect_ini_line "TimerOn= 0"
e2e_expect_ini_line "CFNListFile=$W32_DIR\\support\\tea-cfnlist.txt"
E2E_INI=$E2E_DIR/talk.ini
e2e_expect_ini_line "TimerMax= 300"
e2e_expect_ini_line "TimerOn= 1"
e2e_expect_ini_line "CFNListFile=$W32_DIR\\support\\talk-cfnlist.txt"
echo "ok: second starts reach the running timer through WM_COPYDATA; --settings keeps two apart"
