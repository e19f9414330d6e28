#!/usr/bin/env bash
# "Select/Add Image" opens the open-file dialog; a PNG of 600 x 200 whose path is typed there
# is cut to its centred 2:1 part, stored as a 400 x 200 BMP in main_images, added to the image
# list with the whole picture as its text area and made the current picture, which the window
# then shows.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
w32_setup "$1"

# Green in the middle, red strips at both ends that the 2:1 cut leaves out.
picture=$E2E_TMP/meadow.png
convert -size 100x200 xc:'#FF0000' -size 400x200 xc:'#20C040' -size 100x200 xc:'#FF0000' \
  +append "$picture" || fail "convert could not make the picture"

e2e_start
# Display, its last item but one ("Select/Add Image").
e2e_menu_keys Down Down Down Right Up Up Return
dialog=$(vantrel_find_window 10 "Open File" || true)
[[ -n $dialog ]] || fail "no \"Open File\" dialog after \"Select/Add Image\""
dialog_focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$dialog" ]]; }
vantrel_poll 5 dialog_focused || fail "the dialog did not get the keyboard focus"
# The file name field holds the focus with its text selected: typing replaces it.
xdotool type --delay 20 "Z:${picture//\//\\}"
xdotool key Return
dialog_gone() { ! xwininfo -id "$dialog" 2>/dev/null | grep -q IsViewable; }
vantrel_poll 10 dialog_gone || fail "the dialog is still open after Enter"

stored=$E2E_DIR/main_images/meadow.bmp
vantrel_poll 5 test -f "$stored" || fail "no $stored after the dialog"
w32_expect_stored_green_centre "$stored"
read -r cx cy <<<"$(e2e_client_point 0.02 0.5)"
e2e_expect_pixel_near "the window's left edge" "$cx" "$cy" 20C040 8

e2e_close_by_wm
e2e_wait_exit 15
entry="\"$W32_DIR\\main_images\\meadow.bmp\",0,0,400,200"
tr -d '\r' <"$E2E_DIR/support/cfnlist.txt" | grep -qxF "$entry" || {
  cat "$E2E_DIR/support/cfnlist.txt" >&2
  fail "the image list does not hold the stored picture"
}
e2e_expect_ini_line "CFN=$W32_DIR\\main_images\\meadow.bmp"
echo "ok: the typed PNG was stored as a 400x200 BMP, listed and shown"
