# shellcheck shell=bash
# A private X session for a headless machine: Xvfb on a free display plus openbox as window
# manager, so the program gets the placement, close and frame behaviour of a real desktop.
# Sourced by scripts/run and tests/e2e/lib.sh. Every wait polls with a deadline.
#
# vantrel_x_start <logdir>   sets DISPLAY, VANTREL_XVFB_PID, VANTREL_WM_PID
# vantrel_x_stop             ends both (safe to call more than once)

VANTREL_XVFB_PID=""
VANTREL_WM_PID=""

# vantrel_poll <seconds> <command...>: runs the command every 0.1 s until it succeeds.
vantrel_poll() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

vantrel_alive() { [[ -n $1 ]] && kill -0 "$1" 2>/dev/null; }
vantrel_gone() { ! vantrel_alive "$1"; }

# Ready once the display number is written; a server that died is not waited for.
vantrel_xvfb_up() {
  grep -q '^[0-9][0-9]*$' "$1" || vantrel_gone "$VANTREL_XVFB_PID"
}

# wmctrl -m succeeds once the window manager has announced itself on the root window; a window
# manager that died is not waited for.
vantrel_wm_up() {
  wmctrl -m >/dev/null 2>&1 || vantrel_gone "$VANTREL_WM_PID"
}

# One attempt at the session; on failure it leaves nothing running.
vantrel_x_try() {
  local logdir=$1
  local fdfile=$logdir/xvfb.display
  : >"$fdfile"
  # -displayfd lets the server pick the first free display number and report it when it is
  # ready to accept clients, so parallel sessions never collide.
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$fdfile" \
    >"$logdir/xvfb.log" 2>&1 &
  VANTREL_XVFB_PID=$!
  vantrel_poll 15 vantrel_xvfb_up "$fdfile" || true
  if ! grep -q '^[0-9][0-9]*$' "$fdfile" || vantrel_gone "$VANTREL_XVFB_PID"; then
    echo "Xvfb did not start; its log:" >&2
    cat "$logdir/xvfb.log" >&2
    vantrel_x_stop
    return 1
  fi
  DISPLAY=":$(head -n1 "$fdfile")"
  export DISPLAY
  # The number is only a claim on a lock file; make sure our own server answers on it.
  if ! vantrel_poll 5 xdpyinfo >/dev/null 2>&1; then
    echo "no X server answers on $DISPLAY" >&2
    vantrel_x_stop
    return 1
  fi

  openbox --sm-disable >"$logdir/openbox.log" 2>&1 &
  VANTREL_WM_PID=$!
  vantrel_poll 15 vantrel_wm_up || true
  if ! wmctrl -m >/dev/null 2>&1; then
    echo "openbox did not start on $DISPLAY; its log:" >&2
    cat "$logdir/openbox.log" >&2
    vantrel_x_stop
    return 1
  fi
}

# A display number can be lost to another server starting at the same moment: try again.
vantrel_x_start() {
  local attempt
  for attempt in 1 2 3; do
    vantrel_x_try "$1" && return 0
    echo "X session attempt $attempt failed" >&2
  done
  return 1
}

# vantrel_stop_pid <pid>: asks a process to end, and forces it after two seconds.
vantrel_stop_pid() {
  local pid=$1
  vantrel_alive "$pid" || return 0
  kill -TERM "$pid" 2>/dev/null || true
  vantrel_poll 2 vantrel_gone "$pid" || kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

vantrel_x_stop() {
  vantrel_stop_pid "$VANTREL_WM_PID"
  vantrel_stop_pid "$VANTREL_XVFB_PID"
  VANTREL_WM_PID=""
  VANTREL_XVFB_PID=""
}

# vantrel_find_window <seconds> <name>: prints the id of the first visible window of that name.
vantrel_find_window() {
  local seconds=$1 name=$2
  timeout "$seconds" xdotool search --sync --onlyvisible --name "^${name}\$" 2>/dev/null | head -n1
}
