// The Qt picture codec on real files: what a converted picture's bitmap holds, which files are
// refused and at what cost, and a picture dropped on the real main window.
#include "platform/qt/qt_image_codec.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gif_lib.h>

#include <QBuffer>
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
#include "tests/qt/qt_test_app.h"

namespace vantrel {
namespace {

constexpr int64_t kLimit = 100'000'000;
constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// Peak resident memory of this process so far, in bytes.
int64_t PeakRss() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<int64_t>(usage.ru_maxrss) * 1024;
}

QImage Bands(int width, int height, int topRows, int bottomRows) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kGreen);
  QPainter p(&image);
  p.fillRect(0, 0, width, topRows, QColor(kRed));
  p.fillRect(0, height - bottomRows, width, bottomRows, QColor(kBlue));
  return image;
}

uint32_t Crc32(const QByteArray& bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void AppendU32(QByteArray& bytes, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.append(static_cast<char>((v >> shift) & 0xFF));
}

QByteArray PngChunk(const char* type, const QByteArray& data) {
  QByteArray chunk;
  AppendU32(chunk, static_cast<uint32_t>(data.size()));
  const QByteArray body = QByteArray(type) + data;
  chunk.append(body);
  AppendU32(chunk, Crc32(body));
  return chunk;
}

// A PNG whose header declares width x height RGB pixels, followed by a token of image data:
// cheap to store, enormous when decoded.
QByteArray PngDeclaring(uint32_t width, uint32_t height) {
  QByteArray ihdr;
  AppendU32(ihdr, width);
  AppendU32(ihdr, height);
  ihdr.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  const QByteArray data = qCompress(QByteArray(4096, '\0')).mid(4);  // the zlib stream only
  return QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("IDAT", data) +
         PngChunk("IEND", {});
}

// A PNG whose chunk after the header states a length of 2 GB but holds a few bytes: the
// decoder would reserve the stated length before finding the data missing.
// A small progressive JPEG whose frame header states width x height: the decoder would
// reserve every block's coefficients for that size before it found the data missing.
QByteArray ProgressiveJpegDeclaring(int width, int height) {
  QByteArray jpeg;
  {
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(Bands(64, 64, 8, 8));
  }
  const qsizetype frame = jpeg.indexOf("\xFF\xC2");
  if (frame < 0) return {};
  jpeg[frame + 5] = static_cast<char>(height >> 8);
  jpeg[frame + 6] = static_cast<char>(height & 0xFF);
  jpeg[frame + 7] = static_cast<char>(width >> 8);
  jpeg[frame + 8] = static_cast<char>(width & 0xFF);
  return jpeg;
}

QByteArray PngWithALyingChunk() {
  const QByteArray png = PngDeclaring(100, 50);
  QByteArray lying;
  AppendU32(lying, 0x7FFFFFF0);
  lying.append("tEXtComment\0short", 17);
  AppendU32(lying, 0);
  return png.left(33) + lying + png.mid(33);
}

// Text chunks that each unpack to almost 8 MB, inserted after the header of png.
QByteArray WithTextBombs(const QByteArray& png, int count) {
  const QByteArray packed = qCompress(QByteArray(7'900'000, 'a'), 9).mid(4);
  QByteArray chunks;
  for (int i = 0; i < count; ++i)
    chunks.append(PngChunk("zTXt", "Note" + QByteArray::number(i) + QByteArray(2, '\0') + packed));
  return png.left(33) + chunks + png.mid(33);
}

// LZW data for pixels of one colour index at a minimum code size of 2: a clear code before
// every second pixel keeps every code 3 bits wide.
QByteArray GifPixels(int count, int index) {
  std::vector<int> codes;
  for (int i = 0; i < count; ++i) {
    if (i % 2 == 0) codes.push_back(4);
    codes.push_back(index);
  }
  codes.push_back(5);
  QByteArray packed;
  uint32_t bits = 0;
  int used = 0;
  for (const int code : codes) {
    bits |= static_cast<uint32_t>(code) << used;
    used += 3;
    while (used >= 8) {
      packed.append(static_cast<char>(bits & 0xFF));
      bits >>= 8;
      used -= 8;
    }
  }
  if (used > 0) packed.append(static_cast<char>(bits & 0xFF));
  QByteArray block("\x02", 1);  // minimum code size
  block.append(static_cast<char>(packed.size()));
  block.append(packed);
  block.append('\0');
  return block;
}

// An endlessly looping 4 x 2 animation: a red frame, then a blue one.
QByteArray TwoFrameGif() {
  QByteArray gif("GIF89a\x04\x00\x02\x00\x91\x00\x00", 13);
  gif.append("\xFF\x00\x00\x00\x00\xFF\x00\x00\x00\x00\x00\x00", 12);  // red, blue, black, black
  gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  for (const int index : {0, 1}) {
    gif.append("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);
    gif.append("\x2C\x00\x00\x00\x00\x04\x00\x02\x00\x00", 10);
    gif.append(GifPixels(8, index));
  }
  gif.append('\x3B');
  return gif;
}

// A GIF of one 1 x 1 frame on a logical screen of width x height.
QByteArray GifOnScreen(int width, int height) {
  QByteArray gif("GIF89a", 6);
  for (const int v : {width, height}) {
    gif.append(static_cast<char>(v & 0xFF));
    gif.append(static_cast<char>(v >> 8));
  }
  gif.append("\x80\x01\x00\xFF\x00\x00\x00\x00\xFF", 9);  // red and blue, on blue
  gif.append("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
  gif.append(GifPixels(1, 0));
  gif.append('\x3B');
  return gif;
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

uint32_t U32At(const QByteArray& b, int at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
         static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

TEST_F(QtImageCodecTest, StoresTheCentredRegionAsAPlain24BitBitmap) {
  const std::string source = Save(Bands(800, 600, 100, 100), "bands.png", "PNG");
  const ImageProbe probe = codec_.Probe(source);
  EXPECT_EQ(probe.kind, ImageKind::Png);
  EXPECT_EQ(probe.size, (Size{800, 600}));

  const QImage stored = Convert(source);
  const QByteArray bytes = Read(target_);
  ASSERT_EQ(bytes.size(), 240054);
  EXPECT_EQ(bytes.left(2), "BM");
  EXPECT_EQ(U32At(bytes, 2), 240054u);
  EXPECT_EQ(U32At(bytes, 10), 54u);
  EXPECT_EQ(U32At(bytes, 14), 40u);
  EXPECT_EQ(U32At(bytes, 18), 400u);
  EXPECT_EQ(U32At(bytes, 22), 200u);
  EXPECT_EQ(U32At(bytes, 26), 24u << 16 | 1u);  // one plane, 24 bits
  EXPECT_EQ(U32At(bytes, 30), 0u);              // uncompressed
  ASSERT_EQ(stored.size(), QSize(400, 200));
  int notGreen = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x)
      notGreen += stored.pixel(x, y) != kGreen;
  EXPECT_EQ(notGreen, 0);
}

TEST_F(QtImageCodecTest, KeepsRowsAndColumnsInPlace) {
  QImage quadrants(400, 200, QImage::Format_RGB32);
  QPainter p(&quadrants);
  p.fillRect(0, 0, 200, 100, QColor(kRed));
  p.fillRect(200, 0, 200, 100, QColor(kGreen));
  p.fillRect(0, 100, 200, 100, QColor(kBlue));
  p.fillRect(200, 100, 200, 100, QColor(kWhite));
  p.end();
  const QImage stored = Convert(Save(quadrants, "quadrants.bmp", "BMP"));
  EXPECT_EQ(stored, quadrants.convertToFormat(stored.format()));
  // The file's first pixel is the bottom-left one, in blue, green, red order.
  EXPECT_EQ(Read(target_).mid(54, 3), QByteArray("\xFF\x00\x00", 3));
}

TEST_F(QtImageCodecTest, AveragesWhatItReduces) {
  QImage stripes(1600, 800, QImage::Format_RGB32);
  for (int x = 0; x < 1600; ++x)
    for (int y = 0; y < 800; ++y)
      stripes.setPixel(x, y, x % 2 ? kWhite : 0xFF000000);
  const QImage stored = Convert(Save(stripes, "stripes.png", "PNG"));
  for (const QPoint at : {QPoint(0, 0), QPoint(201, 99), QPoint(399, 199)}) {
    const int grey = qRed(stored.pixel(at));
    EXPECT_NEAR(grey, 128, 1) << at.x() << "," << at.y();
  }
}

TEST_F(QtImageCodecTest, ReducesALargeJpegFromTheRightRegion) {
  // 3200 x 2400: the decoder may work at a quarter; the bands must still be cut away.
  const QImage stored = Convert(Save(Bands(3200, 2400, 400, 400), "big.jpg", "JPEG", 90));
  int wrong = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x) {
      const QRgb px = stored.pixel(x, y);
      wrong += qGreen(px) < 200 || qRed(px) > 50 || qBlue(px) > 50;
    }
  EXPECT_EQ(wrong, 0);
}

// The largest difference of any channel between two pictures of one size.
int MaxDifference(const QImage& a, const QImage& b) {
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q))});
    }
  return most;
}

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
    EXPECT_LE(MaxDifference(stored, whole), 2);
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
    EXPECT_LE(MaxDifference(Convert(c.path), whole), 1);
  }
}

TEST_F(QtImageCodecTest, EnlargesASmallPictureOfTheKindItsContentShows) {
  QImage small(40, 20, QImage::Format_RGB32);
  small.fill(kBlue);
  const QImage stored = Convert(Save(small, "small.gif", "PNG"));  // a PNG under a GIF name
  EXPECT_EQ(stored.size(), QSize(400, 200));
  EXPECT_EQ(stored.pixel(200, 100), kBlue);
}

TEST_F(QtImageCodecTest, TakesTheFirstFrameOfAnAnimation) {
  const std::string source = Write("anim.gif", TwoFrameGif());
  EXPECT_EQ(codec_.Probe(source).kind, ImageKind::Gif);
  const QImage stored = Convert(source);
  EXPECT_EQ(stored.pixel(0, 0), kRed);
  EXPECT_EQ(stored.pixel(399, 199), kRed);
}

TEST_F(QtImageCodecTest, RefusesWhatItCannotTakeWithoutWritingOrGrowing) {
  QByteArray ppm;
  {
    QBuffer buffer(&ppm);
    buffer.open(QIODevice::WriteOnly);
    Bands(40, 20, 5, 5).save(&buffer, "PPM");
  }
  const QByteArray png = Read(Save(Bands(800, 400, 10, 10), "whole.png", "PNG"));
  const QByteArray jpeg = Read(Save(Bands(800, 400, 10, 10), "whole.jpg", "JPEG"));
  QDir(dir_.path()).mkdir("folder.png");
  struct Case {
    const char* what;
    std::string path;
    ImageFailure probe;    // what Probe says
    ImageFailure convert;  // what Convert says
  };
  const std::vector<Case> cases = {
      {"missing", Path("missing.png"), ImageFailure::CannotOpen, ImageFailure::CannotOpen},
      {"folder", Path("folder.png"), ImageFailure::CannotOpen, ImageFailure::CannotOpen},
      {"text", Write("notes.jpg", "just some text\n"), ImageFailure::NotAPicture,
       ImageFailure::NotAPicture},
      {"ppm named png", Write("ppm.png", ppm), ImageFailure::NotAPicture,
       ImageFailure::NotAPicture},
      {"empty", Write("empty.bmp", {}), ImageFailure::NotAPicture, ImageFailure::NotAPicture},
      {"png header only", Write("head.png", png.left(40)), ImageFailure::Undecodable,
       ImageFailure::Undecodable},
      {"truncated png", Write("cut.png", png.left(png.size() / 2)), ImageFailure::Undecodable,
       ImageFailure::Undecodable},
      {"png chunk longer than the file", Write("lying.png", PngWithALyingChunk()),
       ImageFailure::Undecodable, ImageFailure::Undecodable},
      {"jpeg header only", Write("head.jpg", jpeg.left(200)), ImageFailure::Undecodable,
       ImageFailure::Undecodable},
      {"truncated jpeg", Write("cut.jpg", jpeg.left(jpeg.size() / 2)), ImageFailure::None,
       ImageFailure::Undecodable},
      {"20000 x 20000 png", Write("bomb.png", PngDeclaring(20000, 20000)), ImageFailure::None,
       ImageFailure::TooLarge},
      {"8000 x 8000 png in a small file", Write("flat.png", PngDeclaring(8000, 8000)),
       ImageFailure::None, ImageFailure::TooMuchMemory},
      {"progressive 10000 x 10000 jpeg in a small file",
       Write("bomb.jpg", ProgressiveJpegDeclaring(10000, 10000)), ImageFailure::None,
       ImageFailure::TooMuchMemory},
      {"progressive 20000 x 5000 jpeg in a small file",
       Write("wide.jpg", ProgressiveJpegDeclaring(20000, 5000)), ImageFailure::None,
       ImageFailure::TooMuchMemory},
      {"gif with a 10000 x 10000 screen", Write("screen.gif", GifOnScreen(10000, 10000)),
       ImageFailure::None, ImageFailure::TooMuchMemory},
  };
  const int allocationLimit = QImageReader::allocationLimit();
  const int64_t before = PeakRss();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(codec_.Probe(c.path).failure, c.probe);
    EXPECT_EQ(codec_.Convert(c.path, {0, 0, 800, 400}, target_, kLimit), c.convert);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(target_)));
  }
  EXPECT_EQ(codec_.Probe(Path("bomb.png")).size, (Size{20000, 20000}));
  EXPECT_EQ(codec_.Probe(Path("screen.gif")).size, (Size{10000, 10000}));
  EXPECT_LT(PeakRss() - before, 100 << 20);
  EXPECT_EQ(QImageReader::allocationLimit(), allocationLimit);
}

TEST_F(QtImageCodecTest, ConvertsAPngWithoutKeepingItsText) {
  const QByteArray png = Read(Save(Bands(800, 400, 0, 0), "plain.png", "PNG"));
  const std::string source = Write("noted.png", WithTextBombs(png, 40));
  const int64_t before = PeakRss();
  const QImage stored = Convert(source);
  EXPECT_LT(PeakRss() - before, 100 << 20);
  EXPECT_EQ(stored.pixel(200, 100), kGreen);
}

TEST_F(QtImageCodecTest, PaintsAGifFrameOnItsScreen) {
  const std::string source = Write("corner.gif", GifOnScreen(40, 20));
  EXPECT_EQ(codec_.Probe(source).size, (Size{40, 20}));
  const QImage stored = Convert(source);
  EXPECT_EQ(stored.pixel(0, 0), kRed);
  EXPECT_NE(stored.pixel(399, 199), kRed);
}

TEST_F(QtImageCodecTest, ReportsATargetItCannotWrite) {
  const std::string source = Save(Bands(800, 400, 0, 0), "green.png", "PNG");
  QDir(dir_.path()).mkdir("taken.bmp");
  EXPECT_EQ(codec_.Convert(source, {0, 0, 800, 400}, Path("taken.bmp"), kLimit),
            ImageFailure::CannotWrite);
  EXPECT_TRUE(QFileInfo(dir_.filePath("taken.bmp")).isDir());
  EXPECT_EQ(codec_.Convert(source, {0, 0, 800, 400}, Path("none/stored.bmp"), kLimit),
            ImageFailure::CannotWrite);
}

// A segment before the picture data that happens to hold the end marker's bytes, as an
// embedded thumbnail does.
QByteArray WithMarkerBytesInASegment(const QByteArray& jpeg) {
  return jpeg.left(2) + QByteArray("\xFF\xE1\x00\x08\xFF\xD9\xFF\xD9xy", 10) + jpeg.mid(2);
}

TEST_F(QtImageCodecTest, TellsACutOffJpegFromAWholeOne) {
  const QByteArray jpeg = Read(Save(Bands(800, 400, 0, 0), "whole.jpg", "JPEG"));
  const QByteArray marked = WithMarkerBytesInASegment(jpeg);
  // Noise compresses badly: a file large enough for its head and tail to be read apart.
  QImage noise(800, 400, QImage::Format_RGB32);
  uint32_t seed = 1;
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x)
      noise.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
  const QByteArray large = WithMarkerBytesInASegment(Read(Save(noise, "noise.jpg", "JPEG", 95)));
  ASSERT_GT(large.size(), 300000);
  struct Case {
    const char* what;
    QByteArray bytes;
    ImageFailure convert;
  };
  const std::vector<Case> cases = {
      {"whole", marked, ImageFailure::None},
      {"bytes after the end", marked + QByteArray(100000, '\x55'), ImageFailure::None},
      {"cut off", marked.left(marked.size() - 10), ImageFailure::Undecodable},
      {"large, whole", large, ImageFailure::None},
      {"large, bytes after the end", large + QByteArray(100000, '\x55'), ImageFailure::None},
      {"large, cut off", large.left(large.size() - 10), ImageFailure::Undecodable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(codec_.Convert(Write("t.jpg", c.bytes), {0, 0, 800, 400}, target_, kLimit),
              c.convert);
  }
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
