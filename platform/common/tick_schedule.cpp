/*
 * Turns clock readings into counts of due ticks and hands out the undelivered ones one dispatch at
 * a time. Arming anchors a schedule to the current moment; DeliverDue compares its due count with
 * the delivered count, and NextWake works from the same two values. A dispatch may change the
 * timer map while the loop runs.
 */
#include "platform/common/tick_schedule.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace vantrel {

TickSchedule::TickSchedule(int64_t startNs, int64_t periodNs)
    : start_(startNs), period_(std::max<int64_t>(periodNs, 1)) {}

int64_t TickSchedule::DueCount(int64_t nowNs) const {
  if (nowNs < start_) return 0;
  // Whole periods only: with start 100 and period 30, 129 gives 0, 130 gives 1 and 190 gives 3.
  return (nowNs - start_) / period_;
}

void TickTimers::Arm(uint32_t id, uint32_t periodMs) {
  // A period of 0 would make every moment due; the desktop treats it as the shortest period.
  const int64_t period = static_cast<int64_t>(std::max<uint32_t>(periodMs, 1)) * 1'000'000;
  // The new generation keeps a DeliverDue still dispatching the old arming from touching this
  // entry's pending count.
  timers_.insert_or_assign(id, Entry{TickSchedule(clock_(), period), 0, 0, ++generations_});
}

void TickTimers::Disarm(uint32_t id) {
  timers_.erase(id);
}

int32_t TickTimers::Pending(uint32_t id) const {
  const auto it = timers_.find(id);
  if (it == timers_.end()) return 0;
  return static_cast<int32_t>(
      std::min<int64_t>(it->second.pending, std::numeric_limits<int32_t>::max()));
}

void TickTimers::DeliverDue(const std::function<void(uint32_t id)>& dispatch) {
  std::vector<uint32_t> ids;
  ids.reserve(timers_.size());
  for (const auto& [id, armed] : timers_)
    ids.push_back(id);

  for (const uint32_t id : ids) {
    // Looked up afresh on every round: the dispatch may disarm, re-arm or arm other timers.
    for (;;) {
      auto it = timers_.find(id);
      if (it == timers_.end()) break;
      Entry& armed = it->second;
      const int64_t due = armed.schedule.DueCount(clock_());
      if (armed.delivered >= due) {
        armed.pending = 0;
        break;
      }
      ++armed.delivered;
      // With three ticks due and none delivered, successive dispatches see 2, 1 and 0 pending.
      armed.pending = due - armed.delivered;
      const uint64_t generation = armed.generation;
      dispatch(id);
      // The dispatch may have erased the entry, so the earlier reference must not be used here.
      it = timers_.find(id);
      if (it != timers_.end() && it->second.generation == generation) it->second.pending = 0;
    }
  }
}

std::optional<int64_t> TickTimers::NextWake() const {
  std::optional<int64_t> next;
  for (const auto& [id, armed] : timers_) {
    const int64_t at = armed.schedule.DueTime(armed.delivered + 1);
    if (!next || at < *next) next = at;
  }
  return next;
}

}  // namespace vantrel
