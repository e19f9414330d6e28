// Stored paths after the program folder moved: the settings and the image list hold absolute
// paths, and a start in the new place re-bases those that lead into the old one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/lifecycle.h"
#include "images/cfn_list.h"
#include "images/image_selection.h"
#include "model/app_context.h"
#include "platform/fake/fake_platform.h"
#include "settings/program_paths.h"
#include "settings/stored_paths.h"
#include "settings/text.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// The program folder <root>/Timer New/ with its sounds and one picture, and a copy of an older
// folder that still stands beside it.
struct StoredPaths : ::testing::Test {
  fake::TempFolder root;
  const std::string program = root / "Timer New/";

  StoredPaths() {
    for (const char* folder : {"Timer New/support/sounds", "Timer New/main_images", "Copy/support"})
      fs::create_directories(root / folder);
    for (const char* file : {"Timer New/support/alarm.wav", "Timer New/support/sounds/bell.wav",
                             "Timer New/main_images/sea.bmp", "Copy/support/alarm.wav"})
      root.Write(file, "data");
  }
};

TEST_F(StoredPaths, AMissingPathIntoTheProgramsFoldersFollowsTheFolder) {
  fake::EventLog log;
  fake::FakeFiles files(log, root / "Timer New/vantrel");
  const struct {
    std::string stored, rebased, what;
  } cases[] = {
      {root / "Timer Old/support/alarm.wav", root / "Timer New/support/alarm.wav", "a moved sound"},
      {root / "timer old/main_images/sea.bmp", root / "Timer New/main_images/sea.bmp",
       "a moved picture, as the list writes it"},
      {root / "Old/SUPPORT/sounds/bell.wav", root / "Timer New/support/sounds/bell.wav",
       "below a support folder spelt otherwise"},
      {root / "Copy/support/alarm.wav", root / "Copy/support/alarm.wav",
       "a copied folder's own file, which still exists"},
      {root / "Music/alarm.wav", root / "Music/alarm.wav", "a file outside the program's folders"},
      {root / "Timer Old/support/gone.wav", root / "Timer Old/support/gone.wav",
       "a missing file that the folder does not have either"},
      {root / "Timer Old/support", root / "Timer Old/support", "the folder itself"},
      {"TextOnly", "TextOnly", "a display mode in place of a picture"},
      {"", "", "nothing"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RebasedPath(files, program, c.stored), c.rebased) << c.what;
}

// One start in the moved folder and its Exit: no box, the pictures with their text areas, and
// the new paths saved for the next start.
TEST_F(StoredPaths, AStartInTheMovedFolderFindsEverythingAndSavesTheNewPaths) {
  const std::string old = root / "Timer Old/";
  root.Write("Timer New/support/cfnlist.txt", "\"" + old + "main_images/sea.bmp\",1,2,300,150\r\n");
  root.Write("Timer New/vantrel.ini",
             "[All]\r\nAlarmSoundFile=" + old + "support/alarm.wav\r\nWarningSoundFile=" + old +
                 "support/sounds/bell.wav\r\nCFN=" + old + "main_images/sea.bmp\r\nCFNListFile=" +
                 old + "support/cfnlist.txt\r\nCFNIndex= 0\r\n");
  fake::FakePlatform fp(root / "Timer New/vantrel");
  AppContext ctx(fp.platform(), DecideProgramPaths(fp.files));
  Roi area;
  fp.window.loop = [&] {
    area = ctx.images.Get(ctx.settings.CFNIndex).TextArea;
    ctx.platform.window.Destroy();
  };
  RunApp(ctx);

  EXPECT_TRUE(fp.dialogs.messages.empty()) << fp.dialogs.messages[0].text;
  EXPECT_EQ(area, (Roi{1, 2, 300, 150}));
  const std::string ini = root.Read("Timer New/vantrel.ini");
  for (const std::string& line : {"AlarmSoundFile=" + root / "Timer New/support/alarm.wav",
                                  "WarningSoundFile=" + root / "Timer New/support/sounds/bell.wav",
                                  "CFN=" + root / "Timer New/main_images/sea.bmp",
                                  "CFNListFile=" + root / "Timer New/support/cfnlist.txt"})
    EXPECT_NE(ini.find(line + "\r\n"), std::string::npos) << line << "\n" << ini;
  EXPECT_EQ(root.Read("Timer New/support/cfnlist.txt"),
            "\"" + root / "Timer New/main_images/sea.bmp\",1,2,300,150\r\n");
  EXPECT_FALSE(fs::exists(old));
}

// A list written in lower case names the program folder in another spelling. Choosing one of
// its pictures makes that entry current, with its text area, instead of appending another.
TEST_F(StoredPaths, AListInLowerCaseKnowsItsPicturesWhenTheyAreChosen) {
  const std::string lowered = LowerCase(root / "Timer New/main_images/sea.bmp");
  root.Write("Timer New/support/cfnlist.txt", "\"" + lowered + "\",1,2,300,150\r\n");
  root.Write("Timer New/vantrel.ini", "[All]\r\nCFN=" + lowered + "\r\n");
  fake::FakePlatform fp(root / "Timer New/vantrel");
  AppContext ctx(fp.platform(), DecideProgramPaths(fp.files));
  fp.dialogs.openFileAnswers = {root / "Timer New/main_images/sea.bmp"};
  fp.window.loop = [&] {
    EXPECT_EQ(ctx.settings.CFN, root / "Timer New/main_images/sea.bmp");
    ctx.settings.CFNIndex = -1;
    EXPECT_TRUE(SelectMainImage(ctx));  // made current: its area is the caller's to convert
    ctx.platform.window.Destroy();
  };
  RunApp(ctx);

  EXPECT_TRUE(fp.dialogs.messages.empty()) << fp.dialogs.messages[0].text;
  EXPECT_EQ(ctx.images.Count(), 1);
  EXPECT_EQ(ctx.settings.CFNIndex, 0);
  EXPECT_EQ(ctx.images.Get(0),
            (ImageEntry{root / "Timer New/main_images/sea.bmp", {1, 2, 300, 150}}));
}

// A name that leads to the program folder only where case is ignored keeps its own spelling
// when a folder of exactly that name stands beside the program's.
TEST_F(StoredPaths, ATwinFolderInAnotherCaseIsNotTheProgramFolder) {
  fake::EventLog log;
  fake::FakeFiles files(log, root / "Timer New/vantrel");
  const std::string lowered = LowerCase(root / "Timer New/main_images/sea.bmp");
  EXPECT_EQ(InFolderSpelling(files, program, lowered), root / "Timer New/main_images/sea.bmp");
  if (!fake::kHostTellsCaseApart) return;  // one folder, whatever the case
  fs::create_directories(root / "timer new/main_images");
  EXPECT_EQ(InFolderSpelling(files, program, root / "timer new/main_images/sea.bmp"),
            root / "timer new/main_images/sea.bmp");
}

}  // namespace
}  // namespace vantrel
