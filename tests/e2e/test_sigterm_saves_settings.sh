#!/usr/bin/env bash
# SIGTERM (a logout, a service stop) ends the program through the same shutdown as a close:
# the settings file is written and the exit code is 0.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

e2e_start
e2e_expect_geometry "300 300 400 200"
kill -TERM "$APP_PID"
e2e_wait_exit 15
[[ $APP_RC == 0 ]] || fail "exit code $APP_RC after SIGTERM, expected 0"

e2e_expect_ini_first_line "[All]"
e2e_expect_ini_line "Left= 300"
e2e_expect_ini_line "Width= 400"
echo "ok: SIGTERM ran the shutdown, settings written"
