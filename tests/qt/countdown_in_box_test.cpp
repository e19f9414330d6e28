// A running countdown keeps counting and redrawing while one of the real boxes is open: the
// box's nested loop delivers the window timer's ticks. The clock is a fake that the test moves.
#include <gtest/gtest.h>

#include <QTimer>

#include "model/app_context.h"
#include "platform/fake/fake_platform.h"
#include "platform/messages.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_timers.h"
#include "settings/program_paths.h"
#include "tests/qt/qt_test_app.h"
#include "timer/timer_engine.h"

namespace vantrel {
namespace {

TEST(CountdownInABox, TicksGoOnWhileTheBoxIsOpen) {
  testing::TestApp();
  fake::TempFolder dir;
  fake::FakePlatform fp(dir / "vantrel");
  QtDialogs dialogs;
  Platform platform{fp.window, fp.surface, fp.menus,  dialogs,   fp.files,        fp.sound,
                    fp.shell,  fp.clock,   fp.random, fp.images, fp.notifications};
  AppContext ctx(platform, DecideProgramPaths(platform.files));
  ctx.settings.TimerValue = 60;
  ctx.settings.TimerOn = 1;

  int64_t now = 0;
  QtTimers timers([&] { return now; },
                  [&](uint32_t id) {
                    if (id == kTickTimerId) TimerTick(ctx);
                  });
  timers.Arm(kTickTimerId, kTickPeriodMs);

  // Inside the box: three seconds pass, the pump sees them, then the box is closed.
  int valueWhileOpen = 0;
  int redrawsWhileOpen = 0;
  QTimer driver;
  int step = 0;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* box = testing::OpenBox();
    if (box == nullptr) return;
    if (step++ == 0) {
      now += 3'000'000'000;
      timers.Reschedule();
      return;
    }
    valueWhileOpen = ctx.settings.TimerValue;
    redrawsWhileOpen = fp.surface.redraws;
    box->close();
    driver.stop();
  });
  driver.start(20);

  MessageBoxRequest request;
  request.text = "Box";
  dialogs.ShowMessage(request);

  EXPECT_EQ(valueWhileOpen, 57);
  EXPECT_EQ(redrawsWhileOpen, 3);
}

}  // namespace
}  // namespace vantrel
