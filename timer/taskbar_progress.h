// The countdown at a glance on the taskbar: what to show, and telling the platform of changes.
#pragma once

#include "platform/notifications.h"

namespace vantrel {

struct AppContext;

// A running countdown shows how much of TimerMax has passed, a paused one the same held, a
// ringing alarm its own state. Nothing at all is shown once the countdown is back at its start
// (Reset), once it has ended and the alarm was stopped, and outside CountDown mode.
Progress ProgressOf(const AppContext& ctx);

// Tells the platform when ProgressOf has changed since it was last told.
void UpdateTaskbarProgress(AppContext& ctx);

}  // namespace vantrel
