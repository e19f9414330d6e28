#!/usr/bin/env bash
# A screen reader finds the timer by its name through AT-SPI and reads the time it shows, and
# reads the new time once the countdown has moved on. Runs on a session bus of its own, where
# the accessibility bus is started on demand.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

readonly READER=$E2E_HERE/atspi_description.py
e2e_own_bus atspi "$0" "$@"
e2e_setup "$1"

# Qt offers its tree to AT-SPI only while an assistive technology asks for it; this stands for
# one. The accessibility bus is woken first, so that the program finds it at start-up.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/bin/python3 "$READER" || fail "the accessibility bus did not start"

e2e_write_ini "TimerMax=30" "TimerValue=30" "TimerOn=1" "MainMode=2" "DisplayMode=1" \
  "CFN=TextOnly" "CFNIndex=-1" "AlarmOn=0"
e2e_start

reads_time() {
  TIME=$(/usr/bin/python3 "$READER" "Vantrel timer" 2>/dev/null) && [[ $TIME =~ ^0:[0-9]{2}$ ]]
}
vantrel_poll 15 reads_time || fail "no object named \"Vantrel timer\" shows the time (read: '${TIME:-}')"
first=$TIME
moved_on() { reads_time && [[ $TIME != "$first" ]]; }
vantrel_poll 10 moved_on || fail "the time read stays at $first"
echo "ok: the screen reader read $first, then $TIME"
