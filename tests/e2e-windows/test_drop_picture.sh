#!/usr/bin/env bash
# Files dropped on the window from an X drag source, as from a file manager: Wine turns the
# XDND drop into WM_DROPFILES. A text file is ignored. Of a drop of two pictures only the first
# counts: Beach.PNG, 600 x 200, is cut to its centred 2:1 part and stored as the 400 x 200 BMP
# main_images\beach.bmp (the name in lower case), listed with the whole picture as its text area
# and made current; the drop draws nothing, and the next redraw (the first tick of the timer
# started from the menu) shows it.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
w32_setup "$1"
drop_source=$W32_HERE/xdnd_drop.py
if ! /usr/bin/python3 -c 'import Xlib' 2>/dev/null; then
  echo "skipped: python3-xlib is not installed"
  exit "$E2E_SKIP"
fi

# Green in the middle, red strips at both ends that the 2:1 cut leaves out.
first=$E2E_TMP/Beach.PNG
second=$E2E_TMP/second.png
convert -size 100x200 xc:'#FF0000' -size 400x200 xc:'#20C040' -size 100x200 xc:'#FF0000' \
  +append "png:$first" || fail "convert could not make the picture"
convert -size 400x200 xc:'#FFFF00' "$second" || fail "convert could not make the picture"
echo "not a picture" >"$E2E_TMP/notes.txt"

# drop <file...>: drops the files on the middle of the client area.
drop() {
  local x y
  read -r x y <<<"$(e2e_client_point 0.5 0.5)"
  /usr/bin/python3 "$drop_source" "$WIN" "$x" "$y" "$@" || fail "the drop of $* did not finish"
}

e2e_start
read -r cx cy <<<"$(e2e_client_point 0.02 0.5)"
! e2e_pixel_is_near "$cx" "$cy" 20C040 8 ||
  fail "the window's left edge is green already before the drop: the test would prove nothing"
drop "$E2E_TMP/notes.txt"
drop "$first" "$second"

stored=$E2E_DIR/main_images/beach.bmp
stored_fully() { [[ -f $stored && $(stat -c %s "$stored") == 240054 ]]; }
vantrel_poll 10 stored_fully || fail "no 240,054-byte $stored after the drop"
w32_expect_stored_green_centre "$stored"

# A program that redrew after the drop would show the picture within this second.
! vantrel_poll 1 e2e_pixel_is_near "$cx" "$cy" 20C040 8 || fail "the drop redrew the window"
e2e_menu_keys "${E2E_MENU_START[@]}"
e2e_expect_pixel_near "the window's left edge" "$cx" "$cy" 20C040 8

e2e_close_by_wm
e2e_wait_exit 15
leftovers=$(find "$E2E_DIR/main_images" -name 'notes*' -o -name 'second*')
[[ -z $leftovers ]] || fail "files that did not come first in their drop were stored: $leftovers"
listed=$(tr -d '\r' <"$E2E_DIR/support/cfnlist.txt")
entry="\"$W32_DIR\\main_images\\beach.bmp\",0,0,400,200"
if ! grep -qxF "$entry" <<<"$listed" || grep -qi 'second\|notes' <<<"$listed"; then
  echo "$listed" >&2
  fail "the image list does not hold the dropped picture alone"
fi
e2e_expect_ini_line "CFN=$W32_DIR\\main_images\\beach.bmp"
echo "ok: the dropped PNG was stored as a 400x200 BMP, listed and shown; the rest was ignored"
