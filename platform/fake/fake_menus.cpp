/*
 * Keeps each menu as a list of items under its id, with submenus held as ids that Find follows
 * recursively. The setters change items through Find, and Track takes one scripted choice and
 * passes it to choose.
 */
#include "platform/fake/fake_menus.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/messages.h"

namespace vantrel::fake {

MenuId FakeMenus::CreatePopup() {
  // Ids start at 1 because a submenu of 0 marks an ordinary item; with two menus stored, the next
  // id is 3.
  const MenuId id = static_cast<MenuId>(menus.size()) + 1;
  // Indexing creates the empty list, without which the append calls would ignore this id.
  menus[id];
  return id;
}

void FakeMenus::AppendItem(MenuId menu, const std::string& text, uint16_t id) {
  if (auto it = menus.find(menu); it != menus.end())
    it->second.push_back({text, id, false, 0, false});
}

void FakeMenus::AppendSeparator(MenuId menu) {
  if (auto it = menus.find(menu); it != menus.end()) it->second.push_back({"", 0, true, 0, false});
}

void FakeMenus::AppendSubmenu(MenuId menu, const std::string& text, MenuId submenu) {
  // A menu inside itself would make every look-up endless.
  if (menu == submenu || menus.count(submenu) == 0) return;
  if (auto it = menus.find(menu); it != menus.end())
    it->second.push_back({text, 0, false, submenu, false});
}

FakeMenus::Item* FakeMenus::Find(MenuId menu, uint16_t id) {
  auto it = menus.find(menu);
  if (it == menus.end()) return nullptr;
  for (Item& item : it->second) {
    if (item.submenu != 0) {
      if (Item* found = Find(item.submenu, id)) return found;
    } else if (!item.separator && item.id == id) {
      // Points into the menu's vector, so a later append to that menu may invalidate it.
      return &item;
    }
  }
  return nullptr;
}

void FakeMenus::SetItemText(MenuId menu, uint16_t id, const std::string& text) {
  log_.push_back("menus.SetItemText " + std::to_string(id) + " " + text);
  if (Item* item = Find(menu, id)) item->text = text;
}

void FakeMenus::SetItemChecked(MenuId menu, uint16_t id, bool checked) {
  if (Item* item = Find(menu, id)) item->checked = checked;
}

void FakeMenus::Track(MenuId, int32_t x, int32_t y) {
  tracked.push_back({x, y});
  log_.push_back("menus.Track " + std::to_string(x) + "," + std::to_string(y));
  if (choices.empty()) return;
  const std::optional<uint16_t> choice = choices.front();
  // Removed before choose runs, so a Track called from there takes the following choice. A nullopt
  // entry is used up too, but chooses nothing.
  choices.pop_front();
  if (choice && choose) choose(*choice);
}

}  // namespace vantrel::fake
