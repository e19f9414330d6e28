#!/usr/bin/env bash
# The Windows surface's redraw under Wine: runs vantrel_win32_redraw of a Windows build on an
# Xvfb of its own, big enough for the window, once for each kind of pass, and adds the CPU time
# per pass that the X server spent on the run (the pixels Wine copies to it, the start-up).
#
#   bench/win32_redraw_bench.sh <Windows build dir> [width] [height] [passes]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:?usage: $0 <Windows build dir> [width] [height] [passes]}" && pwd)
width=${2:-1920}
height=${3:-960}
passes=${4:-300}
tool=$build/vantrel_win32_redraw.exe
[[ -f $tool ]] || { echo "no tool at $tool (scripts/build-windows)" >&2; exit 1; }
# shellcheck source=SCRIPTDIR/../scripts/lib/wine.sh
source "$root/scripts/lib/wine.sh"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-redraw.XXXXXX")
xvfb=""
cleanup() {
  vantrel_wine_stop
  if [[ -n $xvfb ]]; then kill -TERM "$xvfb" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

: >"$tmp/display"
Xvfb -displayfd 9 -screen 0 "$((width + 100))x$((height + 100))x24" -nolisten tcp \
  9>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
deadline=$((SECONDS + 15))
until grep -q '^[0-9][0-9]*$' "$tmp/display"; do
  ((SECONDS < deadline)) || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=":$(head -n1 "$tmp/display")"
export DISPLAY
vantrel_wine_start "$build/wineprefix-bench"

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
for kind in digits gradient all gradients; do
  before=$(ticks "$xvfb")
  wine "$tool" "$width" "$height" "$passes" "$kind"
  spent=$(($(ticks "$xvfb") - before))
  echo "$kind: X server CPU $((spent * 1000000 / $(getconf CLK_TCK) / passes)) us per pass"
done
