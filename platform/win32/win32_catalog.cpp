#include "platform/win32/win32_catalog.h"

#include "platform/win32/windows_api.h"

#include <string_view>

#include "platform/win32/utf16.h"

namespace vantrel {

namespace {

// The user's UI language as a locale name of the catalogs' form ("de_DE"); empty for none.
std::string UiLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const LCID lcid = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (LCIDToLocaleName(lcid, name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return "";
  std::string text = win32::Narrow(name);
  for (char& c : text) {
    if (c == '-') c = '_';
  }
  // Chinese names carry the script ("zh_Hans_CN" on some systems): the catalog is zh_CN.
  if (text.starts_with("zh_Hans")) return "zh_CN";
  return text;
}

char UserDecimalMark() {
  wchar_t mark[8] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, mark, 8) == 0) return '.';
  return std::wstring_view(mark) == L"," ? ',' : '.';
}

}  // namespace

Win32Catalog::Win32Catalog(const Files& files) : decimalMark_(UserDecimalMark()) {
  const std::string exe = files.ExecutablePath();
  const size_t slash = exe.find_last_of("\\/");
  if (slash == std::string::npos) return;
  std::vector<std::string> languages = LanguageFolders(UiLanguage());
  // English is the program's own: no catalog is looked for.
  if (!languages.empty() && languages.back() == "en") return;
  catalog_ = LoadCatalog(exe.substr(0, slash + 1) + "locale\\", languages);
}

std::string Win32Catalog::Text(const ShownText& text) const {
  const std::string* found = catalog_ ? catalog_->Find(text) : nullptr;
  return found ? *found : text.english;
}

}  // namespace vantrel
