// Feeds arbitrary bytes to the reader of .mo catalogs, which the Windows program reads from
// beside itself: whatever the file holds, it is refused or read whole, never beyond its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/common/mo_catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<vantrel::MoCatalog> catalog = vantrel::MoCatalog::Parse(bytes);
  if (!catalog) return 0;
  // Every entry came from the file: there cannot be more than it has room for.
  if (catalog->size() > size / 8) std::abort();
  for (const vantrel::ShownText& text :
       {vantrel::T_("Reset"), vantrel::T_("alarm switch", "On"), vantrel::T_("")}) {
    if (const std::string* found = catalog->Find(text); found && found->empty()) std::abort();
  }
  return 0;
}
