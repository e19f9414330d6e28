// The Windows layer as the contract cases drive it, on the Win32 API under Wine.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include "platform/win32/windows_api.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/fake/fake_platform.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_menus.h"
#include "platform/win32/win32_window.h"
#include "tests/win32/win32_box_driver.h"

namespace vantrel::contract {

// The Win32 window and menus and the files of the Windows layer. Time is a clock the layer
// moves itself; the wake-up of the timers is still a native timer of the system, so delivering
// waits, a few milliseconds at a time, until the queue has stayed empty for a while.
class Win32Layer {
 public:
  static constexpr const char* kName = "Win32";

  // The client area of a window of this outer size: inside the sizing frame, as thick as the
  // system makes it (Wine's is thinner than that of Windows 10).
  static Size ClientOf(Size outer) {
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, Win32Window::kStyle, FALSE, 0);
    return {outer.width - (frame.right - frame.left), outer.height - (frame.bottom - frame.top)};
  }

  Window& window() { return window_; }
  Menus& menus() { return menus_; }
  Files& files() { return files_; }
  const std::string& folder() const { return dir_.path(); }

  void Deliver() {
    int quiet = 0;
    for (int round = 0; round < kRounds && quiet < kQuietRounds; ++round)
      quiet = DispatchQueued().any ? 0 : quiet + 1;
  }

  // The thread was busy for `ticks` periods of the timer: the wake-up comes late and delivers
  // the backlog. It is waited for as such, so that a slow wake-up is not taken for the end.
  void CatchUp(uint32_t /*id*/, int ticks, uint32_t periodMs) {
    now_ += int64_t{ticks} * periodMs * 1'000'000;
    window_.timers().Reschedule();
    for (int round = 0; round < kRounds; ++round)
      if (DispatchQueued().wake) break;
    Deliver();
  }

  // Walks the open menu with the keyboard, as a user does: down to the item of menu itself
  // (not of a submenu), then Enter. The separators take no stop.
  void ChooseInNextTrack(MenuId menu, uint16_t id) {
    HMENU handle = menus_.handle(menu);
    int downs = 0;
    for (int i = 0, n = GetMenuItemCount(handle); i < n; ++i) {
      if (GetMenuState(handle, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) continue;
      ++downs;
      if (GetMenuItemID(handle, i) == UINT{id}) break;
    }
    chooser_ = std::make_unique<testing::BoxDriver>([downs] {
      HWND popup = FindWindowW(L"#32768", nullptr);
      if (!popup || !IsWindowVisible(popup)) return false;
      for (int i = 0; i < downs; ++i)
        PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
      PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
      return true;
    });
  }

  std::optional<std::string> ItemText(MenuId menu, uint16_t id) {
    HMENU handle = menus_.handle(menu);
    if (!handle || GetMenuState(handle, id, MF_BYCOMMAND) == static_cast<UINT>(-1))
      return std::nullopt;
    wchar_t text[256] = {};
    GetMenuStringW(handle, id, text, 256, MF_BYCOMMAND);
    return win32::Narrow(text);
  }
  std::optional<bool> ItemChecked(MenuId menu, uint16_t id) {
    HMENU handle = menus_.handle(menu);
    const UINT state = handle ? GetMenuState(handle, id, MF_BYCOMMAND) : static_cast<UINT>(-1);
    if (state == static_cast<UINT>(-1)) return std::nullopt;
    return (state & MF_CHECKED) != 0;
  }

 private:
  // Rounds of about 5 ms: at most this many for one step, and this many without a message
  // before what was posted counts as delivered.
  static constexpr int kRounds = 500;
  static constexpr int kQuietRounds = 10;

  struct Dispatched {
    bool any = false;
    bool wake = false;  // the timers' wake-up was among them
  };
  // Waits up to one round for a message, then dispatches every one that is queued.
  Dispatched DispatchQueued() {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    Dispatched seen;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      seen.any = true;
      seen.wake |= msg.message == WM_TIMER && msg.hwnd == window_.hwnd() &&
                   msg.wParam == Win32Timers::kWakeTimerId;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    return seen;
  }

  fake::TempFolder dir_;
  int64_t now_ = int64_t{500} * 1'000'000'000;
  Win32Window window_{[this] { return now_; }};
  Win32Menus menus_{window_};
  Win32Files files_;
  std::unique_ptr<testing::BoxDriver> chooser_;
};

}  // namespace vantrel::contract
