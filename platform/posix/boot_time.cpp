// The clock of the schedule on Linux, apart from the schedule itself, which is plain C++ and
// shared with the Windows layer.
#include <time.h>

#include "platform/common/tick_schedule.h"

namespace vantrel {

int64_t BootTimeNs() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

}  // namespace vantrel
