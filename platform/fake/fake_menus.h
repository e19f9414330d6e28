// The fake popup menus: plain item lists and scripted choices.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/fake/fake_log.h"
#include "platform/menus.h"

namespace vantrel::fake {

// Menus as plain item lists; Track opens nothing and takes the next scripted choice, which
// choose receives (FakePlatform posts it to the window as a command, as the real menus do).
// Requests for a menu that CreatePopup did not make are ignored, as is a menu put inside
// itself.
class FakeMenus : public Menus {
 public:
  explicit FakeMenus(EventLog& log) : log_(log) {}

  struct Item {
    std::string text;
    uint16_t id = 0;
    bool separator = false;
    MenuId submenu = 0;
    bool checked = false;
  };

  MenuId CreatePopup() override;
  void AppendItem(MenuId menu, const std::string& text, uint16_t id) override;
  void AppendSeparator(MenuId menu) override;
  void AppendSubmenu(MenuId menu, const std::string& text, MenuId submenu) override;
  void SetItemText(MenuId menu, uint16_t id, const std::string& text) override;
  void SetItemChecked(MenuId menu, uint16_t id, bool checked) override;
  void Track(MenuId menu, int32_t x, int32_t y) override;

  // The item with this id in menu or its submenus, or nullptr.
  Item* Find(MenuId menu, uint16_t id);

  std::map<MenuId, std::vector<Item>> menus;
  std::vector<Point> tracked;
  // The id chosen in the next Track (sent as a command through choose); nullopt dismisses.
  std::deque<std::optional<uint16_t>> choices;
  std::function<void(uint16_t)> choose;

 private:
  EventLog& log_;
};

}  // namespace vantrel::fake
