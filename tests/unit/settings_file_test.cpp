/*
 * Checks how settings travel between an ini file beside the executable and the fields of an
 * AppContext, with Settings called for the actions "get" and "save". Most tests put a text into a
 * temporary folder, run an action, and then compare the fields, the saved text and the event log
 * of the fake platform. The fixture's ctx and the context made by LoadFresh share one fake
 * platform, so window state and log entries carry over from one to the other, and tests clear the
 * log before they check a reload. The kill test swaps in the real POSIX file layer and ends a
 * forked child in the middle of its saves.
 */
#include "settings/settings_file.h"

#if !defined(_WIN32)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "model/app_context.h"
#include "platform/fake/fake_platform.h"
#if !defined(_WIN32)
#include "platform/posix/posix_files.h"
#endif
#include "settings/program_paths.h"
#include "tests/unit/app_fixture.h"

namespace vantrel {
namespace {

// The last line gets its line end too, so the result can be compared with a whole file and not
// just with a part of it.
std::string CrLfLines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

// The file of a first run saved at once with the window where it was placed.
std::string DefaultFileText(const fake::TempFolder& folder) {
  // The text is compared as a whole, so the order of keys and the spacing count. A number that is
  // not negative has a space where a minus sign would stand, as in "Left= 300" against "Left=-20",
  // while texts follow the equals sign directly.
  return CrLfLines({"[All]",
                    "Left= 300",
                    "Top= 300",
                    "Width= 400",
                    "Height= 200",
                    "AlarmMessage=Time is up!",
                    "AlarmSoundFile=" + (folder / "support/alarm.wav"),
                    "WarningSoundFile=" + (folder / "support/warning.wav"),
                    "CFN=",
                    "MainFontName=Courier New",
                    "MainClockFontName=Courier New",
                    "CustomTime=2:00",
                    "TimeOfDay=17:00",
                    "CFNListFile=" + (folder / "support/cfnlist.txt"),
                    "MainText=1:00",
                    "CFNIndex= 0",
                    "TimerMax= 60",
                    "TimerValue= 60",
                    "TimerOn= 0",
                    "AutoSizeMainFont= 1",
                    "MainMode= 2",
                    "OnTop= 0",
                    "DisplayTime= 0",
                    "RunMinimized= 0",
                    "AlarmSound= 1",
                    "AlarmContinuous= 0",
                    "AlarmOn= 1",
                    "AlarmVisual= 0",
                    "AlarmText= 0",
                    "RunOnAlarm= 0",
                    "DisplayProgress= 0",
                    "CenterOnAlarm= 0",
                    "AutoExit= 0",
                    "SlideShowOn= 0",
                    "SlideShowInterval= 10",
                    "ColorsMode= 2",
                    "AlarmWarning5= 0",
                    "AlarmWarning1= 0",
                    "AllowNegative= 0",
                    "RestoreOnAlarm= 1",
                    "MainFontSize= 68",
                    "MainClockFontSize= 20",
                    "MainFontAttr= 1",
                    "MainClockFontAttr= 1",
                    "MainCustomFG= 0",
                    "MainCustomBG= 16777215",
                    "AllowSelectTA= 0",
                    "RatioXY= 2",
                    "DisplayMode= 2",
                    "AnimationMode= 1",
                    "SlideShow= 0",
                    "GradientColorLeft= 255",
                    "GradientColorRight= 16711680",
                    "[Custom]",
                    "CustomColor00= 0",
                    "CustomColor01= 0",
                    "CustomColor02= 0",
                    "CustomColor03= 0",
                    "CustomColor04= 0",
                    "CustomColor05= 0",
                    "CustomColor06= 0",
                    "CustomColor07= 0",
                    "CustomColor08= 0",
                    "CustomColor09= 0",
                    "CustomColor10= 0",
                    "CustomColor11= 0",
                    "CustomColor12= 0",
                    "CustomColor13= 0",
                    "CustomColor14= 0",
                    "CustomColor15= 0"});
}

// Settings tests that need a second program start. LoadFresh supplies it, so that a reloaded value
// cannot be a leftover in ctx.
class SettingsFile : public testing::AppFixture {
 protected:
  // The file events in the log carry the full path, while dir.Write and dir.Read take the name
  // relative to the folder.
  std::string IniPath() const { return dir / "vantrel.ini"; }
  // A fresh program that loads the file as it is now.
  void LoadFresh(const std::string& fileText) {
    // The file must be in place before the "get" below, which reads it. Any earlier vantrel.ini is
    // overwritten, so a test can call this repeatedly.
    dir.Write("vantrel.ini", fileText);
    fresh = std::make_unique<AppContext>(fp.platform(), DecideProgramPaths(fp.platform().files));
    Settings(*fresh, "get");
  }
  // Null until the first LoadFresh. Each further call replaces the context, so references into the
  // earlier one's settings become invalid.
  std::unique_ptr<AppContext> fresh;
};

TEST_F(SettingsFile, LoadsTheDefaultsWithoutAFile) {
  // Values that differ from the defaults go in first. The checks below then fail if a load without
  // a file merely leaves the fields as they were.
  ctx.settings.MainMode = 7;
  ctx.settings.CFN = "stale";
  ctx.settings.RatioXY = 9;
  ctx.customColors.fill(5);
  Settings(ctx, "get");

  EXPECT_EQ(fp.log, (fake::EventLog{"window.Move 300,300", "window.Resize 400,200"}));
  // Rect holds left, top, right and bottom, so a window at 300,300 with size 400 by 200 ends at
  // 700,500.
  EXPECT_EQ(fp.window.outer, (Rect{300, 300, 700, 500}));
  const AppSettings& s = ctx.settings;
  EXPECT_EQ(s.AlarmSoundFile, dir / "support/alarm.wav");
  EXPECT_EQ(s.WarningSoundFile, dir / "support/warning.wav");
  EXPECT_EQ(s.CFNListFile, dir / "support/cfnlist.txt");
  EXPECT_EQ(s.MainMode, 2);
  EXPECT_EQ(s.DisplayMode, 2);
  EXPECT_EQ(s.ColorsMode, 2);
  EXPECT_EQ(s.CFN, "");
  EXPECT_EQ(s.RatioXY, 2.0f);
  for (Color c : ctx.customColors)
    EXPECT_EQ(c, 0);
}

TEST_F(SettingsFile, SavesEveryKeyInOrderAndDropsKeysAddedByHand) {
  // Neither the key Extra nor the section Other is known, and all known keys are absent. The save
  // must drop the former and write the latter with their default values.
  dir.Write("vantrel.ini", "[All]\r\nExtra=1\r\n[Other]\r\nKey=2\r\n");
  Settings(ctx, "get");
  Settings(ctx, "save");
  EXPECT_EQ(dir.Read("vantrel.ini"), DefaultFileText(dir));
  EXPECT_EQ(fp.log.back(), "files.ReplaceFile " + IniPath());
  // The old file is not deleted ahead of the replace, since that would leave a moment with no
  // settings file at all.
  EXPECT_EQ(std::count(fp.log.begin(), fp.log.end(), "files.DeleteFile " + IniPath()), 0);
}

TEST_F(SettingsFile, SavedValuesLoadBack) {
  Settings(ctx, "get");
  // The width saved is right minus left, 580 - (-20) = 600, and the height is 315 - 15 = 300. The
  // negative left edge also covers a window partly off the screen.
  fp.window.outer = {-20, 15, 580, 315};
  ctx.settings.AlarmMessage = "Tea!";
  ctx.settings.TimerMax = -5;
  ctx.settings.GradientColorRight = MakeColor(1, 2, 3);
  ctx.settings.RatioXY = 1.5f;
  ctx.customColors[7] = 12345;
  Settings(ctx, "save");
  const std::string text = dir.Read("vantrel.ini");
  // The line ends around each entry force a match on a whole line. A bare "Left=" would also be
  // found inside "GradientColorLeft=".
  for (const char* line : {"\r\nLeft=-20\r\n", "\r\nWidth= 600\r\n", "\r\nTimerMax=-5\r\n",
                           "\r\nRatioXY= 1.5\r\n", "\r\nCustomColor07= 12345\r\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }

  // The fresh context moves the same fake window, so the events of the first load and the save
  // have to go before the exact comparison.
  fp.log.clear();
  LoadFresh(text);
  EXPECT_EQ(fp.log, (fake::EventLog{"window.Move -20,15", "window.Resize 600,300"}));
  EXPECT_EQ(fresh->settings.AlarmMessage, "Tea!");
  EXPECT_EQ(fresh->settings.TimerMax, -5);
  EXPECT_EQ(fresh->settings.GradientColorRight, MakeColor(1, 2, 3));
  EXPECT_EQ(fresh->settings.RatioXY, 1.5f);
  EXPECT_EQ(fresh->customColors[7], 12345);
}

TEST_F(SettingsFile, ReadsHandEditedNumbers) {
  // Numbers are read leniently: &H3C is 3 * 16 + 12 = 60, &O17 is 8 + 7 = 15, and text after the
  // digits is ignored. Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. A value
  // beyond the 32-bit range stops at its limit. An empty or unreadable value gives 0, whereas a
  // missing key gives the default 60.
  const struct {
    const char* line;
    int32_t timerMax;
  } cases[] = {{"TimerMax=&H3C", 60},
               {"TimerMax=abc", 0},
               {"TimerMax= 90seconds", 90},
               {"TimerMax=2.5", 2},
               {"TimerMax=3.5", 4},
               {"TimerMax=-2.5", -2},
               {"TimerMax=", 0},
               {"TimerMax=&O17", 15},
               {"timermax = \"77\" ", 77},
               {"TimerMax=1e12", 2147483647},
               {"Other=1", 60}};
  for (const auto& c : cases) {
    LoadFresh(std::string("[All]\r\n") + c.line + "\r\n");
    EXPECT_EQ(fresh->settings.TimerMax, c.timerMax) << c.line;
  }
}

// A sound in a folder deeper than the value buffer.
std::string DeepSound() {
  // The length is 1 + 300 + 12 = 313 characters, well above the 259 to which the message text is
  // cut. No such file is created, so the path must also survive a load when nothing exists there.
  return "/" + std::string(300, 'd') + "/warning.wav";
}

TEST_F(SettingsFile, ReadsHandEditedGeometryColoursAndTexts) {
  // Bare line feeds, a comment line, indented keys and names in other letter case must all be
  // accepted. Quotes keep the blanks inside them, while blanks outside are dropped. CustomColor15
  // appears twice in different spellings to show which one counts.
  LoadFresh(
      "; edited by hand\n"
      "[all]\n"
      "  left = 10\n"
      "TOP=&H14\n"
      "Width=333.5\n"
      "Height=111\n"
      "MainCustomBG=&HFF00\n"
      "RatioXY=1.25\n"
      "CFN=  \"  spaced.bmp \"  \n"
      "AlarmMessage=" +
      std::string(300, 'x') +
      "\n"
      "WarningSoundFile=" +
      DeepSound() +
      "\n"
      "[Custom]\n"
      "CustomColor03=&HFF\n"
      "customcolor15=-1\n"
      "CustomColor15=7\n");
  // &H14 is 20, and the width 333.5 rounds to the even 334.
  EXPECT_EQ(fp.log, (fake::EventLog{"window.Move 10,20", "window.Resize 334,111"}));
  const AppSettings& s = fresh->settings;
  EXPECT_EQ(s.MainCustomBG, 0xFF00);
  EXPECT_EQ(s.RatioXY, 1.25f);
  EXPECT_EQ(s.CFN, "  spaced.bmp ");
  // The 300 characters written are cut to 259 without an error.
  EXPECT_EQ(s.AlarmMessage, std::string(259, 'x'));
  EXPECT_EQ(s.WarningSoundFile, DeepSound());  // a path is read whole
  // TimerMax and CFNListFile are not in the text, so a file with only some keys still leaves the
  // others at their defaults.
  EXPECT_EQ(s.TimerMax, 60);
  EXPECT_EQ(s.CFNListFile, dir / "support/cfnlist.txt");
  // Index 3 holds &HFF, which is 255. Index 15 holds -1 because the first of two equal keys wins
  // and the later 7 is ignored.
  const CustomColors expected{0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1};
  EXPECT_EQ(fresh->customColors, expected);
}

TEST_F(SettingsFile, MinimisedWindowKeepsNoGeometry) {
  Settings(ctx, "get");
  fp.window.outer = {5, 5, 105, 55};
  fp.window.state = ShowState::Minimized;
  Settings(ctx, "save");
  const std::string text = dir.Read("vantrel.ini");
  // Searching backwards from position 0 can only match at the very start, so this is a test for a
  // prefix. AlarmMessage directly after the section name means the four geometry keys were left
  // out, not written as empty or zero.
  EXPECT_EQ(text.rfind("[All]\r\nAlarmMessage=Time is up!\r\n", 0), 0u) << text;
  for (const char* key : {"\nLeft=", "\nTop=", "\nWidth=", "\nHeight="}) {
    EXPECT_EQ(text.find(key), std::string::npos) << key;
  }
  fp.log.clear();
  LoadFresh(text);
  // With no geometry in the file the next start falls back to the default place and size, not to
  // the bounds of the minimised window.
  EXPECT_EQ(fp.log, (fake::EventLog{"window.Move 300,300", "window.Resize 400,200"}));
}

// Maximised by a command or full screen by the window manager (which the state may not show),
// the window covers the screen; the geometry it would be restored to is what the next start
// gets.
TEST_F(SettingsFile, MaximisedOrFullScreenWindowKeepsItsRestoredGeometry) {
  // The Normal round has the same covering bounds and the same restored rectangle, so a save that
  // relied on the state alone would store 1280 by 800 there.
  for (ShowState state : {ShowState::Maximized, ShowState::Normal}) {
    Settings(ctx, "get");
    fp.window.outer = {0, 0, 1280, 800};
    // The size to expect after the reload is 560 - 120 = 440 by 310 - 90 = 220.
    fp.window.restored = Rect{120, 90, 560, 310};
    fp.window.state = state;
    Settings(ctx, "save");
    fp.log.clear();
    LoadFresh(dir.Read("vantrel.ini"));
    EXPECT_EQ(fp.log, (fake::EventLog{"window.Move 120,90", "window.Resize 440,220"}));
  }
}

// A platform that cannot tell the window where it is reports 0, 0; the place read from the file
// is written back instead, while the size is saved as it is.
TEST_F(SettingsFile, AnUnknownPositionKeepsTheStoredOne) {
  // The position must be loaded before positionKnown is switched off, because the save takes it
  // from what this "get" read.
  dir.Write("vantrel.ini", "[All]\r\nLeft= 640\r\nTop=-12\r\n");
  Settings(ctx, "get");
  fp.window.positionKnown = false;
  fp.window.outer = {0, 0, 500, 250};
  Settings(ctx, "save");
  const std::string text = dir.Read("vantrel.ini");
  EXPECT_EQ(text.rfind("[All]\r\nLeft= 640\r\nTop=-12\r\nWidth= 500\r\nHeight= 250\r\n", 0), 0u)
      << text;
}

TEST_F(SettingsFile, OtherActionsDoNothing) {
  dir.Write("vantrel.ini", "[All]\r\nTimerMax= 5\r\n");
  // Actions match exactly: other letter case, a trailing blank or an empty text is not "get" or
  // "save". The empty log, the unchanged TimerMax and the unchanged file together rule out a load,
  // a save or a window move.
  for (const char* action : {"Get", "SAVE", "Save", "GET", "", "get ", "load"}) {
    Settings(ctx, action);
    EXPECT_TRUE(fp.log.empty()) << action;
  }
  EXPECT_EQ(ctx.settings.TimerMax, 60);
  EXPECT_EQ(dir.Read("vantrel.ini"), "[All]\r\nTimerMax= 5\r\n");
}

TEST(SettingsFilePath, DropsTheExtensionOfTheNameOnly) {
  struct Case {
    const char* exe;
    const char* ini;
  };
  // Only the part after the last dot is replaced, so "my.timer.exe" keeps "my.timer". A trailing
  // dot counts as an empty extension, and a name without a dot simply gains ".ini".
  const std::vector<Case> posix = {{"/opt/tools/my.timer.exe", "/opt/tools/my.timer.ini"},
                                   {"/opt/tools/vantrel", "/opt/tools/vantrel.ini"},
                                   {"/opt/v1.2/vantrel", "/opt/v1.2/vantrel.ini"},
                                   {"/opt/tools/timer.", "/opt/tools/timer.ini"},
                                   {"vantrel.bin", "vantrel.ini"}};
  // A dot in a folder's name is no extension, whichever separator stands before the name.
  const std::vector<Case> windows = {{"C:\\Tools\\my.timer.exe", "C:\\Tools\\my.timer.ini"},
                                     {"C:\\v1.2\\vantrel", "C:\\v1.2\\vantrel.ini"},
                                     {"C:\\v1.2/vantrel", "C:\\v1.2/vantrel.ini"},
                                     {"\\\\host\\v1.2\\vantrel", "\\\\host\\v1.2\\vantrel.ini"},
                                     {"vantrel.exe", "vantrel.ini"}};
  const fake::HostFiles files;
  // The separator of the host picks the table, since a backslash is an ordinary character in a
  // POSIX file name and the Windows rows would not hold there.
  for (const auto& c : files.PathSeparator() == '/' ? posix : windows)
    EXPECT_EQ(SettingsFilePath(files, c.exe), c.ini) << c.exe;
}

TEST(SettingsFileDotted, ADottedExecutableUsesItsNameWithoutTheExtension) {
  fake::TempFolder dir;
  // The settings path is derived from this executable path, so the platform has to be built with
  // the dotted name before the context is.
  fake::FakePlatform fp(dir / "my.timer.exe");
  AppContext ctx(fp.platform(), DecideProgramPaths(fp.platform().files));
  dir.Write("my.timer.ini", "[All]\r\nTimerMax= 7\r\n");
  Settings(ctx, "get");
  // The 7 differs from the default 60, which proves that my.timer.ini was the file read.
  EXPECT_EQ(ctx.settings.TimerMax, 7);
  Settings(ctx, "save");
  EXPECT_EQ(fp.log.back(), "files.ReplaceFile " + (dir / "my.timer.ini"));
}

TEST_F(SettingsFile, AFailedReplaceIsReportedAndKeepsTheOldFile) {
  dir.Write("vantrel.ini", "[All]\r\nTimerMax= 5\r\n");
  // The failure is set at the last step of a save, where the new text takes the place of the old
  // file.
  fp.files.failReplace = FileError::PermissionDenied;
  Settings(ctx, "save");
  ExpectOnlyMessage(
      "Untrapped Error # 70 (Permission denied)\r\n"
      "has occurred following execution of SETTINGS\r\n\r\n"
      "Press OK to continue, Cancel to terminate",
      std::nullopt, MessageIcon::Exclamation, MessageButtons::OkCancel);
  // The first save returns after its message, and the earlier text is still there in full.
  EXPECT_EQ(dir.Read("vantrel.ini"), "[All]\r\nTimerMax= 5\r\n");

  // The queued answer is used by the message of the next save, which fails in the same way.
  fp.dialogs.messageAnswers.push_back(MessageResult::Cancel);
  try {
    Settings(ctx, "save");
    // Reached only if the save returns. The fake platform stands in for the end of the process by
    // throwing ProcessExit, which carries the exit code.
    ADD_FAILURE() << "Cancel must end the process";
  } catch (const fake::ProcessExit& exit) {
    EXPECT_EQ(exit.code, 255);
  }
}

// A child saves over and over with the real file layer and is killed after a few different
// numbers of completed saves: whatever moment the kill hits, the file is a whole old or new one.
TEST(SettingsFileKill, AKilledSaveLeavesACompleteFile) {
#if defined(_WIN32)
  GTEST_SKIP() << "needs fork: on Windows the replace is one MoveFileExW, whose temp files "
                  "tests/win32 checks";
#else
  fake::TempFolder dir;
  fake::FakePlatform fp(dir / "vantrel");
  PosixFiles files(dir / "vantrel");
  // The members are given in order, so the real files object must stay in the fifth place, where
  // the fake one would otherwise go. Everything else remains fake.
  Platform platform{fp.window, fp.surface, fp.menus,  fp.dialogs, files,           fp.sound,
                    fp.shell,  fp.clock,   fp.random, fp.images,  fp.notifications};
  AppContext ctx(platform, DecideProgramPaths(platform.files));
  Settings(ctx, "get");
  // The two texts differ greatly in length, so a shortened or mixed file would equal neither of
  // them.
  const std::string longMessage(2000, 'n');
  ctx.settings.AlarmMessage = longMessage;
  Settings(ctx, "save");
  const std::string newText = dir.Read("vantrel.ini");
  ctx.settings.AlarmMessage = "old";
  Settings(ctx, "save");
  const std::string oldText = dir.Read("vantrel.ini");
  // If both texts were equal, the comparison after each kill would say nothing about which save
  // had completed.
  ASSERT_NE(oldText, newText);

  // Round 0 kills the child without waiting for a save, and later rounds let up to 23 finish
  // first. The child keeps saving until the signal arrives, so the kill can fall at any step of a
  // later save.
  for (int savesBeforeKill = 0; savesBeforeKill < 24; ++savesBeforeKill) {
    // The child sends one byte through this pipe for each completed save, which lets the parent
    // count saves without relying on timing.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child has its own copy of the context but works on the same folder. It leaves through
    // _exit, so no destructors run and the temporary folder is not removed under the parent.
    if (child == 0) {
      ::close(ready[0]);
      // The bound makes the child end by itself if it is never killed, and it is far above the 23
      // saves that a round waits for.
      for (int i = 0; i < 10000; ++i) {
        // Alternating the texts makes each save change the content, starting with the long one.
        ctx.settings.AlarmMessage = i % 2 == 0 ? longMessage : "old";
        Settings(ctx, "save");
        const char done = 1;
        if (::write(ready[1], &done, 1) != 1) break;
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    // The parent has closed its own write end, so a child that dies early makes read return 0
    // instead of blocking for ever.
    int seen = 0;
    char byte;
    while (seen < savesBeforeKill && ::read(ready[0], &byte, 1) == 1)
      ++seen;
    ::kill(child, SIGKILL);
    // Waiting until the child is gone ensures that no save is still running when the file is read.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    EXPECT_EQ(seen, savesBeforeKill);
    // A child that ran through all its saves would have exited normally, and the round would not
    // have tested a kill.
    EXPECT_TRUE(WIFSIGNALED(status));

    const std::string text = dir.Read("vantrel.ini");
    EXPECT_TRUE(text == oldText || text == newText)
        << "after " << savesBeforeKill << " saves: " << text.size() << " bytes";
  }
#endif
}

}  // namespace
}  // namespace vantrel
