#!/usr/bin/env bash
# Every alarm is heard: an MP3 and an .oga alarm (the desktop's sound theme's own kind) play,
# looped when continuous, with no box, and a click silences them; a garbage wave file and a
# missing file sound the beep and leave one line that names them in the program's output. SDL's
# disk driver writes what the program plays to a file (see lib.sh).
# The compressed sounds are the build's test files (sound-fixtures/, a 400 ms tone).
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

FIXTURES=$(cd "$(dirname "$1")/.." && pwd)/sound-fixtures
[[ -f $FIXTURES/tone.mp3 && -f $FIXTURES/tone.oga ]] || fail "no test sounds in $FIXTURES"
cp "$FIXTURES/tone.mp3" "$E2E_DIR/support/Alarm Tone.mp3"
cp "$FIXTURES/tone.oga" "$E2E_DIR/support/alarm-clock-elapsed.oga"
printf 'RIFF\x10\0\0\0WAVEnot a sound at all' >"$E2E_DIR/support/garbage.wav"

E2E_AUDIO=$E2E_TMP/audio.raw
export E2E_AUDIO_DRIVER=disk SDL_DISKAUDIOFILE=$E2E_AUDIO

# peak <from second> <to second>: the loudest sample between two times of the file.
peak() { e2e_audio_peak "$(e2e_audio_offset "$1")" "$(e2e_audio_offset "$2")"; }
# onset: the second of the file at which it is first clearly heard; 99 when never.
onset() {
  od -An -v -td2 "$E2E_AUDIO" | awk -v b="$E2E_AUDIO_BYTES_PER_SECOND" '
    !found { for (i = 1; i <= NF && !found; ++i) { n++; v = $i < 0 ? -$i : $i; if (v > 500) found = n } }
    END { if (found) printf "%.3f\n", found * 2 / b; else print 99 }'
}
visible_windows() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l; }

# <file> <continuous> <heard: tone|beep>
while read -r file continuous heard; do
  file=${file//+/ }
  path=$E2E_DIR/support/$file
  rm -f "$E2E_AUDIO"
  : >"$E2E_TMP/program.log"
  e2e_write_ini "TimerMax=1" "TimerValue=1" "TimerOn=1" "MainMode=2" "DisplayMode=1" \
    "CFN=TextOnly" "CFNIndex=-1" "AlarmOn=1" "AlarmSound=1" "AlarmContinuous=$continuous" \
    "AlarmSoundFile=$path"
  e2e_start
  vantrel_poll 15 e2e_audio_at_least 1.5 || fail "$file: the alarm played only $(e2e_audio_bytes) bytes"
  start=$(onset)
  [[ $start != 99 ]] || fail "$file: nothing was heard"
  windows=$(visible_windows)
  ((windows == 1)) || fail "$file: $windows windows are shown at the alarm (a box?)"
  said=$(grep -c "^vantrel: cannot play \"$path\"" "$E2E_TMP/program.log" || true)
  if [[ $heard == beep ]]; then
    ((said == 1)) || fail "$file: $said lines name it in the program's output"
    # The two beeps are over after 360 ms.
    after=$(peak "$(awk -v s="$start" 'BEGIN { print s + 0.45 }')" 1.5)
    ((after < 50)) || fail "$file: the beep did not end (peak $after)"
    echo "ok: $file sounds the beep once and says so"
  else
    ((said == 0)) || fail "$file: the program says it cannot play it"
    # The tone lasts 400 ms; a loop is still heard after twice that.
    loop=$(peak "$(awk -v s="$start" 'BEGIN { print s + 0.85 }')" "$(awk -v s="$start" 'BEGIN { print s + 1.05 }')")
    ((loop > 2000)) || fail "$file: the alarm did not loop (peak $loop)"
    read -r x y <<<"$(e2e_client_point 0.5 0.5)"
    e2e_pointer_to "$x" "$y"
    xdotool click 1
    stopped_at=$(e2e_audio_bytes)
    sleep 1
    end=$(e2e_audio_bytes)
    quiet=$(e2e_audio_peak $((stopped_at + $(e2e_audio_offset 0.4))) "$end")
    ((quiet < 50)) || fail "$file: the alarm still sounds after the click (peak $quiet)"
    echo "ok: $file is heard looped and silenced by a click (peak $loop, then $quiet)"
  fi
  vantrel_stop_pid "$APP_PID"
  APP_PID=""
done <<'CASES'
Alarm+Tone.mp3 1 tone
alarm-clock-elapsed.oga 1 tone
garbage.wav 0 beep
missing.ogg 0 beep
CASES
