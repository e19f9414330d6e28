// What only the Qt picture codec does on real files: the reduced-scale JPEG decode, the PNG and
// GIF rows averaged as they are decoded, Qt's allocation limit, and a picture dropped on the real
// main window. What both layers' codecs must do alike is in
// tests/contract/image_codec_contract_test.cpp.
#include "platform/qt/qt_image_codec.h"

#include <gtest/gtest.h>

#include <gif_lib.h>

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "images/image_region.h"
#include "images/image_selection.h"
#include "model/app_context.h"
#include "platform/messages.h"
#include "platform/posix/posix_files.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_menus.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_window.h"
#include "settings/program_paths.h"
#include "tests/contract/picture_files.h"
#include "tests/qt/picture_difference.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel {
namespace {

constexpr int64_t kLimit = 100'000'000;
constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

QImage Bands(int width, int height, int topRows, int bottomRows) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kGreen);
  QPainter p(&image);
  p.fillRect(0, 0, width, topRows, QColor(kRed));
  p.fillRect(0, height - bottomRows, width, bottomRows, QColor(kBlue));
  return image;
}

// A picture with soft and hard changes in colour and transparency, and no edge on a block.
QImage Pattern(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int alpha = (x / 37 + y / 23) % 3 == 0 ? 255 : (x * 255 / width);
      line[x] = qRgba((x * 7) % 256, y * 255 / height, (x / 50) % 2 ? 250 : 10, alpha);
    }
  }
  return image;
}

// A GIF written with giflib: a frame of frameW x frameH at (left, top) on a screen of width x
// height, its colour numbers from the pattern x * 3 + y, number 5 transparent.
bool WriteGif(const std::string& path, int width, int height, int left, int top, int frameW,
              int frameH, bool interlaced) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (!gif) return false;
  GifColorType colours[256];
  for (int i = 0; i < 256; ++i)
    colours[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i),
                  static_cast<GifByteType>(i * 7)};
  ColorMapObject* map = GifMakeMapObject(256, colours);
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
  GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, 5};
  GifByteType ext[4];
  EGifGCBToExtension(&control, ext);
  ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK;
  ok = ok && EGifPutImageDesc(gif, left, top, frameW, frameH, interlaced, nullptr) == GIF_OK;
  std::vector<int> order;
  if (interlaced) {
    for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
      for (int y = start; y < frameH; y += step)
        order.push_back(y);
  } else {
    for (int y = 0; y < frameH; ++y)
      order.push_back(y);
  }
  std::vector<GifPixelType> row(static_cast<size_t>(frameW));
  for (const int y : order) {
    for (int x = 0; x < frameW; ++x)
      row[static_cast<size_t>(x)] = static_cast<GifPixelType>((x / 3 + y * 2) % 256);
    ok = ok && EGifPutLine(gif, row.data(), frameW) == GIF_OK;
  }
  GifFreeMapObject(map);
  return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

class QtImageCodecTest : public ::testing::Test {
 protected:
  QtImageCodecTest() { testing::TestApp(); }

  std::string Path(const QString& name) const { return dir_.filePath(name).toStdString(); }

  std::string Save(const QImage& image, const QString& name, const char* format,
                   int quality = -1) const {
    EXPECT_TRUE(image.save(dir_.filePath(name), format, quality));
    return Path(name);
  }
  std::string Write(const QString& name, const QByteArray& bytes) const {
    QFile file(dir_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return Path(name);
  }
  QByteArray Read(const std::string& path) const {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Probes, cuts the centred region and stores it; returns the stored picture.
  QImage Convert(const std::string& source) {
    const ImageProbe probe = codec_.Probe(source);
    EXPECT_EQ(probe.failure, ImageFailure::None);
    const Rect region = CentredRegion(probe.size.width, probe.size.height);
    EXPECT_EQ(codec_.Convert(source, region, target_, kLimit), ImageFailure::None);
    return QImage(QString::fromStdString(target_));
  }

  QTemporaryDir dir_;
  QtImageCodec codec_;
  std::string target_ = Path("stored.bmp");
};

TEST_F(QtImageCodecTest, AReducedJpegTakesNothingFromBeyondTheRegion) {
  // White outside the centred region, one colour inside; no edge falls on a block boundary.
  // The decoder reduces by 2 (the first three) and by 8 (the last, whose sides it does not
  // divide).
  const struct {
    int width, height;
    bool progressive;
  } cases[] = {{900, 600, false}, {1500, 600, false}, {1500, 600, true}, {3205, 1803, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                 (c.progressive ? " progressive" : ""));
    const Rect r = CentredRegion(c.width, c.height);
    QImage banded(c.width, c.height, QImage::Format_RGB32);
    banded.fill(kWhite);
    QPainter(&banded).fillRect(r.left, r.top, r.Width(), r.Height(), QColor(30, 60, 120));
    const std::string jpeg = Path("banded.jpg");
    QImageWriter writer(QString::fromStdString(jpeg), "jpeg");
    writer.setQuality(95);
    writer.setProgressiveScanWrite(c.progressive);
    ASSERT_TRUE(writer.write(banded));
    const QImage stored = Convert(jpeg);
    // The same pixels decoded whole and stored without loss: exact, as other kinds are.
    const QImage whole = Convert(Save(QImage(QString::fromStdString(jpeg)), "whole.png", "PNG"));
    EXPECT_LE(testing::LargestChannelDifference(stored, whole), 2);
  }
}

TEST_F(QtImageCodecTest, AReducedPngOrGifIsWhatTheWholePictureGives) {
  // Against the same pixels decoded whole by Qt, flattened onto black and stored from a BMP.
  const QImage pattern = Pattern(1000, 560);
  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"rgba png", Save(pattern, "rgba.png", "PNG")},
      {"16-bit png", Save(pattern.convertToFormat(QImage::Format_RGBA64), "deep.png", "PNG")},
      {"grey png", Save(pattern.convertToFormat(QImage::Format_Grayscale8), "grey.png", "PNG")},
      {"palette png", Save(pattern.convertToFormat(QImage::Format_Indexed8), "palette.png", "PNG")},
      {"gif", Path("plain.gif")},
      {"interlaced gif off the screen's corner", Path("interlaced.gif")},
  };
  ASSERT_TRUE(WriteGif(Path("plain.gif"), 900, 500, 0, 0, 900, 500, false));
  ASSERT_TRUE(WriteGif(Path("interlaced.gif"), 1000, 600, 70, 45, 870, 501, true));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage decoded(QString::fromStdString(c.path));
    ASSERT_FALSE(decoded.isNull());
    QImage flat(decoded.size(), QImage::Format_RGB32);
    flat.fill(Qt::black);
    QPainter(&flat).drawImage(0, 0, decoded);
    const QImage whole = Convert(Save(flat, "whole.bmp", "BMP"));
    EXPECT_LE(testing::LargestChannelDifference(Convert(c.path), whole), 1);
  }
}

TEST_F(QtImageCodecTest, TheProbesChunkWalkServesOnlyTheFileItWalked) {
  // A chunk after the pixels that states more bytes than the file holds: the decoder stops
  // before it, so only the walk over the chunks refuses the file.
  const QByteArray png = Read(Save(Bands(1600, 800, 100, 100), "sound.png", "PNG"));
  const QByteArray lying =
      png.left(png.size() - 12) + QByteArray("\x7F\xFF\xFF\xF0tEXt", 8) + png.right(12);
  const std::string sound = Path("sound.png");
  const Rect region{0, 0, 1600, 800};
  ASSERT_EQ(codec_.Probe(Write("lying.png", lying)).failure, ImageFailure::Undecodable);

  // Another file, and the same name given to another file after the Probe.
  ASSERT_EQ(codec_.Probe(sound).failure, ImageFailure::None);
  EXPECT_EQ(codec_.Convert(Path("lying.png"), region, target_, kLimit), ImageFailure::Undecodable);
  ASSERT_EQ(codec_.Probe(sound).failure, ImageFailure::None);
  std::filesystem::rename(Path("lying.png"), sound);
  EXPECT_EQ(codec_.Convert(sound, region, target_, kLimit), ImageFailure::Undecodable);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(target_)));
}

TEST_F(QtImageCodecTest, QtsReaderReadsAPngPastItsTextChunks) {
  // Enlarged, so Qt's reader decodes it: text before the pixels and after them, which leaves
  // the reader three parts of the file to read as one.
  const std::string png = Read(Save(Pattern(300, 140), "plain.png", "PNG")).toStdString();
  const size_t end = png.size() - 12;  // IEND
  const std::string text = contract::PngChunk("tEXt", std::string("Comment\0after", 13));
  const std::string both = contract::WithTextBombs(png.substr(0, end) + text + png.substr(end), 3);
  const std::string source = Write("noted.png", QByteArray::fromStdString(both));
  const QImage plain = Convert(Path("plain.png"));
  ASSERT_FALSE(plain.isNull());
  EXPECT_TRUE(Convert(source) == plain);
}

TEST_F(QtImageCodecTest, LeavesTheReadersAllocationLimitAsItWas) {
  // The limit is process-wide: a decode that failed or refused must put the old one back.
  const int allocationLimit = QImageReader::allocationLimit();
  const QByteArray png = Read(Save(Bands(800, 400, 10, 10), "whole.png", "PNG"));
  EXPECT_EQ(
      codec_.Convert(Write("cut.png", png.left(png.size() / 2)), {0, 0, 800, 400}, target_, kLimit),
      ImageFailure::Undecodable);
  EXPECT_EQ(codec_.Convert(Save(Bands(40, 20, 0, 0), "small.png", "PNG"), {0, 0, 40, 20}, target_,
                           kLimit),
            ImageFailure::None);
  EXPECT_EQ(QImageReader::allocationLimit(), allocationLimit);
}

class NoSound final : public Sound {
 public:
  void PlayWave(const std::string&, bool) override {}
  void Stop() override {}
  void SendMediaCommand(const std::string&) override {}
  int32_t WaveDurationMs(const std::string&) override { return 0; }
  bool MusicPlaying() const override { return false; }
};

class NoNotifications final : public Notifications {
 public:
  void ShowAlarm(const std::string&) override {}
  void CloseAlarm() override {}
  void ShowProgress(const Progress&) override {}
};

// The whole road of a drop on the real window: Qt's drop event, the posted drop message, the
// selection's handler, the conversion and the new current entry.
TEST(QtImageDrop, ADroppedPictureIsConvertedAndMadeCurrent) {
  testing::TestApp();
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("main_images");
  QDir(dir.path()).mkdir("Pics");
  const QString picture = dir.filePath("Pics/Beach.PNG");
  ASSERT_TRUE(Bands(900, 600, 75, 75).save(picture, "PNG"));
  const QString second = dir.filePath("Pics/other.png");
  ASSERT_TRUE(Bands(90, 60, 0, 0).save(second, "PNG"));

  QtWindow window;
  QtSurface surface(window.clientArea());
  QtMenus menus(window);
  QtDialogs dialogs;
  PosixFiles files(dir.filePath("vantrel").toStdString());
  NoSound sound;
  QtShell shell;
  QtClock clock;
  QtRandom random;
  QtImageCodec images;
  NoNotifications notifications;
  Platform platform{window, surface, menus,  dialogs, files,        sound,
                    shell,  clock,   random, images,  notifications};
  AppContext ctx(platform, DecideProgramPaths(platform.files));
  window.SetProcedure([&ctx](uint32_t msg, uintptr_t wparam, intptr_t) {
    if (msg == kMsgDropFiles) (void)OnDropFiles(ctx, wparam);
    return 0;
  });
  window.Create({"drop", {0, 0}, {400, 200}, ""});
  window.AcceptFiles(true);

  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(picture), QUrl::fromLocalFile(second)});
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  // Qt delivers a drop only to a widget that took the drag when it entered.
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.widget(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QCoreApplication::sendEvent(window.widget(), &drop);
  for (int i = 0; i < 10 && ctx.images.Count() == 0; ++i)
    QCoreApplication::processEvents();

  ASSERT_EQ(ctx.images.Count(), 1);
  EXPECT_EQ(ctx.settings.CFNIndex, 0);
  EXPECT_EQ(ctx.images.Get(0).FileName, ctx.settings.CFN);
  EXPECT_EQ(ctx.settings.CFN.substr(ctx.settings.CFN.size() - 22), "/main_images/beach.bmp");
  const QImage result(dir.filePath("main_images/beach.bmp"));
  ASSERT_EQ(result.size(), QSize(400, 200));
  EXPECT_EQ(result.pixel(0, 0), kGreen);
  EXPECT_EQ(result.pixel(399, 199), kGreen);
  EXPECT_FALSE(QFile::exists(dir.filePath("main_images/other.bmp")));
}

}  // namespace
}  // namespace vantrel
