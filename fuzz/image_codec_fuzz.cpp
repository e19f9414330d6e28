// Feeds arbitrary files to the picture probing and conversion of the Qt layer. The memory a
// conversion takes is checked by libFuzzer's own limits (-malloc_limit_mb, -rss_limit_mb) that
// scripts/test passes.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "images/image_region.h"
#include "platform/qt/qt_image_codec.h"

namespace {

// The Qt objects every run uses: the application (the decoders are plugins that it finds)
// and a folder for the picture and the stored bitmap.
struct Harness {
  int argc = 1;
  char name[16] = "fuzz";
  char* argv[2] = {name, nullptr};
  QCoreApplication app{argc, argv};
  QTemporaryDir dir;
  std::string picture = dir.filePath("picture").toStdString();
  std::string stored = dir.filePath("stored.bmp").toStdString();
  vantrel::QtImageCodec codec;
};

Harness& TheHarness() {
  static Harness harness;
  return harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Harness& h = TheHarness();
  {
    QFile file(QString::fromStdString(h.picture));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  const vantrel::ImageProbe probe = h.codec.Probe(h.picture);
  if (probe.failure != vantrel::ImageFailure::None) return 0;
  const vantrel::Rect region = vantrel::CentredRegion(probe.size.width, probe.size.height);
  const vantrel::ImageFailure failure = h.codec.Convert(h.picture, region, h.stored, 100'000'000);
  // A stored bitmap is always whole: 400 x 200 at 24 bits with its headers.
  if (failure == vantrel::ImageFailure::None &&
      QFile(QString::fromStdString(h.stored)).size() != 240054)
    std::abort();
  QFile::remove(QString::fromStdString(h.stored));
  return 0;
}
