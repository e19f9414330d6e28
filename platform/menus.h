// Popup menus with items addressed by command id, also inside submenus.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

using MenuId = int32_t;

// Builds and shows the popup menus; a chosen item is posted to the window as a command, the
// menus themselves run no command.
class Menus {
 public:
  virtual ~Menus() = default;

  virtual MenuId CreatePopup() = 0;
  virtual void AppendItem(MenuId menu, const std::string& text, uint16_t id) = 0;
  virtual void AppendSeparator(MenuId menu) = 0;
  virtual void AppendSubmenu(MenuId menu, const std::string& text, MenuId submenu) = 0;
  // Both reach items in submenus of menu.
  virtual void SetItemText(MenuId menu, uint16_t id, const std::string& text) = 0;
  virtual void SetItemChecked(MenuId menu, uint16_t id, bool checked) = 0;
  // Opens the menu at a screen point; a chosen item arrives as a command message.
  virtual void Track(MenuId menu, int32_t x, int32_t y) = 0;
};

}  // namespace vantrel
