#include "platform/win32/long_path.h"

#include "platform/win32/utf16.h"

namespace vantrel::win32 {

namespace {

// CreateDirectoryW leaves room for a file name of 8.3 characters in a folder's path, so its
// limit lies this far below MAX_PATH.
constexpr size_t kShortEnough = MAX_PATH - 12;

bool StartsWith(std::wstring_view text, std::wstring_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::wstring FilePath(std::string_view path) {
  std::wstring wide = Widen(path);
  if (wide.size() < kShortEnough || StartsWith(wide, L"\\\\?\\") || StartsWith(wide, L"\\\\.\\"))
    return wide;
  const DWORD need = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (need == 0) return wide;
  std::wstring full(need, L'\0');
  const DWORD got = GetFullPathNameW(wide.c_str(), need, full.data(), nullptr);
  if (got == 0 || got >= need) return wide;
  full.resize(got);
  if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace vantrel::win32
