#!/usr/bin/env bash
# Without a session bus a second start reaches the running timer through a local socket in the
# runtime folder, which only its user may use (mode 0600), and the socket goes with the timer.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

e2e_start 10m
shopt -s nullglob
sockets=("$E2E_TMP"/vantrel-*.socket)
((${#sockets[@]} == 1)) || fail "expected one socket in the runtime folder, found ${#sockets[@]}"
[[ -S ${sockets[0]} ]] || fail "${sockets[0]} is not a socket"
mode=$(stat -c %a "${sockets[0]}")
[[ $mode == 600 ]] || fail "the socket has mode $mode, expected 600"

e2e_second 90s --pause || fail "the second start exited with $?"
[[ $(xdotool search --onlyvisible --name "^${E2E_TITLE}\$" | wc -l) == 1 ]] ||
  fail "the second start opened a window"
e2e_second --bogus 2>/dev/null && fail "a wrong argument was accepted"
e2e_close_by_wm
e2e_wait_exit 15
[[ $APP_RC == 0 ]] || fail "the timer ended with exit code $APP_RC"
e2e_expect_ini_line "TimerMax= 90"
e2e_expect_ini_line "TimerValue= 90"
e2e_expect_ini_line "TimerOn= 0"
[[ ! -e ${sockets[0]} ]] || fail "the socket is still there after the end"
echo "ok: without a bus, the second start reaches the timer through its own socket"
