# shellcheck shell=bash
# Shared steps of the end-to-end tests of vantrel.exe under Wine. Like tests/e2e (whose helpers
# for input, pixels and the settings file these reuse), each test runs the real program copied
# with its data into a fresh folder, on its own Xvfb display with openbox.
#
#   source "$(dirname "$0")/lib.sh"
#   w32_setup "$1"             # the path of vantrel.exe that CTest passes
#   e2e_start                  # starts it; sets APP_PID and WIN (its X window: the client area)
#   ...checks...               # cleanup runs on exit, whatever happens
#
# The Wine prefix is VANTREL_E2E_WINEPREFIX (CTest passes one in the build folder, made on first
# use and kept); W32_UNMANAGED=1 before w32_setup picks a second one whose windows the window
# manager does not manage. Each test has the prefix's server to itself (the tests run serially)
# and ends it, with every program of the prefix, on exit.
W32_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=SCRIPTDIR/../e2e/lib.sh
source "$W32_HERE/../e2e/lib.sh"

# Wine's thick sizing frame lies inside the window's rectangle, outside its client area; its
# width comes from the system metrics and is measured, not assumed. Read by the tests.
W32_FRAME=""

w32_cleanup() {
  local rc=$?
  set +e
  vantrel_stop_pid "$APP_PID"
  APP_PID=""
  if [[ -n ${WINEPREFIX:-} ]]; then
    wineserver -k </dev/null >/dev/null 2>&1
    wineserver -w </dev/null >/dev/null 2>&1
  fi
  # The rest as for the Linux tests: the X session, the logs of a failure, the temp folder.
  (exit "$rc")
  e2e_cleanup
}

# w32_prefix_make <prefix> <managed Y|N>: makes the prefix unless it is there (under a lock, in
# case two runs share a build folder).
w32_prefix_make() {
  local prefix=$1 managed=$2
  mkdir -p "$prefix"
  (
    flock 9
    if [[ ! -f $prefix/.vantrel-ready ]]; then
      WINEPREFIX=$prefix wineboot -i </dev/null >/dev/null 2>&1
      if [[ $managed == N ]]; then
        # Wine hands the border drag (and WM_SIZING) to the program only for windows that the
        # window manager does not manage.
        WINEPREFIX=$prefix wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ \
          /d N /f </dev/null >/dev/null 2>&1
      fi
      WINEPREFIX=$prefix wineserver -w </dev/null >/dev/null 2>&1
      touch "$prefix/.vantrel-ready"
    fi
  ) 9>"$prefix.lock"
}

# w32_setup <vantrel.exe>: the program folder in a temp folder (E2E_DIR; W32_PROGRAM_FOLDER
# names it, "program" unless told), the X session, the prefix and its server.
w32_setup() {
  local program=${1:?usage: test <path of vantrel.exe>}
  local tool
  for tool in Xvfb wine wineserver xdotool wmctrl import; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed"
      exit "$E2E_SKIP"
    fi
  done
  [[ -f $program ]] || fail "no program at $program"
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-w32-e2e.XXXXXX")
  trap w32_cleanup EXIT
  E2E_DIR=$E2E_TMP/${W32_PROGRAM_FOLDER:-program}
  e2e_copy_program "$program" "$E2E_DIR"
  E2E_EXE=$E2E_DIR/$(basename "$program")
  E2E_INI=$E2E_DIR/$(basename "$program" .exe).ini
  # The folder as the program sees it: Wine maps the root of the file system to Z:.
  # shellcheck disable=SC2034  # read by the tests
  W32_DIR="Z:${E2E_DIR//\//\\}"

  local prefix=${VANTREL_E2E_WINEPREFIX:-${TMPDIR:-/tmp}/vantrel-e2e-wineprefix}
  local managed=Y
  if [[ ${W32_UNMANAGED:-0} == 1 ]]; then
    prefix=$prefix-unmanaged
    managed=N
  fi
  w32_prefix_make "$prefix" "$managed"
  W32_PREFIX=$prefix
  export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  # A server left by a test that was killed would hold another display.
  wineserver -k </dev/null >/dev/null 2>&1 || true
  wineserver -w </dev/null >/dev/null 2>&1 || true

  vantrel_x_start "$E2E_TMP"
  # One persistent server on this display, and one program run to its end with its input and
  # output away from CTest: Wine's helpers started on first use keep the pipes they inherit.
  wineserver -p </dev/null >/dev/null 2>&1 || fail "no Wine server for $WINEPREFIX"
  wine cmd /c exit </dev/null >/dev/null 2>&1 || fail "Wine does not run programs in $WINEPREFIX"
  # A test that ended before it could put the prefix's DPI back leaves this mark.
  if [[ -f $W32_PREFIX.dpi ]]; then
    w32_set_dpi 96
  fi
}

# w32_set_dpi <dots per inch>: the DPI of every monitor, for the programs started from now on.
# Anything but 96 leaves a mark beside the prefix until 96 is set again.
w32_set_dpi() {
  [[ $1 == 96 ]] || touch "$W32_PREFIX.dpi"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    </dev/null >/dev/null 2>&1 || fail "could not set the DPI of $WINEPREFIX to $1"
  [[ $1 != 96 ]] || rm -f "$W32_PREFIX.dpi"
}

# Starts the program from its folder; APP_PID is the Wine process that runs it (the window's
# _NET_WM_PID).
e2e_launch() {
  APP_RC=""
  (cd "$E2E_DIR" && exec wine "$E2E_EXE" "$@" </dev/null >>"$E2E_TMP/program.log" 2>&1) &
  APP_PID=$!
}

# e2e_second <argument...>: a second start of the program with these arguments, waited for; its
# exit code is the function's, what it says on standard error goes to the function's.
e2e_second() {
  (cd "$E2E_DIR" && exec wine "$E2E_EXE" "$@" </dev/null)
}

# The X window that Wine makes for a top-level window is its client area; with a managed
# window, openbox's frame lies around it.
e2e_client_rect() {
  xwininfo -id "$WIN" 2>/dev/null | awk '
    /Absolute upper-left X:/ { x = $4 }
    /Absolute upper-left Y:/ { y = $4 }
    /^ *Width:/ { w = $2 }
    /^ *Height:/ { h = $2 }
    END { if (w == "") exit 1; print x, y, w, h }'
}

# w32_measure_frame <left> <top> <width> <height>: the client area lies inside this window
# rectangle by a frame of the same width on every side; sets W32_FRAME.
w32_frame_fits() {
  local l t w h
  read -r l t w h <<<"$(e2e_client_rect)" || return 1
  local b=$((l - $1))
  ((b >= 0 && b <= 8 && t - $2 == b && w == $3 - 2 * b && h == $4 - 2 * b)) || return 1
  # shellcheck disable=SC2034  # read by the tests
  W32_FRAME=$b
}

# w32_expect_window_rect "<left> <top> <width> <height>": the window's rectangle, as the
# program sets and saves it, is this: its client area is that rectangle less the frame.
w32_expect_window_rect() {
  local rect
  read -ra rect <<<"$1"
  vantrel_poll 5 w32_frame_fits "${rect[@]}" ||
    fail "client area is \"$(e2e_client_rect)\", not \"$1\" less an even frame"
}

# "Minimize" from the bottom of the menu: above Exit, About and Help.
# shellcheck disable=SC2034
readonly W32_MENU_MINIMIZE=(Up Up Up Up Return)

w32_mapped() { xwininfo -id "$WIN" 2>/dev/null | grep -q 'Map State: IsViewable'; }
w32_unmapped() { ! w32_mapped; }

# w32_expect_stored_green_centre <bmp>: the picture stored from the test's 600 x 200 PNG is a
# 240,054-byte 400 x 200 BMP of its green centre (the PNG's ends are another colour).
w32_expect_stored_green_centre() {
  local stored=$1 x colour
  [[ $(stat -c %s "$stored") == 240054 ]] || fail "$stored does not have the 240,054 bytes of a 400x200 BMP"
  [[ $(identify -format '%w %h' "$stored") == "400 200" ]] || fail "$stored is not 400x200"
  for x in 0 399; do
    colour=$(convert "$stored" -crop "1x1+$x+100" -depth 8 txt:- |
      awk 'NR == 2 { sub(/^#/, "", $3); print $3 }')
    e2e_colour_near "$colour" 20C040 8 ||
      fail "column $x of the stored picture is #$colour: not the centre of the PNG"
  done
}

# w32_sample_colour <sample> <x> <y>: the mean colour around a point of the client area, as the
# sample picture scaled to the client area shows it there.
w32_sample_colour() {
  local l t w h
  read -r l t w h <<<"$(e2e_client_rect)"
  # The picture is drawn scaled to (w + 1) x (h + 1) pixels from the client area's corner.
  convert "$E2E_DIR/main_images/$1.bmp" -crop "$(awk -v w="$w" -v h="$h" -v x="$2" -v y="$3" \
    'BEGIN { printf "7x7+%d+%d", x * 400 / (w + 1) - 3, y * 200 / (h + 1) - 3 }')" \
    -format '%[hex:mean]' info: 2>/dev/null | cut -c1-6
}

# w32_expect_sample_shown <what> <sample>: near the top right corner (outside the digits) the
# client area shows the sample picture.
w32_expect_sample_shown() {
  local l t w h x y
  read -r l t w h <<<"$(e2e_client_rect)" || fail "$1: no client area"
  x=$((w * 96 / 100)) y=$((h * 5 / 100))
  e2e_expect_pixel_near "$1" $((l + x)) $((t + y)) "$(w32_sample_colour "$2" "$x" "$y")" 12
}

# w32_expect_folder_keeps_pictures: in the program folder of the test, the first start shows
# the first sample picture and Exit writes the settings file and the image list with the
# folder's own paths; the next start reads both back, and the second sample, made the current
# picture in the settings file, shows. A box before the window would keep it from showing.
w32_expect_folder_keeps_pictures() {
  e2e_start
  w32_expect_sample_shown "first start" night
  e2e_exit_by_menu
  e2e_expect_ini_line "CFNListFile=$W32_DIR\\support\\cfnlist.txt"
  e2e_expect_ini_line "CFN=$W32_DIR\\main_images\\night.bmp"
  e2e_expect_ini_line "AlarmSoundFile=$W32_DIR\\support\\alarm.wav"
  grep -qF "\"$W32_DIR\\main_images\\sea.bmp\",20,20,380,180" "$E2E_DIR/support/cfnlist.txt" ||
    fail "the image list does not name the samples of the folder"

  CFN="$W32_DIR\\main_images\\sea.bmp" awk '
    index($0, "CFN=") == 1 { printf "CFN=%s\r\n", ENVIRON["CFN"]; next }
    { print }' "$E2E_INI" >"$E2E_TMP/next.ini"
  mv "$E2E_TMP/next.ini" "$E2E_INI"
  e2e_start
  w32_expect_sample_shown "second start" sea
  e2e_exit_by_menu
  e2e_expect_ini_line "CFN=$W32_DIR\\main_images\\sea.bmp"
}
