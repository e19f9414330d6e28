/*
 * Checks which leftover temp files of a replaced file get swept away, and that a program start
 * does the sweep. Two tests fill a temp folder, call RemoveAbandonedTemps with the path of the
 * file itself and look at what remains on disk; the third runs the program through the app
 * fixture. Removal hinges on the process id within a temp's name, so the ids come from an ended, a
 * running and the test's own process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/lifecycle.h"
#include "platform/fake/host_files.h"
#include "tests/unit/app_fixture.h"
#include "tests/unit/test_processes.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Sorted, because a directory iterator gives its entries in no fixed order; folders are listed
// too.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AbandonedTemps, OnlyTheTempsOfTheFileFromEndedProcessesGo) {
  fake::TempFolder dir;
  const std::string ended = std::to_string(testing::EndedProcessId());
  const testing::RunningProcess other;
  const std::string running = std::to_string(other.id());
  const std::string own = std::to_string(testing::OwnProcessId());
  // A removable name is the file's own name, then .new~, the id of an ended process, a dash and
  // digits. Each entry here breaks that pattern somewhere.
  std::vector<std::string> stay = {
      "vantrel.ini",
      "vantrel.ini.new~" + running + "-1",  // a save that is still going on
      "vantrel.ini.new~" + own + "-2",
      "vantrel.ini.new~" + ended + "-",  // not a name that ReplaceFile makes
      "vantrel.ini.new~" + ended + "-1x",
      "vantrel.ini.new~-" + ended,
      "vantrel.ini.new~" + ended,
      "vantrel.ini.new~",
      "other.ini.new~" + ended + "-1",  // beside another file
  };
  // Where names tell case apart, this is the temp file of another file.
  if (fake::kHostTellsCaseApart) stay.push_back("Vantrel.ini.new~" + ended + "-1");
  for (const std::string& name : stay)
    dir.Write(name, "x");
  fs::create_directory(dir / ("vantrel.ini.new~" + ended + "-9"));  // a folder is no temp file
  dir.Write("vantrel.ini.new~" + ended + "-1", "torn");
  dir.Write("vantrel.ini.new~" + ended + "-27", "torn");

  fake::HostFiles files;
  files.RemoveAbandonedTemps(dir / "vantrel.ini");
  std::vector<std::string> expected = stay;
  // The folder outlives the sweep although its name fits; the files ending in -1 and -27 are left
  // out here because they must go.
  expected.push_back("vantrel.ini.new~" + ended + "-9");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(dir.path()), expected);
}

TEST(AbandonedTemps, ALinkedFileHasItsTempsBesideItsTarget) {
  if (!fake::kHostFollowsLinks)
    GTEST_SKIP() << "a replace here replaces a link itself, so its temps are beside the link";
  fake::TempFolder dir;
  fs::create_directories(dir / "keep");
  dir.Write("keep/vantrel.ini", "kept");
  // The relative target counts from the link's own folder, so it leads to keep/vantrel.ini under
  // dir.
  fs::create_symlink("keep/vantrel.ini", dir / "vantrel.ini");
  const std::string temp =
      "keep/vantrel.ini.new~" + std::to_string(testing::EndedProcessId()) + "-1";
  dir.Write(temp, "torn");
  fake::HostFiles files;
  files.RemoveAbandonedTemps(dir / "vantrel.ini");
  EXPECT_FALSE(fs::exists(dir / temp));
  EXPECT_EQ(dir.Read("keep/vantrel.ini"), "kept");
}

using AbandonedTempsAtStart = testing::AppFixture;

// Each kill during a save used to leave one more temp file for good.
TEST_F(AbandonedTempsAtStart, AStartClearsWhatKilledSavesLeft) {
  fs::create_directories(dir / "support");
  const std::string ended = std::to_string(testing::EndedProcessId());
  const std::string settingsTemp = "vantrel.ini.new~" + ended + "-1";
  const std::string listTemp = "support/cfnlist.txt.new~" + ended + "-2";
  dir.Write(settingsTemp, "[All]\r\n");
  dir.Write(listTemp, "\"a.bmp\",0,0");
  // Checked from inside the window loop, so the sweep has to come before it and can't be left to
  // the shutdown.
  fp.window.loop = [&] {
    EXPECT_FALSE(fs::exists(dir / settingsTemp));
    EXPECT_FALSE(fs::exists(dir / listTemp));
  };
  RunApp(ctx);
  EXPECT_FALSE(fs::exists(dir / settingsTemp));
  // The test wrote nothing but temps, so the settings file itself comes from the run.
  EXPECT_TRUE(fs::exists(dir / "vantrel.ini"));
}

}  // namespace
}  // namespace vantrel
