#include "timer/alarm_actions.h"

#include <algorithm>
#include <utility>

#include "display/renderer.h"
#include "model/app_context.h"
#include "settings/numbers.h"
#include "settings/shown_text.h"
#include "settings/storable_name.h"
#include "settings/text.h"
#include "timer/taskbar_progress.h"

namespace vantrel {

namespace {

constexpr Point kDialogOffset{100, 100};
constexpr ShownText kSoundFilterName = T_("Sound files");
// The filter of earlier versions, still offered for those who look for it.
constexpr const char* kOldSoundFilterName = "WAV";
constexpr const char* kOldSoundFilterPattern = "*.wav;*.mid;*.mp3";
// The desktop's notification says something even when the alarm text was cleared.
constexpr ShownText kNotificationFallbackText = T_("Time is up!");

// Plays the alarm file by its type; a wave loops only when asked to.
void PlayAlarmSound(AppContext& ctx, bool loopWave) {
  const std::string& file = ctx.settings.AlarmSoundFile;
  switch (SoundFileType(file, ctx.platform.sound.DecodedEndings())) {
    // A file the layer cannot play after all gives its beep, looped alike: never silence.
    case SoundType::Wave:
      ctx.platform.sound.PlayWave(file, loopWave);
      ctx.state.AlarmSounding = true;
      break;
    case SoundType::Midi:
      // A MIDI alarm is never looped, and no close command is sent: each alarm opens anew.
      ctx.platform.sound.SendMediaCommand("open type midiaudio");
      ctx.platform.sound.SendMediaCommand("PLAY " + file);
      ctx.state.AlarmSounding = true;
      break;
    case SoundType::Unknown:
      break;
  }
}

void CenterWindow(AppContext& ctx) {
  Window& window = ctx.platform.window;
  const Rect screen = window.ScreenRect();
  const Rect outer = window.OuterRect();
  const int32_t left = screen.left + RoundHalfEven((screen.Width() - outer.Width()) / 2.0);
  const int32_t top = screen.top + RoundHalfEven((screen.Height() - outer.Height()) / 2.0);
  window.Move(left, top);
}

void ShowAlarmText(AppContext& ctx) {
  ctx.platform.dialogs.ShowMessageModeless(
      {ctx.settings.AlarmMessage, std::nullopt, MessageIcon::Information});
}

// Whatever the alarm's own settings are: the desktop always hears of it, and its Stop action
// comes back as kMsgStopAlarm.
void NotifyDesktop(AppContext& ctx) {
  const std::string& text = ctx.settings.AlarmMessage;
  ctx.platform.notifications.ShowAlarm(text.empty() ? Tr(ctx, kNotificationFallbackText) : text);
  ctx.state.AlarmNotified = true;
}

void SwapColors(AppContext& ctx) {
  std::swap(ctx.state.MainFG, ctx.state.MainBG);
  ctx.state.AlarmFlashSwapped = !ctx.state.AlarmFlashSwapped;
  DrawRoiContent(ctx);
}

// Arms the exit for when the alarm sound has been heard once: a wave by its length (one pass
// of a loop), a MIDI sound by asking until it has ended; without a sound, right after the
// alarm sequence.
void ArmAutoExit(AppContext& ctx) {
  const AppSettings& s = ctx.settings;
  const SoundType type = s.AlarmSound != 0
                             ? SoundFileType(s.AlarmSoundFile, ctx.platform.sound.DecodedEndings())
                             : SoundType::Unknown;
  ctx.state.AutoExitWaitsForMusic = type == SoundType::Midi;
  uint32_t delayMs = 1;
  if (type == SoundType::Wave) {
    delayMs =
        static_cast<uint32_t>(std::max(1, ctx.platform.sound.WaveDurationMs(s.AlarmSoundFile)));
  } else if (type == SoundType::Midi) {
    delayMs = kAutoExitPollMs;
  }
  ctx.platform.window.SetTimer(kAutoExitTimerId, delayMs);
}

void StartProgram(AppContext& ctx) {
  // The stored path may differ in case from the file on disk; start the file that is there.
  ctx.platform.shell.StartProgram(ctx.platform.files.Resolve(ctx.state.AlarmApplication));
}

// Cancel, or a name that the settings file cannot hold, leaves the field as it was.
void ChooseInto(AppContext& ctx, std::string& field, OpenFileRequest request) {
  request.offset = kDialogOffset;
  request.initialPath = field;
  std::string chosen = ctx.platform.dialogs.OpenFile(request);
  if (!chosen.empty() && AcceptChosenName(ctx, chosen, request.title)) field = std::move(chosen);
}

// Every sound this layer plays first, then the old filter.
void ChooseSound(AppContext& ctx, std::string& field, ShownText title) {
  OpenFileRequest request;
  request.title = Tr(ctx, title);
  request.filterName = Tr(ctx, kSoundFilterName);
  request.filterPattern = "*.wav;*.mid";
  for (const std::string& ending : ctx.platform.sound.DecodedEndings())
    request.filterPattern += ";*" + ending;
  request.moreFilters = {{kOldSoundFilterName, kOldSoundFilterPattern}};
  ChooseInto(ctx, field, std::move(request));
}

bool EndsWith(const std::string& lowerPath, const std::string& ending) {
  return lowerPath.size() >= ending.size() &&
         lowerPath.compare(lowerPath.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

SoundType SoundFileType(const std::string& path, const std::vector<std::string>& decoded) {
  const std::string lower = LowerCase(path);
  if (EndsWith(lower, ".wav")) return SoundType::Wave;
  if (EndsWith(lower, ".mid")) return SoundType::Midi;
  for (const std::string& ending : decoded) {
    if (EndsWith(lower, ending)) return SoundType::Wave;
  }
  return SoundType::Unknown;
}

void SoundAlarm(AppContext& ctx) {
  const AppSettings& s = ctx.settings;
  if (s.CenterOnAlarm != 0) CenterWindow(ctx);
  if (s.AlarmVisual != 0) StartAlarmFlash(ctx);
  if (s.AlarmSound != 0) PlayAlarmSound(ctx, s.AlarmContinuous != 0);
  NotifyDesktop(ctx);
  if (s.AlarmText != 0) ShowAlarmText(ctx);
  if (s.RunOnAlarm != 0 && !ctx.state.AlarmApplication.empty() &&
      ctx.platform.files.FileExists(ctx.state.AlarmApplication)) {
    StartProgram(ctx);
  }
  if (s.AutoExit != 0) ArmAutoExit(ctx);
}

void TestAlarm(AppContext& ctx) {
  PlayAlarmSound(ctx, false);
}

void PlayWarning(AppContext& ctx) {
  // Whatever its type: the wave player decides what a MIDI warning sounds like, and answers a
  // file it cannot play with its beep.
  ctx.platform.sound.PlayWave(ctx.settings.WarningSoundFile, false);
  // The one wave channel now holds the warning: a looping alarm is over.
  ctx.state.AlarmSounding = false;
}

void SelectAlarmSound(AppContext& ctx) {
  ChooseSound(ctx, ctx.settings.AlarmSoundFile, T_("Select Alarm Sound"));
}

void SelectWarningSound(AppContext& ctx) {
  ChooseSound(ctx, ctx.settings.WarningSoundFile, T_("Select Warning Sound"));
}

void SelectApplication(AppContext& ctx) {
  OpenFileRequest request;
  request.title = Tr(ctx, T_("Select Alarm Applicaton"));
  request.filterName = "EXE";
  request.filterPattern = "*.exe";
  ChooseInto(ctx, ctx.state.AlarmApplication, std::move(request));
}

void RunApplication(AppContext& ctx) {
  StartProgram(ctx);
}

void StartAlarmFlash(AppContext& ctx) {
  AppState& st = ctx.state;
  // A second alarm while the first still flashes starts the ten seconds again.
  st.AlarmFlashing = true;
  st.AlarmFlashCount = 0;
  ctx.platform.window.SetTimer(kAlarmFlashTimerId, kAlarmFlashPeriodMs);
  SwapColors(ctx);
}

void AlarmFlashTick(AppContext& ctx) {
  AppState& st = ctx.state;
  if (!st.AlarmFlashing) {
    ctx.platform.window.KillTimer(kAlarmFlashTimerId);
    return;
  }
  if (++st.AlarmFlashCount >= kAlarmFlashHalfSeconds) {
    StopAlarmFlash(ctx);
    return;
  }
  SwapColors(ctx);
}

void StopAlarmFlash(AppContext& ctx) {
  AppState& st = ctx.state;
  if (!st.AlarmFlashing) return;
  ctx.platform.window.KillTimer(kAlarmFlashTimerId);
  st.AlarmFlashing = false;
  st.AlarmFlashCount = 0;
  if (st.AlarmFlashSwapped) SwapColors(ctx);
}

void StopAlarm(AppContext& ctx) {
  StopAlarmFlash(ctx);
  if (ctx.state.AlarmNotified) {
    ctx.state.AlarmNotified = false;
    ctx.platform.notifications.CloseAlarm();
  }
  if (ctx.state.AlarmSounding) {
    ctx.state.AlarmSounding = false;
    ctx.platform.sound.Stop();
  }
  UpdateTaskbarProgress(ctx);
}

bool AlarmRinging(const AppContext& ctx) {
  const AppState& st = ctx.state;
  return st.AlarmSounding || st.AlarmFlashing || st.AlarmNotified;
}

void AutoExitTick(AppContext& ctx) {
  if (ctx.state.AutoExitWaitsForMusic && ctx.platform.sound.MusicPlaying()) return;
  ctx.platform.window.KillTimer(kAutoExitTimerId);
  ctx.state.AutoExitWaitsForMusic = false;
  ctx.platform.window.Destroy();
}

}  // namespace vantrel
