#include "platform/win32/wave_file.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace vantrel::win32 {

namespace {

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t Le(std::string_view b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

}  // namespace

std::vector<uint8_t> BeepWave() {
  constexpr int rate = 22050;
  const auto frames = [](int ms) { return rate * ms / 1000; };
  const int beep = frames(kBeepMs);
  const int gap = frames(kBeepGapMs);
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
  PutLe(wav, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt "))
    wav.push_back(static_cast<uint8_t>(c));
  PutLe(wav, 16, 4);
  PutLe(wav, 1, 2);  // PCM
  PutLe(wav, 1, 2);  // mono
  PutLe(wav, rate, 4);
  PutLe(wav, rate * 2, 4);
  PutLe(wav, 2, 2);
  PutLe(wav, 16, 2);
  for (char c : std::string("data"))
    wav.push_back(static_cast<uint8_t>(c));
  PutLe(wav, dataBytes, 4);
  for (int16_t s : samples)
    PutLe(wav, static_cast<uint16_t>(s), 2);
  return wav;
}

std::optional<int32_t> WaveDurationMs(std::string_view head, uint64_t fileBytes) {
  if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE")
    return std::nullopt;
  uint32_t bytesPerSecond = 0;
  for (size_t pos = 12; pos + 8 <= head.size();) {
    const std::string_view id = head.substr(pos, 4);
    const uint32_t length = Le(head, pos + 4, 4);
    const size_t body = pos + 8;
    if (id == "fmt ") {
      if (length < 16 || body + 16 > head.size()) return std::nullopt;
      bytesPerSecond = Le(head, body + 8, 4);
    } else if (id == "data") {
      if (bytesPerSecond == 0) return std::nullopt;  // the format must come first
      const uint64_t there = fileBytes > body ? fileBytes - body : 0;
      const uint64_t data = std::min<uint64_t>(length, there);
      const uint64_t ms = data * 1000 / bytesPerSecond;
      return static_cast<int32_t>(std::min<uint64_t>(ms, INT32_MAX));
    }
    pos = body + length + (length & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

}  // namespace vantrel::win32
