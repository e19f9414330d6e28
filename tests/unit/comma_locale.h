// A comma-decimal locale made current for a test, the way the Qt application sets the locale of
// the user's environment; built with localedef into a temp folder when the system has none.
#pragma once

#include <locale>
#include <optional>
#include <string>

#include "platform/fake/fake_platform.h"

namespace vantrel::testing {

// Makes de_DE.UTF-8 the C and the C++ global locale for its lifetime and restores the previous
// ones (and LOCPATH) after. It does not install anything on the system.
class CommaDecimalLocale {
 public:
  CommaDecimalLocale();
  ~CommaDecimalLocale();
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  // Empty when the locale is current; otherwise why it could not be made.
  const std::string& failure() const { return failure_; }

 private:
  bool Activate();
  std::string Build();

  fake::TempFolder dir_;
  std::locale previousCpp_;
  std::string previousC_;
  std::optional<std::string> previousLocPath_;
  bool changedLocPath_ = false;
  std::string failure_;
};

}  // namespace vantrel::testing
