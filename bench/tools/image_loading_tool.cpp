// The program's side of the picture-loading benchmark (bench/image_loading_bench.sh): makes a
// photograph-like JPEG, runs LoadImageFile on one with the real codec, and compares two
// stored bitmaps. Each run is its own process so that its peak memory can be measured.
#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_context.h"
#include "images/image_loading.h"
#include "platform/fake/fake_platform.h"
#include "platform/qt/qt_image_codec.h"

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
  return image.save(out, "JPEG", 90) ? 0 : 1;
}

int Load(const std::string& picture, const std::string& programFolder) {
  std::filesystem::create_directories(programFolder + "/main_images");
  fake::FakePlatform fp(programFolder + "/vantrel");
  QtImageCodec codec;
  Platform platform{fp.window, fp.surface, fp.menus,  fp.dialogs, fp.files,        fp.sound,
                    fp.shell,  fp.clock,   fp.random, codec,      fp.notifications};
  AppContext ctx(platform);
  const auto start = std::chrono::steady_clock::now();
  LoadImageFile(ctx, picture);
  const auto end = std::chrono::steady_clock::now();
  std::printf("LoadImageFile %.1f ms\n",
              std::chrono::duration<double, std::milli>(end - start).count());
  return ctx.images.Count() == 1 && fp.dialogs.messages.empty() ? 0 : 1;
}

// The mean difference per colour channel, 0 to 255.
int Compare(const char* a, const char* b) {
  const QImage first = QImage(a).convertToFormat(QImage::Format_RGB32);
  const QImage second = QImage(b).convertToFormat(QImage::Format_RGB32);
  if (first.isNull() || first.size() != second.size()) return 1;
  double sum = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x) {
      const QRgb p = first.pixel(x, y), q = second.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q));
    }
  std::printf("mean channel difference %.2f\n", sum / (3.0 * first.width() * first.height()));
  return 0;
}

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make-photo" && argc == 5)
    return vantrel::MakePhoto(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  if (mode == "load" && argc == 4) return vantrel::Load(argv[2], argv[3]);
  if (mode == "compare" && argc == 4) return vantrel::Compare(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: %s make-photo OUT.jpg W H | load PICTURE PROGRAM_FOLDER | compare A B\n",
               argv[0]);
  return 2;
}
