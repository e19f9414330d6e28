#include "platform/win32/wave_file.h"

#include "platform/default_beep.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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

namespace {

struct DataChunk {
  uint32_t bytesPerSecond = 0;
  size_t body = 0;      // where its bytes start
  uint32_t length = 0;  // as its header claims
};

// The data chunk after a format chunk; empty when the head holds no such wave.
std::optional<DataChunk> FindData(std::string_view head) {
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
      return DataChunk{bytesPerSecond, body, length};
    }
    pos = body + length + (length & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

void PutLe(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::optional<int32_t> WaveDurationMs(std::string_view head, uint64_t fileBytes) {
  const std::optional<DataChunk> data = FindData(head);
  if (!data) return std::nullopt;
  const uint64_t there = fileBytes > data->body ? fileBytes - data->body : 0;
  const uint64_t bytes = std::min<uint64_t>(data->length, there);
  const uint64_t ms = bytes * 1000 / data->bytesPerSecond;
  return static_cast<int32_t>(std::min<uint64_t>(ms, INT32_MAX));
}

std::optional<std::vector<uint8_t>> PlayableWave(std::string_view file) {
  const std::optional<DataChunk> data = FindData(file);
  if (!data || data->body >= file.size()) return std::nullopt;
  const size_t length = std::min<size_t>(data->length, file.size() - data->body);
  if (length == 0) return std::nullopt;
  const size_t end = data->body + length;
  std::vector<uint8_t> wave(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(end));
  if (length < data->length) {
    // What follows a cut data chunk would be read as sound: it ends the file.
    PutLe(wave, data->body - 4, static_cast<uint32_t>(length));
  } else {
    wave.insert(wave.end(), file.begin() + static_cast<std::ptrdiff_t>(end), file.end());
  }
  PutLe(wave, 4, static_cast<uint32_t>(wave.size() - 8));
  return wave;
}

}  // namespace vantrel::win32
