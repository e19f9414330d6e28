// Box-filtering a picture's region down to the stored size, from pieces that may come at
// different reductions.
#pragma once

#include <QImage>
#include <array>
#include <vector>

#include "platform/types.h"

namespace vantrel {

// Makes each output pixel the mean of the source pixels that the region lays over it (partial
// pixels at its edges weighted by how much of them it covers), so a large reduction keeps the
// colours of all pixels, not of a sampled few. The source arrives in pieces, each at its own
// reduction (one piece pixel standing for scale x scale source pixels); pieces that tile the
// region give exactly its mean, overlapping ones would count twice. Does not enlarge, decode
// or read files.
class AreaAverager {
 public:
  // region in source pixels; the output is width x height.
  AreaAverager(const Rect& region, int width, int height);

  // piece is RGB32; its pixel (i, j) stands for the source pixels from
  // (x + i * scale, y + j * scale) up to (x + (i + 1) * scale, y + (j + 1) * scale).
  void Add(const QImage& piece, int x, int y, int scale);

  // The means, RGB32; black where no piece has reached.
  QImage Result() const;

 private:
  Rect region_;
  int width_;
  int height_;
  std::vector<std::array<double, 3>> sum_;  // value times covered source area
  std::vector<double> area_;                // covered source area
};

}  // namespace vantrel
