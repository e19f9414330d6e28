// The catch-up schedule of the window timers: which ticks are due, and how many were delivered.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace vantrel {

// Nanoseconds on a clock that never goes back; the real layer reads CLOCK_BOOTTIME so that
// time spent suspended counts.
using MonotonicClock = std::function<int64_t()>;

// The system's boot-time clock in nanoseconds (keeps counting while the machine sleeps).
int64_t BootTimeNs();

// One armed timer: tick k (k = 1, 2, ...) is due at start + k * period. The schedule is anchored
// to the moment of arming, never to the delivery of a tick, so late ticks do not push the
// later ones back and the count does not drift.
class TickSchedule {
 public:
  TickSchedule(int64_t startNs, int64_t periodNs);

  // How many ticks are due at now (0 before the first period has passed).
  int64_t DueCount(int64_t nowNs) const;
  // When tick k is due.
  int64_t DueTime(int64_t k) const { return start_ + k * period_; }

 private:
  int64_t start_;
  int64_t period_;
};

// The window timers by id, with the delivery loop. Does not wait or wake up by itself: the
// toolkit layer calls DeliverDue when NextWake has come. Every tick that fell due is delivered,
// late if need be, one dispatch per period, so the number of ticks always equals the periods
// elapsed while the timer was armed.
class TickTimers {
 public:
  explicit TickTimers(MonotonicClock clock) : clock_(std::move(clock)) {}

  // Arms or re-arms: the schedule restarts at this moment.
  void Arm(uint32_t id, uint32_t periodMs);
  void Disarm(uint32_t id);
  void DisarmAll() { timers_.clear(); }
  bool Armed(uint32_t id) const { return timers_.count(id) != 0; }
  // Ticks already due after the one being dispatched (0 outside a dispatch).
  int32_t Pending(uint32_t id) const;

  // Dispatches every due tick, oldest first. Safe against a dispatch that disarms or re-arms
  // the timer, or that runs a nested loop which calls DeliverDue itself: a tick is counted as
  // delivered before it is dispatched, and the due count is checked again after each one.
  void DeliverDue(const std::function<void(uint32_t id)>& dispatch);

  // The earliest time at which a tick falls due, or nullopt when no timer is armed.
  std::optional<int64_t> NextWake() const;
  int64_t Now() const { return clock_(); }

 private:
  struct Entry {
    TickSchedule schedule;
    int64_t delivered = 0;
    int64_t pending = 0;
    uint64_t generation = 0;
  };

  MonotonicClock clock_;
  std::map<uint32_t, Entry> timers_;
  uint64_t generations_ = 0;
};

}  // namespace vantrel
