// Feeds arbitrary text to the image list reader, and checks that the lines the writer makes
// read back as the entries they were made from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "images/cfn_list_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<vantrel::ListRecord> records = vantrel::ReadListRecords(text);
  (void)vantrel::CountListLines(vantrel::ListText(text));

  // Write what was read, as the program does at exit, and read it again.
  std::string written;
  std::vector<vantrel::ListRecord> expected;
  for (const vantrel::ListRecord& r : records) {
    const vantrel::ImageEntry entry{vantrel::ListSafeName(r.name), r.area};
    written += vantrel::ListLine(entry);
    // The line holds the name as the entry does: the entries already follow the case rule.
    expected.push_back({entry.FileName, r.area, 0});
  }
  const std::vector<vantrel::ListRecord> back = vantrel::ReadListRecords(written);
  if (back.size() != expected.size()) std::abort();
  for (size_t i = 0; i < back.size(); ++i) {
    if (back[i] != expected[i]) std::abort();
  }
  return 0;
}
