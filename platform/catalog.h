// The texts the user reads, in the user's language: one look-up keyed by the English text.
#pragma once

#include <string>

namespace vantrel {

// A text the program shows, marked for translation: its English form and, where one English
// word means two things ("On" of the alarm, "Off" of the slide show), a context that tells the
// translator which. The English forms are the established texts; po/vantrel.pot is made from
// the calls of T_ (see po/README.md).
struct ShownText {
  const char* context = nullptr;  // nullptr: none
  const char* english = "";
};

// The one marker of shown texts: xgettext is told about both forms.
constexpr ShownText T_(const char* english) {
  return {nullptr, english};
}
constexpr ShownText T_(const char* context, const char* english) {
  return {context, english};
}

// The user's language as the platform knows it. Never fails: a text without a translation,
// a missing catalog and an unknown language all give the English text.
class Catalog {
 public:
  virtual ~Catalog() = default;
  virtual std::string Text(const ShownText& text) const = 0;
  // The decimal mark of the numbers the user types: ',' or '.'. Files never use it.
  virtual char DecimalMark() const = 0;
};

// The program's own English: every text as it is written in the code.
class EnglishCatalog final : public Catalog {
 public:
  std::string Text(const ShownText& text) const override { return text.english; }
  char DecimalMark() const override { return '.'; }
};

// The one English catalog, for a platform put together without a catalog of its own (tests).
// It holds nothing, so sharing it is safe.
inline const Catalog& ProgramEnglish() {
  static const EnglishCatalog english;
  return english;
}

}  // namespace vantrel
