#!/usr/bin/env bash
# One timer per settings file, driven from outside: a second start hands its arguments to the
# running timer over the session bus and ends at once without a window of its own; a wrong
# argument changes nothing; the desktop entry's actions run what they name; "--settings" gives
# a second timer with its own window, settings and list beside the first.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_own_bus "$0" "$@"
e2e_setup "$1"
desktop=$(dirname "$0")/../../resources/desktop/vantrel.desktop

windows() { xdotool search --onlyvisible --name "^${E2E_TITLE}\$" 2>/dev/null | wc -l; }
two_windows() { (($(windows) == 2)); }

# second <expected exit code> <argument...>: a second start, which must end within a second.
second() {
  local want=$1 rc=0 started elapsed
  shift
  started=$(date +%s%N)
  e2e_second "$@" 2>>"$E2E_TMP/second.log" || rc=$?
  elapsed=$((($(date +%s%N) - started) / 1000000))
  ((rc == want)) || fail "vantrel $* exited with $rc, expected $want"
  ((elapsed < 1000)) || fail "vantrel $* took $elapsed ms"
}

e2e_start
owner=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.GetConnectionUnixProcessID io.github.vantrel.Vantrel) ||
  fail "io.github.vantrel.Vantrel is not on the session bus"
[[ $owner == "(uint32 $APP_PID,)" ]] || fail "the bus name belongs to $owner, not $APP_PID"

second 0 25m
[[ $(windows) == 1 ]] || fail "$(windows) windows after the second start"
e2e_expect_ticking 3 "after vantrel 25m"

second 0 --pause
vantrel_poll 3 e2e_client_still || fail "the client area did not settle after --pause"
paused=$E2E_SETTLED
sleep 1.5
[[ $(e2e_client_digest) == "$paused" ]] || fail "the timer still counts after --pause"

# A wrong argument is named, and changes nothing.
second 2 --start 5x
grep -q "'5x'" "$E2E_TMP/second.log" || fail "the refused argument is not named"
sleep 1.2
[[ $(e2e_client_digest) == "$paused" ]] || fail "a refused command line changed the timer"

# From a terminal without a display (over ssh, from a scheduled job) a second start still
# reaches the timer: it needs no window of its own.
headless() {
  local kept=() v
  e2e_environment
  for v in "${E2E_ENV[@]}"; do [[ $v == QT_QPA_PLATFORM=* ]] || kept+=("$v"); done
  env -C "$E2E_TMP" -u DISPLAY -u WAYLAND_DISPLAY "${kept[@]}" "$E2E_EXE" "$@"
}
headless --start 2>>"$E2E_TMP/second.log" || fail "vantrel --start without a display failed"
e2e_expect_ticking 3 "after vantrel --start without a display"
headless --pause 2>>"$E2E_TMP/second.log" || fail "vantrel --pause without a display failed"
vantrel_poll 3 e2e_client_still || fail "the client area did not settle after --pause without a display"

second 0 --reset
e2e_close_by_wm
e2e_wait_exit 15
[[ $APP_RC == 0 ]] || fail "the timer ended with exit code $APP_RC"
e2e_expect_ini_line "TimerMax= 1500"
e2e_expect_ini_line "TimerValue= 1500"
e2e_expect_ini_line "TimerOn= 0"
e2e_expect_ini_line "CustomTime=25:00"

# Each action of the desktop entry, run as its Exec line says, does what its name says.
e2e_start
while read -r action; do
  exec_line=$(sed -n "/^\[Desktop Action $action\]/,/^\[/s/^Exec=//p" "$desktop")
  read -r -a words <<<"$exec_line"
  [[ ${words[0]} == vantrel ]] || fail "action $action runs ${words[0]}"
  second 0 "${words[@]:1}"
  case $action in
    start-1 | start-5 | start-10) e2e_expect_ticking 3 "after the action $action" ;;
  esac
done < <(sed -n 's/^Actions=//p' "$desktop" | tr ';' '\n' | sed '/^$/d')
e2e_close_by_wm
e2e_wait_exit 15
[[ $APP_RC == 0 ]] || fail "the timer ended with exit code $APP_RC"
# The last two: Pause, then Reset to the 10 minutes of start-10.
e2e_expect_ini_line "TimerMax= 600"
e2e_expect_ini_line "TimerValue= 600"
e2e_expect_ini_line "TimerOn= 0"

# Two timers side by side, each with its own window, settings and image list.
e2e_start --settings tea 10m
tea=$APP_PID
e2e_launch --settings talk 5m
talk=$APP_PID
vantrel_poll 20 two_windows || fail "no second window for --settings talk"
second 0 --settings tea --pause
second 0 --settings talk
[[ $(windows) == 2 ]] || fail "$(windows) windows after the starts of running timers"
for pid in "$tea" "$talk"; do
  APP_PID=$pid
  # shellcheck disable=SC2034  # read by e2e_close_by_wm
  WIN=$(xdotool search --onlyvisible --pid "$pid" --name "^${E2E_TITLE}\$" | head -n1)
  e2e_close_by_wm
  e2e_wait_exit 15
  [[ $APP_RC == 0 ]] || fail "the timer ended with exit code $APP_RC"
done
E2E_INI=$E2E_DIR/tea.ini
e2e_expect_ini_line "TimerMax= 600"
e2e_expect_ini_line "TimerOn= 0"
e2e_expect_ini_line "CFNListFile=$E2E_DIR/support/tea-cfnlist.txt"
E2E_INI=$E2E_DIR/talk.ini
e2e_expect_ini_line "TimerMax= 300"
e2e_expect_ini_line "TimerOn= 1"
e2e_expect_ini_line "CFNListFile=$E2E_DIR/support/talk-cfnlist.txt"
[[ -f $E2E_DIR/support/tea-cfnlist.txt && -f $E2E_DIR/support/talk-cfnlist.txt ]] ||
  fail "the two timers did not make their own image lists"
echo "ok: second starts reach the running timer, and --settings keeps two timers apart"
