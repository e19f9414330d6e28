#include "platform/common/tick_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel {
namespace {

constexpr int64_t kMs = 1'000'000;
constexpr int64_t kSecond = 1000 * kMs;

// A clock that moves only when the test says so.
struct FakeClock {
  int64_t now = 7 * kSecond;  // not 0: the schedule must not assume a zero origin
  MonotonicClock Get() {
    return [this] { return now; };
  }
};

TEST(TickSchedule, CountsWholePeriodsSinceArming) {
  const struct {
    const char* name;
    int64_t elapsed;
    int64_t due;
  } cases[] = {
      {"before the first period", 999 * kMs, 0},
      {"exactly on time", 1 * kSecond, 1},
      {"late by 3.5 periods", 3500 * kMs, 3},
      {"hours of gap", 5 * 3600 * kSecond + 400 * kMs, 5 * 3600},
      {"before arming", -kSecond, 0},
  };
  const TickSchedule schedule(42 * kSecond, kSecond);
  for (const auto& c : cases)
    EXPECT_EQ(schedule.DueCount(42 * kSecond + c.elapsed), c.due) << c.name;
  EXPECT_EQ(schedule.DueTime(3), 45 * kSecond);
}

class TickTimersTest : public ::testing::Test {
 protected:
  FakeClock clock;
  TickTimers timers{clock.Get()};
  std::vector<int32_t> pendingSeen;  // Pending() as seen by each dispatch, in order
  std::function<void(int tick)> onTick = [](int) {};

  void Deliver() {
    timers.DeliverDue([this](uint32_t id) {
      pendingSeen.push_back(timers.Pending(id));
      onTick(static_cast<int>(pendingSeen.size()));
    });
  }
};

TEST_F(TickTimersTest, DeliversEveryMissedPeriodWithTheRestPending) {
  timers.Arm(400, 1000);
  clock.now += 3500 * kMs;  // the thread was busy for 3.5 periods
  Deliver();
  EXPECT_EQ(pendingSeen, (std::vector<int32_t>{2, 1, 0}));
  EXPECT_EQ(timers.Pending(400), 0);
  // The schedule stays anchored at arming: the next tick is due at 4 s, not 1 s from now.
  EXPECT_EQ(*timers.NextWake(), clock.now + 500 * kMs);
  clock.now += 500 * kMs;
  Deliver();
  EXPECT_EQ(pendingSeen.size(), 4u);
}

TEST_F(TickTimersTest, DeliversNothingTwiceAndNothingEarly) {
  timers.Arm(400, 1000);
  clock.now += 999 * kMs;
  Deliver();
  clock.now += 1 * kMs;
  Deliver();
  Deliver();
  EXPECT_EQ(pendingSeen.size(), 1u);
}

TEST_F(TickTimersTest, ReArmingRestartsTheSchedule) {
  timers.Arm(400, 1000);
  clock.now += 1700 * kMs;
  timers.Arm(400, 1000);  // as Reset does
  clock.now += 900 * kMs;
  Deliver();
  EXPECT_TRUE(pendingSeen.empty());
  clock.now += 100 * kMs;
  Deliver();
  EXPECT_EQ(pendingSeen.size(), 1u);
}

TEST_F(TickTimersTest, CatchesUpHoursOfGap) {
  timers.Arm(400, 1000);
  clock.now += 10 * 3600 * kSecond + 1;  // a suspended machine
  Deliver();
  ASSERT_EQ(pendingSeen.size(), 36000u);
  EXPECT_EQ(pendingSeen.front(), 35999);
  EXPECT_EQ(pendingSeen.back(), 0);
}

TEST_F(TickTimersTest, ADispatchThatDisarmsOrReArmsEndsTheRun) {
  timers.Arm(400, 1000);
  clock.now += 5 * kSecond;
  onTick = [this](int tick) {
    if (tick == 2) timers.Disarm(400);  // the alarm stops the timer
  };
  Deliver();
  EXPECT_EQ(pendingSeen.size(), 2u);
  EXPECT_FALSE(timers.Armed(400));
  EXPECT_FALSE(timers.NextWake());

  pendingSeen.clear();
  timers.Arm(400, 1000);
  clock.now += 5 * kSecond;
  onTick = [this](int tick) {
    if (tick == 1) timers.Arm(400, 1000);
  };
  Deliver();
  EXPECT_EQ(pendingSeen.size(), 1u);
  EXPECT_EQ(timers.Pending(400), 0);
}

TEST_F(TickTimersTest, ANestedLoopInsideADispatchNeitherRepeatsNorLosesTicks) {
  timers.Arm(400, 1000);
  clock.now += 5 * kSecond;
  bool nested = false;
  onTick = [&](int tick) {
    if (tick != 1 || nested) return;
    nested = true;  // a message box opened by the first tick runs its own loop
    Deliver();
    clock.now += 2 * kSecond;  // the box stays up for two more periods
    Deliver();
    EXPECT_EQ(timers.Pending(400), 0);
  };
  Deliver();
  EXPECT_EQ(pendingSeen, (std::vector<int32_t>{4, 3, 2, 1, 0, 1, 0}));
}

TEST_F(TickTimersTest, KeepsTimersApartAndWakesForTheEarliest) {
  timers.Arm(1, 1000);
  timers.Arm(2, 300);
  EXPECT_EQ(*timers.NextWake(), clock.now + 300 * kMs);
  std::vector<uint32_t> ids;
  clock.now += 1000 * kMs;
  timers.DeliverDue([&](uint32_t id) { ids.push_back(id); });
  EXPECT_EQ(ids, (std::vector<uint32_t>{1, 2, 2, 2}));
  timers.Disarm(7);  // not armed: nothing happens
  EXPECT_EQ(*timers.NextWake(), clock.now + 200 * kMs);
}

}  // namespace
}  // namespace vantrel
