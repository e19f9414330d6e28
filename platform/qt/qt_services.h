// The small services on POSIX and Qt: time of day, random numbers, starting programs and
// opening addresses.
#pragma once

#include <sys/types.h>

#include <QObject>
#include <QTimer>
#include <random>
#include <vector>

#include "platform/services.h"

namespace vantrel {

// The local time of day from the system's wall clock.
class QtClock final : public Clock {
 public:
  TimeOfDay Now() const override;
};

// A 64-bit Mersenne twister seeded from the bits of the given number.
class QtRandom final : public Random {
 public:
  void Seed(double seed) override;
  double Next() override;

 private:
  std::mt19937_64 engine_;
};

// Starts programs with posix_spawn (no shell, no arguments, no wait, no descriptors but the
// standard streams) and reaps them later so that none is left a zombie; opens addresses with
// the desktop's handler.
class QtShell final : public QObject, public Shell {
  Q_OBJECT

 public:
  QtShell();
  ~QtShell() override;

  bool StartProgram(const std::string& path) override;
  void OpenAddress(const std::string& address) override;

  // Children started and not yet reaped.
  size_t running() const { return children_.size(); }
  const std::vector<pid_t>& children() const { return children_; }
  // Collects the children that have ended; runs on a timer while any is left.
  void Reap();

 private:
  std::vector<pid_t> children_;
  QTimer reaper_;
};

}  // namespace vantrel
