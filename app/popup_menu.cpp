#include "app/popup_menu.h"

#include <initializer_list>
#include <utility>

#include "app/app_context.h"
#include "app/messages.h"

namespace vantrel {

namespace {

// Both coordinates of a context-menu request that came from the keyboard.
constexpr int32_t kKeyboardRequest = -1;

// A menu line: an item (id > 0), a separator (text "-") or a submenu (children).
struct Entry {
  const char* text;
  uint16_t id = 0;
  std::initializer_list<Entry> children = {};
};

void Append(Menus& menus, MenuId menu, const Entry& e) {
  if (e.children.size() != 0) {
    const MenuId sub = menus.CreatePopup();
    for (const Entry& child : e.children)
      Append(menus, sub, child);
    menus.AppendSubmenu(menu, e.text, sub);
  } else if (e.id == 0) {
    menus.AppendSeparator(menu);
  } else {
    menus.AppendItem(menu, e.text, e.id);
  }
}

const Entry kSep{"-"};

}  // namespace

void CreateContextMenu(AppContext& ctx) {
  Menus& menus = ctx.platform.menus;
  const MenuId top = menus.CreatePopup();
  const std::initializer_list<Entry> tree = {
      {"Start/Continue", 603},
      {"Reset", 604},
      kSep,
      {"Display",
       0,
       {{"Text Only", 750},
        {"Image", 751},
        {"Gradient", 757},
        {"Animation", 756},
        kSep,
        {"Current Time", 612},
        {"On/Off Status (Red Dot)", 733},
        {"Show Text Area Rectangle", 736},
        kSep,
        {"Matrix Animation", 753},
        {"Stereogram Animation", 754},
        {"Falling Sand", 755},
        kSep,
        {"Select/Add Image", 731},
        {"Remove Image", 739}}},
      {"Timer",
       0,
       {{"1", 620}, {"5", 621}, {"10", 622}, {"Custom (2:00)", 623}, {"Time-of-Day (17:00)", 624}}},
      {"Alarm",
       0,
       {{"On", 671},
        kSep,
        {"Sound", 660},
        {"Visual", 662},
        {"Text", 663},
        {"5-Minute Warning", 664},
        {"1-Minute Warning", 665},
        kSep,
        {"CountDown", 605},
        {"CountUp", 606},
        {"Clock", 607},
        kSep,
        {"AutoExit on Alarm", 653},
        {"Allow Negative Time", 666},
        {"Restore On Alarm", 737},
        {"Continuous Alarm", 661},
        kSep,
        {"Enter Alarm Text", 667},
        kSep,
        {"Select Alarm Sound", 668},
        {"Test Alarm", 669},
        {"Select Warning Sound", 670},
        {"Test Warning", 680}}},
      {"Colors",
       0,
       {{"Black-White", 714},
        {"Yellow-Blue", 715},
        {"Gray-Gray", 716},
        {"Custom Colors", 717},
        kSep,
        {"Select Custom FG", 710},
        {"Select Custom BG", 711},
        kSep,
        {"Select Gradient Color Left", 758},
        {"Select Gradient Color Right", 759}}},
      {"Fonts",
       0,
       {{"Select Timer Font", 690},
        {"AutoSize Timer Font", 693},
        kSep,
        {"Select Current Time Font", 691}}},
      {"SlideShow",
       0,
       {{"Off", 705}, {"5 sec Interval", 706}, {"10 sec Interval", 707}, {"30 sec Interval", 708}}},
      {"AutoRun Application",
       0,
       {{"Run On Alarm", 643}, kSep, {"Run Now", 641}, {"Select App", 642}}},
      kSep,
      {"On Top", 602},
      {"Allow Text Area Selection", 730},
      kSep,
      {"Minimize", 738},
      kSep,
      {"Help", 650},
      {"About", 651},
      {"Exit", 652},
  };
  for (const Entry& e : tree)
    Append(menus, top, e);
  ctx.state.PopupMenu = top;
}

void SetMenus(AppContext& ctx) {
  const AppSettings& s = ctx.settings;
  Menus& menus = ctx.platform.menus;
  const MenuId menu = ctx.state.PopupMenu;
  auto check = [&](uint16_t id, bool on) { menus.SetItemChecked(menu, id, on); };
  // A group: every item cleared, then the one whose value matches checked.
  auto group = [&](int32_t value, std::initializer_list<std::pair<uint16_t, int32_t>> items) {
    for (const auto& item : items)
      check(item.first, false);
    for (const auto& item : items) {
      if (item.second == value) check(item.first, true);
    }
  };

  menus.SetItemText(menu, 603, s.TimerOn != 0 ? "Pause" : "Start/Continue");
  group(s.DisplayMode, {{750, 1}, {751, 2}, {757, 3}, {756, 4}});
  group(s.AnimationMode, {{753, 1}, {754, 2}, {755, 3}});
  check(612, s.DisplayTime != 0);
  check(733, ctx.state.ShowStatusDot != 0);
  check(623, false);
  check(624, false);
  group(s.TimerMax, {{620, 60}, {621, 300}, {622, 600}});
  group(s.ColorsMode, {{714, 1}, {715, 2}, {716, 3}, {717, 4}});
  check(693, s.AutoSizeMainFont != 0);
  check(671, s.AlarmOn != 0);
  check(660, s.AlarmSound != 0);
  check(661, s.AlarmContinuous != 0);
  check(662, s.AlarmVisual != 0);
  check(663, s.AlarmText != 0);
  check(664, s.AlarmWarning5 != 0);
  check(665, s.AlarmWarning1 != 0);
  group(s.MainMode, {{605, 2}, {606, 1}, {607, 3}});
  check(653, s.AutoExit != 0);
  check(666, s.AllowNegative != 0);
  check(737, s.RestoreOnAlarm != 0);
  group(s.SlideShowInterval, {{705, 0}, {706, 5}, {707, 10}, {708, 30}});
  check(643, s.RunOnAlarm != 0);
  check(602, s.OnTop != 0);
  check(730, s.AllowSelectTA != 0);
}

void OnContextMenu(AppContext& ctx, intptr_t lparam) {
  if (ctx.state.SuppressContextMenu == 0) {
    int32_t x = SignedLow(lparam);
    int32_t y = SignedHigh(lparam);
    if (x == kKeyboardRequest && y == kKeyboardRequest) {
      // A request from the keyboard names no point; the screen's corner would be far from the
      // window that the keys went to.
      const Rect outer = ctx.platform.window.OuterRect();
      x = outer.left;
      y = outer.top;
    }
    ctx.platform.menus.Track(ctx.state.PopupMenu, x, y);
  } else {
    ctx.state.SuppressContextMenu = 0;
  }
}

}  // namespace vantrel
