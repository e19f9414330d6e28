/*
 * Keeps a short list of clipped boxes, none of which contains another, until Take hands the list
 * over and leaves it empty.
 */
#include "platform/pixels/touched_rects.h"

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

// Beyond this many boxes, keeping them apart costs more than comparing the pixels between them
// with what the window shows.
constexpr size_t kMostRects = 8;

bool Contains(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

Rect Around(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

void TouchedRects::Add(const Rect& rect, Size bounds) {
  const Rect clipped{std::max(rect.left, 0), std::max(rect.top, 0),
                     std::min(rect.right, bounds.width), std::min(rect.bottom, bounds.height)};
  // A box wholly outside comes out inverted: left 120 in a buffer 100 wide gives right 100 and a
  // width of -20.
  if (clipped.Width() <= 0 || clipped.Height() <= 0) return;
  if (std::any_of(rects_.begin(), rects_.end(),
                  [&](const Rect& held) { return Contains(held, clipped); })) {
    return;
  }
  // This must run before the push, since a box contains itself and the new one would be erased
  // too.
  std::erase_if(rects_, [&](const Rect& held) { return Contains(clipped, held); });
  rects_.push_back(clipped);
  if (rects_.size() <= kMostRects) return;
  // Reached with the ninth box; seven more separate ones then fit before the next merge.
  Rect all = rects_.front();
  for (const Rect& held : rects_)
    all = Around(all, held);
  rects_.assign(1, all);
}

std::vector<Rect> TouchedRects::Take() {
  return std::exchange(rects_, {});
}

}  // namespace vantrel
