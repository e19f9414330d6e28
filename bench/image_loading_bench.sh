#!/usr/bin/env bash
# Time and peak memory of storing a 6000 x 4000 photograph as the program's 400 x 200 bitmap,
# next to ImageMagick doing the same crop and scale; then the peak memory of adding each of a
# set of small hostile files (all under 1 MB: it must stay under 100 MB). Each conversion is a
# process of its own, measured with /usr/bin/time; the medians of RUNS runs are printed.
# Usage: bench/image_loading_bench.sh [build folder]   (it must hold vantrel_image_bench)
set -euo pipefail

build=${1:-build}
tool=$build/vantrel_image_bench
runs=${RUNS:-5}
width=6000
height=4000
[[ -x $tool ]] || { echo "no $tool: build the target vantrel_image_bench" >&2; exit 1; }
command -v convert >/dev/null || { echo "ImageMagick's convert is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" make-photo "$work/photo.jpg" $width $height
# The centred 2:1 region of a 3:2 picture: full width, a sixth off at the top and bottom.
crop="${width}x$((width / 2))+0+$(((height - width / 2) / 2))"

# Prints "seconds kilobytes" for each run of the command.
measure() {
  for _ in $(seq "$runs"); do
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null
    cat "$work/time"
  done
}

# The median of a column of numbers on stdin.
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

report() {  # label, file of "seconds kilobytes" lines
  local seconds kb
  seconds=$(cut -d' ' -f1 "$2" | median)
  kb=$(cut -d' ' -f2 "$2" | median)
  printf '%-12s %8.3f s %10.1f MB\n' "$1" "$seconds" "$(echo "$kb / 1024" | bc -l)"
  echo "$seconds $kb" >"$2.median"
}

measure "$tool" load "$work/photo.jpg" "$work/program" >"$work/vantrel"
measure convert "$work/photo.jpg" -crop "$crop" -resize '400x200!' "BMP3:$work/magick.bmp" \
  >"$work/magick"

echo "photo: $(stat -c %s "$work/photo.jpg") bytes, ${width} x ${height}; region $crop; $runs runs"
report vantrel "$work/vantrel"
report imagemagick "$work/magick"
read -r vs vk <"$work/vantrel.median"
read -r ms mk <"$work/magick.median"
printf 'vantrel is %.1f times as fast and uses %.2f of the memory\n' \
  "$(echo "$ms / $vs" | bc -l)" "$(echo "$vk / $mk" | bc -l)"
echo "stored bitmap: $(stat -c %s "$work/program/main_images/photo.bmp") bytes;" \
  "ImageMagick's: $(stat -c %s "$work/magick.bmp") bytes"
"$tool" compare "$work/program/main_images/photo.bmp" "$work/magick.bmp"

echo
echo "small hostile files: peak memory while adding each (must stay under 100 MB)"
"$tool" make-hostile "$work"
worst=0
for file in "$work"/lying_chunk.png "$work"/text_chunks.png "$work"/screen.gif \
  "$work"/flat_10000.png "$work"/progressive_10000.jpg "$work"/screenshot_4k.png; do
  rm -rf "$work/hostile"
  if /usr/bin/time -f "%M" -o "$work/time" "$tool" load "$file" "$work/hostile" >/dev/null 2>&1
  then result=added; else result=refused; fi
  kb=$(tail -n 1 "$work/time")
  ((kb > worst)) && worst=$kb
  printf '%-24s %9d bytes %-8s %7.1f MB\n' "$(basename "$file")" "$(stat -c %s "$file")" \
    "$result" "$(echo "$kb / 1024" | bc -l)"
done
((worst < 100 * 1024)) || { echo "over 100 MB" >&2; exit 1; }
