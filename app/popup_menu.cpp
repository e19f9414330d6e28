/*
 * Builds the right-click menu from one nested table, brings its marks and first text in line with
 * the settings, and opens it. CreateContextMenu walks the table depth first and leaves the top
 * popup's handle in PopupMenu, which SetMenus and OnContextMenu then use, so it has to run before
 * either of them. Nothing here reads a mark back from the menu: the settings and the state hold
 * the truth, and code that changes one of the values shown calls SetMenus afterwards.
 */
#include "app/popup_menu.h"

#include <initializer_list>
#include <utility>

#include "model/app_context.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "settings/shown_text.h"
#include "timer/timer_engine.h"

namespace vantrel {

namespace {

// Both coordinates of a context-menu request that came from the keyboard.
constexpr int32_t kKeyboardRequest = -1;

// A menu line: an item (id > 0), a separator (text "-") or a submenu (children).
struct Entry {
  ShownText text;
  CommandId id = 0;
  // A view that does not own its elements: an Entry with children is valid only as long as the
  // table it is written in, so none may be copied out and kept.
  std::initializer_list<Entry> children = {};
};

// Calls itself for each child, so submenus may nest to any depth. The children are tested before
// the id because a submenu's id is 0, just as a separator's is; the other way round, "Display"
// would turn into a line.
void Append(Menus& menus, const Catalog& catalog, MenuId menu, const Entry& e) {
  if (e.children.size() != 0) {
    const MenuId sub = menus.CreatePopup();
    for (const Entry& child : e.children)
      Append(menus, catalog, sub, child);
    menus.AppendSubmenu(menu, catalog.Text(e.text), sub);
  } else if (e.id == 0) {
    menus.AppendSeparator(menu);
  } else {
    menus.AppendItem(menu, catalog.Text(e.text), e.id);
  }
}

// The id left at 0 and the empty children are what make Append draw a separator; the text "-" is
// not looked at.
const Entry kSep{{nullptr, "-"}};

}  // namespace

void CreateContextMenu(AppContext& ctx) {
  Menus& menus = ctx.platform.menus;
  const MenuId top = menus.CreatePopup();
  // The order here is the order in the menu. A new item that shows a state also needs its line in
  // SetMenus, since nothing in this table says whether an item is checked.
  const std::initializer_list<Entry> tree = {
      {T_("Start/Continue"), command::StartPause},
      {T_("Reset"), command::Reset},
      kSep,
      {T_("Display"),
       0,
       {{T_("Text Only"), command::DisplayTextOnly},
        {T_("display mode", "Image"), command::DisplayImage},
        {T_("Gradient"), command::DisplayGradient},
        {T_("Animation"), command::DisplayAnimation},
        kSep,
        {T_("Current Time"), command::CurrentTime},
        {T_("On/Off Status (Red Dot)"), command::StatusDot},
        {T_("Show Text Area Rectangle"), command::TextAreaRect},
        kSep,
        {T_("Matrix Animation"), command::MatrixAnimation},
        {T_("Stereogram Animation"), command::StereogramAnimation},
        {T_("Falling Sand"), command::FallingSand},
        kSep,
        {T_("Select/Add Image"), command::SelectImage},
        {T_("Remove Image"), command::RemoveImage}}},
      {T_("Timer"),
       0,
       {{{nullptr, "1"}, command::Minutes1},
        {{nullptr, "5"}, command::Minutes5},
        {{nullptr, "10"}, command::Minutes10},
        {T_("Custom (2:00)"), command::CustomTime},
        {T_("Time-of-Day (17:00)"), command::TimeOfDay}}},
      {T_("Alarm"),
       0,
       {{T_("alarm switch", "On"), command::AlarmOn},
        kSep,
        {T_("alarm switch", "Sound"), command::AlarmSound},
        {T_("alarm switch", "Visual"), command::AlarmVisual},
        {T_("alarm switch", "Text"), command::AlarmText},
        {T_("5-Minute Warning"), command::Warning5},
        {T_("1-Minute Warning"), command::Warning1},
        kSep,
        {T_("CountDown"), command::ModeCountDown},
        {T_("CountUp"), command::ModeCountUp},
        {T_("timer mode", "Clock"), command::ModeClock},
        kSep,
        {T_("AutoExit on Alarm"), command::AutoExit},
        {T_("Allow Negative Time"), command::AllowNegative},
        {T_("Restore On Alarm"), command::RestoreOnAlarm},
        {T_("Continuous Alarm"), command::ContinuousAlarm},
        kSep,
        {T_("Enter Alarm Text"), command::EnterAlarmText},
        kSep,
        {T_("Select Alarm Sound"), command::SelectAlarmSound},
        {T_("Test Alarm"), command::TestAlarm},
        {T_("Select Warning Sound"), command::SelectWarningSound},
        {T_("Test Warning"), command::TestWarning}}},
      {T_("Colors"),
       0,
       {{T_("Black-White"), command::ColorsBlackWhite},
        {T_("Yellow-Blue"), command::ColorsYellowBlue},
        {T_("Gray-Gray"), command::ColorsGrayGray},
        {T_("Custom Colors"), command::ColorsCustom},
        kSep,
        {T_("Select Custom FG"), command::SelectCustomFg},
        {T_("Select Custom BG"), command::SelectCustomBg},
        kSep,
        {T_("Select Gradient Color Left"), command::SelectGradientLeft},
        {T_("Select Gradient Color Right"), command::SelectGradientRight}}},
      {T_("Fonts"),
       0,
       {{T_("Select Timer Font"), command::SelectTimerFont},
        {T_("AutoSize Timer Font"), command::AutoSizeFont},
        kSep,
        {T_("Select Current Time Font"), command::SelectClockFont}}},
      {T_("SlideShow"),
       0,
       {{T_("slide show", "Off"), command::SlideShowOff},
        {T_("5 sec Interval"), command::SlideShow5},
        {T_("10 sec Interval"), command::SlideShow10},
        {T_("30 sec Interval"), command::SlideShow30}}},
      {T_("AutoRun Application"),
       0,
       {{T_("Run On Alarm"), command::RunOnAlarm},
        kSep,
        {T_("Run Now"), command::RunNow},
        {T_("Select App"), command::SelectApp}}},
      kSep,
      {T_("On Top"), command::OnTop},
      {T_("Allow Text Area Selection"), command::AllowTextAreaSelection},
      kSep,
      {T_("Minimize"), command::Minimize},
      kSep,
      {T_("Help"), command::Help},
      {T_("About"), command::About},
      {T_("Exit"), command::Exit},
  };
  for (const Entry& e : tree)
    Append(menus, ctx.platform.catalog, top, e);
  // With its key beside it, as the time entries rename their items later.
  menus.SetItemText(top, command::StartPause, StartPauseItemText(ctx, false));
  ctx.state.PopupMenu = top;
}

// Sets or clears marks outright and toggles none, so it may be called at any time and as often as
// needed; the result depends only on the present values.
void SetMenus(AppContext& ctx) {
  const AppSettings& s = ctx.settings;
  Menus& menus = ctx.platform.menus;
  const MenuId menu = ctx.state.PopupMenu;
  // Takes the top handle even for items that sit in submenus, so an item is found by its id alone
  // and an id may stand only once in the whole tree.
  auto check = [&](CommandId id, bool on) { menus.SetItemChecked(menu, id, on); };
  // A group: every item cleared, then the one whose value matches checked.
  auto group = [&](int32_t value, std::initializer_list<std::pair<CommandId, int32_t>> items) {
    // Clearing comes first and does not depend on the value, so a value that no item has leaves
    // the group without a mark instead of with the old one.
    for (const auto& item : items)
      check(item.first, false);
    for (const auto& item : items) {
      if (item.second == value) check(item.first, true);
    }
  };

  // The text follows TimerOn, so a start or a pause shows in the menu only after the next call.
  menus.SetItemText(menu, command::StartPause, StartPauseItemText(ctx, s.TimerOn != 0));
  group(s.DisplayMode, {{command::DisplayTextOnly, display_mode::TextOnly},
                        {command::DisplayImage, display_mode::Image},
                        {command::DisplayGradient, display_mode::Gradient},
                        {command::DisplayAnimation, display_mode::Animation}});
  // Does not look at DisplayMode: the chosen animation keeps its mark while a picture or a
  // gradient is shown.
  group(s.AnimationMode, {{command::MatrixAnimation, 1},
                          {command::StereogramAnimation, 2},
                          {command::FallingSand, 3}});
  check(command::CurrentTime, s.DisplayTime != 0);
  // The one mark taken from the state instead of the settings.
  check(command::StatusDot, ctx.state.ShowStatusDot != 0);
  // Custom time and time of day are unmarked after every call, whatever length is set; only the
  // presets below can show it.
  check(command::CustomTime, false);
  check(command::TimeOfDay, false);
  // TimerMax counts seconds: 300 marks "5", while 120 matches no preset and leaves all three
  // clear. A custom entry of exactly 300 seconds marks "5" as well, since only the length is
  // compared.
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
  // 0 is the value for "Off", not a missing one. An interval that is not listed, such as 7, leaves
  // all four clear, "Off" included.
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
    // The halves are read as signed because a screen left of or above the main one has negative
    // coordinates: 0xFFF6 is -10 here, where an unsigned reading would give 65526.
    int32_t x = SignedLow(lparam);
    int32_t y = SignedHigh(lparam);
    // Both halves have to be -1. A point such as (-1, 200) is a real place on a screen to the left
    // and is used as it stands.
    if (x == kKeyboardRequest && y == kKeyboardRequest) {
      // A request from the keyboard names no point; the screen's corner would be far from the
      // window that the keys went to.
      const Rect outer = ctx.platform.window.OuterRect();
      x = outer.left;
      y = outer.top;
    }
    // Opens the menu with the marks of the last SetMenus; they are not refreshed here.
    ctx.platform.menus.Track(ctx.state.PopupMenu, x, y);
  } else {
    // The request uses the flag up. Left set, it would swallow the following requests too and the
    // menu would no longer open.
    ctx.state.SuppressContextMenu = false;
  }
}

}  // namespace vantrel
