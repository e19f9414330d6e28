#include "platform/pixels/last_fill.h"

#include <algorithm>

namespace vantrel {

std::vector<Rect> LastFill::Filled(const Fill& fill) {
  std::vector<Rect> drawnOver = since_.Take();
  if (last_ != fill) {
    last_ = fill;
    return {fill.target};
  }
  // Inside the target every pixel not drawn on since still holds what the fill puts there.
  for (Rect& rect : drawnOver) {
    rect = {std::max(rect.left, fill.target.left), std::max(rect.top, fill.target.top),
            std::min(rect.right, fill.target.right), std::min(rect.bottom, fill.target.bottom)};
  }
  std::erase_if(drawnOver,
                [](const Rect& rect) { return rect.Width() <= 0 || rect.Height() <= 0; });
  return drawnOver;
}

void LastFill::Forget() {
  last_.reset();
  since_.Take();
}

}  // namespace vantrel
