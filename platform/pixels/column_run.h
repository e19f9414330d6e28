// Vertical lines drawn one beside the next over the same rows, held back and written row by row.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace vantrel {

// Collects one-pixel-wide vertical lines that continue each other to the right over the same
// rows (the gradient draws one per column) and writes them into a 32-bit buffer a row at a
// time: the rows of a buffer are contiguous, its columns a whole stride apart. Does not clip
// (the lines come clipped) and knows nothing of what drew them or when they must be written.
class ColumnRun {
 public:
  // Adds the line in column x over rows top to bottom - 1 (inside the buffer). False when the
  // line does not continue the run; the run is then unchanged.
  bool Extend(int32_t x, int32_t top, int32_t bottom, uint32_t pixel);
  bool Empty() const { return pixels_.empty(); }
  // The pixels the run covers.
  Rect Bounds() const;
  // The pixel of each column, from the left.
  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  // Writes the part of the run inside rect into buffer (rows top first, width pixels each,
  // holding the run's bounds).
  void WriteTo(uint32_t* buffer, int32_t width, const Rect& rect) const;
  void Reset() { pixels_.clear(); }

 private:
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t bottom_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace vantrel
