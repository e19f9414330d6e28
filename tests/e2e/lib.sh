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
  local source
  source=$(dirname "$program")
  mkdir -p "$E2E_DIR/support" "$E2E_DIR/main_images"
  cp "$program" "$E2E_DIR/"
  # Only the shipped samples: an image list or settings left behind by a manual run stays out.
  cp "$source"/support/*.wav "$E2E_DIR/support/"
  cp -r "$source/main_images/." "$E2E_DIR/main_images/"
  E2E_EXE=$E2E_DIR/$(basename "$program")
  E2E_INI=$E2E_DIR/$(basename "$program").ini
  vantrel_x_start "$E2E_TMP"
}

# e2e_start: starts the program and waits until its window is visible.
e2e_start() {
  APP_RC=""
  # The xcb platform, whatever the caller's environment says; no sound device is needed.
  (cd "$E2E_TMP" && exec env QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy HOME="$E2E_TMP" \
    "$E2E_EXE" >>"$E2E_TMP/program.log" 2>&1) &
  APP_PID=$!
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
