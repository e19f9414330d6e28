// The program in another language: the texts it shows come from the catalog, built around the
// user's values, and numbers are typed as the user's locale writes them. The English texts
// themselves are pinned by the tests of each routine.
#include <gtest/gtest.h>

#include <string>

#include "app/commands.h"
#include "platform/common/mo_catalog.h"
#include "settings/error_report.h"
#include "settings/shown_text.h"
#include "tests/unit/app_fixture.h"
#include "timer/time_entry.h"

namespace vantrel {
namespace {

struct TranslatedFixture : testing::AppFixture {
  void SetUp() override {
    fp.catalog.texts = {
        {{"", "Reset"}, "Zurücksetzen"},
        {{"alarm switch", "On"}, "Ein"},
        {{"", "Custom ({1})"}, "Eigene ({1})"},
        {{"", "Custom Time"}, "Eigene Zeit"},
        {{"", "Untrapped Error #{1} ({2})"}, "Nicht abgefangener Fehler #{1} ({2})"},
        {{"", "File not found"}, "Datei nicht gefunden"},
    };
  }
};

TEST_F(TranslatedFixture, MenuBoxesAndReportsSpeakTheCatalogsLanguage) {
  StartRunning();
  EXPECT_EQ(ItemText(command::Reset), "Zurücksetzen");
  EXPECT_EQ(ItemText(command::AlarmOn), "Ein");
  // Without a translation a text stays English, and so does a context of another sense.
  EXPECT_EQ(ItemText(command::Exit), "Exit");
  EXPECT_EQ(ItemText(command::SlideShowOff), "Off");

  fp.dialogs.inputAnswers = {"1:30"};
  EnterCustomTime(ctx);
  EXPECT_EQ(fp.dialogs.inputs.back().title, "Eigene Zeit");
  EXPECT_EQ(ItemText(command::CustomTime), "Eigene (1:30)");

  EXPECT_EQ(ErrorReportText(fp.catalog, 53, "LoadCfnList"),
            "Nicht abgefangener Fehler # 53 (Datei nicht gefunden)\r\n"
            "has occurred following execution of LOADCFNL\r\n\r\n"
            "Press OK to continue, Cancel to terminate");
}

TEST(Fill, PutsValuesInTheirPlaces) {
  EXPECT_EQ(Fill("Custom ({1})", {"2:00"}), "Custom (2:00)");
  EXPECT_EQ(Fill("{2} vor {1}", {"a", "b"}), "b vor a");
  // A value is not read again, and a place without a value stays as written.
  EXPECT_EQ(Fill("({1}) {3}", {"{1}{2}", "x"}), "({1}{2}) {3}");
  EXPECT_EQ(Fill("{1", {"x"}), "{1");
}

// "1,5" is one and a half minutes where the comma is the decimal mark, and 1 minute elsewhere,
// as it always was; the answer is stored as typed.
TEST_F(TranslatedFixture, ACommaLocaleReadsTheDecimalComma) {
  StartRunning();
  const struct {
    char mark;
    const char* answer;
    int32_t timerMax;
  } cases[] = {
      {',', "1,5", 90}, {',', "1.5", 90}, {',', "0:30,5", 30}, {',', "0:31,5", 32},
      {'.', "1,5", 60}, {'.', "1.5", 90}, {',', "2:00", 120},  {',', "1,5,9", 90},
  };
  for (const auto& c : cases) {
    fp.catalog.decimalMark = c.mark;
    fp.dialogs.inputAnswers = {c.answer};
    EnterCustomTime(ctx);
    EXPECT_EQ(ctx.settings.TimerMax, c.timerMax) << c.mark << " " << c.answer;
    EXPECT_EQ(ctx.settings.CustomTime, c.answer);
  }
  fp.catalog.decimalMark = ',';
  fp.clock.Set(12, 0, 0);
  fp.dialogs.inputAnswers = {"12:00:01,5"};
  SetTimeOfDay(ctx);
  EXPECT_EQ(ctx.settings.TimerMax, 2);  // 1.5 s, half to even
}

}  // namespace
}  // namespace vantrel
