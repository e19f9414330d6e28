#!/usr/bin/env bash
# A program folder that was moved keeps everything. The settings and the image list name their
# files by absolute paths of the old place; at the next start each missing one is found at the
# same place in the folder as it is now, and Exit saves the new paths.
#
# 1. Used once, Exit, the folder renamed to non-Latin letters: no box, the current picture
#    shows, the help page opens at a valid address, and the saved paths name the new folder.
# 2. Moved again, deeper than 300 characters: the same, and again at the start after.
# 3. A list from a place that never was this folder, in a folder whose name has a double quote,
#    which the list file stores as "_": not even the names the program writes itself exist as
#    written, and each picture is found by its name in the folder's own main_images.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
# A sanitizer build hands module paths to its symbolizer in double quotes, so a program path that
# holds one makes the symbolizer wait forever at exit; reports keep their addresses instead.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}symbolize=0"

# The help page is opened through xdg-open; this one writes down the address it was given.
mkdir -p "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >"$E2E_TMP/xdg-open.args"
EOF
chmod 755 "$E2E_TMP/bin/xdg-open"
export PATH="$E2E_TMP/bin:$PATH"
readonly MENU_HELP=(Up Up Up Return)

# move_to <folder>: moves the program folder there (its parents are made).
move_to() {
  mkdir -p "$(dirname "$1")"
  mv "$E2E_DIR" "$1"
  E2E_DIR=$1
  E2E_EXE=$E2E_DIR/$(basename "$E2E_EXE")
  E2E_INI=$E2E_DIR/$(basename "$E2E_INI")
}

fx=0.96 fy=0.05 # near the top right corner, outside the text area
# expected <sample>: the sample's mean colour around the point that (fx, fy) shows.
expected() {
  local l t w h
  read -r l t w h <<<"$(e2e_client_rect)"
  convert "$E2E_DIR/main_images/$1.bmp" -crop "$(awk -v w="$w" -v h="$h" -v fx=$fx -v fy=$fy \
    'BEGIN { printf "7x7+%d+%d", int(fx * (w - 1)) * 400 / (w + 1) - 3, int(fy * (h - 1)) * 200 / (h + 1) - 3 }')" \
    -format '%[hex:mean]' info: 2>/dev/null | cut -c1-6
}
# expect_picture <what> <sample>: the sample is shown.
expect_picture() {
  local x y
  read -r x y <<<"$(e2e_client_point $fx $fy)"
  e2e_expect_pixel_near "$1: $2.bmp shown" "$x" "$y" "$(expected "$2")" 12
}

# expect_paths <what>: the saved settings name the list, the sounds and the picture in the
# folder as it is now, and so does the list.
expect_paths() {
  e2e_expect_ini_line "CFNListFile=$E2E_DIR/support/cfnlist.txt"
  e2e_expect_ini_line "AlarmSoundFile=$E2E_DIR/support/alarm.wav"
  e2e_expect_ini_line "WarningSoundFile=$E2E_DIR/support/warning.wav"
  e2e_expect_ini_line "CFN=$E2E_DIR/main_images/$picture.bmp"
  if grep -v -F "\"$E2E_DIR/main_images/" "$E2E_DIR/support/cfnlist.txt" >&2; then
    fail "$1: the list names pictures outside $E2E_DIR/main_images"
  fi
  [[ $(grep -c . "$E2E_DIR/support/cfnlist.txt") == 3 ]] || fail "$1: the list lost entries"
}

# 1. Use, Exit, rename.
e2e_write_ini "DisplayMode= 2"
e2e_start
e2e_exit_by_menu
e2e_expect_ini_line "CFNListFile=$E2E_DIR/support/cfnlist.txt"
picture=$(basename "$(e2e_ini_value CFN)" .bmp)
[[ -f $E2E_DIR/main_images/$picture.bmp ]] || fail "the first start shows no sample: $picture"

move_to "$E2E_TMP/Zeitmesser Ä 日本"
e2e_start
e2e_only_main_window "after the rename"
expect_picture "after the rename" "$picture"
e2e_menu_keys "${MENU_HELP[@]}"
vantrel_poll 10 test -s "$E2E_TMP/xdg-open.args" || fail "the help started no xdg-open"
address=$(cat "$E2E_TMP/xdg-open.args")
help=$(python3 -c 'import sys, urllib.parse as u
a = u.urlsplit(sys.argv[1])
print(u.unquote(a.path, errors="strict") if a.scheme == "file" and a.netloc == "" else "")' "$address")
[[ $help == "$E2E_DIR/help/index.html" ]] ||
  fail "the help opened \"$address\", which is not the address of $E2E_DIR/help/index.html"
e2e_exit_by_menu
expect_paths "after the rename"

# 2. Deeper than 300 characters.
deep=$E2E_TMP
while ((${#deep} < 300)); do deep+="/Ordner mit einem langen Namen"; done
move_to "$deep/Zeitmesser Ä 日本"
# The second start reads back the deep paths that the first one saved.
for what in "in a deep folder" "at the next start in the deep folder"; do
  e2e_start
  e2e_only_main_window "$what"
  expect_picture "$what" "$picture"
  e2e_exit_by_menu
  expect_paths "$what"
done
echo "ok: the folder renamed to $(basename "$E2E_DIR") and moved ${#E2E_DIR} characters deep kept its paths"

# 3. A list from elsewhere, in a folder named with a quote.
move_to "$E2E_TMP/Old \"Timer\" copy"
images=$E2E_DIR/main_images
listed=${images//\"/_} # as the list file writes the folder
old="/nowhere/vantrel before the move/main_images"
samples=(night sea sunset)
areas=("1,2,300,150" "20,20,380,180" "0,0,400,200")
for i in 0 1 2; do
  [[ -f $E2E_DIR/main_images/${samples[i]}.bmp ]] || fail "the sample ${samples[i]}.bmp is missing"
  printf '"%s",%s\r\n' "$old/${samples[i]}.bmp" "${areas[i]}"
done >"$E2E_DIR/support/cfnlist.txt"
e2e_write_ini "DisplayMode= 2" "CFNIndex= 1" "CFN=$old/sea.bmp"

expect_list() {
  local want="" i
  for i in 0 1 2; do
    want+="\"$listed/${samples[i]}.bmp\",${areas[i]}"$'\r\n'
  done
  [[ $(cat "$E2E_DIR/support/cfnlist.txt") == "${want%$'\n'}" ]] || {
    cat -A "$E2E_DIR/support/cfnlist.txt" >&2
    fail "$1: the list file does not name the three pictures in the folder with their areas"
  }
}

e2e_start
expect_picture "after the move" sea
e2e_exit_by_menu
expect_list "after the move"
e2e_expect_ini_line "CFN=$images/sea.bmp"
e2e_expect_ini_line "CFNIndex= 1"

# Once more: the list as this program wrote it ("_" for the quote) still finds its pictures.
e2e_start
expect_picture "at the next start" sea
e2e_exit_by_menu
expect_list "at the next start"
echo "ok: the moved folder kept its three pictures and the current one"
