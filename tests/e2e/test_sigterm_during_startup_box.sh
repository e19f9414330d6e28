#!/usr/bin/env bash
# A SIGTERM while a box of the start-up waits for OK ("Load Iamge Data": the picture folder is
# empty) ends the program within 2 seconds without anyone pressing anything, and the shutdown
# still writes the settings file, with what the start-up read from it.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

rm -rf "${E2E_DIR:?}/main_images"/*
e2e_write_ini "TimerMax= 90"
e2e_launch
WIN=$(vantrel_find_window 20 "Load Iamge Data" || true)
[[ -n $WIN ]] || fail "no start-up box \"Load Iamge Data\" within 20 s"

started=$(date +%s%N)
kill -TERM "$APP_PID"
e2e_wait_exit 10
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
((elapsed_ms <= 2000)) || fail "the program took $elapsed_ms ms to end after SIGTERM, expected 2000 at most"
[[ $APP_RC == 0 ]] || fail "exit code $APP_RC after SIGTERM, expected 0"

e2e_expect_ini_first_line "[All]"
e2e_expect_ini_line "TimerMax= 90"
e2e_expect_ini_line "Width= 400"  # written by the shutdown: the file held only TimerMax
echo "ok: SIGTERM closed the start-up box and ended in $elapsed_ms ms, settings written"
