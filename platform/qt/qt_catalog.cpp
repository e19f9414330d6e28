#include "platform/qt/qt_catalog.h"

#include <libintl.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/common/mo_catalog.h"

namespace vantrel {

namespace {

constexpr const char* kDomain = "vantrel";

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The folder of the catalogs: the program's own beside it (in dir), else the installation's.
std::string CatalogFolder(const std::string& dir) {
  if (dir.empty()) return "";
  const std::string folder = dir + "/";
  if (IsFolder(folder + "locale")) return folder + "locale/";
  return folder + "../share/locale/";
}

// The language gettext reads, by its own rule: none in the locales "C" and "POSIX" (exactly
// those: "C.UTF-8" takes LANGUAGE), else the first of LANGUAGE's list, or without one the
// locale of LC_MESSAGES, that has a catalog.
std::string ChosenLanguage(const std::string& folder) {
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  if (messages == nullptr || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0)
    return "";
  std::vector<std::string> names;
  const char* list = std::getenv("LANGUAGE");
  std::string_view rest = list != nullptr ? list : "";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    names.emplace_back(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  if (names.empty()) names.emplace_back(messages);
  for (const std::string& name : names) {
    for (const std::string& language : LanguageFolders(name)) {
      if (IsFile(folder + language + "/LC_MESSAGES/vantrel.mo")) return language;
    }
  }
  return "";
}

// Binds the text domain to the catalogs of the program in dir; the language gettext will read.
std::string BindDomain(const std::string& dir) {
  const std::string folder = CatalogFolder(dir);
  if (folder.empty()) return "";
  ::bindtextdomain(kDomain, folder.c_str());
  ::bind_textdomain_codeset(kDomain, "UTF-8");
  return ChosenLanguage(folder);
}

}  // namespace

QtCatalog::QtCatalog() {
  language_ = BindDomain(QCoreApplication::applicationDirPath().toStdString());
  if (language_.empty()) return;
  // Qt's translations fall back from "pt_BR" to "pt" by themselves.
  qtTranslated_ = qtTranslator_.load(QStringLiteral("qtbase_") + QString::fromStdString(language_),
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                  QCoreApplication::installTranslator(&qtTranslator_);
}

QtCatalog::~QtCatalog() {
  if (qtTranslated_) QCoreApplication::removeTranslator(&qtTranslator_);
}

std::string QtCatalog::Translate(const ShownText& text) {
  if (text.context == nullptr) return ::dgettext(kDomain, text.english);
  // A text with a context is looked up as context, EOT, text, the key msgfmt writes; gettext
  // hands back the key itself when it has no translation.
  const std::string key = std::string(text.context) + '\004' + text.english;
  const char* found = ::dgettext(kDomain, key.c_str());
  return found == key.c_str() ? text.english : found;
}

CommandLineCatalog::CommandLineCatalog(const Files& files) {
  std::setlocale(LC_ALL, "");
  const std::string exe = files.ExecutablePath();
  const size_t slash = exe.rfind('/');
  if (slash != std::string::npos) BindDomain(exe.substr(0, slash));
}

char CommandLineCatalog::DecimalMark() const {
  const char* mark = std::localeconv()->decimal_point;
  return mark != nullptr && mark[0] == ',' ? ',' : '.';
}

char QtCatalog::DecimalMark() const {
  return QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

}  // namespace vantrel
