// The desktop's notifications: the alarm told to the desktop, with a way to stop it from there.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

// What the taskbar or the dock shows of a countdown: nothing, its progress, its progress held
// (paused), or the alarm.
enum class ProgressState { None, Running, Paused, Alarm };
struct Progress {
  ProgressState state = ProgressState::None;
  int32_t done = 0;  // seconds of total that have passed
  int32_t total = 0;
  friend bool operator==(const Progress&, const Progress&) = default;
};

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
  // Shows the time at a glance on the program's taskbar button or dock entry, in place of what
  // was shown; ProgressState::None clears it. Nothing happens where the desktop shows none.
  virtual void ShowProgress(const Progress& progress) = 0;
};

}  // namespace vantrel
