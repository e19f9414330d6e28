// The window timers on the Win32 message queue: one native window timer wakes up at the next due
// tick, and the catch-up schedule decides how many ticks to deliver.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include "platform/win32/windows_api.h"

#include <cstdint>
#include <functional>

#include "platform/common/tick_schedule.h"

namespace vantrel {

// Nanoseconds of the system's interrupt time, which keeps counting while the machine sleeps.
int64_t InterruptTimeNs();

// Delivers the ticks of every armed timer through the dispatch callback, late ticks included (one
// per missed period). The wake-up is a WM_TIMER of the target window, which every modal loop of
// the thread dispatches (menus, message boxes, dialogs, the sizing and moving loops), so the ticks
// go on inside them. Does not know about the core's messages: the window turns a tick into one.
class Win32Timers {
 public:
  // The native timer id of the wake-up; the core's own ids never reach SetTimer.
  static constexpr UINT_PTR kWakeTimerId = 0x7E57;

  Win32Timers(MonotonicClock clock, std::function<void(uint32_t id)> dispatch);
  ~Win32Timers();
  Win32Timers(const Win32Timers&) = delete;
  Win32Timers& operator=(const Win32Timers&) = delete;

  // The window whose WM_TIMER carries the wake-up; nullptr stops waking.
  void SetTarget(HWND target);

  void Arm(uint32_t id, uint32_t periodMs);
  void Disarm(uint32_t id);
  void DisarmAll();
  bool Armed(uint32_t id) const { return ticks_.Armed(id); }
  int32_t Pending(uint32_t id) const { return ticks_.Pending(id); }

  // The window procedure's handling of the wake-up's WM_TIMER.
  void Pump();
  // Plans the wake-up from the clock as it reads now (a test that moves its clock calls it).
  void Reschedule();

 private:
  void StopWaking();

  TickTimers ticks_;
  std::function<void(uint32_t)> dispatch_;
  HWND target_ = nullptr;
  bool waking_ = false;
};

}  // namespace vantrel
