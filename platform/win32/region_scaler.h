// Scaling a picture's region to the stored size from its rows as they are decoded.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace vantrel::win32 {

// Along an axis that it reduces, makes each output pixel the mean of the source pixels the
// region lays over it (partial pixels at its edges weighted by how much of them it covers), so
// a large reduction keeps the colours of all pixels, not of a sampled few; along an axis that
// it enlarges, interpolates between the two nearest pixels rather than repeat them in blocks.
// Takes the rows one at a time, in any order, and holds only the output's sums, so a large
// picture is never held whole. Transparent parts show black, as in a fresh bitmap. Does not
// decode or read files.
class RegionScaler {
 public:
  // region in source pixels, not empty; the output is width x height.
  RegionScaler(const Rect& region, int width, int height);

  // Source row y, given as 32-bit blue-green-red-alpha pixels (alpha not premultiplied) for
  // the columns from x to x + count; columns of the region left out stay black.
  void AddRow(int y, int x, int count, const uint8_t* bgra);

  // The output, top row first, three bytes a pixel in blue, green, red order.
  std::vector<uint8_t> Bgr() const;

 private:
  struct Tap {
    int index;  // source pixel, counted from the region's edge
    double weight;
  };
  static std::vector<std::vector<Tap>> Taps(int length, int count);

  Rect region_;
  int width_;
  int height_;
  std::vector<std::vector<Tap>> columns_;
  std::vector<std::vector<Tap>> byRow_;  // per source row: the output rows it adds to
  std::vector<double> columnWeight_;
  std::vector<double> rowWeight_;
  std::vector<double> sum_;  // three channels an output pixel
  std::vector<double> line_;
};

}  // namespace vantrel::win32
