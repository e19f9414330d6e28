// The window timers on the Qt event loop: one precise single-shot QTimer wakes up at the next
// due tick and the catch-up schedule decides how many ticks to deliver.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "platform/common/tick_schedule.h"

namespace vantrel {

// Delivers the ticks of every armed timer through the dispatch callback, late ticks included
// (one per missed period). Runs in any event loop of the thread, nested modal loops too. Does
// not know about messages: the window turns a tick into its timer message.
class QtTimers : public QObject {
  Q_OBJECT

 public:
  QtTimers(MonotonicClock clock, std::function<void(uint32_t id)> dispatch);

  void Arm(uint32_t id, uint32_t periodMs);
  void Disarm(uint32_t id);
  void DisarmAll();
  bool Armed(uint32_t id) const { return ticks_.Armed(id); }
  int32_t Pending(uint32_t id) const { return ticks_.Pending(id); }

  // Sets the wake-up from the clock as it reads now. The wake-up is planned whenever a timer
  // changes; a test that moves its clock calls this to let the pump see the new time.
  void Reschedule();

 private:
  void Pump();

  TickTimers ticks_;
  std::function<void(uint32_t)> dispatch_;
  QTimer wake_;
};

}  // namespace vantrel
