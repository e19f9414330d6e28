// The small services on Windows: the local time of day, random numbers, starting programs and
// opening addresses.
#pragma once

#include <random>
#include <string>

#include "platform/notifications.h"
#include "platform/services.h"

namespace vantrel {

// The local time of day from the system's clock, to the millisecond.
class Win32Clock final : public Clock {
 public:
  TimeOfDay Now() const override;
};

// A 64-bit Mersenne twister seeded from the bits of the given number: the same numbers for a
// seed as on every other platform. Knows nothing of where its seed comes from.
class Win32Random final : public Random {
 public:
  void Seed(double seed) override;
  double Next() override;

 private:
  std::mt19937_64 engine_;
};

// Starts a program by its path alone (no shell, no arguments, no inherited handles, no wait)
// and opens addresses with the shell's "open" action. Keeps nothing of what it started.
class Win32Shell final : public Shell {
 public:
  bool StartProgram(const std::string& path) override;
  void OpenAddress(const std::string& address) override;
};

// The desktop's alarm notification has no counterpart here yet: the alarm shows in the window,
// sounds and starts its program as before, and nothing else is shown.
class Win32Notifications final : public Notifications {
 public:
  void ShowAlarm(const std::string&) override {}
  void CloseAlarm() override {}
};

}  // namespace vantrel
