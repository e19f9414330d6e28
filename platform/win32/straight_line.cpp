/*
 * Treats both directions as one case: a span along the line's axis and a fixed position across it,
 * clipped to the buffer and turned back into a rectangle. Also packs a plain colour into the pixel
 * value for filling such a buffer.
 */
#include "platform/win32/straight_line.h"

#include <algorithm>

namespace vantrel::win32 {

std::optional<Rect> StraightLinePixels(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                       Size bounds) {
  const bool vertical = x1 == x2;
  if (!vertical && y1 != y2) return std::nullopt;
  // In 64 bits, so that adding 1 to an end below cannot overflow. From 5 to 2 gives first 3 and
  // end 6: pixels 3, 4 and 5.
  const int64_t from = vertical ? y1 : x1;
  const int64_t to = vertical ? y2 : x2;
  const int64_t across = vertical ? x1 : y1;
  const int64_t length = vertical ? bounds.height : bounds.width;
  const int64_t breadth = vertical ? bounds.width : bounds.height;
  if (from == to || across < 0 || across >= breadth) return Rect{};
  // Forwards the line covers [from, to), backwards (to, from].
  const int64_t first = std::max<int64_t>(from < to ? from : to + 1, 0);
  const int64_t end = std::min<int64_t>(from < to ? to : from + 1, length);
  if (first >= end) return Rect{};
  const auto a = static_cast<int32_t>(across);
  const auto f = static_cast<int32_t>(first);
  const auto e = static_cast<int32_t>(end);
  return vertical ? Rect{a, f, a + 1, e} : Rect{f, a, e, a + 1};
}

std::optional<uint32_t> DibPixel(Color color) {
  if ((static_cast<uint32_t>(color) & 0xFF000000u) != 0) return std::nullopt;
  // Red 255, green 128, blue 0 becomes 0x00FF8000.
  return (static_cast<uint32_t>(RedOf(color)) << 16) |
         (static_cast<uint32_t>(GreenOf(color)) << 8) | static_cast<uint32_t>(BlueOf(color));
}

}  // namespace vantrel::win32
