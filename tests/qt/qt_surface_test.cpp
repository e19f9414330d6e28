// Tests of what only the Qt drawing surface has: its picture cache and the idle preparation of
// the next picture, the buffer's resolution whatever the screen's, the focus outlines over the
// buffer and how the wheel and the clicks travel. What every surface draws is in the surface
// contract cases (tests/contract/).
#include "platform/qt/qt_surface.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QMouseEvent>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/messages.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel {
namespace {

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
constexpr Color kRed = 0x0000FF;
constexpr Color kGreen = 0x00FF00;
constexpr Color kBlue = 0xFF0000;

// Counts the mouse presses that reach the window under the surface.
class ParentWindow : public QWidget {
 public:
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    ++presses;
    event->accept();
  }
};

Color PixelOf(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return MakeColor(qRed(p), qGreen(p), qBlue(p));
}

// Makes the application before any widget of the fixture exists.
struct WithApp {
  WithApp() { testing::TestApp(); }
};

class QtSurfaceTest : public ::testing::Test, private WithApp {
 protected:
  QtSurfaceTest() {
    parent_.resize(200, 100);
    surface_.SetBounds(0, 0, 200, 100);
  }

  Color At(int x, int y) { return PixelOf(surface_.buffer(), x, y); }

  // Writes a solid picture of the given size and colour as a BMP file.
  static void WritePicture(const QString& path, int width, int height, Color color) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(RedOf(color), GreenOf(color), BlueOf(color)));
    ASSERT_TRUE(picture.save(path, "BMP"));
  }

  ParentWindow parent_;
  QtSurface surface_{&parent_};
};

TEST_F(QtSurfaceTest, TheWidgetIsAChildOfTheWindowAndTheBufferIsOf96DotsPerInch) {
  EXPECT_EQ(surface_.widget()->parentWidget(), &parent_);
  surface_.SetBounds(0, 0, 300, 150);
  EXPECT_EQ(surface_.buffer().dotsPerMeterX(), 3780);
  EXPECT_EQ(surface_.buffer().dotsPerMeterY(), 3780);
}

TEST_F(QtSurfaceTest, ScaledPictureIsCachedUntilTheFileChanges) {
  QTemporaryDir folder;
  const QString path = folder.filePath("picture.bmp");
  WritePicture(path, 8, 4, kRed);
  const std::string file = path.toStdString();

  surface_.DrawImageFile(file, 0, 0, 99, 49);
  EXPECT_TRUE(surface_.DrawImageFile(file, 0, 0, 99, 49));  // from the cache
  EXPECT_EQ(surface_.imageDecodes(), 1);
  EXPECT_EQ(At(50, 25), kRed);

  // Overwritten in place with other content.
  WritePicture(path, 6, 3, kGreen);
  surface_.DrawImageFile(file, 0, 0, 99, 49);
  EXPECT_EQ(surface_.imageDecodes(), 2);
  EXPECT_EQ(At(50, 25), kGreen);

  // Replaced by another file of the same size under the same name.
  const QString other = folder.filePath("other.bmp");
  WritePicture(other, 6, 3, kBlue);
  ASSERT_EQ(::rename(other.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
  surface_.DrawImageFile(file, 0, 0, 99, 49);
  EXPECT_EQ(At(50, 25), kBlue);

  // Another target size scales anew.
  surface_.DrawImageFile(file, 0, 0, 49, 24);
  EXPECT_EQ(surface_.imageDecodes(), 4);

  // Deleted: nothing is drawn any more.
  ASSERT_TRUE(QFile::remove(path));
  surface_.SetBackground(kWhite);
  surface_.Clear();
  EXPECT_FALSE(surface_.DrawImageFile(file, 0, 0, 99, 49));
  EXPECT_EQ(At(50, 25), kWhite);
}

TEST_F(QtSurfaceTest, AnUndecodablePictureIsTriedAgainOnlyOnceItChanges) {
  QTemporaryDir folder;
  const QString path = folder.filePath("broken.bmp");
  const std::string file = path.toStdString();
  QFile junk(path);
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a picture");
  junk.close();

  // Every pass of the display asks for it again.
  for (int pass = 0; pass < 3; ++pass)
    EXPECT_FALSE(surface_.DrawImageFile(file, 0, 0, 99, 49));
  EXPECT_EQ(surface_.imageDecodes(), 1);
  // Another size is another attempt.
  EXPECT_FALSE(surface_.DrawImageFile(file, 0, 0, 49, 24));
  EXPECT_EQ(surface_.imageDecodes(), 2);

  // Repaired in place: the changed file is decoded and drawn.
  WritePicture(path, 8, 4, kRed);
  EXPECT_TRUE(surface_.DrawImageFile(file, 0, 0, 99, 49));
  EXPECT_EQ(surface_.imageDecodes(), 3);
  EXPECT_EQ(At(50, 25), kRed);
}

TEST_F(QtSurfaceTest, ASlideShowOverTwoPicturesScalesEachOnce) {
  QTemporaryDir folder;
  const std::pair<const char*, Color> pictures[] = {
      {"one.bmp", kRed}, {"two.bmp", kGreen}, {"three.bmp", kBlue}, {"four.bmp", kBlack}};
  std::vector<std::string> files;
  for (const auto& [name, color] : pictures) {
    WritePicture(folder.filePath(name), 8, 4, color);
    files.push_back(folder.filePath(name).toStdString());
  }
  const auto show = [this, &files](size_t index) {
    EXPECT_TRUE(surface_.DrawImageFile(files[index], 0, 0, 99, 49));
    return At(50, 25);
  };

  // Round a list of two twice: each is scaled once. Only the picture shown and the next one
  // are kept, so a third lets go of the one shown longest ago.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(show(0), kRed);
    EXPECT_EQ(show(1), kGreen);
  }
  EXPECT_EQ(surface_.imageDecodes(), 2);
  EXPECT_EQ(show(2), kBlue);
  EXPECT_EQ(show(1), kGreen);
  EXPECT_EQ(surface_.imageDecodes(), 3);
  EXPECT_EQ(show(0), kRed);
  EXPECT_EQ(surface_.imageDecodes(), 4);

  // A picture changed while another was shown is not taken from what was kept of it.
  WritePicture(folder.filePath("one.bmp"), 6, 3, kWhite);
  EXPECT_EQ(show(1), kGreen);
  EXPECT_EQ(show(0), kWhite);
  EXPECT_EQ(surface_.imageDecodes(), 5);
}

// A surface that gets a named picture ready as soon as the events are next handled.
class PreparingSurfaceTest : public QtSurfaceTest {
 protected:
  PreparingSurfaceTest() { quick_.SetBounds(0, 0, 200, 100); }

  // Lets the idle timer run; true when nothing is left waiting.
  bool Idle() {
    for (int round = 0; round < 10 && quick_.picturePending(); ++round)
      QCoreApplication::processEvents();
    return !quick_.picturePending();
  }
  Color QuickAt(int x, int y) { return PixelOf(quick_.buffer(), x, y); }

  QTemporaryDir folder_;
  QtSurface quick_{&parent_, std::chrono::milliseconds(0)};
};

TEST_F(PreparingSurfaceTest, APreparedPictureIsReadyForItsPassUnlessItsFileChangesMeanwhile) {
  const QString first = folder_.filePath("first.bmp");
  const QString next = folder_.filePath("next.bmp");
  WritePicture(first, 8, 4, kRed);
  WritePicture(next, 8, 4, kGreen);
  ASSERT_TRUE(quick_.DrawImageFile(first.toStdString(), 0, 0, 99, 49));
  EXPECT_EQ(quick_.imageDecodes(), 1);

  // Named for a later pass: nothing happens before the events are handled, nor is drawn then.
  const QImage before = quick_.buffer().copy();
  quick_.PreparePicture(next.toStdString(), {100, 50});
  EXPECT_EQ(quick_.imageDecodes(), 1);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(quick_.imageDecodes(), 2);
  EXPECT_EQ(quick_.buffer(), before);
  EXPECT_TRUE(quick_.DrawImageFile(next.toStdString(), 0, 0, 99, 49));
  EXPECT_EQ(quick_.imageDecodes(), 2);
  EXPECT_EQ(QuickAt(50, 25), kGreen);

  // Shown already, or kept: nothing to do.
  quick_.PreparePicture(next.toStdString(), {100, 50});
  quick_.PreparePicture(first.toStdString(), {100, 50});  // the latest name counts
  ASSERT_TRUE(Idle());
  EXPECT_EQ(quick_.imageDecodes(), 2);

  // Another size is another picture.
  quick_.PreparePicture(first.toStdString(), {50, 25});
  ASSERT_TRUE(Idle());
  EXPECT_EQ(quick_.imageDecodes(), 3);

  // Got ready, then overwritten before its pass: the pass reads the file as it is now.
  quick_.PreparePicture(first.toStdString(), {200, 100});
  ASSERT_TRUE(Idle());
  EXPECT_EQ(quick_.imageDecodes(), 4);
  WritePicture(first, 6, 3, kBlue);
  EXPECT_TRUE(quick_.DrawImageFile(first.toStdString(), 0, 0, 199, 99));
  EXPECT_EQ(quick_.imageDecodes(), 5);
  EXPECT_EQ(QuickAt(50, 25), kBlue);
}

TEST_F(PreparingSurfaceTest, AStoppedSlideShowKeepsOnlyThePictureShown) {
  const QString first = folder_.filePath("first.bmp");
  const QString next = folder_.filePath("next.bmp");
  WritePicture(first, 8, 4, kRed);
  WritePicture(next, 8, 4, kGreen);
  // A picture over the whole buffer, as the display draws it, and the next one got ready.
  ASSERT_TRUE(quick_.DrawImageFile(first.toStdString(), 0, 0, 200, 100));
  const size_t shown = quick_.preparedBytes();
  quick_.PreparePicture(next.toStdString(), {201, 101});
  ASSERT_TRUE(Idle());
  // The next picture, scaled, and no frame written with it.
  EXPECT_EQ(quick_.preparedBytes(), 2 * shown);
  const QImage before = quick_.buffer().copy();

  quick_.PreparePicture(next.toStdString(), {201, 101});
  quick_.ForgetPreparedPicture();
  EXPECT_FALSE(quick_.picturePending());
  EXPECT_EQ(quick_.preparedBytes(), shown);
  EXPECT_EQ(quick_.buffer(), before);
  // The passes that come draw as before; the next picture is read again when it is shown.
  EXPECT_TRUE(quick_.DrawImageFile(first.toStdString(), 0, 0, 200, 100));
  EXPECT_EQ(quick_.buffer(), before);
  EXPECT_EQ(quick_.imageDecodes(), 2);
  EXPECT_TRUE(quick_.DrawImageFile(next.toStdString(), 0, 0, 200, 100));
  EXPECT_EQ(QuickAt(50, 25), kGreen);
  EXPECT_EQ(quick_.imageDecodes(), 3);
}

TEST_F(PreparingSurfaceTest, PreparingAMissingOrUndecodableFileIsHarmless) {
  const QString shown = folder_.filePath("shown.bmp");
  WritePicture(shown, 8, 4, kRed);
  ASSERT_TRUE(quick_.DrawImageFile(shown.toStdString(), 0, 0, 199, 99));
  const QImage before = quick_.buffer().copy();
  const std::string junk = folder_.filePath("junk.bmp").toStdString();
  QFile file(QString::fromStdString(junk));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();

  // Missing, no name at all, no size: nothing is read.
  for (const std::string& path : {folder_.filePath("missing.bmp").toStdString(), std::string()}) {
    quick_.PreparePicture(path, {200, 100});
    ASSERT_TRUE(Idle());
  }
  quick_.PreparePicture(shown.toStdString(), {0, 100});
  EXPECT_FALSE(quick_.picturePending());
  EXPECT_EQ(quick_.imageDecodes(), 1);

  // Undecodable: tried once, not again on every pass that names it.
  for (int pass = 0; pass < 3; ++pass) {
    quick_.PreparePicture(junk, {200, 100});
    ASSERT_TRUE(Idle());
  }
  EXPECT_EQ(quick_.imageDecodes(), 2);
  EXPECT_EQ(quick_.buffer(), before);

  // The passes that come draw as they would have: nothing for the junk, the picture again.
  EXPECT_FALSE(quick_.DrawImageFile(junk, 0, 0, 199, 99));
  EXPECT_EQ(quick_.buffer(), before);
  EXPECT_TRUE(quick_.DrawImageFile(shown.toStdString(), 0, 0, 199, 99));
  EXPECT_EQ(quick_.buffer(), before);
}

// Courier New is the default face; fontconfig stands in for it with a face of its metrics.
TEST_F(QtSurfaceTest, CourierNewResolvesToAMetricCompatibleFace) {
  QFont probe("Courier New");
  EXPECT_EQ(QFontInfo(probe).family(), "Liberation Mono");
}

// The text cases of the surface contract, run again under another screen resolution: the
// buffer has 96 dots per inch whatever the screen has, so the same numbers must come out.
TEST(QtSurfaceDpiTest, TextSizeDoesNotFollowTheScreenResolution) {
  testing::TestApp();
  if (qEnvironmentVariableIsSet("VANTREL_DPI_CHILD")) GTEST_SKIP() << "already the child run";
  // The child gets an offscreen screen of 192 dots per inch, without Qt's scaling to 96.
  QTemporaryDir folder;
  const QString config = folder.filePath("screen.json");
  QFile file(config);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1600, "height": 1200,
                 "logicalDpi": 192, "logicalBaseDpi": 96, "dpr": 1}]})");
  file.close();
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
  environment.insert("QT_ENABLE_HIGHDPI_SCALING", "0");
  environment.insert("VANTREL_DPI_CHILD", "1");
  child.setProcessEnvironment(environment);
  child.start(
      QCoreApplication::applicationFilePath(),
      {"--gtest_filter=SurfaceContract/Qt.Text*:QtSurfaceDpiTest.ScreenResolutionIsChanged"});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 4 tests")) << output.toStdString();
}

// Only meaningful in the child run above: shows that the child's screen really differs.
TEST(QtSurfaceDpiTest, ScreenResolutionIsChanged) {
  testing::TestApp();
  if (!qEnvironmentVariableIsSet("VANTREL_DPI_CHILD")) GTEST_SKIP() << "only in the child run";
  EXPECT_NEAR(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 192.0, 1.0);
}

TEST_F(QtSurfaceTest, FocusRectIsShownOverTheBufferNotInIt) {
  const QImage before = surface_.buffer().copy();
  const Rect rect{10, 10, 40, 30};
  surface_.InvertFocusRect(rect);
  EXPECT_EQ(surface_.buffer(), before);
  QImage screen = surface_.widget()->grab().toImage();
  EXPECT_EQ(PixelOf(screen, 10, 10), kBlack);  // inverted white
  EXPECT_EQ(PixelOf(screen, 11, 10), kWhite);  // dotted: every other pixel
  EXPECT_EQ(PixelOf(screen, 12, 10), kBlack);
  EXPECT_EQ(PixelOf(screen, 39, 29), kBlack);  // right and bottom exclusive
  EXPECT_EQ(PixelOf(screen, 40, 30), kWhite);
  EXPECT_EQ(PixelOf(screen, 20, 20), kWhite);  // interior untouched

  surface_.InvertFocusRect(rect);  // inverting again erases it
  EXPECT_TRUE(surface_.focusRects().empty());
  screen = surface_.widget()->grab().toImage();
  EXPECT_EQ(PixelOf(screen, 10, 10), kWhite);

  surface_.InvertFocusRect(rect);
  surface_.Redraw();  // a redraw shows the buffer alone
  EXPECT_TRUE(surface_.focusRects().empty());
  EXPECT_EQ(PixelOf(surface_.widget()->grab().toImage(), 10, 10), kWhite);
}

TEST_F(QtSurfaceTest, WheelGoesToTheProcedureAndClicksToTheParent) {
  struct Call {
    uint32_t msg;
    uintptr_t wparam;
    intptr_t lparam;
  };
  std::vector<Call> calls;
  const WindowProc first = surface_.ReplaceProcedure([&calls](uint32_t m, uintptr_t w, intptr_t l) {
    calls.push_back({m, w, l});
    return 7;
  });
  EXPECT_EQ(first(kMsgMouseWheel, 0, 0), 0);

  QWidget* widget = surface_.widget();
  for (int delta : {120, -120}) {
    QWheelEvent wheel(QPointF(5, 5), QPointF(300, 400), QPoint(), QPoint(0, delta), Qt::RightButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
  }
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].msg, kMsgMouseWheel);
  EXPECT_EQ(SignedHigh(static_cast<intptr_t>(calls[0].wparam)), 120);
  EXPECT_EQ(SignedHigh(static_cast<intptr_t>(calls[1].wparam)), -120);
  EXPECT_EQ(LowWord(calls[0].wparam), kKeyRButton | kKeyControl);
  EXPECT_EQ(calls[0].lparam, MakeLParam(300, 400));

  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  EXPECT_EQ(parent_.presses, 1);
  EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
}  // namespace vantrel
