#!/usr/bin/env bash
# A first start shows the window "Test Code" with the stored defaults, 400 x 200 at (300, 300),
# and closing it through the window manager writes the default settings file with the paths
# of the program folder as Windows names them (drive letter, backslashes), and the image list
# of the samples.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
w32_setup "$1"
[[ ! -e $E2E_INI ]] || fail "the fresh folder already holds a settings file"

e2e_start
w32_expect_window_rect "300 300 400 200"
e2e_close_by_wm
e2e_wait_exit 15
[[ $APP_RC == 0 ]] || fail "exit code $APP_RC after the close command, expected 0"

# The Linux program writes the same file with its own paths.
expected=$E2E_TMP/expected.ini
lines=(
  "[All]" "Left= 300" "Top= 300" "Width= 400" "Height= 200" "AlarmMessage=Time is up!"
  "AlarmSoundFile=$W32_DIR\\support\\alarm.wav" "WarningSoundFile=$W32_DIR\\support\\warning.wav"
  "CFN=$W32_DIR\\main_images\\night.bmp" "MainFontName=Courier New"
  "MainClockFontName=Courier New" "CustomTime=2:00" "TimeOfDay=17:00"
  "CFNListFile=$W32_DIR\\support\\cfnlist.txt" "MainText=1:00" "CFNIndex= 0" "TimerMax= 60"
  "TimerValue= 60" "TimerOn= 0" "AutoSizeMainFont= 1" "MainMode= 2" "OnTop= 0" "DisplayTime= 0"
  "RunMinimized= 0" "AlarmSound= 1" "AlarmContinuous= 0" "AlarmOn= 1" "AlarmVisual= 0"
  "AlarmText= 0" "RunOnAlarm= 0" "DisplayProgress= 0" "CenterOnAlarm= 0" "AutoExit= 0"
  "SlideShowOn= 0" "SlideShowInterval= 10" "ColorsMode= 2" "AlarmWarning5= 0" "AlarmWarning1= 0"
  "AllowNegative= 0" "RestoreOnAlarm= 1" "MainFontSize= 68" "MainClockFontSize= 20"
  "MainFontAttr= 1" "MainClockFontAttr= 1" "MainCustomFG= 0" "MainCustomBG= 16777215"
  "AllowSelectTA= 0" "RatioXY= 2" "DisplayMode= 2" "AnimationMode= 1" "SlideShow= 0"
  "GradientColorLeft= 255" "GradientColorRight= 16711680" "[Custom]"
)
for i in $(seq -w 0 15); do lines+=("CustomColor$i= 0"); done
printf '%s\r\n' "${lines[@]}" >"$expected"
cmp -s "$expected" "$E2E_INI" || {
  diff <(cat -A "$expected") <(cat -A "$E2E_INI") >&2
  fail "the settings file is not the default one"
}

list=$E2E_TMP/expected-list.txt
for name in night sea sunset; do
  printf '"%s\\main_images\\%s.bmp",20,20,380,180\r\n' "$W32_DIR" "$name"
done >"$list"
cmp -s "$list" "$E2E_DIR/support/cfnlist.txt" || {
  diff <(cat -A "$list") <(cat -A "$E2E_DIR/support/cfnlist.txt") >&2
  fail "the image list is not the one of the samples"
}
echo "ok: window at 300,300 400x200 (frame $W32_FRAME px), default settings written as $W32_DIR"
