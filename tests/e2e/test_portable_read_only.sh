#!/usr/bin/env bash
# A portable program folder that its user cannot write (unpacked on a locked share), with its
# own sounds and pictures and no installation around it. It starts without an error box and
# shows its first picture; the user's folders in the home are filled from the folder's own
# support/ and main_images/, and Exit saves the settings there. The folder stays as it was.
#
# The tests run as root, whom no file mode stops from writing, so the program runs as the user
# nobody (setpriv), as in test_installed_read_only.sh.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

e2e_as_nobody "the program folder"
run_as=("${E2E_RUN_AS[@]}")
as_user() { "${run_as[@]}" "$@"; }

# Sounds of its own, unlike any that an installation ships.
printf 'RIFF own alarm' >>"$E2E_DIR/support/alarm.wav"
chmod -R a-w "$E2E_DIR"
trap 'rc=$?; chmod -R u+w "$E2E_DIR"; (exit $rc); e2e_cleanup' EXIT
home=$E2E_HOME
as_user test ! -w "$E2E_DIR" || fail "the program folder is writable for the user that runs it"
find "$E2E_DIR" -printf '%p %s\n' | sort >"$E2E_TMP/folder.before"

data=$home/.local/share/vantrel
E2E_INI=$home/.config/vantrel/$(basename "$E2E_INI")
e2e_start_as_nobody "$E2E_EXE"

e2e_start
e2e_only_main_window "the first start"
e2e_exit_by_menu

for name in alarm.wav warning.wav; do
  cmp -s "$E2E_DIR/support/$name" "$data/support/$name" ||
    fail "$data/support/$name is not the folder's own $name"
done
for bmp in "$E2E_DIR"/main_images/*.bmp; do
  cmp -s "$bmp" "$data/main_images/$(basename "$bmp")" ||
    fail "$data/main_images lacks the folder's own $(basename "$bmp")"
done
cfn=$(e2e_ini_value CFN)
[[ $cfn == "$data/main_images/"*.bmp && -f $cfn ]] || fail "the current picture is \"$cfn\""
e2e_expect_ini_line "AlarmSoundFile=$data/support/alarm.wav"
grep -q "Untrapped Error" "$E2E_TMP/program.log" && fail "the program reported errors"
find "$E2E_DIR" -printf '%p %s\n' | sort | diff "$E2E_TMP/folder.before" - >&2 ||
  fail "the program changed its read-only folder"
echo "ok: the read-only portable folder filled $data with its own sounds and pictures"
