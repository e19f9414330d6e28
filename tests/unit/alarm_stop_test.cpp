// Ending a sounding alarm: which of the user's actions silence a looping alarm sound and end
// its flashing, through the window procedure as the running program gets them.
#include <gtest/gtest.h>

#include <string>

#include "app/app_context.h"
#include "app/messages.h"
#include "tests/unit/app_fixture.h"
#include "timer/alarm_actions.h"
#include "timer/timer_engine.h"

namespace vantrel {
namespace {

struct AlarmStopFixture : testing::AppFixture {
  void SetUp() override {
    StartRunning();
    fp.surface.logDrawing = false;
    AppSettings& s = ctx.settings;
    s.DisplayMode = display_mode::TextOnly;
    s.MainMode = main_mode::CountDown;
    s.AlarmSoundFile = "/s/alarm.wav";
    s.AlarmContinuous = 1;
    s.AlarmVisual = 1;
    ctx.state.MainFG = 0x000000;
    ctx.state.MainBG = 0xFFFFFF;
  }
  // The countdown reaches zero: the alarm loops and flashes.
  void RingAlarm() {
    fp.log.clear();
    ctx.settings.TimerValue = 1;
    ctx.settings.TimerOn = 1;
    TimerTick(ctx);
    ASSERT_EQ(ctx.state.AlarmFlashing, 1);
    ASSERT_EQ(Count("sound."), ctx.settings.AlarmSoundFile.ends_with(".mid") ? 2 : 1);
    fp.log.clear();
  }
};

TEST_F(AlarmStopFixture, TheUserEndsTheAlarmByAClickAKeyOrANewCount) {
  const struct {
    const char* name;
    uint32_t msg;
    uintptr_t wparam;
    const char* answer;  // of an input box the action opens; empty: Cancel
    bool stops;
  } cases[] = {
      {"left click", WM_LBUTTONDOWN, MK_LBUTTON, "", true},
      {"left click with Shift", WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, "", true},
      {"a letter key", WM_KEYDOWN, 'A', "", true},
      {"Stop in the desktop's notification", WM_APP_STOPALARM, 0, "", true},
      {"F5, a function key with a command", WM_COMMAND, (1u << 16) | 735, "", true},
      {"Start/Pause", WM_COMMAND, 603, "", true},
      {"Reset", WM_COMMAND, 604, "", true},
      {"1 minute", WM_COMMAND, 620, "", true},
      {"5 minutes", WM_COMMAND, 621, "", true},
      {"10 minutes", WM_COMMAND, 622, "", true},
      {"Custom entered", WM_COMMAND, 623, "3:00", true},
      {"Time of Day entered", WM_COMMAND, 624, "17:00", true},
      {"Custom cancelled", WM_COMMAND, 623, "", false},
      {"Time of Day cancelled", WM_COMMAND, 624, "", false},
      {"right click", WM_RBUTTONDOWN, MK_RBUTTON, "", false},
      {"menu: Continuous Alarm", WM_COMMAND, 661, "", false},
      {"menu: Next Image, not from its key", WM_COMMAND, 735, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RingAlarm();
    fp.dialogs.inputAnswers = {c.answer};
    fp.window.Send(c.msg, c.wparam, 0);
    EXPECT_EQ(Count("sound.Stop"), c.stops ? 1 : 0);
    EXPECT_EQ(ctx.state.AlarmFlashing, c.stops ? 0 : 1);
    EXPECT_EQ(fp.window.TimerArmed(kAlarmFlashTimerId), !c.stops);
    EXPECT_EQ(Count("notifications.CloseAlarm"), c.stops ? 1 : 0);
    if (c.stops) {
      EXPECT_EQ(ctx.state.MainFG, 0x000000);  // the colours as before the flashing
      // Once ended, the alarm is not stopped again.
      fp.window.Send(WM_KEYDOWN, 'B', 0);
      EXPECT_EQ(Count("sound.Stop"), 1);
      EXPECT_EQ(Count("notifications.CloseAlarm"), 1);
    }
    StopAlarm(ctx);
    ctx.settings.AlarmContinuous = 1;  // toggled by one of the cases
  }
}

// Stopping the alarm never cuts a warning: only the alarm's own sound, a MIDI one or the
// one Test Alarm plays included, is silenced.
TEST_F(AlarmStopFixture, OnlyTheAlarmsOwnSoundIsSilenced) {
  fp.window.Send(WM_KEYDOWN, 'A', 0);  // no alarm yet
  EXPECT_EQ(Count("sound.Stop"), 0);

  RingAlarm();
  fp.window.Send(WM_COMMAND, 680, 0);  // Test Warning replaces the loop on the one channel
  fp.window.Send(WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_EQ(Count("sound.PlayWave"), 1);
  EXPECT_EQ(Count("sound.Stop"), 0);

  ctx.settings.AlarmSoundFile = "/s/tune.mid";
  RingAlarm();
  fp.window.Send(WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(Count("sound.Stop"), 1);

  fp.window.Send(WM_COMMAND, 669, 0);  // Test Alarm
  fp.window.Send(WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_EQ(Count("sound.Stop"), 2);
}

}  // namespace
}  // namespace vantrel
