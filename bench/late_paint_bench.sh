#!/usr/bin/env bash
# How late the painted second is: the program (built as vantrel_late_paint, which records each
# tick's paint) counts at 1920 x 960 on an Xvfb of its own while busy processes load the machine.
#
#   bench/late_paint_bench.sh <build dir> [display mode: 1 text only, 2 image, 3 gradient]
#                             [seconds] [busy processes] [width] [height]
set -euo pipefail

build=${1:?usage: $0 <build dir> [mode] [seconds] [busy] [width] [height]}
mode=${2:-1}
seconds=${3:-60}
busy=${4:-8}
width=${5:-1920}
height=${6:-960}
tool=$build/vantrel_late_paint
program_dir=$build/program
[[ -x $tool ]] || { echo "no tool at $tool (ninja -C $build vantrel_late_paint)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-late.XXXXXX")
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

dir=$tmp/program
mkdir -p "$dir/support" "$dir/main_images"
cp "$tool" "$dir/vantrel"
cp "$program_dir"/support/*.wav "$dir/support/"
cp -r "$program_dir/main_images/." "$dir/main_images/"
printf '[All]\r\nWidth=%s\r\nHeight=%s\r\nLeft=0\r\nTop=0\r\nTimerMax=36000\r\nTimerValue=36000\r\nTimerOn=1\r\nMainMode=2\r\nDisplayMode=%s\r\n' \
  "$width" "$height" "$mode" >"$dir/vantrel.ini"

fdfile=$tmp/display
: >"$fdfile"
Xvfb -displayfd 9 -screen 0 2000x1200x24 -nolisten tcp 9>"$fdfile" >"$tmp/xvfb.log" 2>&1 &
pids+=("$!")
deadline=$((SECONDS + 15))
until grep -q '^[0-9][0-9]*$' "$fdfile"; do
  ((SECONDS < deadline)) || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done

for ((i = 0; i < busy; ++i)); do
  (while :; do :; done) &
  pids+=("$!")
done

(cd "$dir" && exec env DISPLAY=":$(head -n1 "$fdfile")" QT_QPA_PLATFORM=xcb \
  SDL_AUDIODRIVER=dummy ./vantrel >"$tmp/out.log" 2>"$tmp/err.log") &
app=$!
sleep "$seconds"
kill -TERM "$app"
wait "$app" || true
echo "mode $mode, ${width} x ${height}, $busy busy processes, $seconds s:"
cat "$tmp/out.log"
