// The user's language on Linux: the program's texts through glibc's gettext, Qt's own dialogs
// through Qt's translations of the same language.
#pragma once

#include <QTranslator>
#include <string>

#include "platform/catalog.h"
#include "platform/files.h"

namespace vantrel {

// Binds the text domain "vantrel" to the catalogs beside the executable (<folder>/locale, a
// build or an unpacked copy) or else to those of its installation (<folder>/../share/locale),
// and installs Qt's qtbase translation of the language that gettext chose. gettext picks the
// language from LANGUAGE, LC_ALL, LC_MESSAGES and LANG as usual; in the C and POSIX locales
// everything stays English. Needs the QApplication, which sets the locale from the
// environment; is made before the rest of the layer, whose own texts (Translate) it binds,
// and must outlive every box it translates.
class QtCatalog final : public Catalog {
 public:
  QtCatalog();
  ~QtCatalog() override;
  QtCatalog(const QtCatalog&) = delete;
  QtCatalog& operator=(const QtCatalog&) = delete;

  std::string Text(const ShownText& text) const override { return Translate(text); }
  // The same look-up for the layer's own texts (the notification's button, the accessible
  // name), which need no catalog object: gettext's binding belongs to the process.
  static std::string Translate(const ShownText& text);
  char DecimalMark() const override;

  // The language whose catalog is read ("de", "pt_BR"); empty for English.
  const std::string& language() const { return language_; }

 private:
  std::string language_;
  QTranslator qtTranslator_;
  bool qtTranslated_ = false;
};

// The same catalogs before the QApplication exists, for the answers of the command line: a
// refused argument must not wait for a display. Sets the locale from the environment, as the
// QApplication will, and finds the catalogs from the executable's path.
class CommandLineCatalog final : public Catalog {
 public:
  explicit CommandLineCatalog(const Files& files);

  std::string Text(const ShownText& text) const override { return QtCatalog::Translate(text); }
  char DecimalMark() const override;
};

}  // namespace vantrel
