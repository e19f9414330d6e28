#!/usr/bin/env bash
# At 150 % (144 dots per inch) the program draws at the scale of its monitor, as a program
# that tells the system it is aware of the DPI must: a timer font of a fixed size and the
# program's own input box come out 1.5 times as large as at 100 %, while the window keeps the
# size in pixels that its settings give and saves it unchanged. Wine has one DPI for every
# monitor, a setting of the prefix, so the move to a monitor of another scale (WM_DPICHANGED)
# is left to the layer's tests.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
w32_setup "$1"

# ink_height: the height of what differs from the background in the client area.
ink_height() {
  local l t w h box
  read -r l t w h <<<"$(e2e_client_rect)"
  box=$(import -window root -crop "${w}x${h}+$l+$t" +repage -depth 8 png:- 2>/dev/null |
    convert - -fuzz 20% -format '%@' info: 2>/dev/null)
  [[ $box =~ ^[0-9]+x([0-9]+)\+ ]] || return 1
  echo "${BASH_REMATCH[1]}"
}

# measure: sets DIGITS to the height of the digits and BOX to the width of the "Custom Time"
# box, then exits through the menu.
measure() {
  e2e_write_ini "Left= 300" "Top= 300" "Width= 400" "Height= 200" "AutoSizeMainFont= 0" \
    "MainFontSize= 20" "DisplayMode= 1" "CFN=TextOnly" "ColorsMode= 2" "MainText=1:00"
  e2e_start
  sleep 0.5
  local box
  DIGITS=$(ink_height) || fail "no digits in the window"
  # Timer, its fourth item: "Custom (2:00)".
  e2e_menu_keys Down Down Down Down Right Down Down Down Return
  box=$(vantrel_find_window 10 "Custom Time" || true)
  [[ -n $box ]] || fail "no \"Custom Time\" box"
  BOX=$(xwininfo -id "$box" | awk '/^ *Width:/ { print $2 }')
  xdotool key Escape
  box_gone() { ! xwininfo -id "$box" 2>/dev/null | grep -q IsViewable; }
  vantrel_poll 5 box_gone || fail "the box did not close on Escape"
  e2e_exit_by_menu
  # What GetWindowRect gives, at any DPI.
  e2e_expect_ini_line "Width= 400"
  e2e_expect_ini_line "Height= 200"
}

measure
digits96=$DIGITS box96=$BOX
w32_set_dpi 144
measure
digits144=$DIGITS box144=$BOX
w32_set_dpi 96

# scaled <at 96> <at 144>: about 1.5 times, give or take the rounding of the font's sizes.
scaled() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > 0 && b / a > 1.35 && b / a < 1.65) }'; }
scaled "$digits96" "$digits144" ||
  fail "the digits are $digits96 px high at 96 dpi and $digits144 px at 144 dpi"
scaled "$box96" "$box144" || fail "the box is $box96 px wide at 96 dpi and $box144 px at 144 dpi"
echo "ok: digits $digits96 -> $digits144 px, box $box96 -> $box144 px; the window stays 400 x 200"
