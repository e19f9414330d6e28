// The one-second tick: counting by mode, the slide-show step, the warnings and the alarm.
#pragma once

#include <string>

namespace vantrel {

struct AppContext;

// Arms the tick timer (re-arming restarts its period); StopTimer disarms it.
void StartTimer(AppContext& ctx);
void StopTimer(AppContext& ctx);

// One tick of timer 400, whatever its source; counts without looking at TimerOn.
void TimerTick(AppContext& ctx);

// Command StartPause: start or pause, then redraw.
void StartOrPause(AppContext& ctx);
// Command Reset: back to the set duration, restarting the period while running, then redraw.
void ResetTimer(AppContext& ctx);

// The text of the Start/Pause item: "Pause" while running, "Start/Continue" otherwise, with
// its key, Space.
std::string StartPauseItemText(const AppContext& ctx, bool running);

}  // namespace vantrel
