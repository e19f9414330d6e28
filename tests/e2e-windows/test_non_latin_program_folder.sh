#!/usr/bin/env bash
# A program folder named outside the ANSI code page ("Zeitmesser Ä 日本") works as any other:
# its pictures show, its paths are written in UTF-8 and read back, and Help opens the page of
# that folder. Wine hands the page to the desktop's xdg-open, which a stand-in here writes
# down. The alarm sound is not checked: Wine in a container has no sound device that plays in
# real time.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
W32_PROGRAM_FOLDER="Zeitmesser Ä 日本"
w32_setup "$1"
w32_expect_folder_keeps_pictures

mkdir -p "$E2E_DIR/help" "$E2E_TMP/bin"
cp "$(dirname "$1")/help/index.html" "$E2E_DIR/help/"
opened=$E2E_TMP/opened.txt
cat >"$E2E_TMP/bin/xdg-open" <<EOS
#!/bin/sh
printf '%s\n' "\$@" >>"$opened"
EOS
chmod +x "$E2E_TMP/bin/xdg-open"
export PATH=$E2E_TMP/bin:$PATH
# A prefix made without Gecko lacks the association of pages with Wine's browser, which hands
# them to the desktop; it is the one every other prefix has.
wine reg add 'HKCR\.html' /ve /d htmlfile /f </dev/null >/dev/null 2>&1 ||
  fail "could not associate pages with Wine's browser"

e2e_start
# "Help", above About and Exit at the bottom of the menu.
e2e_menu_keys Up Up Up Return
vantrel_poll 10 test -s "$opened" || fail "Help opened nothing"
address=$(head -n1 "$opened")
# The address with its escapes read as UTF-8 bytes.
page=$(printf '%b' "${address//%/\\x}")
[[ $page == "file://$E2E_DIR/help/index.html" ]] ||
  fail "Help opened \"$address\", not the page of \"$W32_PROGRAM_FOLDER\""
e2e_exit_by_menu
echo "ok: the folder \"$W32_PROGRAM_FOLDER\" shows its pictures, keeps its paths and opens its help"
