// The rectangles of a drawing buffer that drawing may have changed since they were last taken.
#pragma once

#include <vector>

#include "platform/types.h"

namespace vantrel {

// Collects, clipped to the buffer, the boxes that drawing operations report, so that a redraw
// looks at those and nothing else. Keeps few of them: a box inside one already held adds
// nothing, and past a handful they become the one box around them all (a gradient's hundreds of
// one-pixel lines end as a few boxes side by side). Does not look at pixels.
class TouchedRects {
 public:
  // Notes rect as clipped to a buffer of size bounds; nothing when the two do not overlap.
  void Add(const Rect& rect, Size bounds);
  bool Empty() const { return rects_.empty(); }
  // The boxes noted since the last Take, which starts a new collection.
  std::vector<Rect> Take();

 private:
  std::vector<Rect> rects_;
};

}  // namespace vantrel
