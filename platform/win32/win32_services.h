// The small services on Windows: the local time of day, random numbers, starting programs and
// opening addresses.
#pragma once

#include "platform/win32/windows_api.h"

#include <random>
#include <string>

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
// and opens addresses with the shell's "open" action, a file address as the file's own path,
// owned by the main window. Keeps nothing of what it started.
class Win32Shell final : public Shell {
 public:
  explicit Win32Shell(HWND owner = nullptr) : owner_(owner) {}

  bool StartProgram(const std::string& path) override;
  void OpenAddress(const std::string& address) override;

 private:
  HWND owner_;
};

}  // namespace vantrel
