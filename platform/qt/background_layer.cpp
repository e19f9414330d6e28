/*
 * Holds one of three sources of pixels, told apart by kind_, and copies parts of it back into a
 * buffer row by row. Each factory sets just the fields its kind reads; Fill and the comparison
 * both switch on that kind, so a new one needs a case in each.
 */
#include "platform/qt/background_layer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vantrel {

BackgroundLayer BackgroundLayer::Solid(QSize size, QRgb rgb) {
  BackgroundLayer layer(Kind::kSolid, size);
  layer.rgb_ = rgb;
  return layer;
}

BackgroundLayer BackgroundLayer::Columns(QSize size, std::vector<QRgb> colours) {
  BackgroundLayer layer(Kind::kColumns, size);
  layer.colours_ = std::move(colours);
  return layer;
}

BackgroundLayer BackgroundLayer::Picture(QSize size, QImage picture, QPoint origin) {
  BackgroundLayer layer(Kind::kPicture, size);
  layer.picture_ = std::move(picture);
  layer.origin_ = origin;
  return layer;
}

void BackgroundLayer::Fill(QImage& buffer, const QRect& rect) const {
  // Clips to the buffer alone: the colours or the picture must themselves reach across the clipped
  // area, since the copies below check no bounds.
  const QRect area = rect & buffer.rect();
  if (area.isEmpty()) return;
  const int left = area.left();
  const auto width = static_cast<size_t>(area.width());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(buffer.scanLine(y)) + left;
    switch (kind_) {
      case Kind::kSolid:
        std::fill(row, row + width, rgb_);
        break;
      case Kind::kColumns:
        std::memcpy(row, colours_.data() + left, width * sizeof(QRgb));
        break;
      case Kind::kPicture:
        // Taking off the origin turns buffer into picture coordinates: with origin (-10, -5),
        // buffer pixel (0, 0) comes from picture pixel (10, 5). The bytes are copied raw, so the
        // picture must hold 32-bit pixels.
        std::memcpy(row,
                    reinterpret_cast<const QRgb*>(picture_.constScanLine(y - origin_.y())) +
                        (left - origin_.x()),
                    width * sizeof(QRgb));
        break;
    }
  }
}

bool operator==(const BackgroundLayer& a, const BackgroundLayer& b) {
  if (a.kind_ != b.kind_ || a.size_ != b.size_) return false;
  switch (a.kind_) {
    case BackgroundLayer::Kind::kSolid:
      return a.rgb_ == b.rgb_;
    case BackgroundLayer::Kind::kColumns:
      return a.colours_ == b.colours_;
    case BackgroundLayer::Kind::kPicture:
      // The surface replaces its scaled picture whenever the file or the size changes, so the
      // same image object at the same place gives the same pixels.
      return a.picture_.cacheKey() == b.picture_.cacheKey() && a.origin_ == b.origin_;
  }
  return false;
}

}  // namespace vantrel
