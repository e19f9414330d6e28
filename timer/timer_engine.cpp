#include "timer/timer_engine.h"

#include "display/renderer.h"
#include "display/text_area.h"
#include "images/image_selection.h"
#include "model/app_context.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "settings/shown_text.h"
#include "timer/alarm_actions.h"
#include "timer/taskbar_progress.h"

namespace vantrel {

namespace {

void SetStartPauseText(AppContext& ctx) {
  ctx.platform.menus.SetItemText(ctx.state.PopupMenu, command::StartPause,
                                 StartPauseItemText(ctx, ctx.settings.TimerOn != 0));
}

// Restore, sound and program, then stop unless the count may run on past the end.
void AlarmSequence(AppContext& ctx) {
  AppSettings& s = ctx.settings;
  if (s.RestoreOnAlarm == 1) ctx.platform.window.Show(ShowCommand::Restore);
  SoundAlarm(ctx);
  if (s.AllowNegative == 0) {
    s.TimerOn = 0;
    StopTimer(ctx);
    SetStartPauseText(ctx);
  }
}

}  // namespace

std::string StartPauseItemText(const AppContext& ctx, bool running) {
  // After a tab the menus show the key that gives the command, as they do for accelerators.
  return Tr(ctx, running ? T_("Pause") : T_("Start/Continue")) + '\t' + Tr(ctx, T_("key", "Space"));
}

void StartTimer(AppContext& ctx) {
  ctx.platform.window.SetTimer(kTickTimerId, kTickPeriodMs);
}

void StopTimer(AppContext& ctx) {
  ctx.platform.window.KillTimer(kTickTimerId);
}

namespace {

void Tick(AppContext& ctx) {
  AppSettings& s = ctx.settings;
  const bool countUp = s.MainMode == main_mode::CountUp;
  // At a 32-bit limit the value stays where it is. Such a tick passes no value, so it must not
  // meet the end (or a warning) again: each is given once per pass, not once a second.
  bool moved = false;
  if (countUp) {
    moved = s.TimerValue < INT32_MAX;
    if (moved) ++s.TimerValue;
  } else if (s.MainMode == main_mode::CountDown) {
    moved = s.TimerValue > INT32_MIN;
    if (moved) --s.TimerValue;
  } else {
    // Clock mode counts nothing; it only keeps the time of day on screen while running.
    if (s.MainMode == main_mode::Clock && s.TimerOn != 0 &&
        ctx.platform.window.PendingTicks(kTickTimerId) == 0) {
      DrawRoiContent(ctx);
    }
    return;
  }

  if (s.SlideShowInterval != 0 && int64_t{s.TimerValue} % s.SlideShowInterval == 0) {
    if (ShowNextImage(ctx, 1)) GetRoiFromList(ctx);
  }
  // Compared in 64 bits: TimerMax near the 32-bit limits must not wrap.
  const int64_t end = countUp ? s.TimerMax : 0;
  // Of a run of ticks caught up at once only the last one needs to reach the screen; so does
  // the one that gives the alarm, which may stop the count and so end the run early.
  const bool alarmTick = s.AlarmOn != 0 && moved && s.TimerValue == end;
  if (s.TimerOn != 0 && (alarmTick || ctx.platform.window.PendingTicks(kTickTimerId) == 0)) {
    DrawRoiContent(ctx);
  }
  if (s.AlarmOn == 0 || !moved) return;

  const int64_t value = s.TimerValue;
  const int64_t warn5 = countUp ? int64_t{s.TimerMax} - 300 : 300;
  const int64_t warn1 = countUp ? int64_t{s.TimerMax} - 60 : 60;
  if (s.AlarmWarning5 != 0 && value == warn5) PlayWarning(ctx);
  if (s.AlarmWarning1 != 0 && value == warn1) PlayWarning(ctx);
  if (value == end) AlarmSequence(ctx);
}

}  // namespace

void TimerTick(AppContext& ctx) {
  Tick(ctx);
  UpdateTaskbarProgress(ctx);
}

void StartOrPause(AppContext& ctx) {
  ctx.settings.TimerOn ^= 1;
  const bool running = ctx.settings.TimerOn == 1;
  if (running) {
    StartTimer(ctx);
  } else {
    StopTimer(ctx);
  }
  ctx.platform.menus.SetItemText(ctx.state.PopupMenu, command::StartPause,
                                 StartPauseItemText(ctx, running));
  DrawRoiContent(ctx);
  UpdateTaskbarProgress(ctx);
}

void ResetTimer(AppContext& ctx) {
  AppSettings& s = ctx.settings;
  // A count-up runs from zero towards the set duration; a countdown from the set duration.
  const int32_t start = s.MainMode == main_mode::CountUp ? 0 : s.TimerMax;
  // The period restarts only when TimerOn is exactly 1; with any other value (a flag edited to
  // 2, say) only the value is reset and the timer is left as it is.
  if (s.TimerOn == 1) {
    s.TimerOn = 0;
    StopTimer(ctx);
    s.TimerValue = start;
    s.TimerOn = 1;
    StartTimer(ctx);
  } else {
    s.TimerValue = start;
  }
  DrawRoiContent(ctx);
  UpdateTaskbarProgress(ctx);
}

}  // namespace vantrel
