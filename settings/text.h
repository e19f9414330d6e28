// Small text helpers shared by the routines that store or compare names.
#pragma once

#include <string>

namespace vantrel {

// Lower case of the ASCII letters; other bytes stay as they are (names are 8-bit text).
inline std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace vantrel
