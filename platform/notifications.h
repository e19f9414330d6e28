// The desktop's notifications: the alarm told to the desktop, with a way to stop it from there.
#pragma once

#include <string>

namespace vantrel {

// One alarm notification at a time, with a "Stop" action. The layer turns an invoked Stop into
// the window procedure's stop message; it does not stop anything itself. Where the desktop has
// no notification service nothing is shown and nothing fails, and no call waits for the desktop.
class Notifications {
 public:
  virtual ~Notifications() = default;
  // Shows the alarm with this text, in place of the one shown before.
  virtual void ShowAlarm(const std::string& text) = 0;
  // Withdraws the alarm shown, if any.
  virtual void CloseAlarm() = 0;
};

}  // namespace vantrel
