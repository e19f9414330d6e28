/*
 * Derives the progress from settings and alarm state, and forwards it only when it differs from
 * ShownProgress.
 */
#include "timer/taskbar_progress.h"

#include <algorithm>

#include "model/app_context.h"
#include "timer/alarm_actions.h"

namespace vantrel {

Progress ProgressOf(const AppContext& ctx) {
  const AppSettings& s = ctx.settings;
  // Tested before the mode, so a count-up's alarm shows too.
  if (AlarmRinging(ctx)) return {ProgressState::Alarm, 1, 1};
  if (s.MainMode != main_mode::CountDown || s.TimerMax <= 0) return {};
  // Past zero the clamp holds: TimerMax 300 and TimerValue -5 give done 300.
  const int32_t done = s.TimerMax - std::clamp(s.TimerValue, 0, s.TimerMax);
  if (s.TimerOn != 0) return {ProgressState::Running, done, s.TimerMax};
  if (done == 0 || done == s.TimerMax) return {};
  return {ProgressState::Paused, done, s.TimerMax};
}

void UpdateTaskbarProgress(AppContext& ctx) {
  const Progress now = ProgressOf(ctx);
  if (now == ctx.state.ShownProgress) return;
  ctx.state.ShownProgress = now;
  ctx.platform.notifications.ShowProgress(now);
}

}  // namespace vantrel
