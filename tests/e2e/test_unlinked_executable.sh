#!/usr/bin/env bash
# An executable unlinked before it starts (opened, removed, then run through /proc/self/fd, as
# some launchers and updaters do) still reads and writes the settings file named after it, not
# one named after the kernel's "vantrel (deleted)".
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

e2e_write_ini "Left= 200" "TimerMax= 1234"
program=$E2E_EXE
cat >"$E2E_TMP/start-unlinked" <<EOF
#!/bin/bash
exec 3<"$program"
rm -f "$program"
exec /proc/self/fd/3
EOF
chmod 755 "$E2E_TMP/start-unlinked"
E2E_EXE=$E2E_TMP/start-unlinked

e2e_start
[[ ! -e $program ]] || fail "the executable was not unlinked"
e2e_expect_geometry "200 300 400 200"
e2e_exit_by_menu
e2e_expect_ini_line "TimerMax= 1234"
e2e_expect_ini_line "Width= 400" # written by the shutdown: the file held no Width
deleted=$(find "$E2E_DIR" -name '*(deleted)*')
[[ -z $deleted ]] || fail "the program made $deleted"
echo "ok: the unlinked executable kept its settings file $(basename "$E2E_INI")"
