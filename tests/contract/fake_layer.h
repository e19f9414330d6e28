// The scripted layer as the contract cases drive it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/fake/fake_platform.h"

namespace vantrel::contract {

// Wraps a FakePlatform; the steps that only a test can take on the fake (delivering what was
// posted, running a timer's backlog, choosing in a menu) are done through its test helpers.
class FakeLayer {
 public:
  static constexpr const char* kName = "Fake";

  Window& window() { return fp_.window; }
  Menus& menus() { return fp_.menus; }
  Files& files() { return fp_.files; }
  const std::string& folder() const { return dir_.path(); }

  // The client area of a window of this outer size.
  static Size ClientOf(Size outer) {
    return {outer.width - 2 * fake::FakeWindow::kBorder,
            outer.height - 2 * fake::FakeWindow::kBorder};
  }

  void Deliver() { fp_.window.DrainPosted(); }

  // The ticks of a timer that fell due while the thread was busy, delivered as one catch-up
  // run: each one sees how many are still due after it.
  void CatchUp(uint32_t id, int ticks, uint32_t /*periodMs*/) {
    for (int left = ticks - 1; left >= 0; --left) {
      fp_.window.pendingTicks[id] = left;
      fp_.window.FireTimer(id);
    }
  }

  // The next Track chooses this item of menu.
  void ChooseInNextTrack(MenuId /*menu*/, uint16_t id) { fp_.menus.choices.push_back(id); }

  std::optional<std::string> ItemText(MenuId menu, uint16_t id) {
    const fake::FakeMenus::Item* item = fp_.menus.Find(menu, id);
    return item ? std::optional<std::string>(item->text) : std::nullopt;
  }
  std::optional<bool> ItemChecked(MenuId menu, uint16_t id) {
    const fake::FakeMenus::Item* item = fp_.menus.Find(menu, id);
    return item ? std::optional<bool>(item->checked) : std::nullopt;
  }

 private:
  fake::TempFolder dir_;
  fake::FakePlatform fp_{dir_ / "vantrel"};
};

}  // namespace vantrel::contract
