#!/usr/bin/env bash
# A program folder that was moved keeps its pictures: the image list names them by absolute
# paths of the old place, and each missing one is found by its name in the folder's own
# main_images. The folder here also has a double quote in its name, which the list file stores
# as "_", so not even the names the program writes itself exist as written.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
# A sanitizer build hands module paths to its symbolizer in double quotes, so a program path that
# holds one makes the symbolizer wait forever at exit; reports keep their addresses instead.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}symbolize=0"

moved="$E2E_TMP/Old \"Timer\" copy"
mv "$E2E_DIR" "$moved"
E2E_DIR=$moved
E2E_EXE=$E2E_DIR/$(basename "$E2E_EXE")
E2E_INI=$E2E_DIR/$(basename "$E2E_INI")

lower() { tr '[:upper:]' '[:lower:]' <<<"$1"; }
images=$(lower "$E2E_DIR/main_images")
listed=${images//\"/_}  # as the list file writes the folder
old="/nowhere/vantrel before the move/main_images"
samples=(night sea sunset)
areas=("1,2,300,150" "20,20,380,180" "0,0,400,200")
for i in 0 1 2; do
  [[ -f $E2E_DIR/main_images/${samples[i]}.bmp ]] || fail "the sample ${samples[i]}.bmp is missing"
  printf '"%s",%s\r\n' "$old/${samples[i]}.bmp" "${areas[i]}"
done >"$E2E_DIR/support/cfnlist.txt"
e2e_write_ini "DisplayMode= 2" "CFNIndex= 1" "CFN=$old/sea.bmp"

fx=0.96 fy=0.05
# expected <sample>: the sample's mean colour around the point that (fx, fy) shows.
expected() {
  local l t w h
  read -r l t w h <<<"$(e2e_client_rect)"
  convert "$E2E_DIR/main_images/$1.bmp" -crop "$(awk -v w="$w" -v h="$h" -v fx=$fx -v fy=$fy \
    'BEGIN { printf "7x7+%d+%d", int(fx * (w - 1)) * 400 / (w + 1) - 3, int(fy * (h - 1)) * 200 / (h + 1) - 3 }')" \
    -format '%[hex:mean]' info: 2>/dev/null | cut -c1-6
}
expect_sea() {
  local x y
  read -r x y <<<"$(e2e_client_point $fx $fy)"
  e2e_expect_pixel_near "$1: sea.bmp shown" "$x" "$y" "$(expected sea)" 12
}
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
expect_sea "after the move"
e2e_exit_by_menu
expect_list "after the move"
e2e_expect_ini_line "CFN=$images/sea.bmp"
e2e_expect_ini_line "CFNIndex= 1"

# Once more: the list as this program wrote it ("_" for the quote) still finds its pictures.
e2e_start
expect_sea "at the next start"
e2e_exit_by_menu
expect_list "at the next start"
echo "ok: the moved folder kept its three pictures and the current one"
