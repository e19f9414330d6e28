#!/usr/bin/env bash
# Without a platform that Qt can start on, the program says why on standard error and exits
# with 1, where Qt would abort with a core dump: a Wayland session without XWayland when Qt's
# Wayland plugin (qt6-wayland) is not installed, and no display at all.
set -euo pipefail

program=${1:?usage: test_no_platform_to_start_on.sh <path of the vantrel executable>}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-no-platform.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# expect_refusal <words the message names> <environment...>
expect_refusal() {
  local names=$1 rc=0
  shift
  env -i HOME="$tmp" XDG_RUNTIME_DIR="$tmp" "$@" "$program" >"$tmp/out" 2>"$tmp/err" || rc=$?
  [[ $rc == 1 ]] || fail "exit code $rc with $*, expected 1; stderr: $(cat "$tmp/err")"
  grep -qF "$names" "$tmp/err" || fail "stderr does not name $names with $*: $(cat "$tmp/err")"
  [[ ! -s $tmp/out ]] || fail "wrote to standard output: $(cat "$tmp/out")"
}

expect_refusal "DISPLAY" PATH=/usr/bin:/bin
if ls /usr/lib/*/qt6/plugins/platforms/libqwayland* >/dev/null 2>&1; then
  echo "ok: no display refused; the Wayland case is skipped, as qt6-wayland is installed"
  exit 0
fi
expect_refusal "qt6-wayland" PATH=/usr/bin:/bin XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-0
echo "ok: no display and Wayland without its plugin refused with a message"
