// Vertical lines drawn one beside the next over the same rows, held back and written row by row.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

namespace vantrel {

// Collects one-pixel-wide vertical lines that continue each other to the right over the same
// rows (the gradient draws one per column) and writes them into a buffer a row at a time: the
// rows of a buffer are contiguous, its columns a whole stride apart. Does not clip (the lines
// come clipped) and knows nothing of what drew them or when they must be written.
class ColumnRun {
 public:
  // Adds the line in column x over rows top to bottom (both inside the buffer). False when the
  // line does not continue the run; the run is then unchanged.
  bool Extend(int32_t x, int32_t top, int32_t bottom, QRgb rgb);
  bool empty() const { return colours_.empty(); }
  // The pixels the run covers.
  QRect bounds() const;
  // The colour of each column, from the left.
  const std::vector<QRgb>& colours() const { return colours_; }
  // Writes the run into buffer, which must hold its bounds.
  void WriteTo(QImage& buffer) const;
  void Reset() { colours_.clear(); }

 private:
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t bottom_ = 0;
  std::vector<QRgb> colours_;
};

}  // namespace vantrel
