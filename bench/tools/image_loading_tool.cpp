// The program's side of the picture-loading benchmark (bench/image_loading_bench.sh): makes a
// photograph-like JPEG and a set of small hostile files, runs LoadImageFile on one with the
// real codec, and compares two stored bitmaps. Each run is its own process so that its peak memory
// can be measured.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "images/image_loading.h"
#include "model/app_context.h"
#include "platform/fake/fake_platform.h"
#include "platform/qt/gif_rows.h"
#include "platform/qt/png_rows.h"
#include "platform/qt/qt_image_codec.h"
#include "settings/program_paths.h"

namespace vantrel {
namespace {

// Smooth gradients and waves with grain on top: it compresses like a photograph, not like a
// flat test card.
int MakePhoto(const char* out, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  uint32_t seed = 12345;
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int grain = static_cast<int>(seed >> 27) - 16;
      const double wave = 40 * std::sin(x / 97.0) * std::cos(y / 131.0);
      const auto r = static_cast<int>(255.0 * x / width + wave) + grain;
      const auto g = static_cast<int>(255.0 * y / height - wave) + grain;
      const auto b = static_cast<int>(128 + 100 * std::sin((x + y) / 400.0)) + grain;
      line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
    }
  }
  // The format follows the name's ending (JPEG at quality 90, or PNG).
  return image.save(out, nullptr, 90) ? 0 : 1;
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

QByteArray U32(uint32_t v) {
  QByteArray b;
  for (int shift = 24; shift >= 0; shift -= 8)
    b.append(static_cast<char>((v >> shift) & 0xFF));
  return b;
}

QByteArray Chunk(const QByteArray& type, const QByteArray& data, uint32_t statedLength) {
  return U32(statedLength) + type + data + U32(Crc32(type + data));
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Small files that would make a trusting decoder take far more memory than they hold, and the
// largest ordinary picture that must still be taken: a 4K screenshot with transparency.
int MakeHostile(const QString& dir) {
  QImage small(100, 50, QImage::Format_RGB32);
  small.fill(Qt::green);
  QByteArray png;
  {
    QFile out(dir + "/plain.png");
    if (!small.save(&out, "PNG")) return 1;
  }
  QFile in(dir + "/plain.png");
  if (!in.open(QIODevice::ReadOnly)) return 1;
  png = in.readAll();
  QFile::remove(dir + "/plain.png");
  const QByteArray head = png.left(33), rest = png.mid(33);  // the signature and IHDR
  bool ok = WriteFile(dir + "/lying_chunk.png",
                      head + Chunk("tEXt", "Comment\0short", 0x7FFFFFF0) + rest);
  const QByteArray packed = qCompress(QByteArray(7'900'000, 'a'), 9).mid(4);
  QByteArray notes;
  while (notes.size() < 900'000)
    notes += Chunk("zTXt", "Note" + QByteArray(2, '\0') + packed, 6 + packed.size());
  ok = ok && WriteFile(dir + "/text_chunks.png", head + notes + rest);
  // One 1 x 1 frame on a 10000 x 10000 screen.
  ok = ok && WriteFile(dir + "/screen.gif",
                       QByteArray("GIF89a\x10\x27\x10\x27\x80\x00\x00\xFF\x00\x00\x00\x00"
                                  "\xFF\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                                  "\x44\x01\x00\x3B",
                                  35));
  QImage mono(10000, 10000, QImage::Format_Mono);
  mono.fill(0);
  ok = ok && mono.save(dir + "/flat_10000.png", "PNG");
  QImage screenshot(3840, 2160, QImage::Format_ARGB32);
  screenshot.fill(QColor(0, 0, 255, 128));
  {
    QPainter p(&screenshot);
    p.fillRect(400, 300, 1200, 800, Qt::red);
  }
  ok = ok && screenshot.save(dir + "/screenshot_4k.png", "PNG");
  // Progressive JPEGs of under 600 KB whose decoder would hold every block's coefficients.
  for (const QSize size : {QSize(10000, 10000), QSize(20000, 5000), QSize(8000, 8000)}) {
    QImage flat(size, QImage::Format_RGB32);
    flat.fill(Qt::gray);
    QImageWriter writer(
        dir + QString("/progressive_%1x%2.jpg").arg(size.width()).arg(size.height()), "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.setQuality(10);
    ok = ok && writer.write(flat);
  }
  return ok ? 0 : 1;
}

// The PNG at in with a text chunk after its header, as a program that notes its name in the
// pictures it saves writes it.
int AddText(const QString& in, const QString& out) {
  QFile file(in);
  if (!file.open(QIODevice::ReadOnly)) return 1;
  const QByteArray png = file.readAll();
  const QByteArray text("Software\0Vantrel bench", 22);
  return WriteFile(out, png.left(33) + Chunk("tEXt", text, static_cast<uint32_t>(text.size())) +
                            png.mid(33))
             ? 0
             : 1;
}

// The program takes its folder from its executable's absolute path, so the folder given here,
// which stands in for it, is made absolute first: a relative one would leave the program with
// no folder at all. A picture counts as added only when its bitmap has been stored, since the
// program lists a picture whose bitmap it could not write without saying so.
// The floor of a PNG or GIF conversion: the same library's decode of every row, through the
// codec's own reading, with nothing done to the rows.
int Decode(const std::string& picture) {
  int64_t rows = 0;
  const auto count = [&](const QImage& strip, int) { rows += strip.height(); };
  const QSize screen = QImageReader(QString::fromStdString(picture)).size();
  const bool ok =
      picture.ends_with(".gif") ? ReadGifRows(picture, screen, count) : ReadPngRows(picture, count);
  std::printf("%lld rows\n", static_cast<long long>(rows));
  return ok ? 0 : 1;
}

int Load(const std::string& picture, const std::string& folderGiven) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::absolute(folderGiven, error);
  if (!error) std::filesystem::create_directories(folder / "main_images", error);
  if (error) {
    std::fprintf(stderr, "cannot make %s/main_images\n", folderGiven.c_str());
    return 1;
  }
  const std::filesystem::path stored =
      folder / "main_images" / std::filesystem::path(picture).filename().replace_extension(".bmp");
  std::filesystem::remove(stored, error);
  fake::FakePlatform fp((folder / "vantrel").string());
  QtImageCodec codec;
  Platform platform{fp.window, fp.surface, fp.menus,  fp.dialogs, fp.files,        fp.sound,
                    fp.shell,  fp.clock,   fp.random, codec,      fp.notifications};
  AppContext ctx(platform, DecideProgramPaths(platform.files));
  const auto start = std::chrono::steady_clock::now();
  (void)LoadImageFile(ctx, picture);
  const auto end = std::chrono::steady_clock::now();
  std::printf("LoadImageFile %.1f ms\n",
              std::chrono::duration<double, std::milli>(end - start).count());
  for (const auto& message : fp.dialogs.messages)
    std::fprintf(stderr, "%s\n", message.text.c_str());
  if (!fp.dialogs.messages.empty()) return 1;
  if (ctx.images.Count() != 1 || !std::filesystem::is_regular_file(stored, error)) {
    std::fprintf(stderr, "nothing stored as %s\n", stored.c_str());
    return 1;
  }
  return 0;
}

// The mean and the largest difference per colour channel, 0 to 255.
int Compare(const char* a, const char* b) {
  const QImage first = QImage(a).convertToFormat(QImage::Format_RGB32);
  const QImage second = QImage(b).convertToFormat(QImage::Format_RGB32);
  if (first.isNull() || first.size() != second.size()) return 1;
  double sum = 0;
  int most = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x) {
      const QRgb p = first.pixel(x, y), q = second.pixel(x, y);
      for (const int d : {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))}) {
        sum += d;
        most = std::max(most, d);
      }
    }
  std::printf("mean channel difference %.2f, largest %d\n",
              sum / (3.0 * first.width() * first.height()), most);
  return 0;
}

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make-photo" && argc == 5)
    return vantrel::MakePhoto(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  if (mode == "make-hostile" && argc == 3) return vantrel::MakeHostile(argv[2]);
  if (mode == "add-text" && argc == 4) return vantrel::AddText(argv[2], argv[3]);
  if (mode == "load" && argc == 4) return vantrel::Load(argv[2], argv[3]);
  if (mode == "decode" && argc == 3) return vantrel::Decode(argv[2]);
  if (mode == "compare" && argc == 4) return vantrel::Compare(argv[2], argv[3]);
  std::fprintf(
      stderr,
      "usage: %s make-photo OUT.jpg|OUT.png W H | make-hostile DIR | add-text IN.png OUT.png | "
      "load PICTURE "
      "PROGRAM_FOLDER | decode PICTURE.png|PICTURE.gif | compare A B\n",
      argv[0]);
  return 2;
}
