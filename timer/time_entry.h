// Typed durations, times of day and the alarm text.
#pragma once

namespace vantrel {

struct AppContext;

void EnterCustomTime(AppContext& ctx);
void SetTimeOfDay(AppContext& ctx);
void GetAlarmText(AppContext& ctx);

}  // namespace vantrel
