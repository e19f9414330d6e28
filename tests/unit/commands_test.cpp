/*
 * Sends command messages to the fake platform's window and reads the outcome from the context, the
 * fake's log, its surface and its dialogs. The fixture brings the program to its running state and
 * adds two images, so a test begins with a live menu and a list to step through. A table covers
 * the commands whose effect shows in a single number; the later tests take those that reach the
 * window, the message queue, the dialogs or the help page. The fakes accumulate what happens
 * during a test, so counts are compared with earlier values or the log is cleared first.
 */
#include "app/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/help_about.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "tests/unit/app_fixture.h"

namespace vantrel {
namespace {

struct CommandFixture : testing::AppFixture {
  void SetUp() override {
    StartRunning();
    // These two take positions 0 and 1. The table relies on that: DisplayImage has to end on index
    // 0 and NextImage on index 1.
    ctx.images.Append({"/a.bmp", {20, 20, 380, 180}});
    ctx.images.Append({"/b.bmp", {0, 0, 400, 200}});
  }
  int32_t Command(CommandId id, uint16_t high = 0) {
    // The id fills the low 16 bits and high the 16 above, so high = 1 sends 0x10000 | id. The
    // widening to uintptr_t comes before the shift; a uint16_t would be promoted to int, and large
    // values shifted by 16 would overflow it.
    return fp.window.Send(kMsgCommand, (uintptr_t{high} << 16) | id, 0);
  }
};

// One row a command: the value it changes (read before and after), whether it refreshes the
// menu and whether it redraws.
TEST_F(CommandFixture, Table) {
  using Read = int64_t (*)(const AppContext&);
  const struct {
    CommandId id;
    // A lambda without captures converts to this plain function pointer. Reading into int64_t lets
    // one comparison serve flags, modes and durations alike.
    Read read;
    int64_t after;  // from the defaults
    // False just for NextImage and kSurfaceId.
    bool menus;
    // Independent of menus: the alarm rows refresh the menu without drawing, while NextImage draws
    // without refreshing it.
    bool redraws;
  } rows[] = {
      {command::DisplayTextOnly,
       [](const AppContext& c) -> int64_t {
         // Folds two values into one number: 9 is mode 1 with index -1, which is no image
         // selected.
         return c.settings.DisplayMode * 10 + c.settings.CFNIndex;
       },
       9, true, true},
      {command::DisplayGradient,
       [](const AppContext& c) -> int64_t {
         // Mode 3 with index -1 gives 3 * 10 - 1 = 29, so the gradient also leaves no image
         // selected.
         return c.settings.DisplayMode * 10 + c.settings.CFNIndex;
       },
       29, true, true},
      {command::DisplayImage,
       [](const AppContext& c) -> int64_t {
         // Mode 2 with index 0 gives 20: the command must pick the first image along with the
         // mode.
         return c.settings.DisplayMode * 10 + c.settings.CFNIndex;
       },
       20, true, true},
      {command::DisplayAnimation,
       [](const AppContext& c) -> int64_t { return c.settings.DisplayMode; }, 4, true, true},
      {command::MatrixAnimation,
       [](const AppContext& c) -> int64_t { return c.settings.AnimationMode; }, 1, true, true},
      {command::StereogramAnimation,
       [](const AppContext& c) -> int64_t { return c.settings.AnimationMode; }, 2, true, true},
      {command::FallingSand,
       [](const AppContext& c) -> int64_t { return c.settings.AnimationMode; }, 3, true, true},
      {command::StatusDot, [](const AppContext& c) -> int64_t { return c.state.ShowStatusDot; }, 1,
       true, true},
      {command::TextAreaRect, [](const AppContext& c) -> int64_t { return c.state.ShowTaRect; }, 1,
       true, true},
      {command::AllowTextAreaSelection,
       [](const AppContext& c) -> int64_t { return c.settings.AllowSelectTA; }, 1, true, true},
      {command::Minutes1, [](const AppContext& c) -> int64_t { return c.settings.TimerMax; }, 60,
       true, true},
      {command::Minutes5, [](const AppContext& c) -> int64_t { return c.settings.TimerMax; }, 300,
       true, true},
      {command::Minutes10, [](const AppContext& c) -> int64_t { return c.settings.TimerMax; }, 600,
       true, true},
      {command::AlarmOn, [](const AppContext& c) -> int64_t { return c.settings.AlarmOn; }, 0, true,
       false},
      {command::AlarmSound, [](const AppContext& c) -> int64_t { return c.settings.AlarmSound; }, 0,
       true, false},
      {command::AlarmVisual, [](const AppContext& c) -> int64_t { return c.settings.AlarmVisual; },
       1, true, false},
      {command::AlarmText, [](const AppContext& c) -> int64_t { return c.settings.AlarmText; }, 1,
       true, false},
      {command::Warning5, [](const AppContext& c) -> int64_t { return c.settings.AlarmWarning5; },
       1, true, false},
      {command::Warning1, [](const AppContext& c) -> int64_t { return c.settings.AlarmWarning1; },
       1, true, false},
      {command::ModeCountDown, [](const AppContext& c) -> int64_t { return c.settings.MainMode; },
       2, true, false},
      {command::ModeCountUp, [](const AppContext& c) -> int64_t { return c.settings.MainMode; }, 1,
       true, false},
      {command::ModeClock, [](const AppContext& c) -> int64_t { return c.settings.MainMode; }, 3,
       true, false},
      {command::AutoExit, [](const AppContext& c) -> int64_t { return c.settings.AutoExit; }, 1,
       true, false},
      {command::AllowNegative,
       [](const AppContext& c) -> int64_t { return c.settings.AllowNegative; }, 1, true, false},
      {command::RestoreOnAlarm,
       [](const AppContext& c) -> int64_t { return c.settings.RestoreOnAlarm; }, 0, true, false},
      {command::ContinuousAlarm,
       [](const AppContext& c) -> int64_t { return c.settings.AlarmContinuous; }, 1, true, false},
      {command::RunOnAlarm, [](const AppContext& c) -> int64_t { return c.settings.RunOnAlarm; }, 1,
       true, false},
      {command::ColorsBlackWhite,
       [](const AppContext& c) -> int64_t { return c.settings.ColorsMode; }, 1, true, false},
      {command::ColorsYellowBlue,
       [](const AppContext& c) -> int64_t { return c.settings.ColorsMode; }, 2, true, false},
      {command::ColorsGrayGray,
       [](const AppContext& c) -> int64_t { return c.settings.ColorsMode; }, 3, true, false},
      {command::ColorsCustom, [](const AppContext& c) -> int64_t { return c.settings.ColorsMode; },
       4, true, false},
      {command::AutoSizeFont,
       [](const AppContext& c) -> int64_t { return c.settings.AutoSizeMainFont; }, 0, true, false},
      {command::SlideShowOff,
       [](const AppContext& c) -> int64_t { return c.settings.SlideShowInterval; }, 0, true, false},
      {command::SlideShow5,
       [](const AppContext& c) -> int64_t { return c.settings.SlideShowInterval; }, 5, true, false},
      {command::SlideShow10,
       [](const AppContext& c) -> int64_t { return c.settings.SlideShowInterval; }, 10, true,
       false},
      {command::SlideShow30,
       [](const AppContext& c) -> int64_t { return c.settings.SlideShowInterval; }, 30, true,
       false},
      {command::OnTop, [](const AppContext& c) -> int64_t { return c.settings.OnTop; }, 1, true,
       false},
      {command::NextImage, [](const AppContext& c) -> int64_t { return c.settings.CFNIndex; }, 1,
       false, true},
      {kSurfaceId, [](const AppContext& c) -> int64_t { return c.settings.TimerValue; }, 60, false,
       false},
  };
  for (const auto& row : rows) {
    // The rows share the same check lines, so a failure can be told apart only by the id added
    // here.
    SCOPED_TRACE(row.id);
    // The expected values are worked out from the defaults, so no row may inherit the mode, index
    // or flags an earlier one set.
    ctx.settings = AppSettings{};
    // These two flags live in the state, which fresh settings do not touch.
    ctx.state.ShowStatusDot = ctx.state.ShowTaRect = 0;
    fp.log.clear();
    // The counter runs on through the whole test, so a row is judged by its growth from this
    // value.
    const int redraws = fp.surface.redraws;
    EXPECT_EQ(Command(row.id), 0);
    // The kSurfaceId row reads the count itself: a message with that id has to leave it at 60.
    EXPECT_EQ(row.read(ctx), row.after);
    // The StartPause text stands for the whole menu. The log was cleared above, so a hit belongs
    // to this row.
    EXPECT_EQ(Count("menus.SetItemText " + std::to_string(command::StartPause)) > 0, row.menus);
    EXPECT_EQ(fp.surface.redraws > redraws, row.redraws);
    // None of the settings commands touches the count.
    EXPECT_EQ(ctx.settings.TimerValue, 60);
  }
}

TEST_F(CommandFixture, AcceleratorsActLikeTheMenu) {
  // A high word of 1 marks an accelerator and 0 a menu choice, so the id must be taken from the
  // low word alone.
  Command(command::DisplayGradient, 1);
  EXPECT_EQ(ctx.settings.DisplayMode, 3);
  EXPECT_EQ(ctx.settings.CFN, "Gradient");
  EXPECT_TRUE(fp.menus.Find(ctx.state.PopupMenu, command::DisplayGradient)->checked);
  EXPECT_FALSE(fp.menus.Find(ctx.state.PopupMenu, command::DisplayImage)->checked);
}

TEST_F(CommandFixture, CurrentTimePostsOneTick) {
  fp.log.clear();
  Command(command::CurrentTime);
  EXPECT_EQ(ctx.settings.DisplayTime, 1);
  // ASSERT ends the test here if nothing was posted, before the lines below index the queue.
  ASSERT_EQ(fp.window.posted.size(), 1u);
  EXPECT_EQ(fp.window.posted[0].msg, kMsgTimer);
  EXPECT_EQ(fp.window.posted[0].wparam, kTickTimerId);
  EXPECT_EQ(fp.window.posted[0].lparam, 0);
  // Paused: the posted tick still counts but draws nothing.
  const int redraws = fp.surface.redraws;
  // Until now the tick has only waited in the queue; delivering it takes the count from 60 to 59.
  fp.window.DrainPosted();
  EXPECT_EQ(ctx.settings.TimerValue, 59);
  EXPECT_EQ(fp.surface.redraws, redraws);
}

TEST_F(CommandFixture, ImageModeWithoutImagesSaysHowToAddOne) {
  // The list is not empty afterwards, but its one entry is text only, so there is no image to
  // show.
  ctx.images.Reset({"TextOnly", {0, 0, 400, 200}});
  // Set beforehand so that the check below proves the refused command keeps the old mode instead
  // of moving to 2.
  ctx.settings.DisplayMode = 1;
  Command(command::DisplayImage);
  EXPECT_EQ(ctx.settings.DisplayMode, 1);
  ASSERT_EQ(fp.dialogs.messages.size(), 1u);
  EXPECT_NE(fp.dialogs.messages[0].text.find("Select/Add Image"), std::string::npos);
}

TEST_F(CommandFixture, AnimationTakesTheFixedPixelArea) {
  // The fake window's frame takes 8 off each dimension, so the surface is 800 x 400 here. The
  // expected area stays 400 x 200 and does not grow with it.
  fp.window.Resize(808, 408);
  Command(command::DisplayAnimation);
  EXPECT_EQ(ctx.state.CurrentRoi, (Roi{0, 0, 400, 200}));
}

TEST_F(CommandFixture, WindowCommands) {
  Command(command::Minimize);
  EXPECT_EQ(fp.window.State(), ShowState::Minimized);
  // Brings the window back from the minimized state before its size is tested.
  fp.window.Show(ShowCommand::Restore);
  // A ratio of 3 must not shape the default size, which is 700 - 300 = 400 by 500 - 300 = 200.
  ctx.settings.RatioXY = 3;
  Command(command::DefaultSize);
  EXPECT_EQ(fp.window.outer, (Rect{300, 300, 700, 500}));
  EXPECT_EQ(fp.surface.size, (Size{392, 192}));
  // Comes last because no window is left to receive a further command.
  Command(command::Exit);
  EXPECT_FALSE(fp.window.Exists());
}

TEST_F(CommandFixture, AboutLeavesTheTopmostBandWhileShown) {
  ctx.settings.OnTop = 1;
  // Runs while the message box is open, the one moment when the lowered state can be seen. The
  // message count below proves that a box was opened.
  fp.dialogs.whileOpen = [&] { EXPECT_FALSE(fp.window.topmost); };
  Command(command::About);
  EXPECT_TRUE(fp.window.topmost);
  ASSERT_EQ(fp.dialogs.messages.size(), 1u);
  EXPECT_EQ(fp.dialogs.messages[0].text, "Vantrel v1.0");
  EXPECT_EQ(fp.dialogs.messages[0].title, "About");
}

TEST_F(CommandFixture, SettingsSummary) {
  ctx.settings.CFN = "TextOnly";
  Command(command::ShowSettings);
  // The path is already listed with another area. The summary must go on showing the first entry's
  // 20 20 380 180.
  ctx.images.Append({"/a.bmp", {1, 2, 3, 4}});
  ctx.settings.CFN = "/a.bmp";
  Command(command::ShowSettings);
  // A number is preceded by a space or, if negative, by its minus sign, so 300 and -150 appear as
  // 300-150.
  ctx.images.SetTextArea(0, {10, 20, 300, -150});
  Command(command::ShowSettings);
  ASSERT_EQ(fp.dialogs.messages.size(), 3u);
  EXPECT_EQ(fp.dialogs.messages[0].text, "Settings:\r\nMain Image: TextOnly");
  EXPECT_EQ(fp.dialogs.messages[1].text, "Settings:\r\nMain Image: /a.bmp\r\n 20 20 380 180");
  EXPECT_EQ(fp.dialogs.messages[2].text, "Settings:\r\nMain Image: /a.bmp\r\n 10 20 300-150");
}

// What opening the page at path logs: a file address has "/" between its names and one before
// a drive letter.
std::string OpenPageLine(std::string path) {
  std::replace(path.begin(), path.end(), fake::HostFiles().PathSeparator(), '/');
  // A path such as C:/x becomes /C:/x and so gets three slashes after "file:", as a path that
  // already starts with one does.
  if (!path.starts_with('/')) path.insert(0, "/");
  return "shell.OpenAddress file://" + path;
}

TEST_F(CommandFixture, HelpOpensOurPage) {
  Command(command::Help);
  EXPECT_EQ(fp.log.back(), OpenPageLine(dir / "help/index.html"));
  // A folder name that is not plain address text still names the page, not a part of it.
  fake::FakePlatform other{dir / "a b#1?%/vantrel"};
  // The program paths come from this platform's own files, so the page is looked for beside that
  // program and not beside the fixture's.
  AppContext elsewhere{other.platform(), DecideProgramPaths(other.platform().files)};
  OpenWebPage(elsewhere);
  // Space, #, ? and % become %20, %23, %3F and %25. Left as they are, # and ? would end the path
  // and % would start an escape.
  EXPECT_EQ(other.log.back(), OpenPageLine(dir / "a%20b%231%3F%25/help/index.html"));
  // Nine characters of the address for each of these letters: cut short, it would name no page.
  std::string deep;
  std::string encoded;
  // One level is 21 bytes in UTF-8 and 41 characters once escaped, so six levels grow from 126 to
  // 246. The slashes stay unescaped, since they separate the folders.
  for (int i = 0; i < 6; ++i) {
    deep += "Zeitmesser \xC3\x84 \xE6\x97\xA5\xE6\x9C\xAC/";
    encoded += "Zeitmesser%20%C3%84%20%E6%97%A5%E6%9C%AC/";
  }
  fake::FakePlatform nonLatin{dir / (deep + "vantrel")};
  AppContext far{nonLatin.platform(), DecideProgramPaths(nonLatin.platform().files)};
  OpenWebPage(far);
  EXPECT_EQ(nonLatin.log.back(), OpenPageLine(dir / (encoded + "help/index.html")));
}

}  // namespace
}  // namespace vantrel
