#!/usr/bin/env bash
# CPU of the whole program counting, plus its X server, at 1920 x 960 against 400 x 200: each
# runs in a fresh copy of the program folder on an Xvfb of its own, both at the same time, so a
# busy machine weighs on both alike.
#
#   bench/xvfb_cpu_bench.sh <build dir> [display mode: 1 text only, 2 image, 3 gradient] [seconds]
set -euo pipefail

build=${1:?usage: $0 <build dir> [mode] [seconds]}
mode=${2:-1}
seconds=${3:-40}
program=$build/program/vantrel
[[ -x $program ]] || { echo "no program at $program" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-cpu.XXXXXX")
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# ticks <pid>: user plus system time of the process so far, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# start <name> <width> <height>: a server and the program on it; sets XPID and APID.
start() {
  local dir=$tmp/$1 fdfile=$tmp/$1.display
  mkdir -p "$dir/support" "$dir/main_images"
  cp "$program" "$dir/"
  cp "$(dirname "$program")"/support/*.wav "$dir/support/"
  cp -r "$(dirname "$program")/main_images/." "$dir/main_images/"
  printf '[All]\r\nWidth=%s\r\nHeight=%s\r\nLeft=0\r\nTop=0\r\nTimerMax=36000\r\nTimerValue=36000\r\nTimerOn=1\r\nMainMode=2\r\nDisplayMode=%s\r\n' \
    "$2" "$3" "$mode" >"$dir/vantrel.ini"
  : >"$fdfile"
  Xvfb -displayfd 9 -screen 0 2000x1200x24 -nolisten tcp 9>"$fdfile" >"$tmp/$1.xvfb.log" 2>&1 &
  XPID=$!
  pids+=("$XPID")
  local deadline=$((SECONDS + 15))
  until grep -q '^[0-9][0-9]*$' "$fdfile"; do
    ((SECONDS < deadline)) || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
  done
  (cd "$dir" && exec env DISPLAY=":$(head -n1 "$fdfile")" QT_QPA_PLATFORM=xcb \
    SDL_AUDIODRIVER=dummy ./vantrel >"$tmp/$1.log" 2>&1) &
  APID=$!
  pids+=("$APID")
}

start large 1920 960
large_x=$XPID large_app=$APID
start small 400 200
small_x=$XPID small_app=$APID
sleep 5  # start-up and the first full paints are not counted

declare -A before
for pid in $large_app $large_x $small_app $small_x; do before[$pid]=$(ticks "$pid"); done
sleep "$seconds"
hz=$(getconf CLK_TCK)
cost() {  # cost <app pid> <server pid>: CPU seconds of both over the window
  echo "$(( $(ticks "$1") - before[$1] )) $(( $(ticks "$2") - before[$2] ))" |
    awk -v hz="$hz" '{ printf "%.2f %.2f", $1 / hz, $2 / hz }'
}
read -r la lx <<<"$(cost "$large_app" "$large_x")"
read -r sa sx <<<"$(cost "$small_app" "$small_x")"
awk -v la="$la" -v lx="$lx" -v sa="$sa" -v sx="$sx" -v s="$seconds" -v m="$mode" 'BEGIN {
  printf "mode %d, %d s: 1920 x 960 program %.2f s + X %.2f s; 400 x 200 program %.2f s + X %.2f s; ratio %.2f\n",
    m, s, la, lx, sa, sx, (la + lx) / (sa + sx) }'
