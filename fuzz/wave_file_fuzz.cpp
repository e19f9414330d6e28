// Feeds arbitrary bytes to the reading of a wave file's length, as the file's start and as a
// start of a file that claims to be longer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/win32/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view head(reinterpret_cast<const char*>(data), size);
  for (const uint64_t fileBytes : {uint64_t{size}, uint64_t{size} * 1000 + 7, ~uint64_t{0}}) {
    const std::optional<int32_t> ms = vantrel::win32::WaveDurationMs(head, fileBytes);
    if (ms && *ms < 0) std::abort();
  }
  return 0;
}
