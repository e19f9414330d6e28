#include "platform/pixels/shown_pixels.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/pixels/row_difference.h"

namespace vantrel {

namespace {

// Same rows between two bands of changes below which they are sent as one: a few more rows in
// one copy cost less than another rectangle (the colon between two digits, a digit's hole).
constexpr int32_t kJoinedGap = 16;

}  // namespace

std::vector<Rect> ShownPixels::Changed(const uint32_t* frame, Size size,
                                       const std::vector<Rect>& within) const {
  if (size != size_) return {Rect{0, 0, size.width, size.height}};
  const auto stride = static_cast<size_t>(size.width);
  std::vector<Rect> changed;
  for (const Rect& rect : within) {
    std::optional<Rect> band;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
      const uint32_t* now = frame + static_cast<size_t>(y) * stride;
      const uint32_t* was = pixels_.data() + static_cast<size_t>(y) * stride;
      // Most rows are the same: one comparison of the whole row finds them quickest.
      const bool same = std::memcmp(now + rect.left, was + rect.left,
                                    static_cast<size_t>(rect.Width()) * sizeof(uint32_t)) == 0;
      const int32_t first = same ? rect.right : FirstDifference(now, was, rect.left, rect.right);
      if (first == rect.right) {
        if (band && y + 1 - band->bottom >= kJoinedGap) changed.push_back(*std::exchange(band, {}));
        continue;
      }
      // Left of the band's right edge the row is known to reach that far already.
      const int32_t from = band ? std::max(first, band->right) : first;
      const int32_t end = std::max(EndOfDifference(now, was, from, rect.right), first + 1);
      if (band) {
        band = Rect{std::min(band->left, first), band->top, std::max(band->right, end), y + 1};
      } else {
        band = Rect{first, y, end, y + 1};
      }
    }
    if (band) changed.push_back(*band);
  }
  return changed;
}

bool ShownPixels::Same(const uint32_t* frame, Size size, const Rect& rect) const {
  if (!Holds(size)) return false;
  const auto stride = static_cast<size_t>(size.width);
  for (int32_t y = rect.top; y < rect.bottom; ++y) {
    const size_t at = static_cast<size_t>(y) * stride + static_cast<size_t>(rect.left);
    if (std::memcmp(frame + at, pixels_.data() + at,
                    static_cast<size_t>(rect.Width()) * sizeof(uint32_t)) != 0) {
      return false;
    }
  }
  return true;
}

void ShownPixels::Take(const uint32_t* frame, Size size, const std::vector<Rect>& rects) {
  const auto stride = static_cast<size_t>(size.width);
  if (size != size_) {
    size_ = size;
    pixels_.assign(frame, frame + stride * static_cast<size_t>(size.height));
    return;
  }
  for (const Rect& rect : rects) {
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
      const size_t at = static_cast<size_t>(y) * stride + static_cast<size_t>(rect.left);
      std::memcpy(pixels_.data() + at, frame + at,
                  static_cast<size_t>(rect.Width()) * sizeof(uint32_t));
    }
  }
}

}  // namespace vantrel
