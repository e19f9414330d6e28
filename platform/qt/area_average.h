// Box-filtering a picture's region down to the stored size, from pieces that may come at
// different reductions.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace vantrel {

// Makes each output pixel the mean of the source pixels that the region lays over it (partial
// pixels at its edges weighted by how much of them it covers), so a large reduction keeps the
// colours of all pixels, not of a sampled few. The source arrives in pieces, each at its own
// reduction (one piece pixel standing for scale x scale source pixels); pieces that tile the
// region give exactly its mean, overlapping ones would count twice. Does not enlarge, decode
// or read files. Pieces of one width at one place and scale, as a picture's strips come, share
// the work of laying the output columns over them.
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
  // Each output column's piece pixels are a run: the first and the last partly covered, the
  // ones between wholly, with one weight.
  struct Run {
    int first = 0, last = -1;  // the partly covered ones; last == first when the run is one
    double firstWeight = 0, lastWeight = 0, innerWeight = 0;
    double weight = 0;   // of the whole run, 0 when no piece pixel lies under the column
    bool whole = false;  // all its pixels weigh firstWeight, a whole number
  };

  // The runs of the output columns over pieces that start at x, with their scale and width.
  struct Columns {
    int x = 0, scale = 0, pieceWidth = -1;
    std::vector<Run> runs;
    bool whole = false;      // every run with pixels is whole
    int begin = 0, end = 0;  // the piece columns under any run
    int longest = 0;         // pixels of the longest run
  };
  const Columns& ColumnsFor(int x, int scale, int pieceWidth);

  // One piece pixel's share of one output pixel along an axis, as the source length it covers.
  struct Tap {
    int index;
    double weight;
  };
  // Along one axis: for each of the outputs from up to to, of count over the source span
  // [start, start + length), the piece pixels (count of them, each scale source pixels long,
  // the first at origin) that lie under it.
  static std::vector<std::vector<Tap>> Taps(int start, int length, int count, int origin, int scale,
                                            int pieceCount, int from, int to);
  // Adds the piece rows of the output row at offset at when they and all columns weigh whole
  // numbers, alike for each row: then every sum is a whole number that a double holds exactly,
  // and summing down the piece columns first, many columns at a time, gives
  // the very sums of adding row by row. False, having added nothing, otherwise.
  bool AddWholeRows(const QImage& piece, const std::vector<Tap>& rows, size_t at);

  Rect region_;
  int width_;
  int height_;
  std::vector<std::array<double, 3>> sum_;   // value times covered source area
  std::vector<double> area_;                 // covered source area
  Columns columns_;                          // of the last piece
  std::vector<std::array<double, 3>> line_;  // one piece row summed across each column
  // For AddWholeRows: sums down the piece columns, and along each output column's run.
  std::vector<uint32_t> redBlue_, green_;
  std::vector<std::array<uint64_t, 3>> totals_;
};

}  // namespace vantrel
