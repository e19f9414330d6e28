#!/usr/bin/env bash
# In the Image display the mouse wheel steps through the image list, one image per notch:
# away from the user to the next image, towards the user to the previous one. The picture on
# the screen follows, and the index of the current image is saved at the exit.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
# The list names its pictures wholly in lower case, as a list written by hand or by an earlier
# version may, also when the folder's name has capitals, as many do; make sure the folder under
# test has some, whatever mktemp draws.
capitals="${TMPDIR:-/tmp}/Vantrel-E2E"
mkdir -p "$capitals"
TMPDIR=$capitals e2e_setup "$1"

# The list in a known order (a list built by the program follows the directory order).
images=$(tr '[:upper:]' '[:lower:]' <<<"$E2E_DIR/main_images")
samples=(night sea sunset)
for name in "${samples[@]}"; do
  [[ -f $E2E_DIR/main_images/$name.bmp ]] || fail "the sample $name.bmp is missing"
  printf '"%s",20,20,380,180\r\n' "$images/$name.bmp"
done >"$E2E_DIR/support/cfnlist.txt"
e2e_write_ini "DisplayMode= 2" "CFNIndex= 0" "CFN=$images/night.bmp"

# A point near the top right corner of the client area: outside the digits, and smooth in all
# three pictures, whose colours there lie far apart.
fx=0.96 fy=0.05
# expected <sample>: the sample's mean colour around the point the screen point shows.
expected() {
  local l t w h
  read -r l t w h <<<"$(e2e_client_rect)"
  # The picture is drawn scaled to (w + 1) x (h + 1) pixels from the client area's corner.
  convert "$E2E_DIR/main_images/$1.bmp" -crop "$(awk -v w="$w" -v h="$h" -v fx=$fx -v fy=$fy \
    'BEGIN { printf "7x7+%d+%d", int(fx * (w - 1)) * 400 / (w + 1) - 3, int(fy * (h - 1)) * 200 / (h + 1) - 3 }')" \
    -format '%[hex:mean]' info: 2>/dev/null | cut -c1-6
}
expect_sample() {
  local x y want
  read -r x y <<<"$(e2e_client_point $fx $fy)"
  want=$(expected "$1")
  [[ -n $want ]] || fail "could not read the colour of the sample $1.bmp"
  e2e_expect_pixel_near "$2: $1.bmp shown" "$x" "$y" "$want" 12
}

e2e_start
e2e_focus
expect_sample night "at the start"
read -r x y <<<"$(e2e_client_point 0.5 0.5)"
e2e_pointer_to "$x" "$y"
xdotool click 4
expect_sample sea "one notch away"
xdotool click 4
expect_sample sunset "two notches away"
xdotool click 5
expect_sample sea "one notch back"

e2e_exit_by_menu
e2e_expect_ini_line "CFNIndex= 1"
# Saved with the program folder in its own spelling, as the program names its pictures itself.
e2e_expect_ini_line "CFN=$E2E_DIR/main_images/sea.bmp"
echo "ok: the wheel stepped night -> sea -> sunset -> sea"
