// Feeds arbitrary bytes to the reading of a MIDI file's playing time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/win32/midi_length.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<int64_t> ms = vantrel::win32::MidiDurationMs(bytes);
  if (ms && *ms < 0) std::abort();
  return 0;
}
