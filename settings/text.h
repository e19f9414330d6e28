// Small text helpers shared by the routines that store or compare names.
#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// Lower case of the ASCII letters; other bytes stay as they are (names are 8-bit text).
inline std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The lower-case rule of stored names, applied below the program folder only: the folder at
// the start of path keeps its real spelling, since a folder spelt in another case may stand
// beside it as a different one. A path outside the folder is lower-cased whole.
inline std::string StoredName(std::string_view programFolder, const std::string& path) {
  if (programFolder.empty() || !path.starts_with(programFolder)) return LowerCase(path);
  return std::string(programFolder) + LowerCase(path.substr(programFolder.size()));
}

// The text without any of the characters in blanks at either end.
inline std::string_view TrimEnds(std::string_view text, std::string_view blanks) {
  const size_t first = text.find_first_not_of(blanks);
  // Empty but still pointing into text: a caller may hand the pointer on to a C function,
  // which must not get a null one.
  if (first == std::string_view::npos) return text.substr(text.size());
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace vantrel
