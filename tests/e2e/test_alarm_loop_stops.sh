#!/usr/bin/env bash
# A continuous alarm goes on past the length of its sound until the user reacts: a key or a
# left click on the window silences it. SDL's disk driver writes what the program plays to a
# file in real time, from the moment the alarm opens the sound device; the file is read back
# as 16-bit stereo at 44100 frames a second.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

E2E_AUDIO=$E2E_TMP/audio.raw
export E2E_AUDIO_DRIVER=disk SDL_DISKAUDIOFILE=$E2E_AUDIO

for trigger in key click; do
  rm -f "$E2E_AUDIO"
  # Text only, a countdown of five seconds that runs from the start, the shipped alarm sound
  # (two seconds long) looping.
  e2e_write_ini "TimerMax=5" "TimerValue=5" "TimerOn=1" "MainMode=2" "DisplayMode=1" \
    "CFN=TextOnly" "CFNIndex=-1" "AlarmOn=1" "AlarmSound=1" "AlarmContinuous=1" \
    "AlarmSoundFile=$E2E_DIR/support/alarm.wav"
  e2e_start
  # The key needs the focus, which a click gives while the count still runs.
  [[ $trigger == key ]] && e2e_focus
  vantrel_poll 15 e2e_audio_at_least 3.2 || fail "$trigger: the alarm played only $(e2e_audio_bytes) bytes"
  # The second pass of the loop, after the two seconds of the sound itself.
  loop=$(e2e_audio_peak "$(e2e_audio_offset 2.2)" "$(e2e_audio_offset 3.0)")
  ((loop > 2000)) || fail "$trigger: the alarm did not loop (peak $loop after 2.2 s)"

  if [[ $trigger == key ]]; then
    xdotool key a
  else
    read -r x y <<<"$(e2e_client_point 0.5 0.5)"
    e2e_pointer_to "$x" "$y"
    xdotool click 1
  fi
  stopped_at=$(e2e_audio_bytes)
  sleep 1.5
  end=$(e2e_audio_bytes)
  ((end - stopped_at > E2E_AUDIO_BYTES_PER_SECOND)) || fail "$trigger: the device stopped writing"
  after=$(e2e_audio_peak $((stopped_at + $(e2e_audio_offset 0.4))) "$end")
  ((after < 50)) || fail "$trigger: the alarm still sounds after the $trigger (peak $after)"
  echo "ok: $trigger silenced the loop (peak $loop before, $after after)"

  vantrel_stop_pid "$APP_PID"
  APP_PID=""
done
