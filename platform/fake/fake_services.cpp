/*
 * Answers calls for sound, the shell, random numbers and notifications from fields the test fills
 * in, and records what was asked. Sound, shell and alarm calls leave a line in the event log, so
 * their order can be checked; random values and progress reports stay out of it.
 */
#include "platform/fake/fake_services.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/messages.h"

namespace vantrel::fake {

void FakeSound::PlayWave(const std::string& path, bool loop) {
  log_.push_back(std::string("sound.PlayWave ") + path + (loop ? " loop" : " once"));
}

void FakeSound::Stop() {
  log_.push_back("sound.Stop");
}

int32_t FakeSound::WaveDurationMs(const std::string& path) {
  const auto it = waveMs.find(path);
  return it == waveMs.end() ? defaultWaveMs : it->second;
}

void FakeSound::SendMediaCommand(const std::string& command) {
  log_.push_back("sound.SendMediaCommand " + command);
}

bool FakeShell::StartProgram(const std::string& path) {
  // Logged before the scripted answer, so a start that is set to fail still shows.
  log_.push_back("shell.StartProgram " + path);
  return startSucceeds;
}

void FakeShell::OpenAddress(const std::string& address) {
  log_.push_back("shell.OpenAddress " + address);
}

double FakeRandom::Next() {
  // Each call uses up one value: with 0.2 and 0.7 queued, three calls give 0.2, 0.7 and 0.
  if (values.empty()) return 0;
  const double v = values.front();
  values.pop_front();
  return v;
}

void FakeNotifications::ShowAlarm(const std::string& text) {
  log_.push_back("notifications.ShowAlarm " + text);
  shown.push_back(text);
}

void FakeNotifications::CloseAlarm() {
  log_.push_back("notifications.CloseAlarm");
  ++closed;
}

void FakeNotifications::ShowProgress(const Progress& shown_progress) {
  progress.push_back(shown_progress);
}

}  // namespace vantrel::fake
