#include "app/lifecycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "model/command_ids.h"
#include "platform/messages.h"
#include "settings/text.h"
#include "tests/unit/app_fixture.h"

namespace vantrel {
namespace {

// Runs AppMain on the fake; the fake's loop returns once the posted messages are handled, so
// the test gets the window after start-up and can go on sending messages.
// AppMain on the fake: the fake's loop runs the test's steps (fp.window.loop) and returns.
using LifecycleFixture = testing::AppFixture;

TEST_F(LifecycleFixture, StartsUpInOrderAndShowsTheWindowAfterTheFirstSize) {
  fp.window.loop = [&] {
    EXPECT_TRUE(fp.window.visible);
    EXPECT_EQ(fp.window.outer, (Rect{300, 300, 700, 500}));
  };
  AppMain(fp.platform());
  EXPECT_EQ(fp.window.caption, "Test Code");
  EXPECT_EQ(fp.window.icon, "ringer");
  EXPECT_TRUE(fp.window.acceptsFiles);
  // F2 to F6, with the command numbers written out: the keys' commands have no menu item, so
  // only this pins the values behind their names.
  std::vector<std::pair<uint16_t, uint16_t>> keys;
  for (const KeyCommand& k : fp.window.accelerators)
    keys.emplace_back(k.key, k.command);
  EXPECT_EQ(keys,
            (std::vector<std::pair<uint16_t, uint16_t>>{
                {0x71, 732}, {0x72, 655}, {0x73, 734}, {0x74, 735}, {0x75, 757}, {0x20, 603}}));
  ASSERT_EQ(fp.random.seeds.size(), 1u);
  EXPECT_DOUBLE_EQ(fp.random.seeds[0], 43200);

  // Created at its creation size, initialised, fitted to its first size and drawn, shown.
  EXPECT_LT(At("window.Create 300,300,508,508"), At("surface.SetBounds 0,0,100,100"));
  EXPECT_LT(At("window.BringToForeground"), At("window.SetAccelerators"));
  EXPECT_LT(At("window.SetAccelerators"), At("files.CreateFolder " + dir / "main_images"));
  EXPECT_LT(At("files.CreateFolder " + dir / "support"), At("surface.ReplaceProcedure"));
  EXPECT_LT(At("surface.ReplaceProcedure"), At("window.Move 300,300"));
  EXPECT_LT(At("window.Move 300,300"), At("window.Resize 400,200"));
  EXPECT_LT(At("window.Resize 400,200"), At("window.SetTopmost 0"));
  EXPECT_LT(At("window.SetTopmost 0"), At("surface.SetBounds 0,0,392,192"));
  EXPECT_LT(At("surface.SetBounds 0,0,392,192"), At("surface.Redraw"));
  EXPECT_LT(At("surface.Redraw"), At("window.Show 1"));
}

TEST_F(LifecycleFixture, ShutdownWritesSettingsThenListThenStopsTheTimer) {
  fp.window.loop = [&] {
    ctx.settings.TimerMax = 90;
    fp.log.clear();
    fp.window.Send(kMsgCommand, command::Exit, 0);
  };
  RunApp(ctx);
  EXPECT_FALSE(fp.window.Exists());
  const size_t settings = At("files.ReplaceFile " + dir / "vantrel.ini");
  const size_t list = At("files.ReplaceFile " + dir / "support/cfnlist.txt");
  ASSERT_LT(settings, fp.log.size());
  ASSERT_LT(list, fp.log.size());
  EXPECT_LT(settings, list);
  EXPECT_LT(list, At("window.KillTimer 400"));
  EXPECT_NE(dir.Read("vantrel.ini").find("TimerMax= 90\r\n"), std::string::npos);
}

TEST_F(LifecycleFixture, ARunningTimerIsArmedFromTheStartAndTheWindowStartsNormal) {
  dir.Write("vantrel.ini", "[All]\r\nTimerOn= 1\r\nRunMinimized= 1\r\n");
  fp.window.loop = [&] {
    EXPECT_TRUE(fp.window.TimerArmed(kTickTimerId));
    EXPECT_EQ(fp.menus.Find(ctx.state.PopupMenu, command::StartPause)->text, "Pause\tSpace");
    EXPECT_EQ(fp.window.State(), ShowState::Normal);
    EXPECT_TRUE(fp.window.FireTimer(kTickTimerId));
    EXPECT_EQ(ctx.settings.TimerValue, 59);
  };
  RunApp(ctx);
}

TEST_F(LifecycleFixture, TheListFileIsCreatedThenReadInTheSameStart) {
  fp.window.loop = [&] { EXPECT_TRUE(std::filesystem::exists(dir / "support/cfnlist.txt")); };
  RunApp(ctx);
}

TEST(LifecycleStart, WithoutACurrentPictureTheImageDisplayShowsTheFirstListedOne) {
  const struct {
    const char* what;
    std::string settings;
    std::optional<std::string> cfn;  // nullopt: the first listed picture
    int32_t index;
  } cases[] = {
      {"first start", "", std::nullopt, 0},
      {"no current picture", "[All]\r\nCFNIndex= 1\r\n", std::nullopt, 0},
      {"a current picture, even a missing one", "[All]\r\nCFN=/gone.bmp\r\nCFNIndex= 1\r\n",
       "/gone.bmp", 1},
      {"Text Only", "[All]\r\nDisplayMode= 1\r\nCFNIndex= -1\r\n", "", -1},
  };
  for (const auto& c : cases) {
    fake::TempFolder dir;
    fake::FakePlatform fp{dir / "vantrel"};
    AppContext ctx{fp.platform(), DecideProgramPaths(fp.platform().files)};
    std::filesystem::create_directories(dir / "support");
    std::filesystem::create_directories(dir / "main_images");
    dir.Write("main_images/b.bmp", "BM");
    dir.Write("main_images/a.bmp", "BM");
    if (!c.settings.empty()) dir.Write("vantrel.ini", c.settings);
    // Listed in lower case; held with the program folder in its own spelling.
    const std::string listed = LowerCase(dir / "main_images/");
    const std::string images = dir / "main_images/";
    dir.Write("support/cfnlist.txt",
              "\"" + listed + "b.bmp\",0,0,200,100\r\n\"" + listed + "a.bmp\",1,2,3,4\r\n");
    AppSettings stored;
    fp.window.loop = [&] { stored = ctx.settings; };
    RunApp(ctx);

    EXPECT_EQ(stored.CFN, c.cfn.value_or(images + "b.bmp")) << c.what;
    EXPECT_EQ(stored.CFNIndex, c.index) << c.what;
    if (!c.cfn) {
      // Its text area, on the client area of 392 pixels, and the picture itself were drawn.
      EXPECT_EQ(ctx.state.CurrentRoi, (Roi{0, 0, 196, 98})) << c.what;
      EXPECT_NE(std::find(fp.log.begin(), fp.log.end(),
                          "surface.DrawBackgroundPicture " + images + "b.bmp 393x193"),
                fp.log.end())
          << c.what;
    }
  }
}

TEST_F(LifecycleFixture, MessagesBeforeInitialisationAreNotHandled) {
  ctx.settings.TimerValue = 10;
  EXPECT_EQ(DlgProc(ctx, kMsgTimer, kTickTimerId, 0), 0);
  EXPECT_EQ(DlgProc(ctx, kMsgCommand, command::StartPause, 0), 0);
  EXPECT_EQ(DlgProc(ctx, kMsgSize, kSizeRestored, 0), 0);
  EXPECT_EQ(ctx.settings.TimerValue, 10);
  EXPECT_EQ(ctx.settings.TimerOn, 0);
  EXPECT_TRUE(fp.log.empty());
}

TEST_F(LifecycleFixture, OnlyTimer400Ticks) {
  fp.window.loop = [&] {
    fp.window.Send(kMsgTimer, 401, 0);
    EXPECT_EQ(ctx.settings.TimerValue, 60);
    fp.window.Send(kMsgTimer, kTickTimerId, 0);
    EXPECT_EQ(ctx.settings.TimerValue, 59);
  };
  RunApp(ctx);
}

TEST_F(LifecycleFixture, ADestroyDuringTheStartUpKeepsTheFilesAndShowsNothing) {
  const std::string stored = "[All]\r\nTimerMax= 90\r\nAlarmMessage=Tea!\r\n";
  dir.Write("vantrel.ini", stored);
  dir.Write("main_images", "in the way");               // the start-up reports it in a box
  fp.dialogs.whileOpen = [&] { fp.window.Destroy(); };  // a shutdown signal meanwhile
  RunApp(ctx);
  EXPECT_FALSE(fp.window.Exists());
  EXPECT_EQ(dir.Read("vantrel.ini"), stored);
  EXPECT_EQ(Count("window.Show"), 0);
  EXPECT_EQ(Count("files.ReplaceFile " + dir / "vantrel.ini"), 0);
}

// The system ends the program (a signal, the end of the session) while the first box of the
// start-up is open: an empty picture folder gives "Load Iamge Data".
TEST_F(LifecycleFixture, AnEndDuringTheStartUpClosesItsBoxesThenSavesWhatWasLoaded) {
  dir.Write("vantrel.ini", "[All]\r\nTimerMax= 90\r\n");
  fp.dialogs.whileOpen = [&] { fp.window.Send(kMsgEndSession); };
  RunApp(ctx);

  EXPECT_FALSE(fp.window.Exists());
  EXPECT_EQ(ctx.state.Phase, Lifecycle::Destroyed);
  EXPECT_EQ(Count("window.Show"), 0);
  ASSERT_EQ(fp.dialogs.messages.size(), 1u);  // the one open when the end came
  EXPECT_EQ(fp.dialogs.messages[0].title, "Load Iamge Data");
  // Only once the start-up has finished, and with what it read.
  EXPECT_LT(At("window.SetTopmost"), At("files.ReplaceFile " + dir / "vantrel.ini"));
  EXPECT_EQ(Count("files.ReplaceFile " + dir / "vantrel.ini"), 1);
  EXPECT_EQ(Count("files.ReplaceFile " + dir / "support/cfnlist.txt"), 2);  // made, then saved
  EXPECT_NE(dir.Read("vantrel.ini").find("TimerMax= 90\r\n"), std::string::npos);
}

// A failed save never asks when the system ends the program, whether the end comes while the
// program runs or while the error box of the user's own Exit is open (read-only folder).
TEST_F(LifecycleFixture, AnEndNeverWaitsOnTheBoxesOfTheSave) {
  const struct {
    const char* what;
    bool whileExitBoxOpen;
  } cases[] = {{"while running", false}, {"during the error box of Exit", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake::FakePlatform p(dir / "vantrel");
    AppContext app(p.platform(), DecideProgramPaths(p.platform().files));
    p.files.failReplace = FileError::PermissionDenied;
    p.window.loop = [&] {
      p.dialogs.messages.clear();
      p.dialogs.messageAnswers = {MessageResult::Cancel};  // Cancel would end with code 255
      if (c.whileExitBoxOpen) {
        p.dialogs.whileOpen = [&] { p.window.Send(kMsgEndSession); };
        p.window.Send(kMsgCommand, command::Exit, 0);
      } else {
        p.window.Send(kMsgEndSession);
      }
    };
    EXPECT_NO_THROW(RunApp(app));
    EXPECT_FALSE(p.window.Exists());
    EXPECT_EQ(p.dialogs.messages.size(), c.whileExitBoxOpen ? 1u : 0u);
    // The list's save is tried all the same, and its failure is reported, not shown.
    ASSERT_EQ(p.dialogs.reported.size(), c.whileExitBoxOpen ? 1u : 2u);
    EXPECT_NE(p.dialogs.reported.back().text.find("execution of WRITECFN"), std::string::npos);
  }
}

TEST_F(LifecycleFixture, ALoopThatEndsWithoutDestroyStillSaves) {
  AppMain(fp.platform());
  EXPECT_FALSE(fp.window.Exists());
  EXPECT_TRUE(std::filesystem::exists(dir / "vantrel.ini"));
}

}  // namespace
}  // namespace vantrel
