#!/usr/bin/env bash
# In German (LANGUAGE=de) the program speaks German: a screen reader reads the popup menu's
# items in German through AT-SPI, the Custom input box has its German title and Qt's own
# "Cancel" button in Qt's German, and the About box has its German title. The locale is
# C.UTF-8, which every system has and in which gettext follows LANGUAGE. Runs on a session bus
# of its own, where the accessibility bus is started on demand.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

readonly MENU_READER=$E2E_HERE/atspi_menu_items.py
e2e_own_bus atspi "$0" "$@"
e2e_setup "$1"
[[ -f $E2E_DIR/locale/de/LC_MESSAGES/vantrel.mo ]] || fail "the build has no German catalog"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/bin/python3 "$E2E_HERE/atspi_description.py" || fail "the accessibility bus did not start"
export LANGUAGE=de LC_ALL=C.UTF-8
e2e_start
e2e_focus

# Down through every item of the menu's top level, while a reader listens to what it announces.
/usr/bin/python3 "$MENU_READER" 12 >"$E2E_TMP/items.txt" 2>"$E2E_TMP/reader.log" &
reader=$!
listening() { grep -q listening "$E2E_TMP/reader.log"; }
vantrel_poll 5 listening || fail "the AT-SPI listener did not start: $(cat "$E2E_TMP/reader.log")"
e2e_open_menu
for _ in $(seq 16); do
  xdotool key Down
  sleep 0.2
done
announced() { grep -qx "Beenden" "$E2E_TMP/items.txt"; }
vantrel_poll 10 announced
ITEMS=$(cat "$E2E_TMP/items.txt")
kill "$reader" 2>/dev/null || true
[[ -n $ITEMS ]] || fail "no menu item announced through AT-SPI"
# Start/Continue shows its key after a tab, and the key's name is German too.
for item in $'Starten/Fortsetzen\tLeertaste' "Zurücksetzen" "Anzeige" "Alarm" "Farben" "Schriften" "Diashow" \
  "Immer im Vordergrund" "Minimieren" "Hilfe" "Über" "Beenden"; do
  grep -qxF "$item" <<<"$ITEMS" || fail "no menu item \"$item\"; read: $(tr '\n' '|' <<<"$ITEMS")"
done
for english in "Start/Continue" "Reset" "Exit"; do
  ! cut -f1 <<<"$ITEMS" | grep -qxF "$english" || fail "the menu item \"$english\" is still English"
done
xdotool key Escape
vantrel_poll 5 e2e_menu_closed || fail "the popup menu is still open after Escape"

# "Custom (2:00)" is the fourth item of the fourth entry, "Timer".
e2e_menu_keys Down Down Down Down Right Down Down Down Return
box=$(vantrel_find_window 5 "Eigene Zeit" || true)
[[ -n $box ]] || fail "no input box titled \"Eigene Zeit\" after the menu's Custom"
qt_cancel() { /usr/bin/python3 "$E2E_HERE/atspi_description.py" "Abbrechen" >/dev/null 2>&1; }
vantrel_poll 10 qt_cancel || fail "the input box's Cancel button is not Qt's German \"Abbrechen\""
xdotool key Escape
gone() { [[ -z $(vantrel_find_window 1 "Eigene Zeit") ]]; }
vantrel_poll 5 gone || fail "the input box is still open after Escape"

e2e_menu_keys Up Up Return
box=$(vantrel_find_window 5 "Über" || true)
[[ -n $box ]] || fail "no box titled \"Über\" after the menu's About"
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
e2e_exit_by_menu
echo "ok: $(grep -c . <<<"$ITEMS") German menu items read, the input box with Qt's \"Abbrechen\", and the About box titled \"Über\""
