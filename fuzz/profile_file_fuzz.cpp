// Feeds arbitrary text to the settings reader, and checks that what the writer writes reads
// back as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/profile_file.h"

namespace {

// Whether value survives a line of the profile unchanged: no line break in it, no blank or
// quote at its ends for the reader to take away.
bool StoresFaithfully(std::string_view value) {
  if (value.find_first_of("\r\n") != std::string_view::npos) return false;
  if (value.empty()) return true;
  const auto edge = [](char c) { return c == ' ' || c == '\t' || c == '"'; };
  return !edge(value.front()) && !edge(value.back());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vantrel::ProfileFile profile = vantrel::ProfileFile::Parse(text);
  for (const char* key : {"TimerMax", "RatioXY", "CFN", "", "="})
    (void)profile.Get("All", key);

  // The input's first line is taken as a value to write and read back.
  const std::string_view value = text.substr(0, text.find('\n'));
  if (StoresFaithfully(value)) {
    vantrel::ProfileWriter writer;
    writer.Section("All");
    writer.Value("Key", value);
    const auto back = vantrel::ProfileFile::Parse(writer.Text()).Get("All", "Key");
    if (!back || *back != value) std::abort();
  }
  return 0;
}
