/*
 * Builds the context menu in the fake menu platform and compares it as text, then checks which
 * marks and labels the settings produce and where the menu opens. Creating the menu and marking it
 * are separate steps: CreateContextMenu makes the tree, and SetMenus later brings its check marks
 * and the start/pause label in line with the context. The tests read the result back from the
 * fake's menus and its list of opening points.
 */
#include "app/popup_menu.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/app_context.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "tests/unit/app_fixture.h"

namespace vantrel {
namespace {

struct MenuFixture : testing::AppFixture {
  // SetMenus is left out here, so a test can see the tree before any mark is set.
  void SetUp() override { CreateContextMenu(ctx); }

  // The menu as lines: "text [id]", "-" for a separator, "text >" then the submenu indented.
  std::string Dump(MenuId menu, const std::string& indent = "") {
    std::string out;
    for (const auto& item : fp.menus.menus[menu]) {
      if (item.separator) {
        out += indent + "-\n";
      } else if (item.submenu != 0) {
        // The submenu's lines follow its title directly, two blanks deeper per level, so a single
        // string shows nesting and order together.
        out += indent + item.text + " >\n" + Dump(item.submenu, indent + "  ");
      } else {
        out += indent + item.text + " [" + std::to_string(item.id) + "]\n";
      }
    }
    return out;
  }
  std::set<CommandId> Checked() {
    std::set<CommandId> ids;
    // The fake keeps submenus beside the top menu, so this flat walk reaches nested items without
    // recursion. A set makes the comparison independent of menu order.
    for (const auto& [menu, items] : fp.menus.menus) {
      for (const auto& item : items) {
        if (item.checked) ids.insert(item.id);
      }
    }
    return ids;
  }
};

// The ids are written as numbers here: they pin the values behind the command names.
TEST_F(MenuFixture, BuildsTheTree) {
  EXPECT_EQ(Dump(ctx.state.PopupMenu),
            "Start/Continue\tSpace [603]\nReset [604]\n-\n"
            "Display >\n  Text Only [750]\n  Image [751]\n  Gradient [757]\n  Animation [756]\n"
            "  -\n  Current Time [612]\n  On/Off Status (Red Dot) [733]\n"
            "  Show Text Area Rectangle [736]\n  -\n  Matrix Animation [753]\n"
            "  Stereogram Animation [754]\n  Falling Sand [755]\n  -\n  Select/Add Image [731]\n"
            "  Remove Image [739]\n"
            "Timer >\n  1 [620]\n  5 [621]\n  10 [622]\n  Custom (2:00) [623]\n"
            "  Time-of-Day (17:00) [624]\n"
            "Alarm >\n  On [671]\n  -\n  Sound [660]\n  Visual [662]\n  Text [663]\n"
            "  5-Minute Warning [664]\n  1-Minute Warning [665]\n  -\n  CountDown [605]\n"
            "  CountUp [606]\n  Clock [607]\n  -\n  AutoExit on Alarm [653]\n"
            "  Allow Negative Time [666]\n  Restore On Alarm [737]\n  Continuous Alarm [661]\n"
            "  -\n  Enter Alarm Text [667]\n  -\n  Select Alarm Sound [668]\n  Test Alarm [669]\n"
            "  Select Warning Sound [670]\n  Test Warning [680]\n"
            "Colors >\n  Black-White [714]\n  Yellow-Blue [715]\n  Gray-Gray [716]\n"
            "  Custom Colors [717]\n  -\n  Select Custom FG [710]\n  Select Custom BG [711]\n"
            "  -\n  Select Gradient Color Left [758]\n  Select Gradient Color Right [759]\n"
            "Fonts >\n  Select Timer Font [690]\n  AutoSize Timer Font [693]\n  -\n"
            "  Select Current Time Font [691]\n"
            "SlideShow >\n  Off [705]\n  5 sec Interval [706]\n  10 sec Interval [707]\n"
            "  30 sec Interval [708]\n"
            "AutoRun Application >\n  Run On Alarm [643]\n  -\n  Run Now [641]\n"
            "  Select App [642]\n"
            "-\nOn Top [602]\nAllow Text Area Selection [730]\n-\nMinimize [738]\n-\n"
            "Help [650]\nAbout [651]\nExit [652]\n");
  // Marks come from SetMenus, which has not run yet.
  EXPECT_TRUE(Checked().empty());
}

TEST_F(MenuFixture, SetMenusFollowsTheSettings) {
  // Defaults: Image, Matrix, 1 minute, Yellow-Blue, AutoSize, On, Sound, CountDown,
  // Restore On Alarm, 10 sec.
  SetMenus(ctx);
  // The whole set is compared, so a stray extra mark fails as surely as a missing one.
  EXPECT_EQ(Checked(),
            (std::set<CommandId>{command::DisplayImage, command::MatrixAnimation, command::Minutes1,
                                 command::ColorsYellowBlue, command::AutoSizeFont, command::AlarmOn,
                                 command::AlarmSound, command::ModeCountDown,
                                 command::RestoreOnAlarm, command::SlideShow10}));
  EXPECT_EQ(fp.menus.Find(ctx.state.PopupMenu, command::StartPause)->text, "Start/Continue\tSpace");

  // The cases run in order on one context and their changes add up. The first empties the groups,
  // so the second shows nothing but flags; the third has to switch those flags off again before it
  // expects group marks alone.
  const struct {
    const char* name;
    void (*change)(AppContext&);
    std::set<CommandId> checked;
  } cases[] = {
      {"values outside every group",
       [](AppContext& c) {
         // The values here match no item of their group: 61 seconds lies beside the 1-minute entry
         // and 7 seconds between the 5 and 10 second intervals. An unmatched value leaves its
         // group unmarked instead of picking the nearest item.
         AppSettings& s = c.settings;
         s.DisplayMode = 0;
         s.AnimationMode = 0;
         s.TimerMax = 61;
         s.ColorsMode = 0;
         s.MainMode = 0;
         s.SlideShowInterval = 7;
         s.AutoSizeMainFont = 0;
         s.AlarmOn = 0;
         s.AlarmSound = 0;
         s.RestoreOnAlarm = 0;
       },
       {}},
      {"every flag on",
       [](AppContext& c) {
         AppSettings& s = c.settings;
         // These four are set to 2 because their marks must appear for a value other than 1 too.
         s.DisplayTime = s.AlarmContinuous = s.AlarmVisual = s.AlarmText = 2;
         s.AlarmWarning5 = s.AlarmWarning1 = s.AutoExit = s.AllowNegative = 1;
         s.RunOnAlarm = s.OnTop = s.AllowSelectTA = 1;
         c.state.ShowStatusDot = 1;
         c.state.ShowTaRect = 1;  // never shows a mark
         // A running timer adds no mark; it shows in the text of the start/pause item, which is
         // checked after the loop.
         s.TimerOn = 1;
       },
       {command::OnTop, command::CurrentTime, command::RunOnAlarm, command::AutoExit,
        command::ContinuousAlarm, command::AlarmVisual, command::AlarmText, command::Warning5,
        command::Warning1, command::AllowNegative, command::AllowTextAreaSelection,
        command::StatusDot}},
      {"the other values of the groups",
       [](AppContext& c) {
         AppSettings& s = c.settings;
         s.DisplayMode = 4;
         s.AnimationMode = 3;
         // TimerMax is in seconds, so 600 marks the 10-minute item.
         s.TimerMax = 600;
         s.ColorsMode = 4;
         s.MainMode = 3;
         // Zero is a value of the group and marks Off, unlike the 7 of the first case, which marks
         // nothing.
         s.SlideShowInterval = 0;
         s.TimerOn = 0;
         s.DisplayTime = s.AlarmContinuous = s.AlarmVisual = s.AlarmText = 0;
         s.AlarmWarning5 = s.AlarmWarning1 = s.AutoExit = s.AllowNegative = 0;
         s.RunOnAlarm = s.OnTop = s.AllowSelectTA = 0;
         c.state.ShowStatusDot = 0;
       },
       {command::ModeClock, command::Minutes10, command::SlideShowOff, command::ColorsCustom,
        command::FallingSand, command::DisplayAnimation}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(ctx);
    // SetMenus runs again on a menu that still carries the previous case's marks, so it has to
    // remove old marks as well as add new ones.
    SetMenus(ctx);
    EXPECT_EQ(Checked(), c.checked);
  }
  // The last case left the timer stopped, so the label must change from Start/Continue to Pause
  // here.
  ctx.settings.TimerOn = 1;
  SetMenus(ctx);
  EXPECT_EQ(fp.menus.Find(ctx.state.PopupMenu, command::StartPause)->text, "Pause\tSpace");
}

// A request from the keyboard, (-1, -1), opens at the window's top-left corner; a point with
// only one coordinate at -1 is a real one.
TEST_F(MenuFixture, ContextMenuOpensAtTheSignedPointUnlessSuppressedOnce) {
  // Left 250 and top 140 are the point expected for the keyboard request.
  fp.window.outer = {250, 140, 650, 340};
  OnContextMenu(ctx, MakeLParam(-1, -1));
  // The coordinates are packed in 16 bits each and must be read as signed: taken as unsigned, -20
  // would come out as 65516. Such points occur on a monitor above or left of the main one.
  OnContextMenu(ctx, MakeLParam(1200, -20));
  OnContextMenu(ctx, MakeLParam(-1, 30));
  // The flag costs exactly one request: (5, 5) opens nothing and clears it, so (7, 8) opens again.
  // Five requests after the first thus give four points in all, counting the keyboard one.
  ctx.state.SuppressContextMenu = true;
  OnContextMenu(ctx, MakeLParam(5, 5));
  EXPECT_FALSE(ctx.state.SuppressContextMenu);
  OnContextMenu(ctx, MakeLParam(7, 8));
  EXPECT_EQ(fp.menus.tracked, (std::vector<Point>{{250, 140}, {1200, -20}, {-1, 30}, {7, 8}}));
}

}  // namespace
}  // namespace vantrel
