// Popup menus on the Win32 menu API, with items addressed by command id through every submenu.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include "platform/win32/windows_api.h"

#include <vector>

#include "platform/menus.h"

namespace vantrel {

class Win32Window;

// Builds and pops up menus; a chosen item is posted to the window as a command message (wParam =
// the id) once the menu has closed. Items are chosen with the left button or the keyboard. Check
// marks are the program's: choosing an item never toggles its mark. Does not decide which marks
// are set (the core does).
class Win32Menus final : public Menus {
 public:
  explicit Win32Menus(Win32Window& window) : window_(window) {}
  ~Win32Menus() override;
  Win32Menus(const Win32Menus&) = delete;
  Win32Menus& operator=(const Win32Menus&) = delete;

  MenuId CreatePopup() override;
  void AppendItem(MenuId menu, const std::string& text, uint16_t id) override;
  void AppendSeparator(MenuId menu) override;
  void AppendSubmenu(MenuId menu, const std::string& text, MenuId submenu) override;
  void SetItemText(MenuId menu, uint16_t id, const std::string& text) override;
  void SetItemChecked(MenuId menu, uint16_t id, bool checked) override;
  void Track(MenuId menu, int32_t x, int32_t y) override;

  // For tests: the native menu behind an id, or nullptr.
  HMENU handle(MenuId menu) const;

 private:
  struct Popup {
    HMENU menu = nullptr;
    bool attached = false;  // a submenu of another: destroyed with it
  };

  Win32Window& window_;
  std::vector<Popup> popups_;  // MenuId = index + 1
};

}  // namespace vantrel
