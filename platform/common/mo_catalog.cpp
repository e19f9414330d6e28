#include "platform/common/mo_catalog.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vantrel {

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;
constexpr size_t kHeaderSize = 28;
// Far above any catalog of this program: a larger file is no catalog of ours.
constexpr uintmax_t kLargestFile = 16u << 20;
// The separator of a context and its text in a catalog's keys, as msgfmt writes them.
constexpr char kContextEnd = '\004';

// Reads 32-bit numbers of the file in its own byte order.
class Reader {
 public:
  Reader(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

  std::optional<uint32_t> Number(uint64_t at) const {
    if (at > bytes_.size() || bytes_.size() - at < 4) return std::nullopt;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const uint32_t byte = static_cast<unsigned char>(bytes_[at + i]);
      v |= swapped_ ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    return v;
  }

  // Entry i of the table of (length, offset) pairs at table: the text it names, which must lie
  // inside the file with room for the zero byte that ends it.
  std::optional<std::string_view> Text(uint32_t table, uint32_t i) const {
    const uint64_t at = uint64_t{table} + 8 * uint64_t{i};
    const std::optional<uint32_t> length = Number(at);
    const std::optional<uint32_t> offset = Number(at + 4);
    if (!length || !offset) return std::nullopt;
    if (uint64_t{*offset} + *length >= bytes_.size()) return std::nullopt;
    return bytes_.substr(*offset, *length);
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t more = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      more = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      more = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      more = 3, cp = c & 0x07;
    } else {
      return false;
    }
    if (text.size() - i <= more) return false;
    for (size_t k = 1; k <= more; ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are no UTF-8.
    constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += more + 1;
  }
  return true;
}

// Whether the header (the translation of the empty text) names a character set other than
// UTF-8; a header without one is taken as UTF-8, as msgfmt writes ours.
bool ForeignCharset(std::string_view header) {
  const size_t at = header.find("charset=");
  if (at == std::string_view::npos) return false;
  std::string name;
  for (size_t i = at + 8; i < header.size() && header[i] != '\n' && header[i] != ' '; ++i)
    name += static_cast<char>(header[i] >= 'a' && header[i] <= 'z' ? header[i] - 32 : header[i]);
  return name != "UTF-8" && name != "UTF8";
}

// The singular form: a plural entry holds its forms one after another, each ended by a zero.
std::string_view Singular(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

std::string Key(const ShownText& text) {
  if (text.context == nullptr) return text.english;
  return std::string(text.context) + kContextEnd + text.english;
}

}  // namespace

std::optional<MoCatalog> MoCatalog::Parse(std::string_view bytes) {
  if (bytes.size() < kHeaderSize) return std::nullopt;
  const std::optional<uint32_t> magic = Reader(bytes, false).Number(0);
  if (magic != kMagic && magic != kMagicSwapped) return std::nullopt;
  const Reader r(bytes, magic == kMagicSwapped);
  // Major revisions 0 and 1 share the tables read here.
  if ((*r.Number(4) >> 16) > 1) return std::nullopt;
  const uint32_t count = *r.Number(8);
  const uint32_t originals = *r.Number(12);
  const uint32_t translations = *r.Number(16);
  MoCatalog catalog;
  for (uint32_t i = 0; i < count; ++i) {
    const std::optional<std::string_view> key = r.Text(originals, i);
    const std::optional<std::string_view> value = r.Text(translations, i);
    if (!key || !value || !IsUtf8(*key) || !IsUtf8(*value)) return std::nullopt;
    if (key->empty()) {
      if (ForeignCharset(*value)) return std::nullopt;
      continue;
    }
    const std::string_view singular = Singular(*value);
    if (!singular.empty()) catalog.entries_.emplace(Singular(*key), singular);
  }
  return catalog;
}

const std::string* MoCatalog::Find(const ShownText& text) const {
  const auto found = entries_.find(Key(text));
  return found == entries_.end() ? nullptr : &found->second;
}

std::vector<std::string> LanguageFolders(std::string_view localeName) {
  std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return {};
  std::vector<std::string> folders{std::string(name)};
  const size_t territory = name.find('_');
  if (territory != std::string_view::npos) folders.emplace_back(name.substr(0, territory));
  return folders;
}

std::optional<MoCatalog> LoadCatalog(const std::string& folder,
                                     const std::vector<std::string>& languages) {
  for (const std::string& language : languages) {
    // A language name comes from the environment: it names one folder, nothing above it.
    if (language.find_first_of("/\\") != std::string::npos || language.starts_with('.')) continue;
    const std::string name = folder + language + "/LC_MESSAGES/vantrel.mo";
    const std::filesystem::path path(std::u8string(name.begin(), name.end()));
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kLargestFile) continue;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.bad()) {
      if (std::optional<MoCatalog> catalog = MoCatalog::Parse(bytes)) return catalog;
    }
  }
  return std::nullopt;
}

}  // namespace vantrel
