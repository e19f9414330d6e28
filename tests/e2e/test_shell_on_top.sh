#!/usr/bin/env bash
# "On Top" from the popup menu puts the window into the window manager's above state, keeps
# its place and is saved.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

above() { xprop -id "$WIN" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; }
# The toolkit may replace the native window when the flag changes: look it up each time.
found_above() {
  WIN=$(vantrel_find_window 1 "$E2E_TITLE" || true)
  [[ -n $WIN ]] && above
}

e2e_start
e2e_focus
! above || fail "the window is topmost before \"On Top\" was chosen"
e2e_menu_keys "${E2E_MENU_ON_TOP[@]}"
vantrel_poll 5 found_above ||
  fail "_NET_WM_STATE is \"$(xprop -id "$WIN" _NET_WM_STATE 2>&1)\", expected _NET_WM_STATE_ABOVE"
e2e_expect_geometry "300 300 400 200"

e2e_focus
e2e_exit_by_menu
e2e_expect_ini_line "OnTop= 1"
echo "ok: \"On Top\" made window $WIN topmost"
