/*
 * Looks texts up by context and English wording, treating a null context as "".
 */
#include "platform/fake/fake_catalog.h"

namespace vantrel::fake {

std::string FakeCatalog::Text(const ShownText& text) const {
  const auto found = texts.find({text.context ? text.context : "", text.english});
  return found == texts.end() ? text.english : found->second;
}

}  // namespace vantrel::fake
