// What a step that covered the whole buffer drew, kept so that any part of it can be drawn again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pixels/pixel_rows.h"
#include "platform/types.h"

namespace vantrel {

// The pixels of one step that covered the whole buffer: a fill with one colour, a run of
// vertical lines across the whole width, or a picture over all of it. Any rectangle of them can
// be written again, so that what was drawn over the step can be taken away without repeating
// it. Two layers are equal when they give the same pixels by the same step. A picture is
// shared, not copied: the layer keeps its owner alive, so it never reads freed pixels. Pixels
// are 0xAARRGGBB words, written as they are (no blending, no conversion). Does not decide when
// a step covers the buffer, nor know any toolkit's image; the surface does.
class BackgroundLayer {
 public:
  // The rows of a picture, a key that tells it from every other picture the surface has drawn
  // (the same key means the same pixels), and what keeps the rows alive.
  struct SharedPicture {
    ConstPixelRows rows;
    uint64_t key = 0;
    std::shared_ptr<const void> owner;
  };

  static BackgroundLayer Solid(Size size, uint32_t pixel);
  // pixels: one per column of the buffer, from the left.
  static BackgroundLayer Columns(Size size, std::vector<uint32_t> pixels);
  // picture: drawn with its top-left corner at origin; it should cover the buffer.
  static BackgroundLayer Picture(Size size, SharedPicture picture, Point origin);

  // Whether the layer is a fill with the colour pixel.
  bool IsSolid(uint32_t pixel) const { return kind_ == Kind::kSolid && pixel_ == pixel; }
  // Writes the layer's pixels of rect into buffer, within the buffer and the layer; a pixel the
  // layer does not cover (a picture that falls short of it) is left as it is.
  void Fill(const PixelRows& buffer, const Rect& rect) const;
  friend bool operator==(const BackgroundLayer& a, const BackgroundLayer& b);

 private:
  enum class Kind { kSolid, kColumns, kPicture };
  BackgroundLayer(Kind kind, Size size) : kind_(kind), size_(size) {}

  Kind kind_;
  Size size_;
  uint32_t pixel_ = 0;
  std::vector<uint32_t> columns_;
  SharedPicture picture_;
  Point origin_;
};

}  // namespace vantrel
