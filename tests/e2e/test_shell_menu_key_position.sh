#!/usr/bin/env bash
# Shift+F10 and the Menu key open the popup menu at the window's top-left corner, not at the
# screen's.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

menu_at() {
  local menu
  menu=$(e2e_menu_window) || return 1
  [[ $(e2e_outer_geometry "$menu" | cut -d' ' -f1-2) == "$1" ]]
}

e2e_write_ini "Left= 420" "Top= 260"
e2e_start
e2e_expect_geometry "420 260 400 200"
for keys in shift+F10 Menu; do
  e2e_focus
  xdotool key "$keys"
  vantrel_poll 5 e2e_menu_window >/dev/null || fail "no popup menu after $keys"
  vantrel_poll 5 menu_at "420 260" ||
    fail "after $keys the menu is at \"$(e2e_outer_geometry "$(e2e_menu_window)")\", expected its corner at 420 260"
  xdotool key Escape
  vantrel_poll 5 e2e_menu_closed || fail "the popup menu is still open after Escape"
done
echo "ok: the keyboard opened the menu at the window's corner"
