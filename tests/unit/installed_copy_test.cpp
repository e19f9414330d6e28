// An installed copy: its program folder is not writable, so its files live in the user's
// folders, which its first start makes and fills with what the installation shipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/help_about.h"
#include "app/lifecycle.h"
#include "model/app_context.h"
#include "platform/fake/fake_platform.h"
#include "settings/program_paths.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// <root>/usr/bin/vantrel, read-only, with its data in <root>/usr/share/vantrel/ and a fresh
// home in <root>/home.
struct InstalledCopy : ::testing::Test {
  fake::TempFolder root;
  const std::string bin = root / "usr/bin/";
  const std::string shipped = root / "usr/share/vantrel/";
  const std::string home = root / "home";
  const std::string data = home + "/.local/share/vantrel/";
  const std::string ini = home + "/.config/vantrel/vantrel.ini";
  std::unique_ptr<fake::FakePlatform> fp;

  InstalledCopy() {
    for (const char* folder : {"usr/bin", "usr/share/vantrel/support",
                               "usr/share/vantrel/main_images", "usr/share/vantrel/help", "home"})
      fs::create_directories(root / folder);
    root.Write("usr/share/vantrel/support/alarm.wav", "RIFF alarm");
    root.Write("usr/share/vantrel/support/warning.wav", "RIFF warning");
    root.Write("usr/share/vantrel/main_images/night.bmp", "BM night");
    root.Write("usr/share/vantrel/main_images/sea.bmp", "BM sea");
    root.Write("usr/share/vantrel/help/index.html", "<html></html>");
  }

  void SetUp() override {
    if (!fake::kHostHasXdgFolders) {
      GTEST_SKIP() << "the XDG layout of an installed copy; on Windows an installed copy uses "
                      "%APPDATA%\\Vantrel, which tests/win32 checks";
    }
  }

  // One start of a fresh program and its normal end; whileRunning runs in its message loop.
  void Run(const std::function<void(AppContext&)>& whileRunning = {}) {
    fp = std::make_unique<fake::FakePlatform>(bin + "vantrel");
    fp->files.readOnlyFolders.insert(bin);
    fp->files.environment = {{"HOME", home}};
    fp->images.defaultProbe = {ImageFailure::None, ImageKind::Bmp, {400, 200}};
    AppContext ctx(fp->platform(), DecideProgramPaths(fp->files));
    if (whileRunning) fp->window.loop = [&] { whileRunning(ctx); };
    RunApp(ctx);
  }

  std::string Content(const std::string& path) const {
    return root.Read(fs::relative(path, root.path()).string());
  }
};

TEST_F(InstalledCopy, FirstStartMakesTheUsersFoldersFromWhatWasShipped) {
  std::string alarmSound;
  Run([&](AppContext& ctx) {
    alarmSound = ctx.settings.AlarmSoundFile;
    OpenWebPage(ctx);
  });

  EXPECT_TRUE(fp->dialogs.messages.empty()) << fp->dialogs.messages[0].text;
  EXPECT_TRUE(fs::is_empty(bin));
  EXPECT_TRUE(fs::is_regular_file(ini));
  EXPECT_EQ(Content(data + "support/alarm.wav"), "RIFF alarm");
  EXPECT_EQ(Content(data + "support/warning.wav"), "RIFF warning");
  EXPECT_EQ(Content(data + "main_images/night.bmp"), "BM night");
  EXPECT_TRUE(fs::is_directory(data + "panel_images"));
  // The keys' defaults count from the user's folder, and the list names its pictures there.
  EXPECT_EQ(alarmSound, data + "support/alarm.wav");
  const std::string list = Content(data + "support/cfnlist.txt");
  EXPECT_NE(list.find(data + "main_images/night.bmp"), std::string::npos) << list;
  EXPECT_NE(list.find(data + "main_images/sea.bmp"), std::string::npos) << list;
  // The installation stays as shipped; the help page is its own.
  EXPECT_FALSE(fs::exists(shipped + "support/cfnlist.txt"));
  EXPECT_NE(std::find(fp->log.begin(), fp->log.end(),
                      "shell.OpenAddress file://" + shipped + "help/index.html"),
            fp->log.end());
}

// Copied once, as the folders are made: a sound the user replaced and a picture the user
// deleted stay so, and the settings the first run saved are read back by the next.
TEST_F(InstalledCopy, LaterStartsKeepTheUsersFilesAndSettings) {
  Run([](AppContext& ctx) { ctx.settings.TimerMax = 1234; });
  root.Write(fs::relative(data + "support/alarm.wav", root.path()).string(), "mine");
  fs::remove(data + "main_images/sea.bmp");

  int32_t timerMax = 0;
  Run([&](AppContext& ctx) { timerMax = ctx.settings.TimerMax; });
  EXPECT_EQ(timerMax, 1234);
  EXPECT_EQ(Content(data + "support/alarm.wav"), "mine");
  EXPECT_FALSE(fs::exists(data + "main_images/sea.bmp"));
  EXPECT_TRUE(fp->dialogs.messages.empty());
}

// A portable folder that this user cannot write (on a locked share), with its own sounds and
// pictures: those fill the user's folders rather than the installation's, and where one of its
// folders holds nothing, the installation's fills that one.
TEST_F(InstalledCopy, AReadOnlyPortableFolderFillsTheUsersFoldersWithItsOwnFiles) {
  fs::create_directories(bin + "support");
  fs::create_directories(bin + "main_images");
  root.Write("usr/bin/support/alarm.wav", "RIFF own alarm");
  root.Write("usr/bin/support/warning.wav", "RIFF own warning");
  root.Write("usr/bin/main_images/own.bmp", "BM own");
  Run();

  EXPECT_TRUE(fp->dialogs.messages.empty()) << fp->dialogs.messages[0].text;
  EXPECT_EQ(Content(data + "support/alarm.wav"), "RIFF own alarm");
  EXPECT_EQ(Content(data + "support/warning.wav"), "RIFF own warning");
  EXPECT_EQ(Content(data + "main_images/own.bmp"), "BM own");
  EXPECT_FALSE(fs::exists(data + "main_images/night.bmp"));
  EXPECT_NE(Content(data + "support/cfnlist.txt").find(data + "main_images/own.bmp"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(bin + "support/cfnlist.txt"));
  EXPECT_FALSE(fs::exists(bin + "panel_images"));

  // Its own main_images is empty: the pictures come from the installation.
  fs::remove_all(home);
  fs::create_directories(home);
  fs::remove(bin + "main_images/own.bmp");
  Run();
  EXPECT_TRUE(fp->dialogs.messages.empty()) << fp->dialogs.messages[0].text;
  EXPECT_EQ(Content(data + "support/alarm.wav"), "RIFF own alarm");
  EXPECT_EQ(Content(data + "main_images/night.bmp"), "BM night");
}

// A home where no folder can be made is reported, as any folder that cannot be made is.
TEST_F(InstalledCopy, AUsersFolderThatCannotBeMadeIsReported) {
  fs::remove(home);
  root.Write("home", "a file, not a folder");
  Run();
  ASSERT_FALSE(fp->dialogs.messages.empty());
  EXPECT_NE(fp->dialogs.messages[0].text.find("CREATESU"), std::string::npos)
      << fp->dialogs.messages[0].text;
  EXPECT_TRUE(fs::is_empty(bin));
}

}  // namespace
}  // namespace vantrel
