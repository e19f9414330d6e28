/*
 * Delivers a text through the first channel that takes it: the standard stream, then the parent's
 * console, then a message box. A failed write falls through to the next one.
 */
#include "platform/win32/win32_console_text.h"

#include "platform/win32/windows_api.h"

#include "platform/win32/utf16.h"

namespace vantrel {

namespace {

bool WriteTo(HANDLE handle, const std::string& text) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // A console takes UTF-16 through WriteConsoleW; a file or a pipe gets the UTF-8 bytes as they
  // are.
  if (GetFileType(handle) == FILE_TYPE_CHAR) {
    const std::wstring wide = win32::Widen(text);
    return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  }
  return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

}  // namespace

void SayOnWindows(const std::string& text, ConsoleStream stream) {
  const HANDLE standard =
      GetStdHandle(stream == ConsoleStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (standard != nullptr && GetFileType(standard) != FILE_TYPE_UNKNOWN &&
      WriteTo(standard, text)) {
    return;
  }
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    // Without a console handle WriteTo returns false, and the box follows once the console has
    // been released.
    const bool written = WriteTo(console, text);
    if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
    FreeConsole();
    if (written) return;
  }
  MessageBoxW(nullptr, win32::Widen(text).c_str(), L"Vantrel",
              stream == ConsoleStream::Error ? MB_OK | MB_ICONEXCLAMATION : MB_OK);
}

}  // namespace vantrel
