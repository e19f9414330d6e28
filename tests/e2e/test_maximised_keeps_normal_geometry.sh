#!/usr/bin/env bash
# A window that the window manager made full screen or maximised, then closed, saves the place
# and size it would go back to, not the screen's: the next start is not screen-sized.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

for state in fullscreen maximized_vert,maximized_horz; do
  e2e_write_ini "Left= 210" "Top= 160" "Width= 440" "Height= 220"
  e2e_start
  e2e_expect_geometry "210 160 440 220"
  wmctrl -i -r "$WIN" -b add,"$state" || fail "wmctrl could not set $state"
  vantrel_poll 5 bash -c "[[ \$(xwininfo -id $WIN | awk '/^ *Width:/ { print \$2 }') -gt 440 ]]" ||
    fail "the window did not grow when $state: $(e2e_outer_geometry "$WIN")"
  e2e_close_by_wm
  e2e_wait_exit 15
  [[ $APP_RC == 0 ]] || fail "exit code $APP_RC after the close when $state"
  for line in "Left= 210" "Top= 160" "Width= 440" "Height= 220"; do
    e2e_expect_ini_line "$line"
  done
done
echo "ok: full screen and maximised windows save the geometry they return to"
