// One running timer per settings file on Windows: a named mutex of the session says whether one
// runs, and a second start hands its request to that timer's main window as copied data.
#pragma once

#include "platform/win32/windows_api.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vantrel {

class Win32Window;

// Owns the mutex for as long as the first start runs. Carries bytes it does not read: the core
// checks them as strictly as a command line. Copied data from a window of another session or
// another user is dropped before anything sees it.
class Win32SingleInstance final {
 public:
  enum class Role { First, Second };
  // The tag of our copied data, so that a stray WM_COPYDATA of another program is not taken.
  static constexpr ULONG_PTR kCopyDataTag = 0x56414E54;  // "VANT"
  static constexpr DWORD kCopyDataLimit = 8192;

  // key: the settings file's key (SettingsPathKey), the same in every start for one file.
  explicit Win32SingleInstance(const std::string& key);
  ~Win32SingleInstance();
  Win32SingleInstance(const Win32SingleInstance&) = delete;
  Win32SingleInstance& operator=(const Win32SingleInstance&) = delete;

  Role role() const { return role_; }

  // The first start: marks its main window as this settings file's and takes the copied data
  // that reaches it, handing the checked bytes on.
  void Serve(Win32Window& window, std::function<void(const std::string&)> deliver);
  // The second start: sends the bytes to the running timer's main window; false when none
  // could be found or it did not take them within a second.
  bool Forward(const std::string& bytes) const;

 private:
  std::wstring key_;
  HANDLE mutex_ = nullptr;
  Role role_ = Role::First;
};

}  // namespace vantrel
