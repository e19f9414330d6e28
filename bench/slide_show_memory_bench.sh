#!/usr/bin/env bash
# Memory of the whole program at 1920 x 960: its proportional set size (PSS) in Text Only and in
# the Image mode with a slide show stepping every second over the sample pictures, each in a
# fresh copy of the program folder on an Xvfb of its own, all at the same time. Given two
# builds, both are measured in the same run, side by side.
#
#   bench/slide_show_memory_bench.sh <build dir> [<other build dir>] [seconds]
set -euo pipefail

builds=("${1:?usage: $0 <build dir> [<other build dir>] [seconds]}")
if [[ $# -ge 2 && -d $2 ]]; then
  builds+=("$2")
  shift
fi
seconds=${2:-20}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }
for build in "${builds[@]}"; do
  [[ -x $build/program/vantrel ]] || { echo "no program at $build/program/vantrel" >&2; exit 1; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-memory.XXXXXX")
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# pss <pid>: the proportional set size in kB.
pss() { awk '/^Pss:/ { print $2 }' "/proc/$1/smaps_rollup"; }

# start <name> <build> <display mode> <slide-show interval>: a server and the program on it;
# sets APID.
start() {
  local dir=$tmp/$1 fdfile=$tmp/$1.display program=$2/program/vantrel
  mkdir -p "$dir/support" "$dir/main_images"
  cp "$program" "$dir/"
  cp "$(dirname "$program")"/support/*.wav "$dir/support/"
  cp -r "$(dirname "$program")/main_images/." "$dir/main_images/"
  local images first="" name
  images=$(tr '[:upper:]' '[:lower:]' <<<"$dir/main_images")
  for name in "$dir"/main_images/*.bmp; do
    name=$(basename "$name")
    [[ -n $first ]] || first=$images/$name
    printf '"%s",0,0,400,200\r\n' "$images/$name"
  done >"$dir/support/cfnlist.txt"
  printf '[All]\r\nWidth=1920\r\nHeight=960\r\nLeft=0\r\nTop=0\r\nTimerMax=36000\r\nTimerValue=36000\r\nTimerOn=1\r\nMainMode=2\r\nDisplayMode=%s\r\nSlideShowInterval=%s\r\nCFNIndex=0\r\nCFN=%s\r\n' \
    "$3" "$4" "$first" >"$dir/vantrel.ini"
  : >"$fdfile"
  Xvfb -displayfd 9 -screen 0 2000x1200x24 -nolisten tcp 9>"$fdfile" >"$tmp/$1.xvfb.log" 2>&1 &
  pids+=("$!")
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

declare -A app
for i in "${!builds[@]}"; do
  start "text$i" "${builds[$i]}" 1 0
  app[text$i]=$APID
  start "slides$i" "${builds[$i]}" 2 1
  app[slides$i]=$APID
done
sleep "$seconds"

frame_kb=$((1920 * 960 * 4 / 1024))
for i in "${!builds[@]}"; do
  text=$(pss "${app[text$i]}")
  slides=$(pss "${app[slides$i]}")
  awk -v b="${builds[$i]}" -v t="$text" -v s="$slides" -v f="$frame_kb" 'BEGIN {
    printf "%s: Text Only %.1f MB, Image with slide show %.1f MB, %.2f frames more\n",
      b, t / 1024, s / 1024, (s - t) / f }'
done
