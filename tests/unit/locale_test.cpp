// Numbers in the program's files and typed entries under a locale whose decimal mark is a comma,
// as the Qt application sets it from a German environment.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "app/popup_menu.h"
#include "images/cfn_list_format.h"
#include "model/app_context.h"
#include "settings/numbers.h"
#include "settings/settings_file.h"
#include "tests/unit/app_fixture.h"
#include "tests/unit/comma_locale.h"
#include "timer/time_entry.h"

namespace vantrel {
namespace {

struct CommaLocaleFixture : testing::AppFixture {
  void SetUp() override {
    if (!locale.failure().empty()) GTEST_SKIP() << "no comma-decimal locale: " << locale.failure();
    // The C library itself now reads "1.5" as 1: the program must not rely on it.
    ASSERT_EQ(std::strtod("1.5", nullptr), 1.0);
  }
  testing::CommaDecimalLocale locale;
};

TEST_F(CommaLocaleFixture, NumbersReadAndWriteWithAPointInFilesAndEntries) {
  EXPECT_DOUBLE_EQ(TextToNumber("1.5"), 1.5);
  EXPECT_DOUBLE_EQ(TextToNumber("-1.25e2x"), -125);
  EXPECT_DOUBLE_EQ(TextToNumber("1,5"), 1);  // a comma is no decimal mark here
  EXPECT_EQ(RealText(4.0f / 3.0f), " 1.333333");

  // The settings file: read and saved back unchanged.
  dir.Write("vantrel.ini", "[All]\r\nRatioXY= 1.5\r\n");
  Settings(ctx, "get");
  EXPECT_EQ(ctx.settings.RatioXY, 1.5f);
  Settings(ctx, "save");
  EXPECT_NE(dir.Read("vantrel.ini").find("\r\nRatioXY= 1.5\r\n"), std::string::npos);

  // A typed entry.
  CreateContextMenu(ctx);
  fp.dialogs.inputAnswers.push_back("1.5:0.5");
  EnterCustomTime(ctx);
  EXPECT_EQ(ctx.settings.TimerMax, 90);

  // The list file's numbers, rounded halves to even.
  EXPECT_EQ(ReadListRecords("\"a.bmp\",3.5,2.5,380.5,181.5\r\n"),
            (std::vector<ListRecord>{{"a.bmp", {4, 2, 380, 182}}}));
}

}  // namespace
}  // namespace vantrel
