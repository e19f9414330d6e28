#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "images/cfn_list.h"
#include "images/image_selection.h"
#include "model/app_context.h"
#include "platform/fake/fake_platform.h"
#include "settings/program_paths.h"
#include "settings/text.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// The program folder .../Case/Timer/program has a twin .../case/timer/program beside it, on
// a file system that tells them apart. Pictures must go to, and be listed in, the program's
// own folder, not the one its lower-cased name leads to.
class CaseTwins : public ::testing::Test {
 protected:
  CaseTwins() {
    for (const char* folder : {"Case/Timer/program", "case/timer/program"}) {
      fs::create_directories(root / (std::string(folder) + "/main_images"));
      fs::create_directories(root / (std::string(folder) + "/support"));
    }
    fs::create_directories(root / "Pics");
    root.Write("Pics/Sea.JPG", "picture");
    root.Write("Case/Timer/program/main_images/Old.bmp", "BM");
    root.Write("case/timer/program/main_images/twin.bmp", "BM");
    ctx.settings.CFNListFile = Program() + "support/cfnlist.txt";
  }

  std::string Program() const { return root / "Case/Timer/program/"; }
  std::string Twin() const { return root / "case/timer/program/"; }
  std::vector<std::string> Names(const AppContext& c) const {
    std::vector<std::string> names;
    for (const ImageEntry& e : c.images.Images())
      names.push_back(e.FileName);
    return names;
  }

  fake::TempFolder root;
  fake::FakePlatform fp{root / "Case/Timer/program/vantrel"};
  AppContext ctx{fp.platform(), DecideProgramPaths(fp.platform().files)};
};

TEST_F(CaseTwins, PicturesAreStoredAndListedInTheProgramsOwnFolder) {
  if (!fake::kHostTellsCaseApart)
    GTEST_SKIP() << "the twin folders are one folder here: a lower-cased name leads to the "
                    "program's own folder";
  CreateCfnList(ctx);
  LoadCfnList(ctx);
  EXPECT_EQ(Names(ctx), std::vector<std::string>{Program() + "main_images/old.bmp"});

  fp.dialogs.openFileAnswers = {root / "Pics/Sea.JPG"};
  EXPECT_FALSE(SelectMainImage(ctx));  // a new picture brings its own text area
  const std::string stored = Program() + "main_images/sea.bmp";
  ASSERT_EQ(fp.images.conversions.size(), 1u);
  EXPECT_EQ(fp.images.conversions[0].target, stored);
  EXPECT_TRUE(fs::exists(stored));
  EXPECT_FALSE(fs::exists(Twin() + "main_images/sea.bmp"));
  EXPECT_EQ(ctx.settings.CFN, stored);
  EXPECT_EQ(ctx.settings.CFNIndex, 1);

  // The stored picture dropped from a file browser is the listed one: no second entry.
  fp.window.drops[7] = {stored};
  EXPECT_TRUE(OnDropFiles(ctx, 7));  // made current again: its area is the caller's to convert
  EXPECT_EQ(fp.images.conversions.size(), 1u);
  EXPECT_EQ(ctx.images.Count(), 2);
  EXPECT_EQ(ctx.settings.CFNIndex, 1);

  // The next start finds both entries where they are.
  WriteCfnList(ctx);
  AppContext next(fp.platform(), DecideProgramPaths(fp.platform().files));
  next.settings.CFNListFile = ctx.settings.CFNListFile;
  LoadCfnList(next);
  EXPECT_EQ(Names(next), Names(ctx));
  EXPECT_TRUE(fp.dialogs.messages.empty());
}

TEST(StoredName, LowerCasesBelowTheProgramFolderOnly) {
  const struct {
    const char* folder;
    const char* path;
    const char* stored;
  } cases[] = {
      {"/Opt/Timer/", "/Opt/Timer/Main_Images/Sea.BMP", "/Opt/Timer/main_images/sea.bmp"},
      {"/Opt/Timer/", "/opt/timer/main_images/sea.bmp", "/opt/timer/main_images/sea.bmp"},
      {"/Opt/Timer/", "/Pics/Sea.JPG", "/pics/sea.jpg"},
      {"/Opt/Timer/", "/Opt/TimerX/a.BMP", "/opt/timerx/a.bmp"},
      {"", "/Opt/A.BMP", "/opt/a.bmp"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StoredName(c.folder, c.path), c.stored) << c.path;
}

}  // namespace
}  // namespace vantrel
