#include "tests/unit/comma_locale.h"

#if !defined(_WIN32)
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <stdexcept>

#if !defined(_WIN32)
extern char** environ;
#endif

namespace vantrel::testing {

namespace {

constexpr const char* kName = "de_DE.UTF-8";

}  // namespace

CommaDecimalLocale::CommaDecimalLocale() : previousC_(std::setlocale(LC_ALL, nullptr)) {
  if (Activate()) return;
  failure_ = Build();
  if (failure_.empty() && !Activate()) failure_ = std::string(kName) + " built but not usable";
}

CommaDecimalLocale::~CommaDecimalLocale() {
  std::locale::global(previousCpp_);
  std::setlocale(LC_ALL, previousC_.c_str());
#if !defined(_WIN32)
  if (!changedLocPath_) return;
  if (previousLocPath_) {
    ::setenv("LOCPATH", previousLocPath_->c_str(), 1);
  } else {
    ::unsetenv("LOCPATH");
  }
#endif
}

bool CommaDecimalLocale::Activate() {
#if defined(_WIN32)
  // The C++ library of MinGW knows no named locales: the C locale is the one that formats
  // numbers, under the name Windows gives it.
  if (!std::setlocale(LC_ALL, "German_Germany.1252")) return false;
#else
  try {
    // A named C++ global locale sets the C locale of every category as well.
    std::locale::global(std::locale(kName));
  } catch (const std::runtime_error&) {
    return false;
  }
#endif
  return std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}

// Compiles the locale from the system's sources into the temp folder and points LOCPATH there;
// the reason on failure.
std::string CommaDecimalLocale::Build() {
#if defined(_WIN32)
  return "the system has no German_Germany.1252 locale";
#else
  const std::string target = dir_ / kName;
  const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    return "localedef cannot be started";
  }
  int status = 0;
  // Exit status 1 means warnings only; the locale is made all the same.
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1) {
    return "localedef -i de_DE -f UTF-8 failed (are the locale sources installed?)";
  }
  if (const char* old = std::getenv("LOCPATH")) previousLocPath_ = old;
  changedLocPath_ = true;
  ::setenv("LOCPATH", dir_.path().c_str(), 1);
  return "";
#endif
}

}  // namespace vantrel::testing
