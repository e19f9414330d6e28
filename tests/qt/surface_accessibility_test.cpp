// What a screen reader finds on the real surface: its name, and the shown time as its
// description. (Qt announces a changed description itself, once an assistive technology is
// active; the offscreen platform has none, so only the texts are read here.)
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>
#include <string>

#include "display/renderer.h"
#include "model/app_context.h"
#include "model/app_settings.h"
#include "platform/fake/fake_platform.h"
#include "platform/qt/qt_surface.h"
#include "settings/program_paths.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel {
namespace {

QString Read(QWidget* widget, QAccessible::Text what) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible != nullptr ? accessible->text(what) : QStringLiteral("<none>");
}

TEST(SurfaceAccessibility, TheSurfaceIsNamedAndDescribedByTheTimeItShows) {
  testing::TestApp();
  fake::TempFolder dir;
  fake::FakePlatform fp(dir / "vantrel");
  QWidget parent;
  parent.resize(200, 100);
  QtSurface surface(&parent);
  surface.SetBounds(0, 0, 200, 100);
  Platform platform{fp.window, surface,  fp.menus,  fp.dialogs, fp.files,        fp.sound,
                    fp.shell,  fp.clock, fp.random, fp.images,  fp.notifications};
  AppContext ctx(platform, DecideProgramPaths(platform.files));
  ctx.state.CurrentRoi = {0, 0, 200, 100};
  ctx.settings.DisplayMode = display_mode::TextOnly;

  ctx.settings.TimerValue = 300;
  DrawRoiContent(ctx);
  EXPECT_EQ(Read(surface.widget(), QAccessible::Name), "Vantrel timer");
  EXPECT_EQ(Read(surface.widget(), QAccessible::Description), "5:00");
  ctx.settings.TimerValue = 299;
  DrawRoiContent(ctx);
  EXPECT_EQ(Read(surface.widget(), QAccessible::Name), "Vantrel timer");
  EXPECT_EQ(Read(surface.widget(), QAccessible::Description), "4:59");
}

}  // namespace
}  // namespace vantrel
