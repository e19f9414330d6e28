#include "platform/win32/win32_timers.h"

#include <algorithm>

namespace vantrel {

namespace {

using QueryInterruptTimeFn = VOID(WINAPI*)(PULONGLONG);

// QueryInterruptTime exists from Windows 10 on (and not in every Wine); before it, the tick count
// is the clock that also runs through suspend, at a coarser step that the schedule absorbs.
QueryInterruptTimeFn FindQueryInterruptTime() {
  for (const wchar_t* dll : {L"kernelbase.dll", L"kernel32.dll"}) {
    if (HMODULE module = GetModuleHandleW(dll)) {
      if (FARPROC found = GetProcAddress(module, "QueryInterruptTime")) {
        return reinterpret_cast<QueryInterruptTimeFn>(reinterpret_cast<void*>(found));
      }
    }
  }
  return nullptr;
}

}  // namespace

int64_t InterruptTimeNs() {
  static const QueryInterruptTimeFn query = FindQueryInterruptTime();
  if (query) {
    ULONGLONG units = 0;  // 100 ns each
    query(&units);
    return static_cast<int64_t>(units) * 100;
  }
  return static_cast<int64_t>(GetTickCount64()) * 1'000'000;
}

Win32Timers::Win32Timers(MonotonicClock clock, std::function<void(uint32_t id)> dispatch)
    : ticks_(std::move(clock)), dispatch_(std::move(dispatch)) {}

Win32Timers::~Win32Timers() {
  StopWaking();
}

void Win32Timers::SetTarget(HWND target) {
  StopWaking();
  target_ = target;
  Reschedule();
}

void Win32Timers::Arm(uint32_t id, uint32_t periodMs) {
  ticks_.Arm(id, periodMs);
  Reschedule();
}

void Win32Timers::Disarm(uint32_t id) {
  ticks_.Disarm(id);
  Reschedule();
}

void Win32Timers::DisarmAll() {
  ticks_.DisarmAll();
  StopWaking();
}

void Win32Timers::Reschedule() {
  const auto next = ticks_.NextWake();
  if (!next || !target_) {
    StopWaking();
    return;
  }
  // Rounded up to whole milliseconds so that the wake-up never comes before the tick is due; an
  // overdue tick wakes at the system's shortest period.
  const int64_t waitNs = std::max<int64_t>(*next - ticks_.Now(), 0);
  const int64_t waitMs =
      std::clamp<int64_t>((waitNs + 999'999) / 1'000'000, USER_TIMER_MINIMUM, 24 * 3600 * 1000);
  // Setting the same id again replaces the period and restarts the native timer.
  waking_ = ::SetTimer(target_, kWakeTimerId, static_cast<UINT>(waitMs), nullptr) != 0;
}

void Win32Timers::StopWaking() {
  if (waking_ && target_ && IsWindow(target_)) ::KillTimer(target_, kWakeTimerId);
  waking_ = false;
}

void Win32Timers::Pump() {
  ticks_.DeliverDue([this](uint32_t id) {
    // Planned before the tick is handled, so that a box the tick opens (the alarm's) keeps
    // getting ticks in its nested loop.
    Reschedule();
    dispatch_(id);
  });
  Reschedule();
}

}  // namespace vantrel
