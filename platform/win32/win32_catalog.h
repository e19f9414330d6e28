// The user's language on Windows: the program's texts from the same .mo catalogs as on Linux,
// in locale\ beside vantrel.exe.
#pragma once

#include <optional>
#include <string>

#include "platform/catalog.h"
#include "platform/common/mo_catalog.h"
#include "platform/files.h"

namespace vantrel {

// Reads locale\<language>\LC_MESSAGES\vantrel.mo beside the executable for the user's UI
// language (GetUserDefaultUILanguage), with the territory ("pt_BR") before the language alone
// ("pt"). MinGW has no libintl, so the reader is our own (platform/common/mo_catalog.h); the
// catalogs stay files rather than being compiled in, so that both platforms ship the same ones
// and a language is added without a new build. The common dialogs and the buttons of message
// boxes are the system's and speak its language already.
class Win32Catalog final : public Catalog {
 public:
  explicit Win32Catalog(const Files& files);

  std::string Text(const ShownText& text) const override;
  char DecimalMark() const override { return decimalMark_; }

 private:
  std::optional<MoCatalog> catalog_;
  char decimalMark_ = '.';
};

}  // namespace vantrel
