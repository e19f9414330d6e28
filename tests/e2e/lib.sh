# shellcheck shell=bash
# Shared steps of the end-to-end tests. Each test runs the real program, copied with its data
# into a fresh folder (so no settings file leaks from one test into another), on its own Xvfb
# display with openbox, and checks what a user would see or find on disk afterwards.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_setup "$1"             # the program path that CTest passes
#   e2e_start                  # starts it; sets APP_PID and WIN (its window id)
#   ...checks...               # cleanup runs on exit, whatever happens
set -euo pipefail

E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/lib/xsession.sh
source "$E2E_HERE/../../scripts/lib/xsession.sh"

readonly E2E_TITLE="Test Code"
readonly E2E_SKIP=77  # CTest's SKIP_RETURN_CODE for these tests

APP_PID=""
APP_RC=""
WIN=""
E2E_TMP=""
E2E_DIR=""

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

e2e_cleanup() {
  local rc=$? log
  set +e
  vantrel_stop_pid "$APP_PID"
  vantrel_x_stop
  if [[ -n $E2E_TMP ]]; then
    if ((rc != 0 && rc != E2E_SKIP)); then
      # The logs say why the program or the X session misbehaved.
      for log in "$E2E_TMP"/*.log; do
        if [[ -s $log ]]; then
          echo "--- $(basename "$log")"
          tail -n 40 "$log"
        fi
      done
    fi
    rm -rf "$E2E_TMP"
  fi
  exit "$rc"
}

# e2e_copy_program <program> <folder>: the executable with the shipped samples beside it, in a
# folder of its own. Only the samples: an image list or settings left behind by a manual run
# stays out.
e2e_copy_program() {
  local program=$1 folder=$2 source
  source=$(dirname "$program")
  mkdir -p "$folder/support" "$folder/main_images"
  cp "$program" "$folder/"
  cp "$source"/support/*.wav "$folder/support/"
  cp -r "$source/main_images/." "$folder/main_images/"
  # The catalogs, which the program looks for beside itself.
  if [[ -d $source/locale ]]; then cp -r "$source/locale" "$folder/"; fi
}

# e2e_setup <program>: copies the executable with support/ and main_images/ into a temp folder
# (E2E_DIR) and starts the X session.
e2e_setup() {
  local program=${1:?usage: test <path of the vantrel executable>}
  if ! command -v Xvfb >/dev/null; then
    echo "skipped: Xvfb is not installed"
    exit "$E2E_SKIP"
  fi
  [[ -x $program ]] || fail "no executable at $program"
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-e2e.XXXXXX")
  trap e2e_cleanup EXIT
  E2E_DIR=$E2E_TMP/program
  e2e_copy_program "$program" "$E2E_DIR"
  E2E_EXE=$E2E_DIR/$(basename "$program")
  E2E_INI=$E2E_DIR/$(basename "$program").ini
  vantrel_x_start "$E2E_TMP"
}

# e2e_as_nobody <what is made read-only>: the tests run as root, whom no file mode stops from
# writing, so a test of a folder its user cannot write runs the program as the user nobody.
# Sets E2E_RUN_AS to the command that does so (empty when not root) and E2E_HOME to a fresh
# home for that user, and lets the user reach the test's folder. Skips the test as root
# without setpriv.
E2E_RUN_AS=()
e2e_as_nobody() {
  if ((EUID == 0)); then
    command -v setpriv >/dev/null || {
      echo "skipped: running as root without setpriv, so $1 cannot be made read-only"
      exit "$E2E_SKIP"
    }
    E2E_RUN_AS=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod 755 "$E2E_TMP"
  fi
  E2E_HOME=$E2E_TMP/home
  mkdir "$E2E_HOME"
  if ((EUID == 0)); then chown 65534:65534 "$E2E_HOME"; fi
}

# e2e_start_as_nobody <program>: E2E_EXE becomes a script that starts the program for the user
# of e2e_as_nobody as a desktop entry does: in E2E_HOME, without the caller's XDG variables.
e2e_start_as_nobody() {
  cat >"$E2E_TMP/start-as-nobody" <<EOF
#!/bin/sh
exec env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_RUNTIME_DIR HOME="$E2E_HOME" \
  ${E2E_RUN_AS[*]} "$1"
EOF
  chmod 755 "$E2E_TMP/start-as-nobody"
  E2E_EXE=$E2E_TMP/start-as-nobody
}

# e2e_only_main_window <what>: the program shows its main window and nothing else; a box of
# the start-up would be a second window (or would keep the main one from showing at all).
e2e_only_main_window() {
  local windows
  windows=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l)
  ((windows == 1)) || fail "$1: the program shows $windows windows, expected only its main window"
}

# The sound the program plays: with E2E_AUDIO_DRIVER=disk and SDL_DISKAUDIOFILE=$E2E_AUDIO,
# SDL's disk driver writes it in real time from the moment the sound device opens, as 16-bit
# stereo at 44100 frames a second.
readonly E2E_AUDIO_BYTES_PER_SECOND=$((44100 * 2 * 2))
e2e_audio_bytes() { stat -c %s "$E2E_AUDIO" 2>/dev/null || echo 0; }
# e2e_audio_offset <seconds>: the offset in the file of that time.
e2e_audio_offset() { awk -v s="$1" -v b="$E2E_AUDIO_BYTES_PER_SECOND" 'BEGIN { print int(s * b) }'; }
# e2e_audio_at_least <seconds>: the device has played that long.
e2e_audio_at_least() { (($(e2e_audio_bytes) >= $(e2e_audio_offset "$1"))); }
# e2e_audio_peak <from byte> <to byte>: the loudest sample between two offsets of the file.
e2e_audio_peak() {
  local from=$(($1 / 4 * 4)) to=$(($2 / 4 * 4))
  od -An -v -td2 -j "$from" -N $((to - from)) "$E2E_AUDIO" |
    awk '{ for (i = 1; i <= NF; ++i) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }'
}

# e2e_launch: starts the program and sets APP_PID, without waiting for anything.
# E2E_AUDIO_DRIVER picks SDL's audio driver ("disk" writes what is played to
# SDL_DISKAUDIOFILE); none by default.
e2e_launch() {
  APP_RC=""
  e2e_environment
  (exec env -C "$E2E_TMP" "${E2E_ENV[@]}" "$E2E_EXE" "$@" >>"$E2E_TMP/program.log" 2>&1) &
  APP_PID=$!
}

# e2e_own_bus [atspi] <script> <argument...>: runs the test again on a session bus of its own
# (dbus-run-session), where the accessibility bus is started on demand; with "atspi" the test
# also needs AT-SPI for Python. Skips the test when either is missing; returns at once inside
# the test's own bus.
e2e_own_bus() {
  local atspi=0
  [[ $1 == atspi ]] && atspi=1 && shift
  [[ -n ${E2E_OWN_BUS:-} ]] && return 0
  if ! command -v dbus-run-session >/dev/null; then
    echo "skipped: no dbus-run-session"
    exit "$E2E_SKIP"
  fi
  if ((atspi)) && ! /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
    echo "skipped: no AT-SPI for Python"
    exit "$E2E_SKIP"
  fi
  E2E_OWN_BUS=1 exec dbus-run-session -- bash "$@"
}

# e2e_environment: sets E2E_ENV to the tests' environment for the program: the xcb platform
# whatever the caller's environment says, no sound device, a home of its own, and no session
# bus but a test's own (E2E_OWN_BUS), so that a timer the user runs never takes the test's
# requests. The runtime folder, where the program keeps its socket without a bus, is the test's.
e2e_environment() {
  local bus=unix:path=$E2E_TMP/no-session-bus
  [[ -n ${E2E_OWN_BUS:-} ]] && bus=$DBUS_SESSION_BUS_ADDRESS
  E2E_ENV=(QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER="${E2E_AUDIO_DRIVER:-dummy}" HOME="$E2E_TMP"
    DBUS_SESSION_BUS_ADDRESS="$bus" XDG_RUNTIME_DIR="$E2E_TMP")
}

# e2e_second <argument...>: a second start of the program with these arguments, in the same
# environment, waited for; its exit code is the function's.
e2e_second() {
  e2e_environment
  env -C "$E2E_TMP" "${E2E_ENV[@]}" "$E2E_EXE" "$@"
}

# e2e_start [argument...]: starts the program and waits until its window is visible.
e2e_start() {
  e2e_launch "$@"
  WIN=$(vantrel_find_window 20 "$E2E_TITLE" || true)
  if [[ -z $WIN ]]; then
    vantrel_alive "$APP_PID" || fail "the program ended before showing a window"
    fail "no visible window named \"$E2E_TITLE\" within 20 s"
  fi
}

# e2e_wait_exit [seconds]: waits for the program to end and puts its exit code in APP_RC.
e2e_wait_exit() {
  local seconds=${1:-15}
  if ! vantrel_poll "$seconds" vantrel_gone "$APP_PID"; then
    local still="its window is gone"
    xwininfo -id "$WIN" >/dev/null 2>&1 && still="its window is still there"
    fail "the program did not end within $seconds s ($still)"
  fi
  APP_RC=0
  wait "$APP_PID" || APP_RC=$?
  APP_PID=""
}

# e2e_outer_geometry <win>: prints "left top width height" of the window's outer rectangle: the
# X window plus whatever frame the window manager put around it (none for a frameless window).
e2e_outer_geometry() {
  local info extents l=0 r=0 t=0 b=0
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null || true)
  if [[ $extents =~ =\ *([0-9]+),\ *([0-9]+),\ *([0-9]+),\ *([0-9]+) ]]; then
    l=${BASH_REMATCH[1]} r=${BASH_REMATCH[2]} t=${BASH_REMATCH[3]} b=${BASH_REMATCH[4]}
  fi
  awk -v l="$l" -v r="$r" -v t="$t" -v b="$b" '
    /Absolute upper-left X:/ { x = $4 }
    /Absolute upper-left Y:/ { y = $4 }
    /^ *Width:/ { w = $2 }
    /^ *Height:/ { h = $2 }
    END { print x - l, y - t, w + l + r, h + t + b }' <<<"$info"
}

e2e_geometry_is() { [[ $(e2e_outer_geometry "$WIN") == "$1" ]]; }

# e2e_expect_geometry "<left> <top> <width> <height>": the window may still be settling after
# it was mapped or moved, so this waits a few seconds for the expected rectangle.
e2e_expect_geometry() {
  vantrel_poll 5 e2e_geometry_is "$1" ||
    fail "outer rectangle is \"$(e2e_outer_geometry "$WIN")\", expected \"$1\""
}

# e2e_close_by_wm: asks the window manager to close the window (WM_DELETE_WINDOW), as the close
# command of a desktop would.
e2e_close_by_wm() {
  wmctrl -i -c "$WIN" || fail "wmctrl could not close window $WIN"
}

# e2e_expect_ini_line <line>: the settings file holds this line (line endings aside).
e2e_expect_ini_line() {
  [[ -f $E2E_INI ]] || fail "no settings file at $E2E_INI"
  tr -d '\r' <"$E2E_INI" | grep -qxF -- "$1" || {
    echo "--- $E2E_INI" >&2
    cat "$E2E_INI" >&2
    fail "the settings file lacks the line \"$1\""
  }
}

e2e_expect_ini_first_line() {
  [[ -f $E2E_INI ]] || fail "no settings file at $E2E_INI"
  local first
  first=$(head -n1 "$E2E_INI" | tr -d '\r')
  [[ $first == "$1" ]] || fail "the settings file starts with \"$first\", expected \"$1\""
}

# --- Input and screen reading for the shell tests ---

# e2e_find_main_window: sets WIN again. Changing the stay-on-top flag makes the toolkit create
# a new native window, so an id taken before that may name a window that no longer exists.
e2e_find_main_window() {
  WIN=$(vantrel_find_window 5 "$E2E_TITLE" || true)
  [[ -n $WIN ]] || fail "no visible window named \"$E2E_TITLE\""
}

# e2e_client_rect: prints "left top width height" of the client area on the screen: the
# window without the 4-pixel sizing border that the program draws itself.
e2e_client_rect() {
  local l t w h
  read -r l t w h <<<"$(e2e_outer_geometry "$WIN")" || return 1
  echo "$((l + 4)) $((t + 4)) $((w - 8)) $((h - 8))"
}

# e2e_client_point <fx> <fy>: prints the screen point at these fractions (0..1) of the client
# area, e.g. "0.5 0.5" for its centre.
e2e_client_point() {
  local l t w h
  read -r l t w h <<<"$(e2e_client_rect)" || return 1
  awk -v l="$l" -v t="$t" -v w="$w" -v h="$h" -v fx="$1" -v fy="$2" \
    'BEGIN { printf "%d %d\n", l + int(fx * (w - 1)), t + int(fy * (h - 1)) }'
}

# e2e_pointer_to <x> <y>: moves the pointer and waits until it is there. (xdotool's own --sync
# waits for a move that never comes when the pointer already is at that point.)
e2e_pointer_at() { [[ $(xdotool getmouselocation 2>/dev/null) == "x:$1 y:$2 "* ]]; }
e2e_pointer_to() {
  xdotool mousemove "$1" "$2"
  vantrel_poll 5 e2e_pointer_at "$1" "$2" || fail "the pointer did not get to ($1, $2)"
}

e2e_has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$WIN" ]]; }

# e2e_focus: clicks into the client area and waits until the window holds the keyboard focus,
# so that plain key presses reach it (openbox may not have focused it yet after mapping).
e2e_focus() {
  local x y
  read -r x y <<<"$(e2e_client_point 0.5 0.5)"
  e2e_pointer_to "$x" "$y"
  xdotool click 1
  vantrel_poll 5 e2e_has_focus || fail "window $WIN did not get the keyboard focus"
}

# e2e_menu_window: prints the id of the program's open popup menu; fails when none is open.
e2e_menu_window() {
  local w
  # The menu is the process's visible window that the window manager does not manage.
  for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    if xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

e2e_menu_closed() { ! e2e_menu_window >/dev/null; }

# e2e_open_menu: right-clicks the centre of the client area and waits for the popup menu.
e2e_open_menu() {
  local x y
  read -r x y <<<"$(e2e_client_point 0.5 0.5)"
  e2e_pointer_to "$x" "$y"
  xdotool click 3
  vantrel_poll 5 e2e_menu_window >/dev/null || fail "no popup menu after a right click"
}

# e2e_menu_keys <key...>: opens the popup menu, types the keys into it (the menu takes the
# keyboard while it is open) and waits until it has closed.
e2e_menu_keys() {
  e2e_open_menu
  xdotool key --delay 50 "$@"
  vantrel_poll 5 e2e_menu_closed || fail "the popup menu is still open after the keys $*"
}

# Keys that choose the items of the top level of the popup menu, with no item active yet:
# Down from the top, Up from the bottom (separators are skipped). Used by the tests.
# shellcheck disable=SC2034
readonly E2E_MENU_START=(Down Return)
# shellcheck disable=SC2034
readonly E2E_MENU_ON_TOP=(Up Up Up Up Up Up Return)
readonly E2E_MENU_EXIT=(Up Return)

# e2e_exit_by_menu: chooses "Exit" and waits for the program to end with exit code 0.
e2e_exit_by_menu() {
  e2e_menu_keys "${E2E_MENU_EXIT[@]}"
  e2e_wait_exit 15
  [[ $APP_RC == 0 ]] || fail "exit code $APP_RC after \"Exit\", expected 0"
}

# e2e_pixel <x> <y>: prints the colour of one screen pixel as RRGGBB in hex.
e2e_pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    awk 'NR == 2 { sub(/^#/, "", $3); print $3 }'
}

# e2e_colour_near <RRGGBB> <RRGGBB> [tolerance]: each channel differs by at most the tolerance
# (3 unless told), which absorbs the rounding at the ends of a scaled gradient or picture.
e2e_colour_near() {
  local a=$1 b=$2 tol=${3:-3} i d
  [[ $a =~ ^[0-9A-Fa-f]{6}$ && $b =~ ^[0-9A-Fa-f]{6}$ ]] || return 1
  for i in 0 2 4; do
    d=$((16#${a:i:2} - 16#${b:i:2}))
    ((d < 0)) && d=$((-d))
    ((d <= tol)) || return 1
  done
}

# e2e_expect_pixel_near <what> <x> <y> <RRGGBB> [tolerance]: waits a few seconds for the colour.
e2e_pixel_is_near() { e2e_colour_near "$(e2e_pixel "$1" "$2")" "$3" "${4:-}"; }
e2e_expect_pixel_near() {
  vantrel_poll 5 e2e_pixel_is_near "$2" "$3" "$4" "${5:-}" ||
    fail "$1: pixel ($2, $3) is #$(e2e_pixel "$2" "$3"), expected about #$4"
}

# e2e_client_digest: prints a checksum of the pixels of the client area as shown now.
e2e_client_digest() {
  local l t w h
  read -r l t w h <<<"$(e2e_client_rect)" || return 1
  import -window root -crop "${w}x${h}+$l+$t" -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}

e2e_client_differs_from() { [[ $(e2e_client_digest) != "$1" ]]; }

# e2e_write_ini <line...>: writes the settings file with these lines in section "All", with
# the line ends the program writes itself.
e2e_write_ini() {
  {
    printf '[All]\r\n'
    printf '%s\r\n' "$@"
  } >"$E2E_INI"
}

# e2e_ini_value <key>: prints the value of a key of the settings file (after the "=").
e2e_ini_value() {
  tr -d '\r' <"$E2E_INI" | awk -v key="$1" 'index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }'
}

# e2e_client_still: sets E2E_SETTLED to the client area's checksum once two readings 0.2 s
# apart agree (a closed menu or a click may still be repainting).
e2e_client_still() {
  local first
  first=$(e2e_client_digest)
  sleep 0.2
  E2E_SETTLED=$(e2e_client_digest)
  [[ $first == "$E2E_SETTLED" ]]
}

# e2e_expect_ticking <seconds> <what>: the client area, once settled, changes again by itself
# within the time, as the digits of a running timer do every second.
e2e_expect_ticking() {
  E2E_SETTLED=""
  vantrel_poll 3 e2e_client_still || fail "$2: the client area did not settle"
  vantrel_poll "$1" e2e_client_differs_from "$E2E_SETTLED" ||
    fail "$2: the client area did not change within $1 s"
}
