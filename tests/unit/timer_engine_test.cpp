/*
 * Drives the timer tick by tick and checks the count, warnings, alarm, slide show and redraws, as
 * well as start, pause and reset. Some tests call TimerTick directly, while others fire the fake
 * window's timer so that the tick arrives through the running program. Results are read from the
 * settings, from the armed state of the timer, and from the order and number of entries in the
 * event log. Tests that count log entries depend on clearing the log at the right moment.
 */
#include "timer/timer_engine.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/command_ids.h"
#include "platform/messages.h"
#include "tests/unit/app_fixture.h"

namespace vantrel {
namespace {

struct TimerFixture : testing::AppFixture {
  void SetUp() override {
    StartRunning();
    // Drawing stays out of the log unless a test turns it on; fp.surface.redraws counts it either
    // way.
    fp.surface.logDrawing = false;
    for (int i = 0; i < 3; ++i)
      ctx.images.Append({"/img" + std::to_string(i) + ".bmp", {}});
  }
  std::string StartPauseText() { return ItemText(command::StartPause); }
};

// Runs `ticks` ticks from a start value and records what each tick gave.
struct TickCase {
  const char* name;
  int32_t mode;
  int32_t start;
  // The value at which a count-up ends, and the one a reset countdown starts from.
  int32_t max;
  int ticks;
  int32_t alarmOn, warn5, warn1, allowNegative;
  // Expected:
  int32_t endValue;
  std::vector<int32_t> warnedAt;  // the timer's value at each warning, in order
  int alarms;
  bool stillOn;
};

// Warnings and the alarm come when a tick brings the remaining time to exactly 300, 60 or 0. A
// countdown has its value remaining, a count-up TimerMax minus its value: with 600, that gives
// warnings at 300 and 540. A count started at 300 is at 299 after its first tick, so it gets no 5
// minute warning. The alarm stops the timer unless AllowNegative is set.
TEST_F(TimerFixture, TickTable) {
  constexpr int32_t kTop = INT32_MAX;
  const TickCase cases[] = {
      {"countdown to the end", 2, 60, 60, 60, 1, 0, 0, 0, 0, {}, 1, false},
      {"countdown runs on", 2, 60, 60, 62, 1, 0, 0, 1, -2, {}, 1, true},
      {"no alarm when off", 2, 60, 60, 62, 0, 1, 1, 0, -2, {}, 0, true},
      {"warnings at 300 and 60", 2, 600, 600, 600, 1, 1, 1, 0, 0, {300, 60}, 1, false},
      {"only the 5 minute warning", 2, 600, 600, 600, 1, 1, 0, 0, 0, {300}, 1, false},
      {"only the 1 minute warning", 2, 600, 600, 600, 1, 0, 1, 0, 0, {60}, 1, false},
      {"no 5 minute warning from 300", 2, 300, 300, 300, 1, 1, 0, 0, 0, {}, 1, false},
      {"no 1 minute warning from 60", 2, 60, 60, 60, 1, 0, 1, 0, 0, {}, 1, false},
      {"count-up warnings and end", 1, 0, 600, 600, 1, 1, 1, 0, 600, {300, 540}, 1, false},
      {"count-up runs on past the end", 1, 0, 600, 601, 1, 0, 0, 1, 601, {}, 1, true},
      {"TimerMax 0 never alarms", 2, 0, 0, 5, 1, 1, 1, 0, -5, {}, 0, true},
      // The value cannot pass the 32-bit limit: the ticks that stay there meet nothing anew.
      {"count-up halts at the limit", 1, kTop - 2, kTop, 6, 1, 0, 0, 1, kTop, {}, 1, true},
      {"continued at the limit", 1, kTop, kTop, 4, 1, 1, 1, 0, kTop, {}, 0, true},
      {"clock mode counts nothing", 3, 42, 60, 10, 1, 1, 1, 0, 42, {}, 0, true},
      {"unknown mode counts nothing", 0, 42, 60, 10, 1, 1, 1, 0, 42, {}, 0, true},
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Counts below are totals over the log, so each case has to begin with an empty one.
    fp.log.clear();
    AppSettings& s = ctx.settings;
    s.MainMode = c.mode;
    s.TimerValue = c.start;
    s.TimerMax = c.max;
    s.AlarmOn = c.alarmOn;
    s.AlarmWarning5 = c.warn5;
    s.AlarmWarning1 = c.warn1;
    s.AllowNegative = c.allowNegative;
    s.AlarmSound = 1;
    s.AlarmSoundFile = "/alarm.wav";
    s.WarningSoundFile = "/warning.wav";
    s.SlideShowInterval = 0;
    s.TimerOn = 1;
    StartTimer(ctx);
    // The flag was set directly, without StartOrPause, so the menu text has to be brought in line
    // with it here.
    SetMenus(ctx);
    std::vector<int32_t> warnedAt;
    for (int i = 0; i < c.ticks; ++i) {
      // A warning is recognised by a new entry for its sound during this tick, and the value is
      // read after the tick, when it has already moved.
      const int before = Count("sound.PlayWave /warning.wav");
      fp.window.FireTimer(kTickTimerId);
      if (Count("sound.PlayWave /warning.wav") != before) warnedAt.push_back(s.TimerValue);
    }
    EXPECT_EQ(s.TimerValue, c.endValue);
    EXPECT_EQ(s.TimerOn != 0, c.stillOn);
    EXPECT_EQ(fp.window.TimerArmed(kTickTimerId), c.stillOn);
    EXPECT_EQ(StartPauseText(), c.stillOn ? "Pause\tSpace" : "Start/Continue\tSpace");
    EXPECT_EQ(Count("window.Show 9"), c.alarms);  // restored once per alarm
    EXPECT_EQ(Count("sound.PlayWave /alarm.wav"), c.alarms);
    EXPECT_EQ(warnedAt, c.warnedAt);
    // Cases that run on leave the timer armed, which must not carry over into the next case.
    StopTimer(ctx);
  }
}

TEST_F(TimerFixture, AlarmSequenceOrder) {
  AppSettings& s = ctx.settings;
  s.TimerValue = 1;
  s.TimerOn = 1;
  s.AlarmSoundFile = "/alarm.wav";
  StartTimer(ctx);
  fp.surface.logDrawing = true;
  // Cleared after StartTimer, so that only entries made by the tick itself are compared.
  fp.log.clear();
  TimerTick(ctx);
  // The new value is on screen before the window is restored and the sound starts; the timer
  // stops last.
  EXPECT_LT(At("surface.Redraw"), At("window.Show 9"));
  EXPECT_LT(At("window.Show 9"), At("sound.PlayWave /alarm.wav"));
  EXPECT_LT(At("sound.PlayWave /alarm.wav"), At("window.KillTimer 400"));
  // At gives the log's size for an entry that is not there, so this check, with the chain above,
  // also proves that all four entries exist.
  EXPECT_LT(At("window.KillTimer 400"), fp.log.size());
}

TEST_F(TimerFixture, NoRestoreWhenNotAsked) {
  // One tick from the end, so the call below is the alarm tick.
  ctx.settings.TimerValue = 1;
  ctx.settings.RestoreOnAlarm = 0;
  TimerTick(ctx);
  EXPECT_EQ(Count("window.Show"), 0);
}

TEST_F(TimerFixture, WarningsPlayTheWarningSound) {
  AppSettings& s = ctx.settings;
  s.WarningSoundFile = "/warning.wav";
  s.AlarmWarning5 = s.AlarmWarning1 = 1;
  // 601 ticks run from 601 down to 0 and pass 300 and 60 once each, which makes two sounds.
  s.TimerValue = 601;
  for (int i = 0; i < 601; ++i)
    TimerTick(ctx);
  EXPECT_EQ(Count("sound.PlayWave /warning.wav"), 2);
}

// A step is due whenever the new value is a multiple of the interval, zero and negative values
// included. From 12, the 18 ticks end at -6 and meet 10, 5, 0 and -5.
TEST_F(TimerFixture, SlideShowStepsOnMultiples) {
  AppSettings& s = ctx.settings;
  s.SlideShowInterval = 5;
  s.TimerValue = 12;
  s.AllowNegative = 1;
  s.AlarmOn = 0;
  s.CFNIndex = -1;
  std::vector<int32_t> steppedAt;
  for (int i = 0; i < 18; ++i) {
    const int32_t before = s.CFNIndex;
    TimerTick(ctx);
    if (s.CFNIndex != before) steppedAt.push_back(s.TimerValue);
  }
  EXPECT_EQ(steppedAt, (std::vector<int32_t>{10, 5, 0, -5}));
  EXPECT_EQ(s.CFNIndex, 0);  // -1, then 0, 1, 2 and around to 0
  EXPECT_EQ(s.CFN, "/img0.bmp");
}

TEST_F(TimerFixture, EachSlideShowStepDrawsThePictureNamedAfterThePassBefore) {
  AppSettings& s = ctx.settings;
  s.DisplayMode = display_mode::Image;
  s.SlideShowInterval = 2;
  s.TimerValue = 20;
  s.AlarmOn = 0;
  s.TimerOn = 1;
  s.CFNIndex = 1;
  s.CFN = "/img1.bmp";
  fp.surface.logDrawing = true;
  // Gives what follows the call's name in its log entry, or "none" when this tick did not log the
  // call.
  const auto arguments = [this](const std::string& call) {
    const size_t at = At(call);
    return at < fp.log.size() ? fp.log[at].substr(call.size()) : std::string("none");
  };
  // The first tick goes to 19 and steps nothing, so a picture has been named by the time of the
  // first step at 18.
  std::string named = "none";
  int steps = 0;
  for (int i = 0; i < 8; ++i) {
    fp.log.clear();
    const int32_t before = s.CFNIndex;
    TimerTick(ctx);
    if (s.CFNIndex != before) {
      ++steps;
      EXPECT_EQ(arguments("surface.DrawBackgroundPicture "), named) << "at " << s.TimerValue;
    }
    // Taken after the comparison, so that a step is held against the picture named one tick
    // earlier and not in its own pass.
    named = arguments("surface.PreparePicture ");
  }
  EXPECT_EQ(steps, 4);  // 1 to 2, round to 0, and on to 1 and 2
}

TEST_F(TimerFixture, DrawsOnlyWhileRunningAndOnlyTheLastOfACatchUp) {
  AppSettings& s = ctx.settings;
  s.TimerValue = 100;
  s.TimerOn = 0;
  TimerTick(ctx);
  EXPECT_EQ(fp.surface.redraws, 0);
  s.TimerOn = 1;
  // Three more ticks are waiting behind this one, so drawing is left to the last of them.
  fp.window.pendingTicks[kTickTimerId] = 3;
  TimerTick(ctx);
  EXPECT_EQ(fp.surface.redraws, 0);
  EXPECT_EQ(s.TimerValue, 98);  // every tick still counts
  fp.window.pendingTicks[kTickTimerId] = 0;
  TimerTick(ctx);
  EXPECT_EQ(fp.surface.redraws, 1);

  // The alarm stops the count, so the rest of the run never comes: its tick draws the end.
  s.TimerValue = 1;
  // The timer has to be armed and running, since this tick is to end the count by the alarm while
  // others are still pending.
  StartTimer(ctx);
  fp.window.pendingTicks[kTickTimerId] = 3;
  TimerTick(ctx);
  EXPECT_EQ(s.TimerOn, 0);
  EXPECT_EQ(fp.surface.redraws, 2);
}

TEST_F(TimerFixture, StartPauseAndReset) {
  AppSettings& s = ctx.settings;
  s.TimerValue = 42;
  StartOrPause(ctx);
  EXPECT_EQ(s.TimerOn, 1);
  EXPECT_TRUE(fp.window.TimerArmed(kTickTimerId));
  EXPECT_EQ(StartPauseText(), "Pause\tSpace");
  EXPECT_EQ(fp.surface.redraws, 1);

  // Reset while running restarts the period: disarm, then arm again.
  fp.log.clear();
  s.TimerMax = 300;
  ResetTimer(ctx);
  EXPECT_EQ(s.TimerValue, 300);
  // These two positions rely on the log having been cleared just before the reset, and on drawing
  // being kept out of it.
  EXPECT_EQ(fp.log[0], "window.KillTimer 400");
  EXPECT_EQ(fp.log[1], "window.SetTimer 400 1000");
  EXPECT_TRUE(fp.window.TimerArmed(kTickTimerId));

  StartOrPause(ctx);
  EXPECT_EQ(s.TimerOn, 0);
  EXPECT_FALSE(fp.window.TimerArmed(kTickTimerId));
  EXPECT_EQ(StartPauseText(), "Start/Continue\tSpace");
  // Resetting a paused timer reloads the value but does not start it.
  s.TimerValue = 5;
  ResetTimer(ctx);
  EXPECT_EQ(s.TimerValue, 300);
  EXPECT_FALSE(fp.window.TimerArmed(kTickTimerId));

  // A count-up starts again from zero.
  s.MainMode = main_mode::CountUp;
  ResetTimer(ctx);
  EXPECT_EQ(s.TimerValue, 0);

  // A flag stored as 2 is not "running as 1": the value is reset, the timer left as it is.
  s.MainMode = main_mode::CountDown;
  s.TimerOn = 2;
  StartTimer(ctx);
  fp.log.clear();
  ResetTimer(ctx);
  EXPECT_EQ(s.TimerValue, 300);
  EXPECT_EQ(s.TimerOn, 2);
  EXPECT_EQ(Count("window.KillTimer"), 0);
  EXPECT_EQ(Count("window.SetTimer"), 0);
}

// The alarm belongs to the tick that arrives at zero, not to every value at or below it.
// Continuing from 0 therefore counts on to -3 in three ticks, and the window is restored only the
// once.
TEST_F(TimerFixture, ContinuingAfterTheAlarmGivesNoSecondAlarm) {
  AppSettings& s = ctx.settings;
  s.TimerValue = 1;
  s.TimerOn = 1;
  StartTimer(ctx);
  TimerTick(ctx);
  ASSERT_EQ(s.TimerOn, 0);
  StartOrPause(ctx);
  for (int i = 0; i < 3; ++i)
    fp.window.FireTimer(kTickTimerId);
  EXPECT_EQ(s.TimerValue, -3);
  EXPECT_EQ(Count("window.Show 9"), 1);
}

}  // namespace
}  // namespace vantrel
