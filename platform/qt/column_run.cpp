/*
 * Gathers colours while lines arrive in adjoining columns, then copies the whole list into each
 * row they span.
 */
#include "platform/qt/column_run.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

bool ColumnRun::Extend(int32_t x, int32_t top, int32_t bottom, QRgb rgb) {
  // The first line fixes the rows and the left edge. With left_ at 5 and three colours held, the
  // next x must be 8.
  if (colours_.empty()) {
    left_ = x;
    top_ = top;
    bottom_ = bottom;
  } else if (top != top_ || bottom != bottom_ ||
             int64_t{x} != int64_t{left_} + static_cast<int64_t>(colours_.size())) {
    return false;
  }
  colours_.push_back(rgb);
  return true;
}

QRect ColumnRun::bounds() const {
  if (colours_.empty()) return QRect();
  // bottom_ is inclusive: rows 2 to 4 make a height of 3.
  return QRect(left_, top_, static_cast<int>(colours_.size()), bottom_ - top_ + 1);
}

void ColumnRun::WriteTo(QImage& buffer) const {
  if (colours_.empty()) return;
  const size_t bytes = colours_.size() * sizeof(QRgb);
  for (int32_t y = top_; y <= bottom_; ++y) {
    std::memcpy(reinterpret_cast<QRgb*>(buffer.scanLine(y)) + left_, colours_.data(), bytes);
  }
}

}  // namespace vantrel
