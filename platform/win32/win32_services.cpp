#include "platform/win32/win32_services.h"

// The Windows API comes first: the other system headers build on it.
#include "platform/win32/windows_api.h"

#include <shellapi.h>

#include <bit>
#include <optional>
#include <string>

#include "platform/win32/file_address.h"
#include "platform/win32/utf16.h"

namespace vantrel {

TimeOfDay Win32Clock::Now() const {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  TimeOfDay t;
  t.hours = local.wHour;
  t.minutes = local.wMinute;
  t.seconds = local.wSecond > 59 ? 59 : local.wSecond;
  t.sinceMidnight = t.hours * 3600.0 + t.minutes * 60.0 + t.seconds + local.wMilliseconds / 1000.0;
  return t;
}

void Win32Random::Seed(double seed) {
  engine_.seed(std::bit_cast<uint64_t>(seed));
}

double Win32Random::Next() {
  // The top 53 bits as a fraction: uniform in [0, 1) and never 1.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

bool Win32Shell::StartProgram(const std::string& path) {
  if (path.empty()) return false;
  const std::wstring program = win32::Widen(path);
  // The path is the application name, so no search splits it at a blank; the command line
  // repeats it in quotes, as the program's own first argument.
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &started)) {
    return false;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return true;
}

void Win32Shell::OpenAddress(const std::string& address) {
  // The shell reads the escapes of a file address as ANSI, so a page in a folder outside the
  // code page would not be found; its plain path is read as it is. Boxes the shell shows
  // (no program for the page) belong to the main window.
  const std::optional<std::string> path = win32::FilePathOfAddress(address);
  ShellExecuteW(owner_, L"open", win32::Widen(path ? *path : address).c_str(), nullptr, nullptr,
                SW_SHOWNORMAL);
}

}  // namespace vantrel
