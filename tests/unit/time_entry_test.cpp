/*
 * Feeds queued answers to the input boxes for custom time, time of day and alarm text, and checks
 * what reaches the settings and the menu. An accepted time is kept as text, turned into seconds in
 * TimerMax and shown in its menu item. The running count is not touched by an entry, and a
 * cancelled or blank one changes nothing.
 */
#include "timer/time_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "app/popup_menu.h"
#include "model/app_context.h"
#include "model/command_ids.h"
#include "tests/unit/app_fixture.h"

namespace vantrel {
namespace {

struct EntryFixture : testing::AppFixture {
  // The entry functions rewrite the text of menu items, so the menu has to exist before a test
  // reads them.
  void SetUp() override { CreateContextMenu(ctx); }
  void Answer(const std::string& text) { fp.dialogs.inputAnswers.push_back(text); }
};

// Field 1 is minutes and field 2 seconds, each read as a leading number, so "1 min:20 s" gives 60
// + 20 = 80. The sum is rounded once, halves to even: 30.5 gives 30 and 31.5 gives 32. The stored
// text loses its outer spaces but is not otherwise normalised.
TEST_F(EntryFixture, CustomTimeTable) {
  const struct {
    const char* answer;
    const char* stored;
    int32_t timerMax;
  } cases[] = {
      {"2:30", "2:30", 150},
      {"5", "5", 300},
      {"5:", "5:", 300},
      {":45", ":45", 45},
      {"1:2:3", "1:2:3", 62},
      {" 1:30  ", "1:30", 90},
      {"2:5", "2:5", 125},
      {"1.5", "1.5", 90},
      {"0:30.5", "0:30.5", 30},
      {"0:31.5", "0:31.5", 32},
      {"0.0083:0", "0.0083:0", 0},  // 0.498 s: the fields are not rounded one by one
      {"0:0.4:9", "0:0.4:9", 0},    // one rounding of the sum; field 3 ignored
      {"abc", "abc", 0},
      {"-1:00", "-1:00", -60},
      {"1 min:20 s", "1 min:20 s", 80},
      {"&H10:0", "&H10:0", 960},
      {"\t2:00", "\t2:00", 120},             // a tab is kept, and skipped by the number rule
      {"99999999", "99999999", 2147483647},  // clamped to the 32-bit range
  };
  for (const auto& c : cases) {
    // No case expects 7, so a TimerMax left unwritten would show up, even where the result is 0.
    ctx.settings.TimerMax = 7;
    Answer(c.answer);
    EnterCustomTime(ctx);
    EXPECT_EQ(ctx.settings.CustomTime, c.stored) << c.answer;
    EXPECT_EQ(ctx.settings.TimerMax, c.timerMax) << c.answer;
    EXPECT_EQ(ItemText(command::CustomTime), std::string("Custom (") + c.stored + ")") << c.answer;
  }
}

// The result is the entered time minus the current time in whole seconds, rounded, with a day of
// 86400 added when that is zero or less. For "17:00" at 16:30:15 it is 61200 - 59415 = 1785; at
// 17:00:10 it is -10 + 86400 = 86390. Rounding comes before the test for zero, so half a second
// ahead already means tomorrow.
TEST_F(EntryFixture, TimeOfDayTable) {
  const struct {
    const char* answer;
    int32_t h, m, s;
    int32_t timerMax;
  } cases[] = {
      {"17:00", 16, 30, 15, 1785},
      {"8", 7, 0, 0, 3600},          // missing minutes and seconds count as 0
      {"25:61:61", 0, 0, 0, 93721},  // taken as they are
      {"12:30:15:99", 12, 0, 0, 1815},
      {"12:00:01.5", 12, 0, 0, 2},  // half to even
      // A time that has come already is that time tomorrow.
      {"17:00", 17, 0, 10, 86390},
      {"09:00", 10, 36, 58, 80582},
      {"0:0:0", 23, 59, 59, 1},
      {"12:00", 12, 0, 0, 86400},       // now itself
      {"12:00:00.5", 12, 0, 0, 86400},  // rounds to now
      {"-1:00", 0, 0, 0, 82800},        // a negative hour, taken as it is
      {"12:00:00.6", 12, 0, 0, 1},
  };
  for (const auto& c : cases) {
    fp.clock.Set(c.h, c.m, c.s, 0.75);  // the fraction of the current second plays no part
    Answer(c.answer);
    SetTimeOfDay(ctx);
    EXPECT_EQ(ctx.settings.TimeOfDay, c.answer);
    EXPECT_EQ(ctx.settings.TimerMax, c.timerMax) << c.answer << " at " << c.h << ":" << c.m;
    EXPECT_EQ(ItemText(command::TimeOfDay), std::string("Time of Day (") + c.answer + ")");
  }
}

// Each box must open with the value currently in the settings, which is why all three are set to
// something other than their defaults first.
TEST_F(EntryFixture, TheBoxesAskWithTheirTextsAndThePreviousAnswer) {
  ctx.settings.CustomTime = "3:00";
  ctx.settings.TimeOfDay = "18:15";
  ctx.settings.AlarmMessage = "Tea!";
  EnterCustomTime(ctx);
  SetTimeOfDay(ctx);
  GetAlarmText(ctx);
  ASSERT_EQ(fp.dialogs.inputs.size(), 3u);
  const auto& in = fp.dialogs.inputs;
  EXPECT_EQ(in[0].prompt, "Enter minutes as 'mm:ss'");
  EXPECT_EQ(in[0].title, "Custom Time");
  EXPECT_EQ(in[0].initial, "3:00");
  EXPECT_EQ(in[1].prompt,
            "Enter time of day when alarm will sound (hh:mm:ss), in 24-hour format: ");
  EXPECT_EQ(in[1].title, "Time Of Day");
  EXPECT_EQ(in[1].initial, "18:15");
  EXPECT_EQ(in[2].prompt, "Enter alarm text:");
  EXPECT_EQ(in[2].title, "Alarm Text");
  EXPECT_EQ(in[2].initial, "Tea!");
  for (const auto& i : in)
    EXPECT_EQ(i.position, (Point{100, 100}));
}

TEST_F(EntryFixture, CancelAndBlanksChangeNothing) {
  AppSettings& s = ctx.settings;
  s.TimerMax = 42;
  s.TimerValue = 17;
  for (const char* answer : {"", "   "}) {
    // Each box takes one answer from the queue, so one is queued ahead of every call.
    Answer(answer);
    EnterCustomTime(ctx);
    Answer(answer);
    SetTimeOfDay(ctx);
    Answer(answer);
    GetAlarmText(ctx);
  }
  EXPECT_EQ(s.TimerMax, 42);
  EXPECT_EQ(s.CustomTime, "2:00");
  EXPECT_EQ(s.TimeOfDay, "17:00");
  EXPECT_EQ(s.AlarmMessage, "Time is up!");
  EXPECT_EQ(ItemText(command::CustomTime), "Custom (2:00)");
  // The hyphens belong to the text given when the menu is created. An accepted answer writes "Time
  // of Day (" without them, so their presence shows that the item was not rewritten.
  EXPECT_EQ(ItemText(command::TimeOfDay), "Time-of-Day (17:00)");
}

TEST_F(EntryFixture, EntriesLeaveTheRunningCountAlone) {
  AppSettings& s = ctx.settings;
  s.TimerValue = 42;
  s.TimerOn = 1;
  s.MainMode = 2;
  Answer("5:00");
  EnterCustomTime(ctx);
  fp.clock.Set(10, 0, 0);
  Answer("11:00");
  SetTimeOfDay(ctx);
  // The second entry replaces the 300 of the first: 11:00 is 3600 seconds after 10:00. The count
  // itself stays at 42.
  EXPECT_EQ(s.TimerMax, 3600);
  EXPECT_EQ(s.TimerValue, 42);
  EXPECT_EQ(s.TimerOn, 1);
  EXPECT_EQ(s.MainMode, 2);
}

TEST_F(EntryFixture, AlarmTextIsStoredTrimmedOfBlanksOnly) {
  Answer("  Tea is ready!  ");
  GetAlarmText(ctx);
  EXPECT_EQ(ctx.settings.AlarmMessage, "Tea is ready!");
  // Only spaces are trimmed from the ends; tabs are part of the text.
  Answer("\tTabbed\t");
  GetAlarmText(ctx);
  EXPECT_EQ(ctx.settings.AlarmMessage, "\tTabbed\t");
}

}  // namespace
}  // namespace vantrel
