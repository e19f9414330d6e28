#include "settings/program_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <vector>

#include "app/lifecycle.h"
#include "platform/messages.h"
#include "tests/unit/app_fixture.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

TEST(ProgramPaths, AreTakenFromAnAbsoluteExecutablePathOnly) {
  struct Case {
    const char* exe;
    const char* folder;
    const char* ini;
  };
  const std::vector<Case> posix = {{"/opt/tools/vantrel", "/opt/tools/", "/opt/tools/vantrel.ini"},
                                   {"/vantrel.bin", "/", "/vantrel.ini"},
                                   {"", "", ""},
                                   {"vantrel", "", ""},
                                   {"tools/vantrel", "", ""},
                                   {"/opt/tools/", "", ""}};
  // A path without its drive, or relative to the current folder of a drive, is not absolute.
  const std::vector<Case> windows = {
      {"C:\\Tools\\vantrel.exe", "C:\\Tools\\", "C:\\Tools\\vantrel.ini"},
      {"c:/Tools/vantrel.exe", "c:/Tools/", "c:/Tools/vantrel.ini"},
      {"C:\\vantrel.exe", "C:\\", "C:\\vantrel.ini"},
      {"\\\\host\\share\\vantrel.exe", "\\\\host\\share\\", "\\\\host\\share\\vantrel.ini"},
      {"", "", ""},
      {"vantrel.exe", "", ""},
      {"tools\\vantrel.exe", "", ""},
      {"\\tools\\vantrel.exe", "", ""},
      {"C:vantrel.exe", "", ""},
      {"C:\\Tools\\", "", ""}};
  const fake::HostFiles host;
  for (const auto& c : host.PathSeparator() == '/' ? posix : windows) {
    fake::EventLog log;
    const fake::FakeFiles files(log, c.exe);
    const ProgramPaths paths = DecideProgramPaths(files);
    EXPECT_EQ(paths.folder, c.folder) << c.exe;
    EXPECT_EQ(paths.settingsFile, c.ini) << c.exe;
    EXPECT_EQ(paths.Known(), *c.folder != '\0') << c.exe;
  }
}

// The program folder holds everything while it is writable; an installed copy's files go to
// the user's folders by the XDG rule, with what it ships beside its bin/ folder.
TEST(ProgramPaths, LiveInTheProgramFolderWhileItIsWritableElseInTheUsersFolders) {
  if (!fake::kHostHasXdgFolders) {
    GTEST_SKIP() << "the XDG layout of an installed copy; on Windows an installed copy uses "
                    "%APPDATA%\\Vantrel, which tests/win32 checks";
  }
  fake::TempFolder dir;
  fs::create_directories(dir / "usr/bin");
  const std::string bin = dir / "usr/bin/";
  const std::string shipped = dir / "usr/share/vantrel/";
  using Env = std::map<std::string, std::string>;
  const Env home{{"HOME", "/home/ann"}};
  const struct {
    const char* what;
    bool writable;
    Env env;
    const char* exeName;
    std::string folder, settingsFile, shippedFolder;
    const char* timer = "";  // --settings NAME
  } cases[] = {
      {"writable", true, home, "vantrel", bin, bin + "vantrel.ini", bin},
      {"read-only, defaults", false, home, "vantrel", "/home/ann/.local/share/vantrel/",
       "/home/ann/.config/vantrel/vantrel.ini", shipped},
      {"read-only, XDG set", false,
       Env{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data/"}},
       "vantrel", "/data/vantrel/", "/cfg/vantrel/vantrel.ini", shipped},
      {"read-only, XDG empty or relative", false,
       Env{{"HOME", "/home/ann/"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", "data"}}, "vantrel",
       "/home/ann/.local/share/vantrel/", "/home/ann/.config/vantrel/vantrel.ini", shipped},
      {"read-only, renamed program", false, home, "timer.bin", "/home/ann/.local/share/vantrel/",
       "/home/ann/.config/vantrel/timer.ini", shipped},
      // Without a home there is nowhere else: the program folder stays, and its failing
      // writes are reported.
      {"read-only, no home", false, Env{{"HOME", "home/ann"}, {"XDG_DATA_HOME", "/data"}},
       "vantrel", bin, bin + "vantrel.ini", bin},
      // A timer of its own keeps its settings where the default ones are.
      {"writable, named", true, home, "vantrel", bin, bin + "tea.ini", bin, "tea"},
      {"read-only, named", false, home, "vantrel", "/home/ann/.local/share/vantrel/",
       "/home/ann/.config/vantrel/tea.ini", shipped, "tea"},
  };
  for (const auto& c : cases) {
    fake::EventLog log;
    fake::FakeFiles files(log, bin + c.exeName);
    if (!c.writable) files.readOnlyFolders.insert(bin);
    files.environment = c.env;
    const ProgramPaths paths = DecideProgramPaths(files, c.timer);
    EXPECT_EQ(paths.folder, c.folder) << c.what;
    EXPECT_EQ(paths.settingsFile, c.settingsFile) << c.what;
    EXPECT_EQ(paths.shippedFolder, c.shippedFolder) << c.what;
    EXPECT_EQ(paths.Portable(), c.folder == bin) << c.what;
  }
}

using ProgramPathsRun = testing::AppFixture;

// A rebuild replaces the executable while the program runs; the system then names it
// "vantrel (deleted)". The run's files still go where the start found them.
TEST_F(ProgramPathsRun, AnExecutableReplacedWhileRunningStillSavesToTheStartFolder) {
  fs::create_directories(dir / "elsewhere");
  fp.window.loop = [&] { fp.files.executable = dir / "elsewhere/vantrel (deleted)"; };
  RunApp(ctx);
  EXPECT_TRUE(fs::exists(dir / "vantrel.ini"));
  EXPECT_TRUE(fs::exists(dir / "support/cfnlist.txt"));
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
  EXPECT_EQ(ProgramFolder(ctx), dir / "");
}

// A timer of its own starts with its own image list beside the default one, which stays as it is.
TEST_F(ProgramPathsRun, ANamedTimerKeepsItsOwnSettingsAndImageList) {
  AppContext tea(fp.platform(), DecideProgramPaths(fp.platform().files, "tea"));
  RunApp(tea);
  EXPECT_TRUE(fs::exists(dir / "tea.ini"));
  EXPECT_TRUE(fs::exists(dir / "support/tea-cfnlist.txt"));
  EXPECT_FALSE(fs::exists(dir / "vantrel.ini"));
  EXPECT_FALSE(fs::exists(dir / "support/cfnlist.txt"));
}

// The system cannot give a path beyond its limit: nothing may be made in the current
// directory instead, and the program ends with a message rather than a window.
TEST(ProgramPathsUnknown, StopsWithAMessageAndMakesNothing) {
  fake::TempFolder cwd;
  const fs::path before = fs::current_path();
  fs::current_path(cwd.path());
  fake::FakePlatform fp("");
  AppContext ctx(fp.platform(), DecideProgramPaths(fp.platform().files));
  fp.dialogs.whileOpen = [&] { fp.window.Send(kMsgEndSession); };  // the box closes on it
  const int code = RunApp(ctx);
  fs::current_path(before);

  EXPECT_NE(code, 0);
  EXPECT_TRUE(fs::is_empty(cwd.path()));
  EXPECT_FALSE(fp.window.exists);
  EXPECT_EQ(fp.window.visible, false);
  EXPECT_TRUE(fp.dialogs.endedAsking);
  for (const std::string& line : fp.log)
    EXPECT_NE(line.rfind("files.", 0), 0u) << line;
  ASSERT_EQ(fp.dialogs.messages.size(), 1u);
  EXPECT_NE(fp.dialogs.messages[0].text.find("cannot start"), std::string::npos);
  EXPECT_EQ(fp.dialogs.messages[0].icon, MessageIcon::Exclamation);
}

}  // namespace
}  // namespace vantrel
