#!/usr/bin/env bash
# A continuous alarm goes on past the length of its sound until the user reacts: a key or a
# left click on the window silences it. SDL's disk driver writes what the program plays to a
# file in real time, from the moment the alarm opens the sound device; the file is read back
# as 16-bit stereo at 44100 frames a second.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

readonly BYTES_PER_SECOND=$((44100 * 2 * 2))
AUDIO=$E2E_TMP/audio.raw
export E2E_AUDIO_DRIVER=disk SDL_DISKAUDIOFILE=$AUDIO

audio_bytes() { stat -c %s "$AUDIO" 2>/dev/null || echo 0; }
# at_second <seconds>: the offset in the file of that time.
at_second() { awk -v s="$1" -v b="$BYTES_PER_SECOND" 'BEGIN { print int(s * b) }'; }
# at_least <seconds>: the device has played that long.
at_least() { (($(audio_bytes) >= $(at_second "$1"))); }

# peak <from byte> <to byte>: the loudest sample between two offsets of the file.
peak() {
  local from=$(($1 / 4 * 4)) to=$(($2 / 4 * 4))
  od -An -v -td2 -j "$from" -N $((to - from)) "$AUDIO" |
    awk '{ for (i = 1; i <= NF; ++i) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }'
}

for trigger in key click; do
  rm -f "$AUDIO"
  # Text only, a countdown of five seconds that runs from the start, the shipped alarm sound
  # (two seconds long) looping.
  e2e_write_ini "TimerMax=5" "TimerValue=5" "TimerOn=1" "MainMode=2" "DisplayMode=1" \
    "CFN=TextOnly" "CFNIndex=-1" "AlarmOn=1" "AlarmSound=1" "AlarmContinuous=1" \
    "AlarmSoundFile=$E2E_DIR/support/alarm.wav"
  e2e_start
  # The key needs the focus, which a click gives while the count still runs.
  [[ $trigger == key ]] && e2e_focus
  vantrel_poll 15 at_least 3.2 || fail "$trigger: the alarm played only $(audio_bytes) bytes"
  # The second pass of the loop, after the two seconds of the sound itself.
  loop=$(peak "$(at_second 2.2)" "$(at_second 3.0)")
  ((loop > 2000)) || fail "$trigger: the alarm did not loop (peak $loop after 2.2 s)"

  if [[ $trigger == key ]]; then
    xdotool key a
  else
    read -r x y <<<"$(e2e_client_point 0.5 0.5)"
    e2e_pointer_to "$x" "$y"
    xdotool click 1
  fi
  stopped_at=$(audio_bytes)
  sleep 1.5
  end=$(audio_bytes)
  ((end - stopped_at > BYTES_PER_SECOND)) || fail "$trigger: the device stopped writing"
  after=$(peak $((stopped_at + $(at_second 0.4))) "$end")
  ((after < 50)) || fail "$trigger: the alarm still sounds after the $trigger (peak $after)"
  echo "ok: $trigger silenced the loop (peak $loop before, $after after)"

  vantrel_stop_pid "$APP_PID"
  APP_PID=""
done
