// Which pixels a horizontal or vertical line covers, as GDI's LineTo draws it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/types.h"

namespace vantrel::win32 {

// The pixels of a one-pixel line from (x1, y1) to (x2, y2) inside a buffer of size bounds when
// the line is horizontal or vertical: from the start point up to, but not including, the end
// point, in either direction, clipped to the buffer. An empty rectangle when it covers none;
// std::nullopt for a slanted line, whose steps this does not work out.
std::optional<Rect> StraightLinePixels(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Size bounds);

// A colour as a 32-bit top-down DIB section holds it (blue in the lowest byte), when GDI would
// store it unchanged there; std::nullopt for one with flags in its high byte (a palette
// index), which GDI maps by rules of its own.
std::optional<uint32_t> DibPixel(Color color);

}  // namespace vantrel::win32
