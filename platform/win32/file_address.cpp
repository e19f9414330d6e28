/*
 * Tells a drive address from a share address by the character after the scheme, then builds the
 * path in one pass that decodes escapes and turns slashes into backslashes.
 */
#include "platform/win32/file_address.h"

namespace vantrel::win32 {

namespace {

constexpr std::string_view kScheme = "file://";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsDrive(std::string_view text) {
  return text.size() >= 2 &&
         ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')) &&
         text[1] == ':' && (text.size() == 2 || text[2] == '/');
}

}  // namespace

std::optional<std::string> FilePathOfAddress(std::string_view address) {
  // The scheme alone is refused too, so rest has a first character to look at.
  if (address.size() <= kScheme.size() || address.substr(0, kScheme.size()) != kScheme)
    return std::nullopt;
  std::string_view rest = address.substr(kScheme.size());
  std::string path;
  if (rest.front() == '/') {
    // No host: a drive follows the "/" of the path.
    rest.remove_prefix(1);
    // Tested before escapes are decoded: "C%3A/x" counts as no drive.
    if (!IsDrive(rest)) return std::nullopt;
  } else {
    // A host: the share's server.
    path = "\\\\";
  }
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '%') {
      // "%20" gives 2 and 0, so 2 * 16 + 0 = 32, a space; an escape cut off by the end gives -1.
      const int high = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
      const int low = high >= 0 ? HexValue(rest[i + 2]) : -1;
      if (low < 0 || (high == 0 && low == 0)) return std::nullopt;
      path += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      path += c == '/' ? '\\' : c;
    }
  }
  return path;
}

}  // namespace vantrel::win32
