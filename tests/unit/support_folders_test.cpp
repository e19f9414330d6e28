/*
 * Checks that CreateSupportFolders makes its three folders in a fixed order, leaves those already
 * there alone, and carries on when one cannot be made. Each test sets up the real test folder
 * through dir, makes the call, and compares the fake platform's event log with lines built by
 * CreateLine. The log shows what was attempted and in what order, while IsFolder and dir.Read show
 * what is really on the disk.
 */
#include "settings/support_folders.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "model/app_context.h"
#include "tests/unit/app_fixture.h"

namespace vantrel {
namespace {

class SupportFolders : public testing::AppFixture {
 protected:
  bool IsFolder(const std::string& name) const { return std::filesystem::is_directory(dir / name); }
  std::string CreateLine(const std::string& name) const {
    return "files.CreateFolder " + (dir / name) + "/";
  }
};

TEST_F(SupportFolders, FirstRunCreatesTheThreeInOrder) {
  CreateSupportFolders(ctx);
  EXPECT_EQ(fp.log, (fake::EventLog{CreateLine("main_images"), CreateLine("panel_images"),
                                    CreateLine("support")}));
  for (const char* name : {"main_images", "panel_images", "support"})
    EXPECT_TRUE(IsFolder(name));
}

TEST_F(SupportFolders, PresentFoldersAreLeftAlone) {
  for (const char* name : {"main_images", "panel_images", "support"}) {
    ASSERT_TRUE(std::filesystem::create_directory(dir / name));
  }
  // A file inside shows that a folder already present is neither emptied nor replaced.
  dir.Write("support/cfnlist.txt", "kept");
  CreateSupportFolders(ctx);
  EXPECT_TRUE(fp.log.empty());
  EXPECT_EQ(dir.Read("support/cfnlist.txt"), "kept");
}

TEST_F(SupportFolders, AFileInTheWayIsReportedAndTheOthersAreStillMade) {
  dir.Write("main_images", "not a folder");
  CreateSupportFolders(ctx);
  ASSERT_EQ(fp.dialogs.messages.size(), 1u);
  EXPECT_EQ(fp.dialogs.messages[0].text,
            "Untrapped Error # 58 (File already exists)\r\n"
            "has occurred following execution of CREATESU\r\n\r\n"
            "Press OK to continue, Cancel to terminate");
  // The failed attempt is logged too, and the message comes before the second folder, so a failure
  // is reported at once and not gathered until the end.
  EXPECT_EQ(fp.log, (fake::EventLog{CreateLine("main_images"),
                                    "dialogs.ShowMessage " + fp.dialogs.messages[0].text,
                                    CreateLine("panel_images"), CreateLine("support")}));
  EXPECT_FALSE(IsFolder("main_images"));
  EXPECT_EQ(dir.Read("main_images"), "not a folder");
  EXPECT_TRUE(IsFolder("panel_images"));
  EXPECT_TRUE(IsFolder("support"));
}

}  // namespace
}  // namespace vantrel
