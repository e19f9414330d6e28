#include "platform/win32/wave_file.h"

#include "platform/default_beep.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace vantrel::win32 {

namespace {

uint32_t Le(std::string_view b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

}  // namespace

std::vector<uint8_t> BeepWave() {
  return DefaultBeepWave();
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
