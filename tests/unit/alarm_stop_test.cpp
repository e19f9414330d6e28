// Ending a sounding alarm: which of the user's actions silence a looping alarm sound and end
// its flashing, through the window procedure as the running program gets them.
#include <gtest/gtest.h>

#include <string>

#include "model/app_context.h"
#include "model/command_ids.h"
#include "platform/messages.h"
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
    ASSERT_TRUE(ctx.state.AlarmFlashing);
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
      {"left click", kMsgLButtonDown, kKeyLButton, "", true},
      {"left click with Shift", kMsgLButtonDown, kKeyLButton | kKeyShift, "", true},
      {"a letter key", kMsgKeyDown, 'A', "", true},
      {"Stop in the desktop's notification", kMsgStopAlarm, 0, "", true},
      {"F5, a function key with a command", kMsgCommand, (1u << 16) | command::NextImage, "", true},
      {"Start/Pause", kMsgCommand, command::StartPause, "", true},
      {"Reset", kMsgCommand, command::Reset, "", true},
      {"1 minute", kMsgCommand, command::Minutes1, "", true},
      {"5 minutes", kMsgCommand, command::Minutes5, "", true},
      {"10 minutes", kMsgCommand, command::Minutes10, "", true},
      {"Custom entered", kMsgCommand, command::CustomTime, "3:00", true},
      {"Time of Day entered", kMsgCommand, command::TimeOfDay, "17:00", true},
      {"Custom cancelled", kMsgCommand, command::CustomTime, "", false},
      {"Time of Day cancelled", kMsgCommand, command::TimeOfDay, "", false},
      {"right click", kMsgRButtonDown, kKeyRButton, "", false},
      {"menu: Continuous Alarm", kMsgCommand, command::ContinuousAlarm, "", false},
      {"menu: Next Image, not from its key", kMsgCommand, command::NextImage, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RingAlarm();
    fp.dialogs.inputAnswers = {c.answer};
    fp.window.Send(c.msg, c.wparam, 0);
    EXPECT_EQ(Count("sound.Stop"), c.stops ? 1 : 0);
    EXPECT_EQ(ctx.state.AlarmFlashing, !c.stops);
    EXPECT_EQ(fp.window.TimerArmed(kAlarmFlashTimerId), !c.stops);
    EXPECT_EQ(Count("notifications.CloseAlarm"), c.stops ? 1 : 0);
    if (c.stops) {
      EXPECT_EQ(ctx.state.MainFG, 0x000000);  // the colours as before the flashing
      // Once ended, the alarm is not stopped again.
      fp.window.Send(kMsgKeyDown, 'B', 0);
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
  fp.window.Send(kMsgKeyDown, 'A', 0);  // no alarm yet
  EXPECT_EQ(Count("sound.Stop"), 0);

  RingAlarm();
  fp.window.Send(kMsgCommand, command::TestWarning, 0);  // replaces the loop on the one channel
  fp.window.Send(kMsgLButtonDown, kKeyLButton, 0);
  EXPECT_EQ(Count("sound.PlayWave"), 1);
  EXPECT_EQ(Count("sound.Stop"), 0);

  ctx.settings.AlarmSoundFile = "/s/tune.mid";
  RingAlarm();
  fp.window.Send(kMsgKeyDown, 'A', 0);
  EXPECT_EQ(Count("sound.Stop"), 1);

  fp.window.Send(kMsgCommand, command::TestAlarm, 0);
  fp.window.Send(kMsgLButtonDown, kKeyLButton, 0);
  EXPECT_EQ(Count("sound.Stop"), 2);
}

}  // namespace
}  // namespace vantrel
