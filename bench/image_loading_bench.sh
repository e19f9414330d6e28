#!/usr/bin/env bash
# Time (wall and CPU) and peak memory of storing a 6000 x 4000 photograph (JPEG, PNG and GIF) as the program's
# 400 x 200 bitmap, side by side in one run with the decode floor of the same library (djpeg
# -scale 1/8 for JPEG; the codec's own libpng or giflib reading with nothing done to the rows),
# vipsthumbnail and ImageMagick doing the same crop and scale; then the peak memory of adding
# each of a set of small hostile files (all under 1 MB: it must stay under 100 MB). Each
# conversion is a process of its own, measured with /usr/bin/time; the rounds alternate between
# the programs, and the median with the smallest and largest of RUNS rounds are printed, for the
# wall time, the CPU time (user and system, of all threads) and the peak RSS.
# Usage: bench/image_loading_bench.sh [build folder]   (it must hold vantrel_image_bench)
# BEFORE=path/to/an/earlier/vantrel_image_bench adds that build's conversion to every round, to
# compare a change side by side.
# Needs: djpeg (libjpeg-turbo-progs), vipsthumbnail (libvips-tools), convert (imagemagick).
set -euo pipefail

build=${1:-build}
tool=$build/vantrel_image_bench
runs=${RUNS:-7}
before=${BEFORE:-}
[[ -z $before || -x $before ]] || { echo "BEFORE: no program $before" >&2; exit 1; }
width=6000
height=4000
[[ -x $tool ]] || { echo "no $tool: build the target vantrel_image_bench" >&2; exit 1; }
for program in convert djpeg vipsthumbnail; do
  command -v $program >/dev/null || { echo "$program is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" make-photo "$work/photo.jpg" $width $height
"$tool" make-photo "$work/photo.png" $width $height
convert "$work/photo.jpg" "$work/photo.gif"
# The centred 2:1 region of a 3:2 picture: full width, a sixth off at the top and bottom.
crop="${width}x$((width / 2))+0+$(((height - width / 2) / 2))"

# Appends "seconds kilobytes cpu-seconds" of one run of the command to the file given first.
measure() {
  local out=$1
  shift
  /usr/bin/time -f "%e %M %U %S" -o "$work/time" "$@" >/dev/null 2>&1
  awk '{printf "%s %s %.2f\n", $1, $2, $3 + $4}' "$work/time" >>"$out"
}

# The median, smallest and largest of a column of numbers on stdin.
spread() {
  sort -n | awk '{v[NR] = $1} END {printf "%s %s %s", v[int((NR + 1) / 2)], v[1], v[NR]}'
}

report() {  # label, file of "seconds kilobytes cpu-seconds" lines
  local s k c
  read -r -a s <<<"$(cut -d' ' -f1 "$2" | spread)"
  read -r -a k <<<"$(cut -d' ' -f2 "$2" | spread)"
  read -r -a c <<<"$(cut -d' ' -f3 "$2" | spread)"
  printf '  %-14s %6.3f s (%5.3f-%5.3f)  CPU %5.2f s (%4.2f-%4.2f)  %7.1f MB (%5.1f-%5.1f)\n' \
    "$1" "${s[0]}" "${s[1]}" "${s[2]}" "${c[0]}" "${c[1]}" "${c[2]}" \
    "$(echo "${k[0]} / 1024" | bc -l)" "$(echo "${k[1]} / 1024" | bc -l)" \
    "$(echo "${k[2]} / 1024" | bc -l)"
}

echo "photo ${width} x ${height}, region $crop, $runs rounds; median (smallest-largest)"
for kind in jpg png gif; do
  picture=$work/photo.$kind
  rm -f "$work"/*."$kind".times
  for _ in $(seq "$runs"); do
    measure "$work/vantrel.$kind.times" "$tool" load "$picture" "$work/program"
    if [[ -n $before ]]; then
      measure "$work/before.$kind.times" "$before" load "$picture" "$work/before"
    fi
    if [[ $kind == jpg ]]; then
      measure "$work/floor.$kind.times" djpeg -scale 1/8 -outfile /dev/null "$picture"
    else
      measure "$work/floor.$kind.times" "$tool" decode "$picture"
    fi
    measure "$work/vips.$kind.times" vipsthumbnail "$picture" -s 400x200 --smartcrop centre \
      -o "$work/vips.png"
    measure "$work/magick.$kind.times" convert "$picture" -crop "$crop" -resize '400x200!' \
      "BMP3:$work/magick.bmp"
  done
  echo "$kind: $(stat -c %s "$picture") bytes"
  report vantrel "$work/vantrel.$kind.times"
  [[ -z $before ]] || report before "$work/before.$kind.times"
  report "decode floor" "$work/floor.$kind.times"
  report vipsthumbnail "$work/vips.$kind.times"
  report imagemagick "$work/magick.$kind.times"
  printf '  against ImageMagick: '
  "$tool" compare "$work/program/main_images/photo.bmp" "$work/magick.bmp"
  if [[ -n $before ]]; then
    printf '  against before: '
    "$tool" compare "$work/program/main_images/photo.bmp" "$work/before/main_images/photo.bmp"
  fi
done

echo
echo "small hostile files, and the photograph as PNG with a text chunk: peak memory while adding"
echo "each (must stay under 100 MB)"
"$tool" make-hostile "$work"
"$tool" add-text "$work/photo.png" "$work/photo_with_text.png"
worst=0
for file in "$work"/lying_chunk.png "$work"/text_chunks.png "$work"/screen.gif \
  "$work"/flat_10000.png "$work"/progressive_*.jpg "$work"/screenshot_4k.png \
  "$work"/photo_with_text.png; do
  rm -rf "$work/hostile"
  if /usr/bin/time -f "%M" -o "$work/time" "$tool" load "$file" "$work/hostile" >/dev/null 2>&1
  then result=added; else result=refused; fi
  kb=$(tail -n 1 "$work/time")
  ((kb > worst)) && worst=$kb
  printf '%-28s %9d bytes %-8s %7.1f MB\n' "$(basename "$file")" "$(stat -c %s "$file")" \
    "$result" "$(echo "$kb / 1024" | bc -l)"
done
((worst < 100 * 1024)) || { echo "over 100 MB" >&2; exit 1; }
