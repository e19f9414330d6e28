// The drawing pass on the real surface: what ends up in the pixels of the buffer.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "display/fonts_colors.h"
#include "display/renderer.h"
#include "model/app_context.h"
#include "platform/fake/fake_platform.h"
#include "platform/qt/qt_surface.h"
#include "settings/program_paths.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel {
namespace {

// Makes the application before any widget of the fixture.
struct WithApp {
  WithApp() { testing::TestApp(); }
};

// The fakes for everything but the surface, which is the real one.
struct RendererPixels : ::testing::Test, WithApp {
  fake::TempFolder dir;
  fake::FakePlatform fp{dir / "vantrel"};
  QWidget parent;
  QtSurface surface{&parent};
  Platform platform{fp.window, surface,  fp.menus,  fp.dialogs, fp.files,        fp.sound,
                    fp.shell,  fp.clock, fp.random, fp.images,  fp.notifications};
  AppContext ctx{platform, DecideProgramPaths(platform.files)};

  void SetUp() override {
    surface.SetBounds(0, 0, 400, 200);
    ctx.state.CurrentRoi = {0, 0, 400, 200};
    SetColors(ctx);
  }
  QRgb Pixel(int x, int y) { return surface.buffer().pixel(x, y) & 0xFFFFFF; }
  // The bounding box of the pixels that differ from the background colour in the area.
  QRect Ink(const QRect& area, QRgb background) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (Pixel(x, y) != background) box |= QRect(x, y, 1, 1);
      }
    }
    return box;
  }
};

TEST_F(RendererPixels, GradientEndsInItsTwoColours) {
  ctx.settings.DisplayMode = display_mode::Gradient;
  ctx.settings.TimerValue = 0;
  DrawRoiContent(ctx);
  // Column 0 is the left colour (red); line W, the right colour, lies just past the last
  // column, which is within one step of it (254.4 of 255 at 400 pixels).
  for (int y : {0, 100, 199}) {
    EXPECT_EQ(Pixel(0, y), 0xFF0000u) << y;
    EXPECT_EQ(Pixel(399, y), 0x0100FEu) << y;
  }
  EXPECT_GT(qRed(Pixel(1, 1)), qRed(Pixel(398, 1)));
}

TEST_F(RendererPixels, StatusDotAndTextAreaOutline) {
  ctx.settings.DisplayMode = display_mode::TextOnly;
  ctx.settings.ColorsMode = 1;  // black on white
  SetColors(ctx);
  ctx.state.ShowStatusDot = 1;
  ctx.state.ShowTaRect = 1;
  ctx.state.CurrentRoi = {100, 50, 300, 150};
  DrawRoiContent(ctx);
  EXPECT_EQ(Pixel(12, 12), 0xFF0000u);    // inside the dot
  EXPECT_EQ(Pixel(25, 25), 0xFFFFFFu);    // clear of it
  EXPECT_EQ(Pixel(100, 100), 0xFF0000u);  // left edge of the outline
  EXPECT_EQ(Pixel(200, 50), 0xFF0000u);   // top edge
  EXPECT_EQ(Pixel(60, 100), 0xFFFFFFu);   // outside it
  // A running timer shows no dot.
  ctx.settings.TimerOn = 1;
  DrawRoiContent(ctx);
  EXPECT_EQ(Pixel(12, 12), 0xFFFFFFu);
}

TEST_F(RendererPixels, APictureCoversTheSurface) {
  QImage picture(400, 200, QImage::Format_RGB32);
  picture.fill(QColor(0, 128, 0));
  const std::string path = dir / "green.bmp";
  ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));
  ctx.settings.DisplayMode = display_mode::Image;
  ctx.settings.CFN = path;
  surface.SetBounds(0, 0, 800, 400);
  ctx.state.CurrentRoi = {0, 0, 800, 400};
  DrawRoiContent(ctx);
  for (QPoint p : {QPoint(0, 0), QPoint(799, 0), QPoint(0, 399), QPoint(799, 399)}) {
    EXPECT_EQ(Pixel(p.x(), p.y()), 0x008000u) << p.x() << "," << p.y();
  }
}

TEST_F(RendererPixels, WithoutAPictureTheDigitsShowCleanOnTheSchemeBackground) {
  QImage picture(400, 200, QImage::Format_RGB32);
  picture.fill(QColor(0, 128, 0));
  const std::string green = dir / "green.bmp";
  ASSERT_TRUE(picture.save(QString::fromStdString(green), "BMP"));
  const std::string junk = dir / "junk.bmp";
  dir.Write("junk.bmp", "not a picture");
  ctx.settings.DisplayMode = display_mode::Image;  // the default scheme: yellow on blue
  // Each pass over the one before: the last picture, then the previous digits.
  ctx.settings.CFN = green;
  DrawRoiContent(ctx);
  for (const std::string& cfn : {junk, dir / "gone.bmp", std::string()}) {
    ctx.settings.CFN = cfn;
    ctx.settings.TimerValue = 60;
    DrawRoiContent(ctx);
    ctx.settings.TimerValue = 59;
    DrawRoiContent(ctx);
    const QImage shown = surface.buffer().copy();
    // What a pass of "0:59" alone gives on a fresh surface.
    QtSurface fresh{&parent};
    fresh.SetBounds(0, 0, 400, 200);
    Platform other{fp.window, fresh,    fp.menus,  fp.dialogs, fp.files,        fp.sound,
                   fp.shell,  fp.clock, fp.random, fp.images,  fp.notifications};
    AppContext alone{other, DecideProgramPaths(other.files)};
    alone.settings = ctx.settings;
    alone.state.CurrentRoi = ctx.state.CurrentRoi;
    SetColors(alone);
    DrawRoiContent(alone);
    EXPECT_EQ(shown, fresh.buffer()) << cfn;
    EXPECT_EQ(Pixel(0, 0), 0x0000FFu) << cfn;
    EXPECT_GT(Ink(QRect(0, 0, 400, 200), 0x0000FF).width(), 200) << cfn;
  }
}

TEST_F(RendererPixels, ATextAreaWithoutSizeGivesTheDigitsTheWholeSurface) {
  ctx.settings.DisplayMode = display_mode::TextOnly;
  ctx.settings.ColorsMode = 1;
  SetColors(ctx);
  DrawRoiContent(ctx);  // in the area of the whole surface
  const QImage whole = surface.buffer().copy();
  ASSERT_GT(Ink(QRect(0, 0, 400, 200), 0xFFFFFF).width(), 300);
  ctx.state.CurrentRoi = {0, 0, 0, 0};  // the area of an entry outside the list
  DrawRoiContent(ctx);
  EXPECT_EQ(surface.buffer(), whole);
}

TEST_F(RendererPixels, TextThatOverflowsATinyAreaIsStillCentred) {
  ctx.settings.DisplayMode = display_mode::TextOnly;
  ctx.settings.ColorsMode = 1;
  SetColors(ctx);
  ctx.settings.TimerValue = -36000;  // "-600:00"
  ctx.state.CurrentRoi = {199, 99, 201, 101};
  DrawRoiContent(ctx);
  const QRect ink = Ink(QRect(0, 0, 400, 200), 0xFFFFFF);
  ASSERT_TRUE(ink.isValid());
  EXPECT_TRUE(ink.width() > 2 || ink.height() > 2);  // larger than the area
  EXPECT_NEAR(ink.center().x(), 200, 3);
  EXPECT_NEAR(ink.center().y(), 100, 3);
}

TEST_F(RendererPixels, TheDigitsFillMostOfTheTextArea) {
  ctx.settings.DisplayMode = display_mode::TextOnly;
  ctx.settings.ColorsMode = 1;
  SetColors(ctx);
  ctx.settings.TimerValue = 60;
  DrawRoiContent(ctx);
  const QRect ink = Ink(QRect(0, 0, 400, 200), 0xFFFFFF);
  ASSERT_TRUE(ink.isValid());
  EXPECT_GT(ink.width(), 300);
  EXPECT_LT(ink.width(), 400);
  EXPECT_NEAR(ink.center().x(), 200, 6);
}

}  // namespace
}  // namespace vantrel
