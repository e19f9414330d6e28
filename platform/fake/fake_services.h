// The fake small services: sound, shell, notifications, clock and random numbers.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/fake/fake_log.h"
#include "platform/notifications.h"
#include "platform/services.h"

namespace vantrel::fake {

// Logs what would be played; lengths and the MIDI state come from the test.
class FakeSound : public Sound {
 public:
  explicit FakeSound(EventLog& log) : log_(log) {}
  void PlayWave(const std::string& path, bool loop) override;
  void Stop() override;
  void SendMediaCommand(const std::string& command) override;
  int32_t WaveDurationMs(const std::string& path) override;
  bool MusicPlaying() const override { return musicPlaying; }
  std::vector<std::string> DecodedEndings() const override { return decodedEndings; }

  // As the Linux layer decodes them.
  std::vector<std::string> decodedEndings = {".mp3", ".ogg", ".oga", ".opus", ".flac"};
  // Durations by path; any other path lasts defaultWaveMs.
  std::map<std::string, int32_t> waveMs;
  int32_t defaultWaveMs = 1000;
  bool musicPlaying = false;

 private:
  EventLog& log_;
};

// Logs the programs and addresses it is handed; starts and opens nothing.
class FakeShell : public Shell {
 public:
  explicit FakeShell(EventLog& log) : log_(log) {}
  bool StartProgram(const std::string& path) override;
  void OpenAddress(const std::string& address) override;
  bool startSucceeds = true;

 private:
  EventLog& log_;
};

// Logs the notifications it is asked to show and withdraw; the desktop is never told.
class FakeNotifications : public Notifications {
 public:
  explicit FakeNotifications(EventLog& log) : log_(log) {}
  void ShowAlarm(const std::string& text) override;
  void CloseAlarm() override;
  void ShowProgress(const Progress& progress) override;

  std::vector<std::string> shown;  // the texts, in order
  std::vector<Progress> progress;  // what the taskbar was told, in order
  int closed = 0;

 private:
  EventLog& log_;
};

// A clock that stands still at the time the test set.
class FakeClock : public Clock {
 public:
  TimeOfDay Now() const override { return now; }
  void Set(int32_t h, int32_t m, int32_t s, double fraction = 0) {
    now = {h, m, s, h * 3600.0 + m * 60.0 + s + fraction};
  }
  TimeOfDay now{12, 0, 0, 43200};
};

// Hands out the scripted values in order, then 0; records the seeds.
class FakeRandom : public Random {
 public:
  void Seed(double seed) override { seeds.push_back(seed); }
  double Next() override;
  std::vector<double> seeds;
  std::deque<double> values;  // empty: 0
};

}  // namespace vantrel::fake
