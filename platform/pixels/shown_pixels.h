// The pixels the screen was last given, so that a redraw hands it only those that differ.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace vantrel {

// A copy of a 32-bit buffer (rows top first, no padding) as it was last sent to the window, so
// that a redraw can narrow what a pass drew on down to what it changed: a tick that draws the
// whole background and all the digits again changes only a digit or two. Both surfaces keep one.
// Does not paint and knows nothing of windows or toolkits; while it holds no copy of the
// buffer's size every pixel counts as changed.
class ShownPixels {
 public:
  // Whether a copy of a frame of this size is held.
  bool Holds(Size size) const { return size == size_ && !pixels_.empty(); }
  // Inside each rectangle of within, the boxes around the pixels of frame that differ from the
  // copy: one per band of rows that differ, bands only a few same rows apart joined. The whole
  // frame when the copy is of another size.
  std::vector<Rect> Changed(const uint32_t* frame, Size size,
                            const std::vector<Rect>& within) const;
  // Whether rect (inside the frame) of frame is the same as in the copy; false when the copy is
  // of another size.
  bool Same(const uint32_t* frame, Size size, const Rect& rect) const;
  // Takes rects of frame into the copy; all of it when the copy is of another size.
  void Take(const uint32_t* frame, Size size, const std::vector<Rect>& rects);

 private:
  Size size_;
  std::vector<uint32_t> pixels_;
};

}  // namespace vantrel
