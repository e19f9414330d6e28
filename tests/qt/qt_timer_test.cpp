#include <gtest/gtest.h>
#include <QCoreApplication>

#include <functional>
#include <vector>

#include "platform/messages.h"
#include "platform/qt/qt_window.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel {
namespace {

constexpr int64_t kSecond = 1'000'000'000;

// Runs the event loop until done() holds; a bounded number of rounds, no waiting on time.
bool ProcessUntil(const std::function<bool()>& done) {
  for (int round = 0; round < 200 && !done(); ++round)
    QCoreApplication::processEvents();
  return done();
}

struct Tick {
  uintptr_t id;
  intptr_t lparam;
  int32_t pending;
  friend bool operator==(const Tick&, const Tick&) = default;
};

// The window with a clock that moves only when the test moves it.
class QtTimerPump : public ::testing::Test {
 protected:
  QtTimerPump() {
    window.Create({"Test Code", {300, 300}, {200, 200}, ""});
    window.SetProcedure([this](uint32_t msg, uintptr_t w, intptr_t l) {
      if (msg == kMsgTimer) {
        ticks.push_back({w, l, window.PendingTicks(static_cast<uint32_t>(w))});
        onTick();
      }
      return 0;
    });
  }

  // The pump notices the clock only when it wakes up; the test wakes it with the new time.
  void Advance(int64_t ns) {
    now += ns;
    window.timers().Reschedule();
  }

  QApplication& app = testing::TestApp();  // before any widget
  int64_t now = 500 * kSecond;
  QtWindow window{[this] { return now; }};
  std::vector<Tick> ticks;
  std::function<void()> onTick = [] {};
};

TEST_F(QtTimerPump, CatchesUpABlockedThreadInOneRun) {
  window.SetTimer(kTickTimerId, kTickPeriodMs);
  QCoreApplication::processEvents();  // on time: nothing is due yet
  EXPECT_TRUE(ticks.empty());

  Advance(5 * kSecond);  // the thread was blocked for five periods
  ASSERT_TRUE(ProcessUntil([&] { return ticks.size() >= 5; }));
  for (int round = 0; round < 20; ++round)
    QCoreApplication::processEvents();
  const std::vector<Tick> expected = {{kTickTimerId, 0, 4},
                                      {kTickTimerId, 0, 3},
                                      {kTickTimerId, 0, 2},
                                      {kTickTimerId, 0, 1},
                                      {kTickTimerId, 0, 0}};
  EXPECT_EQ(ticks, expected);
  EXPECT_EQ(window.PendingTicks(kTickTimerId), 0);
}

TEST_F(QtTimerPump, KillAndReArmTakeEffectAtOnce) {
  window.SetTimer(kTickTimerId, 1000);
  Advance(3 * kSecond);
  onTick = [&] {
    if (ticks.size() == 2) window.KillTimer(kTickTimerId);  // the alarm stops the count
  };
  ProcessUntil([&] { return ticks.size() >= 2; });
  for (int round = 0; round < 20; ++round)
    QCoreApplication::processEvents();
  EXPECT_EQ(ticks.size(), 2u);

  onTick = [] {};
  window.SetTimer(kTickTimerId, 1000);
  Advance(999'999'999);  // just short of a period after re-arming
  for (int round = 0; round < 20; ++round)
    QCoreApplication::processEvents();
  EXPECT_EQ(ticks.size(), 2u);
  Advance(1);
  EXPECT_TRUE(ProcessUntil([&] { return ticks.size() == 3; }));
}

TEST_F(QtTimerPump, ANestedLoopOfATickDeliversTheTicksThatFallDueMeanwhile) {
  window.SetTimer(kTickTimerId, 1000);
  Advance(kSecond);
  bool nested = false;
  onTick = [&] {
    if (nested) return;
    nested = true;
    // As a message box opened by the tick: two more periods pass while it is up.
    Advance(2 * kSecond);
    ProcessUntil([&] { return ticks.size() >= 3; });
  };
  ASSERT_TRUE(ProcessUntil([&] { return ticks.size() >= 3; }));
  for (int round = 0; round < 20; ++round)
    QCoreApplication::processEvents();
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks[0].pending, 0);
  EXPECT_EQ(ticks[1].pending, 1);
  EXPECT_EQ(ticks[2].pending, 0);
}

TEST_F(QtTimerPump, ATickThatOpensABoxGetsTheNextTicksInsideIt) {
  window.SetTimer(kTickTimerId, 1000);
  size_t ticksInsideTheBox = 0;
  onTick = [&] {
    if (ticks.size() != 1) return;
    // As the alarm's message box: only the box's own loop runs, nobody wakes the pump.
    ProcessUntil([&] { return ticks.size() >= 3; });
    ticksInsideTheBox = ticks.size();
  };
  Advance(3 * kSecond);
  ASSERT_TRUE(ProcessUntil([&] { return ticks.size() >= 3; }));
  EXPECT_EQ(ticksInsideTheBox, 3u);
}

TEST_F(QtTimerPump, NoTicksReachADestroyedWindow) {
  window.SetTimer(kTickTimerId, 1000);
  window.Destroy();
  Advance(3 * kSecond);
  for (int round = 0; round < 20; ++round)
    QCoreApplication::processEvents();
  EXPECT_TRUE(ticks.empty());
}

}  // namespace
}  // namespace vantrel
