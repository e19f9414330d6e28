// Typed durations, times of day and the alarm text.
#pragma once

#include <string>

namespace vantrel {

struct AppContext;

// Each returns whether a new duration was entered; Cancel and blanks change nothing.
bool EnterCustomTime(AppContext& ctx);
// A time of day at or before now is that time tomorrow.
bool SetTimeOfDay(AppContext& ctx);
void GetAlarmText(AppContext& ctx);

// What the two time entries do with an answer (trimmed, not empty): store it, rename the menu
// item and set TimerMax. The command line hands its checked texts to the same two.
void ApplyCustomTime(AppContext& ctx, std::string text);
void ApplyTimeOfDay(AppContext& ctx, std::string text);

}  // namespace vantrel
