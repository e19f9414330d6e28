// A message catalog read from a GNU .mo file, for the layer that has no gettext of its own
// (MinGW ships no libintl). glibc's gettext reads the same files on Linux.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/catalog.h"

namespace vantrel {

// The translations of one .mo file, held in memory. It reads singular entries only (the
// program has no plural texts) and no system-dependent strings. The file is outside input:
// every offset and length is checked against its size, and a file that fails any check, or
// whose texts are not UTF-8, is refused whole rather than read in part.
class MoCatalog {
 public:
  // nullopt when the bytes are no .mo file this reader accepts.
  static std::optional<MoCatalog> Parse(std::string_view bytes);

  // The translation, or nullptr when the catalog has none (an empty one counts as none).
  const std::string* Find(const ShownText& text) const;
  size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, std::string> entries_;
};

// The folder names a locale name can have a catalog under, the most specific first:
// "pt_BR.UTF-8@x" gives {"pt_BR", "pt"}, "de" gives {"de"}. "C", "POSIX" and names of their
// form give none: those are the English of the program itself.
std::vector<std::string> LanguageFolders(std::string_view localeName);

// The catalog of the first language of `languages` that has a file
// folder/<language>/LC_MESSAGES/vantrel.mo which reads as a catalog; nullopt when none has.
// folder is UTF-8, with a separator at its end.
std::optional<MoCatalog> LoadCatalog(const std::string& folder,
                                     const std::vector<std::string>& languages);

}  // namespace vantrel
