#include "platform/win32/win32_menus.h"

#include "platform/messages.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_window.h"

namespace vantrel {

Win32Menus::~Win32Menus() {
  for (const Popup& popup : popups_) {
    if (popup.menu && !popup.attached) DestroyMenu(popup.menu);
  }
}

MenuId Win32Menus::CreatePopup() {
  popups_.push_back({CreatePopupMenu(), false});
  return static_cast<MenuId>(popups_.size());
}

HMENU Win32Menus::handle(MenuId menu) const {
  if (menu < 1 || static_cast<size_t>(menu) > popups_.size()) return nullptr;
  return popups_[static_cast<size_t>(menu) - 1].menu;
}

void Win32Menus::AppendItem(MenuId menu, const std::string& text, uint16_t id) {
  if (HMENU h = handle(menu)) AppendMenuW(h, MF_STRING, id, win32::Widen(text).c_str());
}

void Win32Menus::AppendSeparator(MenuId menu) {
  if (HMENU h = handle(menu)) AppendMenuW(h, MF_SEPARATOR, 0, nullptr);
}

void Win32Menus::AppendSubmenu(MenuId menu, const std::string& text, MenuId submenu) {
  HMENU h = handle(menu);
  HMENU sub = handle(submenu);
  // A menu inside itself would never end, and a menu has one parent only.
  if (!h || !sub || h == sub) return;
  Popup& entry = popups_[static_cast<size_t>(submenu) - 1];
  if (entry.attached) return;
  if (AppendMenuW(h, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub),
                  win32::Widen(text).c_str())) {
    entry.attached = true;
  }
}

void Win32Menus::SetItemText(MenuId menu, uint16_t id, const std::string& text) {
  HMENU h = handle(menu);
  if (!h) return;
  std::wstring wide = win32::Widen(text);
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STRING;
  info.dwTypeData = wide.data();
  // By command, the system looks through the submenus as well.
  SetMenuItemInfoW(h, id, FALSE, &info);
}

void Win32Menus::SetItemChecked(MenuId menu, uint16_t id, bool checked) {
  if (HMENU h = handle(menu)) {
    CheckMenuItem(h, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  }
}

void Win32Menus::Track(MenuId menu, int32_t x, int32_t y) {
  HMENU h = handle(menu);
  HWND owner = window_.hwnd();
  if (!h || !owner) return;
  // Without the foreground the menu would not close on a click elsewhere.
  SetForegroundWindow(owner);
  // Runs a nested loop: timers and posted messages keep being handled while the menu is up.
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(
      h, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0,
      owner, nullptr));
  // Lets the menu's own end finish before the next menu can open.
  PostMessageW(owner, WM_NULL, 0, 0);
  if (chosen != 0) window_.Post(kMsgCommand, chosen, 0);
}

}  // namespace vantrel
