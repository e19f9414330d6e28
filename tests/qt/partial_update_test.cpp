// Drawing only what changed: a surface that reuses its last background and repaints only the
// part a pass drew must show, pass after pass, exactly what a full redraw on a fresh surface gives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "display/fonts_colors.h"
#include "display/renderer.h"
#include "model/app_context.h"
#include "platform/fake/fake_platform.h"
#include "platform/qt/qt_surface.h"
#include "settings/program_paths.h"
#include "tests/qt/qt_test_app.h"
#include "timer/timer_engine.h"

namespace vantrel {
namespace {

struct WithApp {
  WithApp() { testing::TestApp(); }
};

// Collects the regions the surface widget is asked to paint.
class PaintRecorder : public QObject {
 public:
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

// A shown window with the real surface, and the fakes for everything else.
struct PartialUpdate : ::testing::Test, WithApp {
  fake::TempFolder dir;
  fake::FakePlatform fp{dir / "vantrel"};
  QWidget window;
  // Pictures named for the next pass are got ready as soon as the events are next handled.
  QtSurface surface{&window, std::chrono::milliseconds(0)};
  Platform platform{fp.window, surface,  fp.menus,  fp.dialogs, fp.files,        fp.sound,
                    fp.shell,  fp.clock, fp.random, fp.images,  fp.notifications};
  AppContext ctx{platform, DecideProgramPaths(platform.files)};
  PaintRecorder recorder;

  void SetUp() override {
    Resize(400, 200);
    window.show();
    surface.widget()->installEventFilter(&recorder);
    ctx.settings.TimerValue = 3600;
    ctx.settings.TimerOn = 1;
    SetColors(ctx);
    CreateFonts(ctx);
    Flush();
  }

  void Resize(int width, int height) {
    window.resize(width, height);
    surface.SetBounds(0, 0, width, height);
    ctx.state.CurrentRoi = {0, 0, width, height};
  }

  // Lets the window paint what it was asked to and the screen take it.
  void Flush() {
    QApplication::processEvents();
    QApplication::processEvents();
  }

  // The same pass from scratch: a fresh surface of the same size, nothing drawn on it before.
  QImage FullRedraw() {
    QWidget parent;
    QtSurface fresh{&parent};
    const Size size = surface.ClientSize();
    fresh.SetBounds(0, 0, size.width, size.height);
    Platform other{fp.window, fresh,    fp.menus,  fp.dialogs, fp.files,        fp.sound,
                   fp.shell,  fp.clock, fp.random, fp.images,  fp.notifications};
    AppContext alone{other, DecideProgramPaths(other.files)};
    alone.settings = ctx.settings;
    alone.state.CurrentRoi = ctx.state.CurrentRoi;
    alone.state.ShowStatusDot = ctx.state.ShowStatusDot;
    alone.state.ShowTaRect = ctx.state.ShowTaRect;
    SetColors(alone);
    CreateFonts(alone);
    DrawRoiContent(alone);
    return fresh.buffer().copy();
  }

  // One pass on the surface, checked in its buffer and on the screen against a full redraw.
  void PassMatches(const std::string& what) {
    DrawRoiContent(ctx);
    ShownMatches(what);
  }

  // The pass just drawn, checked in the buffer and on the screen against a full redraw.
  void ShownMatches(const std::string& what) {
    Flush();
    const QImage expected = FullRedraw();
    ASSERT_EQ(surface.buffer(), expected) << what;
    const QImage shown =
        window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown, expected) << what;
  }

  // A minute of the timer counting, with the clock of the time of day running alongside.
  void Minute(const std::string& what) {
    for (int i = 0; i < 60; ++i) {
      --ctx.settings.TimerValue;
      fp.clock.Set(12, 0, i);
      PassMatches(what + " tick " + std::to_string(i));
    }
  }

  std::string Picture(const std::string& name, int shift) {
    QImage image(400, 200, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x)
        image.setPixelColor(x, y, QColor((x + shift) % 256, y, (x * y + shift) % 256));
    }
    const std::string file = dir / name;
    EXPECT_TRUE(image.save(QString::fromStdString(file), "BMP"));
    return file;
  }
};

TEST_F(PartialUpdate, EveryPassShowsWhatAFullRedrawGives) {
  ctx.settings.DisplayMode = display_mode::TextOnly;
  Minute("text");
  ctx.settings.DisplayTime = 1;  // the time of day over the digits
  Minute("text with the time of day");

  ctx.settings.DisplayMode = display_mode::Gradient;
  Minute("gradient");
  ctx.settings.GradientColorRight = 0x00FF00;
  PassMatches("gradient in other colours");

  // Stopped: the status dot, and the time of day moves clear of it.
  ctx.settings.TimerOn = 0;
  ctx.state.ShowStatusDot = 1;
  PassMatches("status dot");
  ctx.state.ShowStatusDot = 0;
  PassMatches("status dot gone");
  ctx.settings.TimerOn = 1;

  // The outline of a smaller text area, and the digits fitted into it.
  ctx.state.ShowTaRect = 1;
  ctx.state.CurrentRoi = {60, 40, 300, 160};
  PassMatches("text area outline");
  ctx.state.ShowTaRect = 0;
  PassMatches("text area outline gone");
  ctx.state.CurrentRoi = {0, 0, 400, 200};

  ctx.settings.DisplayMode = display_mode::Image;
  ctx.settings.CFN = Picture("a.bmp", 0);
  Minute("picture");
  ctx.settings.CFN = Picture("b.bmp", 77);  // a step of the slide show
  PassMatches("next picture");
  ctx.settings.CFN = dir / "gone.bmp";
  PassMatches("missing picture");
  ctx.settings.CFN = dir / "a.bmp";
  PassMatches("first picture again");

  Resize(600, 300);
  Flush();
  PassMatches("picture after a resize");
  ctx.settings.DisplayMode = display_mode::Gradient;
  PassMatches("gradient after a resize");
  ctx.settings.DisplayMode = display_mode::TextOnly;
  Minute("text after a resize");

  // Painted before a Redraw (the window was uncovered): the next pass must still take it away.
  surface.BoxOutline({500, 250, 590, 290}, 0x00FF00);
  surface.widget()->repaint();
  PassMatches("drawn and shown without a redraw");

  // A focus outline is shown over the buffer; the next pass takes it away.
  surface.InvertFocusRect({20, 20, 120, 80});
  Flush();
  PassMatches("focus outline taken away");
}

TEST_F(PartialUpdate, DigitsAtALargeSizeAndAPausedTimerShowWhatAFullRedrawGives) {
  // Glyphs of some hundred pixels, where each tick draws only from the first digit that changed.
  Resize(1200, 600);
  ctx.settings.DisplayTime = 1;
  ctx.settings.TimerValue = 605;  // over 10:00, where the text gets shorter and moves
  for (const int32_t mode : {display_mode::TextOnly, display_mode::Gradient}) {
    ctx.settings.DisplayMode = mode;
    for (int i = 0; i < 12; ++i) {
      --ctx.settings.TimerValue;
      fp.clock.Set(12, 0, i);
      PassMatches("large, mode " + std::to_string(mode) + " tick " + std::to_string(i));
    }
  }
  // Paused: the same text on every pass, then in another colour.
  ctx.settings.TimerOn = 0;
  for (int i = 0; i < 3; ++i)
    PassMatches("paused " + std::to_string(i));
  ctx.settings.GradientColorRight = 0x00FF00;
  PassMatches("paused on other colours");
  ctx.settings.DisplayMode = display_mode::TextOnly;
  PassMatches("paused, text only");
  EXPECT_GT(surface.linesReused(), 20);
}

TEST_F(PartialUpdate, ATickRepaintsOnlyTheDigitsThatChanged) {
  // A text area in the middle: the digits cannot reach the corners.
  ctx.state.CurrentRoi = {100, 50, 300, 150};
  for (const int32_t mode : {display_mode::TextOnly, display_mode::Gradient, display_mode::Image}) {
    ctx.settings.DisplayMode = mode;
    ctx.settings.CFN = Picture("a.bmp", 0);
    ctx.settings.TimerValue = 3599;  // "59:59": the new background goes to the screen whole
    DrawRoiContent(ctx);
    Flush();
    recorder.painted = QRegion();
    ctx.settings.TimerValue = 3598;  // "59:58": only the last digit changes
    DrawRoiContent(ctx);
    Flush();
    const QRect painted = recorder.painted.boundingRect();
    EXPECT_FALSE(painted.isEmpty()) << mode;
    EXPECT_TRUE(QRect(100, 50, 200, 100).contains(painted)) << mode;
    EXPECT_GT(painted.left(), 200) << mode;
  }
}

TEST_F(PartialUpdate, AnOpaqueTextCellCoversWhatWasDrawnOnTheFillBeneath) {
  // Text and a box on a fill, then text in the fill's colour over both: its cell must be
  // filled although the fill beneath it is already that colour elsewhere.
  const auto draw = [](QtSurface& on, bool first) {
    on.SetBounds(0, 0, 200, 100);
    on.SetBackground(0xFFFFFF);
    on.Clear();
    on.SetTextColor(0x000000);
    on.SelectFont(on.MakeFont(FontDesc{"DejaVu Sans", 30, 0}));
    if (first) {
      on.SetPosition(10, 10);
      on.Print("8888");
      on.BoxOutline({5, 5, 150, 80}, 0x0000FF);
    }
    on.SetPosition(10, 10);
    on.Print("1");
  };
  draw(surface, true);
  QWidget parent;
  QtSurface fresh{&parent};
  draw(fresh, false);
  const QImage expected = fresh.buffer().copy();
  const Size cell = fresh.TextSize("1");
  EXPECT_EQ(surface.buffer().copy(10, 10, cell.width, cell.height),
            expected.copy(10, 10, cell.width, cell.height));
}

TEST_F(PartialUpdate, TextReachingOutOfItsCellStillReachesTheScreen) {
  // Italics lean out of the advance on the right, a j's tail out on the left.
  for (const int32_t attr : {0, 1, 2, 3, 6}) {
    for (const int32_t points : {9, 40, 120}) {
      surface.SetBackground(0xFFFFFF);
      surface.Clear();
      surface.Redraw();
      Flush();
      surface.SetBackground(std::nullopt);
      surface.SetTextColor(0x000000);
      surface.SelectFont(surface.MakeFont(FontDesc{"DejaVu Serif", points, attr}));
      surface.SetPosition(40, 20);
      surface.Print("jfWf");
      surface.Redraw();
      Flush();
      const QImage shown = window.screen()
                               ->grabWindow(window.winId())
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(shown, surface.buffer()) << attr << " " << points;
    }
  }
}

TEST_F(PartialUpdate, ASlideShowStepFindsItsPictureReadyAndShowsWhatAFullRedrawGives) {
  // Four pictures, one more than the surface keeps: without getting the next one ready, every
  // step would scale its picture anew.
  ctx.images.Reset({"TextOnly", {0, 0, 400, 200}});
  for (int i = 0; i < 4; ++i) {
    const Roi area{10 * i, 5 * i, 400 - 20 * i, 200 - 10 * i};
    ctx.images.Append({Picture("slide" + std::to_string(i) + ".bmp", 60 * i), area});
  }
  ctx.settings.DisplayMode = display_mode::Image;
  ctx.settings.SlideShowInterval = 1;
  ctx.settings.AlarmOn = 0;
  ctx.settings.CFNIndex = 0;
  ctx.settings.CFN = ctx.images.Get(0).FileName;
  PassMatches("first picture");
  for (int step = 1; step <= 9; ++step) {
    ASSERT_FALSE(surface.picturePending()) << step;
    const int decodes = surface.imageDecodes();
    TimerTick(ctx);  // steps to the next entry and draws it
    EXPECT_EQ(surface.imageDecodes(), decodes) << step;
    ShownMatches("step " + std::to_string(step));
  }
  EXPECT_EQ(ctx.settings.CFNIndex, 1);  // round the list twice

  // Got ready, then replaced on disk before its step: the step shows the file as it is now.
  const std::string next = ctx.images.Get(2).FileName;
  const std::string replacement = Picture("replacement.bmp", 200);
  ASSERT_EQ(::rename(replacement.c_str(), next.c_str()), 0);
  TimerTick(ctx);
  ShownMatches("a picture replaced after it was got ready");

  // Got ready, then the window is resized before the step.
  Resize(600, 300);
  TimerTick(ctx);
  ShownMatches("a step after a resize");
}

}  // namespace
}  // namespace vantrel
