#!/usr/bin/env bash
# In the Image display the digits always show. The first start shows the first listed picture;
# a current picture that is gone or cannot be decoded leaves the scheme's background behind
# large digits, and a text area of no size gives way to the whole window.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

images=$(tr '[:upper:]' '[:lower:]' <<<"$E2E_DIR/main_images")
for name in night sea sunset; do
  [[ -f $E2E_DIR/main_images/$name.bmp ]] || fail "the sample $name.bmp is missing"
done
write_list() {
  local name
  for name in "$@"; do
    printf '"%s",20,20,380,180\r\n' "$images/$name"
  done >"$E2E_DIR/support/cfnlist.txt"
}

# Near the top right corner of the client area: outside the digits.
fx=0.96 fy=0.05
corner() { e2e_client_point $fx $fy; }

# expected <sample>: the sample's mean colour around the point the corner shows.
expected() {
  local l t w h
  read -r l t w h <<<"$(e2e_client_rect)"
  # The picture is drawn scaled to (w + 1) x (h + 1) pixels from the client area's corner.
  convert "$E2E_DIR/main_images/$1.bmp" -crop "$(awk -v w="$w" -v h="$h" -v fx=$fx -v fy=$fy \
    'BEGIN { printf "7x7+%d+%d", int(fx * (w - 1)) * 400 / (w + 1) - 3, int(fy * (h - 1)) * 200 / (h + 1) - 3 }')" \
    -format '%[hex:mean]' info: 2>/dev/null | cut -c1-6
}

# ink_box: prints "width height left top" of the dark (digit) pixels in the client area.
ink_box() {
  local l t w h box
  read -r l t w h <<<"$(e2e_client_rect)"
  box=$(import -window root -crop "${w}x${h}+$l+$t" +repage -depth 8 png:- 2>/dev/null |
    convert - -fuzz 25% -fill white +opaque black -format '%@' info: 2>/dev/null)
  if [[ ! $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]; then
    echo "0 0 0 0"  # no dark pixel at all
    return
  fi
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[4]}"
}
# ink_within <min width> <left> <right>: the digits are at least that wide and lie between
# the two x positions of the client area.
ink_within() {
  local w h l t
  read -r w h l t <<<"$(ink_box)"
  ((w >= $1 && l >= $2 && l + w <= $3))
}
expect_ink_within() {
  vantrel_poll 5 ink_within "$2" "$3" "$4" ||
    fail "$1: the digits cover \"$(ink_box)\" (width height left top), expected at least $2 wide within x $3..$4"
}

# 1. The first start (no settings, so no current picture) shows the first listed one.
write_list night.bmp sea.bmp sunset.bmp
e2e_start
read -r x y <<<"$(corner)"
e2e_expect_pixel_near "first start" "$x" "$y" "$(expected night)" 12
e2e_exit_by_menu
# The folder in its own spelling, although the list names it in lower case.
e2e_expect_ini_line "CFN=$E2E_DIR/main_images/night.bmp"
e2e_expect_ini_line "CFNIndex= 0"

# 2. The current picture was deleted: its entry is gone, so its index lies outside the list
# and its text area has no size. The running digits fill the whole window on the background
# of the scheme (the default, yellow on blue: blue 0000FF).
write_list sea.bmp
e2e_write_ini "DisplayMode= 2" "CFNIndex= 3" "CFN=$images/gone.bmp" "TimerOn= 1"
e2e_start
read -r x y <<<"$(corner)"
e2e_expect_pixel_near "deleted picture" "$x" "$y" 0000FF 0
read -r _ _ cw _ <<<"$(e2e_client_rect)"
expect_ink_within "deleted picture" $((cw / 2)) 0 "$cw"
e2e_expect_ticking 3 "deleted picture"
e2e_expect_pixel_near "deleted picture, later" "$x" "$y" 0000FF 0
e2e_exit_by_menu

# 3. A listed picture that cannot be decoded: the background again, and the digits in the
# picture's own text area (20..380 of 400, inside the window's margins).
echo "not a picture" >"$E2E_DIR/main_images/broken.bmp"
write_list broken.bmp sea.bmp
e2e_write_ini "DisplayMode= 2" "CFNIndex= 0" "CFN=$images/broken.bmp"
e2e_start
read -r x y <<<"$(corner)"
e2e_expect_pixel_near "undecodable picture" "$x" "$y" 0000FF 0
expect_ink_within "undecodable picture" $((cw / 2)) $((cw * 20 / 400)) $((cw * 380 / 400 + 1))
e2e_exit_by_menu
echo "ok: first picture at the first start; digits on the scheme's background without a picture"
