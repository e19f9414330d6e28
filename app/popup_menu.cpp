#include "app/popup_menu.h"

#include <initializer_list>
#include <utility>

#include "model/app_context.h"
#include "model/command_ids.h"
#include "platform/messages.h"

namespace vantrel {

namespace {

// Both coordinates of a context-menu request that came from the keyboard.
constexpr int32_t kKeyboardRequest = -1;

// A menu line: an item (id > 0), a separator (text "-") or a submenu (children).
struct Entry {
  const char* text;
  CommandId id = 0;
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
      {"Start/Continue", command::StartPause},
      {"Reset", command::Reset},
      kSep,
      {"Display",
       0,
       {{"Text Only", command::DisplayTextOnly},
        {"Image", command::DisplayImage},
        {"Gradient", command::DisplayGradient},
        {"Animation", command::DisplayAnimation},
        kSep,
        {"Current Time", command::CurrentTime},
        {"On/Off Status (Red Dot)", command::StatusDot},
        {"Show Text Area Rectangle", command::TextAreaRect},
        kSep,
        {"Matrix Animation", command::MatrixAnimation},
        {"Stereogram Animation", command::StereogramAnimation},
        {"Falling Sand", command::FallingSand},
        kSep,
        {"Select/Add Image", command::SelectImage},
        {"Remove Image", command::RemoveImage}}},
      {"Timer",
       0,
       {{"1", command::Minutes1},
        {"5", command::Minutes5},
        {"10", command::Minutes10},
        {"Custom (2:00)", command::CustomTime},
        {"Time-of-Day (17:00)", command::TimeOfDay}}},
      {"Alarm",
       0,
       {{"On", command::AlarmOn},
        kSep,
        {"Sound", command::AlarmSound},
        {"Visual", command::AlarmVisual},
        {"Text", command::AlarmText},
        {"5-Minute Warning", command::Warning5},
        {"1-Minute Warning", command::Warning1},
        kSep,
        {"CountDown", command::ModeCountDown},
        {"CountUp", command::ModeCountUp},
        {"Clock", command::ModeClock},
        kSep,
        {"AutoExit on Alarm", command::AutoExit},
        {"Allow Negative Time", command::AllowNegative},
        {"Restore On Alarm", command::RestoreOnAlarm},
        {"Continuous Alarm", command::ContinuousAlarm},
        kSep,
        {"Enter Alarm Text", command::EnterAlarmText},
        kSep,
        {"Select Alarm Sound", command::SelectAlarmSound},
        {"Test Alarm", command::TestAlarm},
        {"Select Warning Sound", command::SelectWarningSound},
        {"Test Warning", command::TestWarning}}},
      {"Colors",
       0,
       {{"Black-White", command::ColorsBlackWhite},
        {"Yellow-Blue", command::ColorsYellowBlue},
        {"Gray-Gray", command::ColorsGrayGray},
        {"Custom Colors", command::ColorsCustom},
        kSep,
        {"Select Custom FG", command::SelectCustomFg},
        {"Select Custom BG", command::SelectCustomBg},
        kSep,
        {"Select Gradient Color Left", command::SelectGradientLeft},
        {"Select Gradient Color Right", command::SelectGradientRight}}},
      {"Fonts",
       0,
       {{"Select Timer Font", command::SelectTimerFont},
        {"AutoSize Timer Font", command::AutoSizeFont},
        kSep,
        {"Select Current Time Font", command::SelectClockFont}}},
      {"SlideShow",
       0,
       {{"Off", command::SlideShowOff},
        {"5 sec Interval", command::SlideShow5},
        {"10 sec Interval", command::SlideShow10},
        {"30 sec Interval", command::SlideShow30}}},
      {"AutoRun Application",
       0,
       {{"Run On Alarm", command::RunOnAlarm},
        kSep,
        {"Run Now", command::RunNow},
        {"Select App", command::SelectApp}}},
      kSep,
      {"On Top", command::OnTop},
      {"Allow Text Area Selection", command::AllowTextAreaSelection},
      kSep,
      {"Minimize", command::Minimize},
      kSep,
      {"Help", command::Help},
      {"About", command::About},
      {"Exit", command::Exit},
  };
  for (const Entry& e : tree)
    Append(menus, top, e);
  ctx.state.PopupMenu = top;
}

void SetMenus(AppContext& ctx) {
  const AppSettings& s = ctx.settings;
  Menus& menus = ctx.platform.menus;
  const MenuId menu = ctx.state.PopupMenu;
  auto check = [&](CommandId id, bool on) { menus.SetItemChecked(menu, id, on); };
  // A group: every item cleared, then the one whose value matches checked.
  auto group = [&](int32_t value, std::initializer_list<std::pair<CommandId, int32_t>> items) {
    for (const auto& item : items)
      check(item.first, false);
    for (const auto& item : items) {
      if (item.second == value) check(item.first, true);
    }
  };

  menus.SetItemText(menu, command::StartPause, s.TimerOn != 0 ? "Pause" : "Start/Continue");
  group(s.DisplayMode, {{command::DisplayTextOnly, display_mode::TextOnly},
                        {command::DisplayImage, display_mode::Image},
                        {command::DisplayGradient, display_mode::Gradient},
                        {command::DisplayAnimation, display_mode::Animation}});
  group(s.AnimationMode, {{command::MatrixAnimation, 1},
                          {command::StereogramAnimation, 2},
                          {command::FallingSand, 3}});
  check(command::CurrentTime, s.DisplayTime != 0);
  check(command::StatusDot, ctx.state.ShowStatusDot != 0);
  check(command::CustomTime, false);
  check(command::TimeOfDay, false);
  group(s.TimerMax, {{command::Minutes1, 60}, {command::Minutes5, 300}, {command::Minutes10, 600}});
  group(s.ColorsMode, {{command::ColorsBlackWhite, 1},
                       {command::ColorsYellowBlue, 2},
                       {command::ColorsGrayGray, 3},
                       {command::ColorsCustom, 4}});
  check(command::AutoSizeFont, s.AutoSizeMainFont != 0);
  check(command::AlarmOn, s.AlarmOn != 0);
  check(command::AlarmSound, s.AlarmSound != 0);
  check(command::ContinuousAlarm, s.AlarmContinuous != 0);
  check(command::AlarmVisual, s.AlarmVisual != 0);
  check(command::AlarmText, s.AlarmText != 0);
  check(command::Warning5, s.AlarmWarning5 != 0);
  check(command::Warning1, s.AlarmWarning1 != 0);
  group(s.MainMode, {{command::ModeCountDown, main_mode::CountDown},
                     {command::ModeCountUp, main_mode::CountUp},
                     {command::ModeClock, main_mode::Clock}});
  check(command::AutoExit, s.AutoExit != 0);
  check(command::AllowNegative, s.AllowNegative != 0);
  check(command::RestoreOnAlarm, s.RestoreOnAlarm != 0);
  group(s.SlideShowInterval, {{command::SlideShowOff, 0},
                              {command::SlideShow5, 5},
                              {command::SlideShow10, 10},
                              {command::SlideShow30, 30}});
  check(command::RunOnAlarm, s.RunOnAlarm != 0);
  check(command::OnTop, s.OnTop != 0);
  check(command::AllowTextAreaSelection, s.AllowSelectTA != 0);
}

void OnContextMenu(AppContext& ctx, intptr_t lparam) {
  if (!ctx.state.SuppressContextMenu) {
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
    ctx.state.SuppressContextMenu = false;
  }
}

}  // namespace vantrel
