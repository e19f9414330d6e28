#!/usr/bin/env bash
# The installer that scripts/build-windows makes, run silently (/S) in the Wine prefix: it puts
# the program folder into %LOCALAPPDATA%\Programs\Vantrel with an uninstaller registered for the
# user and a Start-menu shortcut; the installed program draws its window and saves its settings
# there; the silent uninstall leaves exactly the user's files (settings, another timer's .ini,
# the image list, a picture of their own), and a second install keeps them.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
w32_setup "$1"

setups=("$(dirname "$1")"/../vantrel-*-setup.exe)
setup=${setups[0]}
[[ -f $setup ]] || fail "no installer next to $(dirname "$1") (scripts/build-windows makes it)"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrel'

unix_path() { winepath -u "$(wine cmd /c echo "%$1%" </dev/null 2>/dev/null | tr -d '\r')"; }
inst=$(unix_path LOCALAPPDATA)/Programs/Vantrel
shortcut=$(unix_path APPDATA)/Microsoft/Windows/Start\ Menu/Programs/Vantrel.lnk
# The prefix is kept between runs: nothing of an earlier run may count.
rm -rf "$inst" "$shortcut"
wine reg delete "$key" /f </dev/null >/dev/null 2>&1 || true

install() {
  wine "$setup" /S </dev/null >>"$E2E_TMP/program.log" 2>&1 || fail "the silent install failed"
  [[ -f $inst/uninstall.exe ]] || fail "no uninstaller in $inst"
}
# The uninstall command registered for the user; nothing when there is none (reg says so on
# standard output and fails).
registered() {
  local out
  out=$(wine reg query "$key" /v UninstallString </dev/null 2>/dev/null) || return 0
  tr -d '\r' <<<"$out"
}
files() { (cd "$inst" && find . -type f | sed 's|^\./||' | sort); }

install
shipped=(vantrel.exe help/index.html support/alarm.wav support/warning.wav
  main_images/night.bmp main_images/sea.bmp main_images/sunset.bmp)
# and a catalog for each language of po/LINGUAS.
while read -r lang; do
  [[ -n $lang ]] && shipped+=("locale/$lang/LC_MESSAGES/vantrel.mo")
done <"$(dirname "$0")/../../po/LINGUAS"
for file in "${shipped[@]}"; do
  [[ -s $inst/$file ]] || fail "the install lacks $file"
done
[[ $(files) == "$(printf '%s\n' "${shipped[@]}" uninstall.exe | sort)" ]] ||
  fail "the install holds other files: $(files)"
[[ $(registered) == *'\Programs\Vantrel\uninstall.exe"'* ]] ||
  fail "the uninstaller is not registered under $key: $(registered)"
[[ -s $shortcut ]] || fail "no Start-menu shortcut at $shortcut"

# The installed program, started from its folder, draws the sample picture behind the digits
# and keeps its files beside itself.
E2E_DIR=$inst
E2E_EXE=$inst/vantrel.exe
E2E_INI=$inst/vantrel.ini
e2e_start
w32_expect_window_rect "300 300 400 200"
colours=$(import -window "$WIN" -depth 8 png:- | identify -format '%k' -)
((colours > 50)) || fail "the installed program's window has $colours colours: nothing drawn"
e2e_close_by_wm
e2e_wait_exit 15
[[ $APP_RC == 0 ]] || fail "exit code $APP_RC after the close, expected 0"

# What the user made: the settings and image list the program wrote, a picture and the
# settings of another timer.
cp "$inst/main_images/sea.bmp" "$inst/main_images/mine.bmp"
printf '[All]\r\nTimerMax= 90\r\n' >"$inst/other.ini"
users=(main_images/mine.bmp other.ini support/cfnlist.txt vantrel.ini)
mkdir -p "$E2E_TMP/saved"
for file in "${users[@]}"; do
  [[ -s $inst/$file ]] || fail "no $file after the run"
  cp "$inst/$file" "$E2E_TMP/saved/${file//\//_}"
done

# The uninstaller copies itself away and returns at once; it is done when it has removed itself.
wine "$inst/uninstall.exe" /S </dev/null >>"$E2E_TMP/program.log" 2>&1 ||
  fail "the silent uninstall failed"
vantrel_poll 30 bash -c "[[ ! -e '$inst/uninstall.exe' ]]" || fail "the uninstaller is still there"
[[ $(files) == "$(printf '%s\n' "${users[@]}" | sort)" ]] ||
  fail "the uninstall left other than the user's files: $(files)"
[[ -z $(find "$inst" -type d -empty) ]] || fail "empty folders left: $(find "$inst" -type d -empty)"
[[ -z $(registered) ]] || fail "the uninstaller is still registered"
[[ ! -e $shortcut ]] || fail "the Start-menu shortcut is still there"

install
for file in "${users[@]}"; do
  cmp -s "$inst/$file" "$E2E_TMP/saved/${file//\//_}" || fail "the second install changed $file"
done
[[ -s $inst/vantrel.exe ]] || fail "the second install lacks vantrel.exe"

wine "$inst/uninstall.exe" /S </dev/null >/dev/null 2>&1 || true
vantrel_poll 30 bash -c "[[ ! -e '$inst/uninstall.exe' ]]" || true
rm -rf "$inst"
echo "ok: installed, drawn ($colours colours), uninstalled to the user's files, reinstalled"
