#!/usr/bin/env bash
# An installed copy, as a packager lays it out: the build installed into a prefix that its
# user cannot write, started by a user whose home is a fresh folder. It starts without an error
# box and draws its digits on the first sample picture; it makes its folders under the XDG
# folders of that home, fills them with the shipped sounds and pictures, and saves its settings
# there on Exit and on SIGTERM. The prefix stays as installed.
#
# The tests run as root, whom no file mode stops from writing, so the program runs as the user
# nobody (setpriv): a real user for whom the prefix really is read-only.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

build=$(cd "$(dirname "$1")/.." && pwd)
[[ -f $build/CMakeCache.txt ]] || fail "no build folder above $1"

e2e_as_nobody "the prefix"
run_as=("${E2E_RUN_AS[@]}")
as_user() { "${run_as[@]}" "$@"; }

prefix=$E2E_TMP/usr
cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -n 5 "$E2E_TMP/install.log")"
chmod -R a-w "$prefix"
# Writable again before the clean-up removes it, for a run that is not root's.
trap 'rc=$?; chmod -R u+w "$prefix"; (exit $rc); e2e_cleanup' EXIT
home=$E2E_HOME
as_user test ! -w "$prefix/bin" || fail "the prefix is writable for the user that runs the program"
as_user test -w "$home" || fail "the home is not writable for the user that runs the program"
find "$prefix" | sort >"$E2E_TMP/prefix.before"

config=$home/.config/vantrel
data=$home/.local/share/vantrel
E2E_INI=$config/vantrel.ini

e2e_start_as_nobody "$prefix/bin/vantrel"

# only_main_window <left top width height>: the program shows one window, its main window there.
only_main_window() {
  e2e_only_main_window "the start"
  e2e_expect_geometry "$1"
}

# differing <picture> <shot> <width> <height>: prints how many pixels of the screenshot of a
# client area of that size differ clearly from the picture as the program draws it (scaled to
# one pixel more than the client area each way, from its corner), and its pixel count.
differing() {
  local w=$3 h=$4 count
  convert "$1" -resize "$((w + 1))x$((h + 1))!" -crop "${w}x$h+0+0" +repage "$E2E_TMP/expected.png"
  count=$(compare -metric AE -fuzz 20% "$2" "$E2E_TMP/expected.png" null: 2>&1 || true)
  echo "${count%% *} $((w * h))"
}

# 1. The first start makes the folders in the home, Exit saves the settings there.
e2e_start
only_main_window "300 300 400 200"
E2E_SETTLED=""
vantrel_poll 5 e2e_client_still || fail "the client area did not settle"
read -r l t w h <<<"$(e2e_client_rect)"
import -window root -crop "${w}x$h+$l+$t" +repage -depth 8 "$E2E_TMP/first.png"
e2e_exit_by_menu

e2e_expect_ini_first_line "[All]"
e2e_expect_ini_line "Width= 400"
for name in alarm.wav warning.wav; do
  cmp -s "$prefix/share/vantrel/support/$name" "$data/support/$name" ||
    fail "$data/support/$name is not the shipped $name"
done
for bmp in "$prefix"/share/vantrel/main_images/*.bmp; do
  cmp -s "$bmp" "$data/main_images/$(basename "$bmp")" ||
    fail "$data/main_images lacks the shipped $(basename "$bmp")"
done
[[ -d $data/panel_images ]] || fail "no $data/panel_images"
[[ -s $data/support/cfnlist.txt ]] || fail "no image list at $data/support/cfnlist.txt"
[[ $(stat -c %u "$E2E_INI") == $(stat -c %u "$home") ]] || fail "the settings file is not the user's"

# The shown picture is the first of the list, with the digits drawn on it: most of the client
# area is the picture, and the digits make a good part of it differ.
cfn=$(e2e_ini_value CFN)
[[ $cfn == "$data/main_images/"*.bmp && -f $cfn ]] || fail "the current picture is \"$cfn\""
read -r off all <<<"$(differing "$cfn" "$E2E_TMP/first.png" "$w" "$h")"
[[ $off =~ ^[0-9]+$ ]] || fail "compare could not measure the screenshot: $off"
((off * 100 < all * 60)) || fail "$off of $all pixels differ from $(basename "$cfn"): no picture shown"
((off * 100 > all * 2)) || fail "only $off of $all pixels differ from $(basename "$cfn"): no digits drawn"

# 2. A later start reads the settings from the home and SIGTERM saves them there again.
e2e_write_ini "Left= 200"
((EUID == 0)) && chown 65534:65534 "$E2E_INI"
e2e_start
only_main_window "200 300 400 200"
kill -TERM "$APP_PID"
e2e_wait_exit 15
[[ $APP_RC == 0 ]] || fail "exit code $APP_RC after SIGTERM, expected 0"
e2e_expect_ini_line "Left= 200"
e2e_expect_ini_line "Width= 400" # written by the shutdown: the file held only Left
# A box that the shutdown raises after SIGTERM is answered by nobody; it goes to standard error.
if grep -q "Untrapped Error" "$E2E_TMP/program.log"; then
  fail "the program reported errors: $(grep "Untrapped Error" "$E2E_TMP/program.log" | head -n 3)"
fi

find "$prefix" | sort | diff "$E2E_TMP/prefix.before" - >&2 || fail "the program changed the prefix"
echo "ok: the installed copy ran from a read-only prefix with its files in $home ($off of $all pixels of digits)"
