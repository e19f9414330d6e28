// Measures the one-second tick against the clock: runs the real timer pump for a number of
// seconds and prints, once a second, the ticks delivered and how far they are from the time
// elapsed since arming. Run it with the machine loaded, or stop it (SIGSTOP) and continue it,
// to see how the count keeps up.
//
//   vantrel_tick_accuracy SECONDS
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "platform/common/tick_schedule.h"
#include "platform/qt/qt_timers.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const long seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 600;
  long ticks = 0;
  int64_t start = 0;
  int64_t worstLateNs = 0;
  vantrel::QtTimers* timers = nullptr;
  vantrel::QtTimers pump(vantrel::BootTimeNs, [&](uint32_t) {
    ++ticks;
    const int64_t now = vantrel::BootTimeNs();
    const int64_t late = now - (start + ticks * 1000000000LL);
    if (late > worstLateNs) worstLateNs = late;
    // Only the last tick of a catch-up run reports.
    if (timers->Pending(400) == 0) {
      const double elapsed = (now - start) / 1e9;
      std::printf("ticks %ld elapsed %.3f s difference %+.3f s\n", ticks, elapsed,
                  static_cast<double>(ticks) - elapsed);
      std::fflush(stdout);
    }
    if (ticks >= seconds) app.quit();
  });
  timers = &pump;
  start = vantrel::BootTimeNs();
  pump.Arm(400, 1000);
  app.exec();
  const double elapsed = (vantrel::BootTimeNs() - start) / 1e9;
  std::printf("done: %ld ticks in %.3f s; the latest tick came %.1f ms after its time\n", ticks,
              elapsed, worstLateNs / 1e6);
  return 0;
}
