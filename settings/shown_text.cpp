/*
 * Replaces places in one pass over the pattern, so braces inside an inserted value are not read
 * again.
 */
#include "settings/shown_text.h"

namespace vantrel {

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    const size_t close = pattern.find('}', i);
    // With two values "{2}" is replaced, while "{0}", "{3}" and "{12}" are copied through.
    if (pattern[i] == '{' && close != std::string_view::npos && close - i == 2 &&
        pattern[i + 1] >= '1' && static_cast<size_t>(pattern[i + 1] - '0') <= values.size()) {
      out += values.begin()[pattern[i + 1] - '1'];
      i = close + 1;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

}  // namespace vantrel
