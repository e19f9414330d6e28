// The fake catalog: English, or the few translations a test gives it.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/catalog.h"

namespace vantrel::fake {

// Answers from `texts`, keyed by (context or "", English text); any other text is its English.
// Reads no files: the real catalogs are tested on their own.
class FakeCatalog : public Catalog {
 public:
  std::string Text(const ShownText& text) const override;
  char DecimalMark() const override { return decimalMark; }

  std::map<std::pair<std::string, std::string>, std::string> texts;
  char decimalMark = '.';
};

}  // namespace vantrel::fake
