// The desktop's notifications on Windows: the alarm as the balloon of an icon in the taskbar's
// notification area, without the Windows Runtime.
#pragma once

#include "platform/win32/windows_api.h"

#include <shellapi.h>

#include <functional>
#include <string>

#include "platform/catalog.h"
#include "platform/notifications.h"
#include "platform/win32/win32_taskbar_progress.h"
#include "platform/win32/win32_window.h"

namespace vantrel {

// Puts the window's icon into the notification area with the alarm text as its balloon; a
// second alarm changes the balloon of the same icon. A click on the balloon or on the icon is
// the Stop: it posts kMsgStopAlarm to the window. A balloon that times out or that the user
// closes does nothing, and the icon stays for a later click until CloseAlarm or the end of this
// object removes it. Without a notification area (Shell_NotifyIconW fails) nothing is shown and
// nothing is reported. Does not stop anything itself.
class Win32Notifications final : public Notifications {
 public:
  // The one call to the notification area; tests put a recorder or a missing taskbar there.
  using NotifyIconCall = std::function<bool(DWORD message, NOTIFYICONDATAW& data)>;
  static bool TaskbarCall(DWORD message, NOTIFYICONDATAW& data);

  // Our icon's number among the window's icons.
  static constexpr UINT kIconId = 1;

  // The icon's tip comes from catalog.
  explicit Win32Notifications(Win32Window& window, NotifyIconCall call = TaskbarCall,
                              const Catalog& catalog = ProgramEnglish());
  ~Win32Notifications() override;
  Win32Notifications(const Win32Notifications&) = delete;
  Win32Notifications& operator=(const Win32Notifications&) = delete;

  void ShowAlarm(const std::string& text) override;
  void CloseAlarm() override;
  // On the window's taskbar button.
  void ShowProgress(const Progress& progress) override { taskbar_.Show(window_.hwnd(), progress); }

  // The notification area took our icon and has not been told to remove it.
  bool shown() const { return owner_ != nullptr; }

 private:
  void OnIconEvent(WPARAM id, LPARAM event);
  NOTIFYICONDATAW IconData(HWND owner) const;

  Win32Window& window_;
  NotifyIconCall call_;
  const Catalog& catalog_;
  Win32TaskbarProgress taskbar_;
  // The window the icon was added for: the notification area knows the icon by it, and the
  // window may be gone before the icon is removed.
  HWND owner_ = nullptr;
};

}  // namespace vantrel
