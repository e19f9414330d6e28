#!/usr/bin/env bash
# The end of the Windows session runs the normal shutdown: "wineboot --end-session" sends every
# top-level window WM_QUERYENDSESSION and WM_ENDSESSION, after which the settings file holds
# the whole state (the file written before the start held only the position).
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
w32_setup "$1"

e2e_write_ini "Left= 200" "Top= 250"
e2e_start
w32_expect_window_rect "200 250 400 200"
timeout 30 wineboot --end-session </dev/null >>"$E2E_TMP/wineboot.log" 2>&1 ||
  fail "wineboot --end-session failed"
e2e_wait_exit 15
e2e_expect_ini_first_line "[All]"
e2e_expect_ini_line "Left= 200"
e2e_expect_ini_line "Top= 250"
e2e_expect_ini_line "Width= 400"
e2e_expect_ini_line "[Custom]"
[[ -f $E2E_DIR/support/cfnlist.txt ]] || fail "the image list file was not written"
echo "ok: the end of the session saved the settings (exit code $APP_RC)"
