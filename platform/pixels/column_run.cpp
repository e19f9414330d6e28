/*
 * Neighbouring columns over the same rows are stored as one pixel each, so every row of the block
 * is identical and can be copied from that one array.
 */
#include "platform/pixels/column_run.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace vantrel {

// The first line sets the rows and left edge; with left_ 10 and three pixels held, only x 13
// continues the run.
bool ColumnRun::Extend(int32_t x, int32_t top, int32_t bottom, uint32_t pixel) {
  if (pixels_.empty()) {
    left_ = x;
    top_ = top;
    bottom_ = bottom;
  } else if (top != top_ || bottom != bottom_ ||
             int64_t{x} != int64_t{left_} + static_cast<int64_t>(pixels_.size())) {
    return false;
  }
  pixels_.push_back(pixel);
  return true;
}

Rect ColumnRun::Bounds() const {
  if (pixels_.empty()) return {};
  return {left_, top_, left_ + static_cast<int32_t>(pixels_.size()), bottom_};
}

void ColumnRun::WriteTo(uint32_t* buffer, int32_t width, const Rect& rect) const {
  const Rect run = Bounds();
  const int32_t left = std::max(rect.left, run.left);
  const int32_t right = std::min(rect.right, run.right);
  if (left >= right) return;
  // A rect starting at 12 on a run starting at 10 skips two pixels.
  const uint32_t* from = pixels_.data() + (left - run.left);
  const size_t bytes = static_cast<size_t>(right - left) * sizeof(uint32_t);
  for (int32_t y = std::max(rect.top, run.top); y < std::min(rect.bottom, run.bottom); ++y)
    std::memcpy(buffer + static_cast<std::ptrdiff_t>(y) * width + left, from, bytes);
}

}  // namespace vantrel
