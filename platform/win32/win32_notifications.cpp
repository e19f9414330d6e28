#include "platform/win32/win32_notifications.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "platform/messages.h"
#include "platform/win32/layer_messages.h"
#include "platform/win32/utf16.h"

namespace vantrel {

namespace {

constexpr std::wstring_view kTitle = L"Vantrel";
// The balloon has no button: the tip says where the Stop is.
constexpr ShownText kTip = T_("Vantrel: click to stop the alarm");

bool IsHighSurrogate(wchar_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

// The structure's text fields have a fixed size: a longer text is cut, never at half a
// surrogate pair, which would show as a stray character.
template <size_t N>
void CopyCut(std::wstring_view text, wchar_t (&field)[N]) {
  size_t n = std::min(text.size(), N - 1);
  if (n > 0 && n < text.size() && IsHighSurrogate(text[n - 1])) --n;
  std::copy_n(text.data(), n, field);
  field[n] = L'\0';
}

// The window's own icon (the ringer), so that the user knows whose alarm it is; the system's
// icon for programs where the window has none.
HICON IconOf(HWND window) {
  for (WPARAM size : {ICON_SMALL, ICON_BIG}) {
    if (auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, size, 0))) {
      return icon;
    }
  }
  return LoadIconW(nullptr, IDI_APPLICATION);
}

}  // namespace

bool Win32Notifications::TaskbarCall(DWORD message, NOTIFYICONDATAW& data) {
  return Shell_NotifyIconW(message, &data) != FALSE;
}

Win32Notifications::Win32Notifications(Win32Window& window, NotifyIconCall call,
                                       const Catalog& catalog)
    : window_(window), call_(std::move(call)), catalog_(catalog) {
  window_.SetLayerHandler(win32::kMsgNotifyIcon,
                          [this](WPARAM id, LPARAM event) { OnIconEvent(id, event); });
}

Win32Notifications::~Win32Notifications() {
  // An icon left behind would offer a Stop that nobody hears any more.
  CloseAlarm();
  window_.SetLayerHandler(win32::kMsgNotifyIcon, nullptr);
}

NOTIFYICONDATAW Win32Notifications::IconData(HWND owner) const {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = owner;
  data.uID = kIconId;
  return data;
}

void Win32Notifications::ShowAlarm(const std::string& text) {
  HWND owner = owner_ ? owner_ : window_.hwnd();
  if (!owner) return;
  NOTIFYICONDATAW data = IconData(owner);
  data.uFlags = NIF_INFO;
  CopyCut(win32::Widen(text), data.szInfo);
  CopyCut(kTitle, data.szInfoTitle);
  // The alarm makes its own sound; the system's sound for a balloon would only get in its way.
  data.dwInfoFlags = NIIF_USER | NIIF_NOSOUND;
  data.hBalloonIcon = IconOf(owner);
  if (owner_) {
    call_(NIM_MODIFY, data);
    return;
  }
  data.uFlags |= NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = win32::kMsgNotifyIcon;
  data.hIcon = data.hBalloonIcon;
  CopyCut(win32::Widen(catalog_.Text(kTip)), data.szTip);
  if (call_(NIM_ADD, data)) owner_ = owner;
}

void Win32Notifications::CloseAlarm() {
  HWND owner = std::exchange(owner_, nullptr);
  if (!owner) return;
  NOTIFYICONDATAW data = IconData(owner);
  // An icon that is gone already (the taskbar restarted) is no error for us.
  call_(NIM_DELETE, data);
}

void Win32Notifications::OnIconEvent(WPARAM id, LPARAM event) {
  if (!owner_ || id != kIconId) return;
  // Without a version asked for, the event is the mouse message or the balloon's own. The
  // button's release is the click; the balloon's time running out, its close box and its
  // showing are no Stop.
  const auto what = static_cast<UINT>(event);
  if (what == NIN_BALLOONUSERCLICK || what == WM_LBUTTONUP) window_.Post(kMsgStopAlarm, 0, 0);
}

}  // namespace vantrel
