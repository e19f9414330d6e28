#include "platform/pixels/background_layer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vantrel {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

}  // namespace

BackgroundLayer BackgroundLayer::Solid(Size size, uint32_t pixel) {
  BackgroundLayer layer(Kind::kSolid, size);
  layer.pixel_ = pixel;
  return layer;
}

BackgroundLayer BackgroundLayer::Columns(Size size, std::vector<uint32_t> pixels) {
  BackgroundLayer layer(Kind::kColumns, size);
  layer.columns_ = std::move(pixels);
  return layer;
}

BackgroundLayer BackgroundLayer::Picture(Size size, SharedPicture picture, Point origin) {
  BackgroundLayer layer(Kind::kPicture, size);
  layer.picture_ = std::move(picture);
  layer.origin_ = origin;
  return layer;
}

void BackgroundLayer::Fill(const PixelRows& buffer, const Rect& rect) const {
  // Clipped once per rectangle, so that the rows below are plain fills and copies and no
  // rectangle can reach outside either side's pixels.
  Rect area = Intersect(Intersect(rect, {0, 0, buffer.width, buffer.height}),
                        {0, 0, size_.width, size_.height});
  switch (kind_) {
    case Kind::kSolid:
      break;
    case Kind::kColumns:
      area.right = std::min(area.right, static_cast<int32_t>(columns_.size()));
      break;
    case Kind::kPicture:
      area = Intersect(area, {origin_.x, origin_.y, origin_.x + picture_.rows.width,
                              origin_.y + picture_.rows.height});
      break;
  }
  if (area.Width() <= 0 || area.Height() <= 0) return;
  const auto width = static_cast<size_t>(area.Width());
  for (int32_t y = area.top; y < area.bottom; ++y) {
    uint32_t* row = buffer.Row(y) + area.left;
    switch (kind_) {
      case Kind::kSolid:
        std::fill(row, row + width, pixel_);
        break;
      case Kind::kColumns:
        std::memcpy(row, columns_.data() + area.left, width * sizeof(uint32_t));
        break;
      case Kind::kPicture:
        std::memcpy(row, picture_.rows.Row(y - origin_.y) + (area.left - origin_.x),
                    width * sizeof(uint32_t));
        break;
    }
  }
}

bool operator==(const BackgroundLayer& a, const BackgroundLayer& b) {
  if (a.kind_ != b.kind_ || a.size_ != b.size_) return false;
  switch (a.kind_) {
    case BackgroundLayer::Kind::kSolid:
      return a.pixel_ == b.pixel_;
    case BackgroundLayer::Kind::kColumns:
      return a.columns_ == b.columns_;
    case BackgroundLayer::Kind::kPicture:
      // The surface replaces its scaled picture whenever the file or the size changes, so the
      // same picture at the same place gives the same pixels.
      return a.picture_.key == b.picture_.key && a.origin_ == b.origin_;
  }
  return false;
}

}  // namespace vantrel
