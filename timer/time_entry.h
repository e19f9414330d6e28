// Typed durations, times of day and the alarm text.
#pragma once

namespace vantrel {

struct AppContext;

// Each returns whether a new duration was entered; Cancel and blanks change nothing.
bool EnterCustomTime(AppContext& ctx);
// A time of day at or before now is that time tomorrow.
bool SetTimeOfDay(AppContext& ctx);
void GetAlarmText(AppContext& ctx);

}  // namespace vantrel
