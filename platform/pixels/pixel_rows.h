// A view of the rows of a buffer of 32-bit pixels, as any toolkit's RGB32 image lays them out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace vantrel {

// The rows of width x height pixels (0xAARRGGBB words) from base, stride pixels apart. Does not
// own the pixels nor keep them alive; whoever makes the view does. Pixel is uint32_t for a buffer
// that is written and const uint32_t for one that is only read.
template <typename Pixel>
struct PixelRowsOf {
  Pixel* base = nullptr;
  ptrdiff_t stride = 0;
  int32_t width = 0;
  int32_t height = 0;

  Pixel* Row(int32_t y) const { return base + y * stride; }
  Size Extent() const { return {width, height}; }
};

using PixelRows = PixelRowsOf<uint32_t>;
using ConstPixelRows = PixelRowsOf<const uint32_t>;

}  // namespace vantrel
