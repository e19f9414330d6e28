#!/usr/bin/env bash
# With a German UI language (Wine takes it from LANG) vantrel.exe reads its German catalog from
# locale\ beside it: the About box chosen in the popup menu is titled "Über". The menu's own
# item texts are drawn into Wine's menu window, where no tool can read them; they come from the
# same catalog through the same look-up (the unit tests read the shipped catalogs with the
# Windows reader under Wine).
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
w32_setup "$1"
[[ -f $E2E_DIR/locale/de/LC_MESSAGES/vantrel.mo ]] || fail "the build has no German catalog"

# Wine takes the UI language from the Unix locale, which must exist: built into the temp folder
# from the system's locale sources when it is not installed.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  command -v localedef >/dev/null || { echo "skipped: no localedef"; exit "$E2E_SKIP"; }
  mkdir -p "$E2E_TMP/locales"
  localedef -i de_DE -f UTF-8 "$E2E_TMP/locales/de_DE.UTF-8" >/dev/null 2>&1 ||
    [[ -d $E2E_TMP/locales/de_DE.UTF-8 ]] || { echo "skipped: no de_DE locale sources"; exit "$E2E_SKIP"; }
  export LOCPATH=$E2E_TMP/locales
fi
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8

e2e_start
e2e_focus
e2e_menu_keys Up Up Return
box=$(vantrel_find_window 10 "Über" || true)
[[ -n $box ]] || fail "no box titled \"Über\" after the menu's About (windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
xdotool key Return
e2e_exit_by_menu
echo "ok: the About box of the German UI is titled \"Über\""
