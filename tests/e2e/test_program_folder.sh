#!/usr/bin/env bash
# The build lays out the program folder with the default sounds and the sample pictures.
set -euo pipefail
dir=$(dirname "${1:?usage: test <path of the vantrel executable>}")
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for wav in alarm warning; do
  f=$dir/support/$wav.wav
  [[ -s $f ]] || fail "missing $f"
  # RIFF/WAVE, PCM, mono, 22050 Hz, 16 bits.
  header=$(od -An -tx1 -N36 "$f" | tr -d ' \n')
  [[ ${header:0:8} == 52494646 && ${header:16:16} == 57415645666d7420 ]] || fail "$f is no WAVE"
  [[ ${header:40:8} == 01000100 && ${header:48:8} == 22560000 && ${header:68:4} == 1000 ]] ||
    fail "$f is not 16-bit PCM mono at 22050 Hz"
done

count=0
for bmp in "$dir"/main_images/*.bmp; do
  [[ -e $bmp ]] || break
  count=$((count + 1))
  [[ $(stat -c %s "$bmp") == 240054 ]] || fail "$bmp is not a 400 x 200 24-bit BMP by size"
  header=$(od -An -tx1 -N30 "$bmp" | tr -d ' \n')
  # "BM", then width 400, height 200 (bottom-up), 1 plane, 24 bits.
  [[ ${header:0:4} == 424d && ${header:36:16} == 90010000c8000000 && ${header:52:8} == 01001800 ]] ||
    fail "$bmp has an unexpected header"
done
((count >= 3)) || fail "expected at least 3 sample pictures in $dir/main_images, found $count"
echo "ok: sounds and $count sample pictures in $dir"
