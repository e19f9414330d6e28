// The Qt drawing surface as the surface contract cases drive it, on Qt's offscreen platform.
#pragma once

#include <QImage>
#include <QWidget>
#include <vector>

#include "platform/qt/qt_surface.h"
#include "platform/types.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel::contract {

// A QtSurface in a hidden parent widget, and its buffer read back. Reading settles what the
// surface still owes the buffer, as a paint would.
class QtSurfaceLayer {
 public:
  static constexpr const char* kName = "Qt";

  Surface& surface() { return surface_; }

  // The buffer's pixels, row by row from the top.
  std::vector<Color> Pixels() {
    const QImage& buffer = surface_.buffer();
    std::vector<Color> pixels;
    pixels.reserve(static_cast<size_t>(buffer.width()) * static_cast<size_t>(buffer.height()));
    for (int y = 0; y < buffer.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(buffer.constScanLine(y));
      for (int x = 0; x < buffer.width(); ++x)
        pixels.push_back(MakeColor(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
    }
    return pixels;
  }

  // Where the surface's own widget lies in its parent.
  Rect Placement() {
    const QRect r = surface_.widget()->geometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  }

 private:
  QApplication& app_ = testing::TestApp();  // before any widget
  QWidget parent_;
  QtSurface surface_{&parent_};
};

}  // namespace vantrel::contract
