#include "images/image_region.h"

#include <algorithm>

#include "settings/numbers.h"

namespace vantrel {

Rect CentredRegion(int32_t width, int32_t height) {
  const double w = width;
  const double h = height;
  // The scale at which the picture's tighter side fits a 2 x 1 frame.
  const double s = std::max(2.0 / w, 1.0 / h);
  const int32_t regionWidth = RoundHalfEven(2.0 / s);
  const int32_t regionHeight = RoundHalfEven(1.0 / s);
  const int32_t left = RoundHalfEven((w - regionWidth) / 2.0);
  const int32_t top = RoundHalfEven((h - regionHeight) / 2.0);
  Rect region{left, top, width - left, height - top};
  // A picture one pixel wide has a region of half a pixel's height, which rounds to nothing
  // (or less): it keeps its middle row instead.
  if (region.bottom <= region.top) {
    region.top = (height - 1) / 2;
    region.bottom = region.top + 1;
  }
  if (region.right <= region.left) {
    region.left = (width - 1) / 2;
    region.right = region.left + 1;
  }
  return region;
}

}  // namespace vantrel
