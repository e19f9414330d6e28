#include "platform/qt/qt_timers.h"

#include <algorithm>

namespace vantrel {

QtTimers::QtTimers(MonotonicClock clock, std::function<void(uint32_t id)> dispatch)
    : ticks_(std::move(clock)), dispatch_(std::move(dispatch)) {
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &QtTimers::Pump);
}

void QtTimers::Arm(uint32_t id, uint32_t periodMs) {
  ticks_.Arm(id, periodMs);
  Reschedule();
}

void QtTimers::Disarm(uint32_t id) {
  ticks_.Disarm(id);
  Reschedule();
}

void QtTimers::DisarmAll() {
  ticks_.DisarmAll();
  wake_.stop();
}

void QtTimers::Reschedule() {
  const auto next = ticks_.NextWake();
  if (!next) {
    wake_.stop();
    return;
  }
  // Rounded up to whole milliseconds so that the wake-up never comes before the tick is due;
  // an overdue tick wakes at once.
  const int64_t waitNs = std::max<int64_t>(*next - ticks_.Now(), 0);
  const int64_t waitMs = std::min<int64_t>((waitNs + 999'999) / 1'000'000, 24 * 3600 * 1000);
  wake_.start(static_cast<int>(waitMs));
}

void QtTimers::Pump() {
  ticks_.DeliverDue([this](uint32_t id) {
    // The wake-up fired and is idle now: plan the next one before the tick is handled, so
    // that a box the tick opens (the alarm's) keeps getting ticks in its nested loop.
    Reschedule();
    dispatch_(id);
  });
  Reschedule();
}

}  // namespace vantrel
