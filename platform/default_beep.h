// The sound every layer plays when a sound file cannot be read: two soft-edged beeps, made in
// memory as a mono 16-bit wave file, so that it sounds the same on every platform. Plain C++;
// playing it is the layer's business.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/little_endian.h"

namespace vantrel {

constexpr int kBeepHz = 880;
constexpr int kBeepMs = 150;
constexpr int kBeepGapMs = 60;

inline std::vector<uint8_t> DefaultBeepWave() {
  constexpr int rate = 22050;
  const auto frames = [](int ms) { return rate * ms / 1000; };
  const int beep = frames(kBeepMs);
  const int gap = frames(kBeepGapMs);
  // 10 ms in and out: a hard edge clicks.
  const int fade = frames(10);
  std::vector<int16_t> samples;
  for (int b = 0; b < 2; ++b) {
    for (int i = 0; i < beep; ++i) {
      const double edge = std::min({1.0, double(i) / fade, double(beep - 1 - i) / fade});
      const double phase = 2 * std::numbers::pi * kBeepHz * i / rate;
      samples.push_back(static_cast<int16_t>(std::lround(12000 * edge * std::sin(phase))));
    }
    if (b == 0) samples.insert(samples.end(), static_cast<size_t>(gap), 0);
  }
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> wav = {'R', 'I', 'F', 'F'};
  AppendLittleEndian(wav, 36 + dataBytes, 4);
  for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '})
    wav.push_back(static_cast<uint8_t>(c));
  AppendLittleEndian(wav, 16, 4);
  AppendLittleEndian(wav, 1, 2);  // PCM
  AppendLittleEndian(wav, 1, 2);  // mono
  AppendLittleEndian(wav, rate, 4);
  AppendLittleEndian(wav, rate * 2, 4);
  AppendLittleEndian(wav, 2, 2);
  AppendLittleEndian(wav, 16, 2);
  for (char c : {'d', 'a', 't', 'a'})
    wav.push_back(static_cast<uint8_t>(c));
  AppendLittleEndian(wav, dataBytes, 4);
  for (int16_t s : samples)
    AppendLittleEndian(wav, static_cast<uint16_t>(s), 2);
  return wav;
}

}  // namespace vantrel
