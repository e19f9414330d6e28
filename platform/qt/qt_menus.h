// Popup menus on QMenu, with items addressed by command id through every submenu.
#pragma once

#include <QMenu>
#include <memory>
#include <vector>

#include "platform/menus.h"

namespace vantrel {

class Window;

// Builds and pops up menus; a chosen item is posted to the window as a command message
// (wParam = the id), as the desktop posts it once the menu has closed. Items are chosen with
// the left button (or the keyboard) only. Check marks are the program's: choosing an item
// never toggles its mark by itself. Does not decide which marks are set (the core does).
class QtMenus final : public Menus {
 public:
  explicit QtMenus(Window& window);
  ~QtMenus() override;

  MenuId CreatePopup() override;
  void AppendItem(MenuId menu, const std::string& text, uint16_t id) override;
  void AppendSeparator(MenuId menu) override;
  void AppendSubmenu(MenuId menu, const std::string& text, MenuId submenu) override;
  void SetItemText(MenuId menu, uint16_t id, const std::string& text) override;
  void SetItemChecked(MenuId menu, uint16_t id, bool checked) override;
  void Track(MenuId menu, int32_t x, int32_t y) override;

  // For tests: the menu behind an id, or nullptr.
  QMenu* menu(MenuId menu) const;
  QAction* FindItem(MenuId menu, uint16_t id) const;

 private:
  struct Entry {
    uint16_t id = 0;
    QAction* action = nullptr;  // owned by the popup's QMenu
    MenuId submenu = 0;
  };
  struct Popup {
    std::unique_ptr<QMenu> menu;
    std::vector<Entry> entries;
  };

  Popup* Find(MenuId menu);
  const Popup* Find(MenuId menu) const;

  Window& window_;
  // Made before the menus, so it outlives every menu it watches.
  std::unique_ptr<QObject> leftButtonOnly_;
  std::vector<Popup> popups_;  // MenuId = index + 1
};

}  // namespace vantrel
