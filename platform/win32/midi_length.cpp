#include "platform/win32/midi_length.h"

#include <algorithm>
#include <map>

namespace vantrel::win32 {

namespace {

constexpr uint32_t kDefaultTempo = 500'000;  // microseconds a quarter note, 120 a minute

uint32_t Be(std::string_view b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i)
    v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

uint32_t Le32(std::string_view b, size_t at) {
  return Be(b, at, 1) | Be(b, at + 1, 1) << 8 | Be(b, at + 2, 1) << 16 | Be(b, at + 3, 1) << 24;
}

// Reads one event after another from a track's bytes.
class TrackReader {
 public:
  explicit TrackReader(std::string_view track) : t_(track) {}

  // A variable-length quantity of at most four bytes; false at the track's end.
  bool Quantity(uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      if (pos_ >= t_.size()) return false;
      const auto byte = static_cast<uint8_t>(t_[pos_++]);
      value = value << 7 | (byte & 0x7F);
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }
  bool Byte(uint8_t& value) {
    if (pos_ >= t_.size()) return false;
    value = static_cast<uint8_t>(t_[pos_++]);
    return true;
  }
  bool Skip(uint32_t count) {
    if (count > t_.size() - pos_) return false;
    pos_ += count;
    return true;
  }
  std::string_view Take(uint32_t count) {
    const std::string_view part = t_.substr(pos_, count);
    pos_ += part.size();
    return part;
  }
  size_t Left() const { return t_.size() - pos_; }

 private:
  std::string_view t_;
  size_t pos_ = 0;
};

// Walks one track, noting its tempo changes by tick; returns the tick of its end.
uint64_t WalkTrack(std::string_view track, std::map<uint64_t, uint32_t>& tempos) {
  TrackReader r(track);
  uint64_t tick = 0;
  uint64_t end = 0;  // the tick of the last whole event
  uint8_t running = 0;
  for (;;) {
    uint32_t delta = 0;
    uint8_t status = 0;
    if (!r.Quantity(delta) || !r.Byte(status)) break;
    const uint64_t at = tick + delta;
    if (status == 0xFF) {
      uint8_t type = 0;
      uint32_t length = 0;
      if (!r.Byte(type) || !r.Quantity(length) || length > r.Left()) break;
      const std::string_view data = r.Take(length);
      running = 0;
      tick = end = at;
      if (type == 0x51 && data.size() == 3) tempos[at] = Be(data, 0, 3);
      if (type == 0x2F) break;
      continue;
    }
    if (status == 0xF0 || status == 0xF7) {
      uint32_t length = 0;
      if (!r.Quantity(length) || !r.Skip(length)) break;
      running = 0;
      tick = end = at;
      continue;
    }
    uint32_t dataBytes = 0;
    if (status & 0x80) {
      running = status;
      dataBytes = ((status & 0xE0) == 0xC0) ? 1 : 2;
    } else {
      if (running == 0) break;                         // a data byte with no status to run on
      dataBytes = ((running & 0xE0) == 0xC0) ? 0 : 1;  // the status byte was the first datum
    }
    if (!r.Skip(dataBytes)) break;
    tick = end = at;
  }
  return end;
}

std::string_view UnwrapRmid(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "RMID")
    return bytes;
  for (size_t pos = 12; pos + 8 <= bytes.size();) {
    const uint32_t length = Le32(bytes, pos + 4);
    if (bytes.substr(pos, 4) == "data") return bytes.substr(pos + 8, length);
    pos += 8 + static_cast<size_t>(length) + (length & 1);
  }
  return {};
}

}  // namespace

std::optional<int64_t> MidiDurationMs(std::string_view bytes) {
  bytes = UnwrapRmid(bytes);
  if (bytes.size() < 14 || bytes.substr(0, 4) != "MThd") return std::nullopt;
  const uint32_t headerLength = Be(bytes, 4, 4);
  if (headerLength < 6 || headerLength > bytes.size() - 8) return std::nullopt;
  const uint32_t division = Be(bytes, 12, 2);
  if (division == 0) return std::nullopt;

  std::map<uint64_t, uint32_t> tempos;
  uint64_t lastTick = 0;
  for (size_t pos = 8 + headerLength; pos + 8 <= bytes.size();) {
    const uint32_t length = Be(bytes, pos + 4, 4);
    const std::string_view body = bytes.substr(pos + 8, length);  // cut at the file's end
    if (bytes.substr(pos, 4) == "MTrk") lastTick = std::max(lastTick, WalkTrack(body, tempos));
    pos += 8 + static_cast<size_t>(length);
  }

  if (division & 0x8000) {
    // Time code: frames a second (29 stands for 29.97) and ticks a frame; tempo plays no part.
    const int fps = -static_cast<int8_t>(division >> 8);
    const uint32_t perFrame = division & 0xFF;
    if (fps <= 0 || perFrame == 0) return std::nullopt;
    const double perSecond = (fps == 29 ? 29.97 : fps) * perFrame;
    return static_cast<int64_t>(static_cast<double>(lastTick) * 1000.0 / perSecond);
  }
  // Each stretch between tempo changes at its own tempo, in microseconds.
  double micros = 0;
  uint64_t from = 0;
  uint32_t tempo = kDefaultTempo;
  for (const auto& [at, next] : tempos) {
    if (at >= lastTick) break;
    micros += static_cast<double>(at - from) * tempo / division;
    from = at;
    tempo = next;
  }
  micros += static_cast<double>(lastTick - from) * tempo / division;
  return static_cast<int64_t>(micros / 1000.0);
}

}  // namespace vantrel::win32
