#!/usr/bin/env bash
# With "On Top" set, "About" shows its box above the main window with the keyboard focus, and
# after OK the window is topmost again; the font dialog, which leaves the window topmost, opens
# above it with the focus as well.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

above() { xprop -id "$WIN" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; }
found_above() {
  WIN=$(vantrel_find_window 1 "$E2E_TITLE" || true)
  [[ -n $WIN ]] && above
}
# The window manager's stacking order, bottom to top, as decimal window ids.
stacking() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //; s/,//g' |
    xargs -n1 printf '%d\n' 2>/dev/null
}
# The first window is stacked above the second.
stacked_above() {
  local order top bottom
  order=$(stacking)
  top=$(grep -nx "$1" <<<"$order" | cut -d: -f1)
  bottom=$(grep -nx "$2" <<<"$order" | cut -d: -f1)
  [[ -n $top && -n $bottom ]] && ((top > bottom))
}
box_focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$BOX" ]]; }
box_gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# expect_box_on_top <title>: sets BOX to the box of that title, above the main window and focused.
expect_box_on_top() {
  BOX=$(vantrel_find_window 5 "$1" || true)
  [[ -n $BOX ]] || fail "no \"$1\" box within 5 s"
  e2e_find_main_window
  vantrel_poll 5 stacked_above "$BOX" "$WIN" ||
    fail "the \"$1\" box $BOX is not stacked above the main window $WIN: $(stacking | tr '\n' ' ')"
  vantrel_poll 5 box_focused ||
    fail "the \"$1\" box $BOX does not have the focus (window $(xdotool getwindowfocus) has)"
}

e2e_write_ini "OnTop= 1"
e2e_start
vantrel_poll 5 found_above || fail "the window is not topmost with OnTop= 1"
e2e_focus
e2e_menu_keys Up Up Return
expect_box_on_top "About"
xdotool key Return
vantrel_poll 5 box_gone "About" || fail "the About box is still open after Return"
vantrel_poll 5 found_above || fail "the window is not topmost again after OK"

# "Fonts", then "Select Timer Font": the seventh item from the top, its submenu's first item.
e2e_focus
e2e_menu_keys Down Down Down Down Down Down Down Right Return
expect_box_on_top "Select Font"
above || fail "the main window left the topmost band while the font dialog is open"
xdotool key Escape
vantrel_poll 5 box_gone "Select Font" || fail "the font dialog is still open after Escape"
echo "ok: the About box and the font dialog were above the on-top window $WIN with the focus"
