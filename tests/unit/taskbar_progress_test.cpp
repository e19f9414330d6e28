// The countdown at a glance on the taskbar: what each step of a countdown shows there, and that
// the platform hears only of changes.
#include "timer/taskbar_progress.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/app_context.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "tests/unit/app_fixture.h"
#include "timer/alarm_actions.h"
#include "timer/timer_engine.h"

namespace vantrel {
namespace {

struct ProgressFixture : testing::AppFixture {
  void SetUp() override {
    StartRunning();
    AppSettings& s = ctx.settings;
    s.MainMode = main_mode::CountDown;
    s.TimerMax = 3;
    s.TimerValue = 3;
    s.AlarmSoundFile = "/s/alarm.wav";
  }
  void Command(CommandId id) { fp.window.Send(kMsgCommand, id, 0); }
  void Tick() { fp.window.Send(kMsgTimer, kTickTimerId, 0); }
};

constexpr ProgressState kRun = ProgressState::Running;

TEST_F(ProgressFixture, ACountdownFromStartToAlarmAndBack) {
  Command(command::StartPause);
  Tick();
  Command(command::StartPause);  // paused at 2
  Command(command::StartPause);
  Tick();
  Tick();  // 0: the alarm rings and the countdown stops
  ASSERT_TRUE(AlarmRinging(ctx));
  fp.window.Send(kMsgKeyDown, 'A', 0);  // the user stops it: cleared at once
  EXPECT_EQ(fp.notifications.progress.back(), Progress{});
  Command(command::Reset);
  const std::vector<Progress> expected = {
      {kRun, 0, 3},
      {kRun, 1, 3},
      {ProgressState::Paused, 1, 3},
      {kRun, 1, 3},
      {kRun, 2, 3},
      {ProgressState::Alarm, 1, 1},
      {ProgressState::None, 0, 0},  // stopped, and the reset after it changes nothing more
  };
  EXPECT_EQ(fp.notifications.progress, expected);
}

TEST_F(ProgressFixture, ResetWhilePausedClearsAndOnlyACountdownShows) {
  ctx.settings.TimerValue = 2;
  Command(command::StartPause);
  Command(command::StartPause);
  Command(command::Reset);
  // Stopped part-way is shown as paused from the first look on.
  const std::vector<Progress> expected = {{ProgressState::Paused, 1, 3},
                                          {kRun, 1, 3},
                                          {ProgressState::Paused, 1, 3},
                                          {ProgressState::None, 0, 0}};
  EXPECT_EQ(fp.notifications.progress, expected);

  fp.notifications.progress.clear();
  ctx.settings.MainMode = main_mode::CountUp;
  ctx.settings.TimerValue = 0;
  Command(command::StartPause);
  Tick();
  EXPECT_TRUE(fp.notifications.progress.empty());  // nothing shown, nothing to clear

  // Running past the end (negative time allowed) shows the bar full.
  ctx.settings.MainMode = main_mode::CountDown;
  ctx.settings.AlarmOn = 0;
  ctx.settings.TimerValue = 0;
  Tick();
  ASSERT_FALSE(fp.notifications.progress.empty());
  EXPECT_EQ(fp.notifications.progress.back(), (Progress{kRun, 3, 3}));
}

}  // namespace
}  // namespace vantrel
