// The Qt picture codec as the image-codec cases drive it, with Qt's own encoders for the
// kinds that take one.
#pragma once

#include <sys/resource.h>

#include <QImage>
#include <QImageWriter>
#include <QString>
#include <cstdint>
#include <string>

#include "platform/fake/temp_folder.h"
#include "platform/qt/qt_image_codec.h"
#include "tests/contract/picture_files.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel::contract {

// Makes the codec and a fresh folder and writes a PNG (alpha kept) or a JPEG of a picture with
// QImageWriter; says where its way of decoding changes an answer, and nothing else of what the
// cases expect.
class QtCodecLayer {
 public:
  static constexpr const char* kName = "Qt";
  // How this layer decodes, where that changes an answer of the contract.
  // Whether a JPEG is reduced while it is decoded, needing less memory than at full size: the
  // decoder itself reduces a JPEG by 2, 4 or 8 when the region allows.
  static constexpr bool kReducesJpegWhileDecoding = true;
  // Its reader reads a JPEG's header through to the first scan for the size.
  static constexpr bool kProbeReadsAJpegToItsScan = true;
  // Its reader paints a GIF's first frame on a picture of the whole logical screen.
  static constexpr bool kHoldsAGifsWholeScreen = true;

  QtCodecLayer() { testing::TestApp(); }

  ImageCodec& codec() { return codec_; }
  const fake::TempFolder& folder() const { return dir_; }

  std::string SavePng(const Picture& picture, const std::string& name) const {
    return Save(picture, name, "png", -1);
  }
  // quality from 0 to 100.
  std::string SaveJpeg(const Picture& picture, const std::string& name, int quality) const {
    return Save(picture, name, "jpeg", quality);
  }

  // The most memory this process has held so far, in bytes.
  static int64_t PeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<int64_t>(usage.ru_maxrss) * 1024;
  }

 private:
  std::string Save(const Picture& picture, const std::string& name, const char* format,
                   int quality) const {
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < picture.width; ++x)
        line[x] = picture.at(x, y);
    }
    const std::string path = dir_ / name;
    QImageWriter writer(QString::fromStdString(path), format);
    writer.setQuality(quality);
    // A failed write leaves no file, which the case then reports.
    (void)writer.write(image);
    return path;
  }

  fake::TempFolder dir_;
  QtImageCodec codec_;
};

}  // namespace vantrel::contract
