// A set of pixels as disjoint rectangles, with union, intersection and difference.
#pragma once

#include <utility>
#include <vector>

#include "platform/types.h"

namespace vantrel {

// The pixels of any number of rectangles, held as disjoint rectangles in bands: the rectangles
// of a band share their top and bottom and are sorted from the left, no two of them touch, and
// two bands that meet hold different columns (else they are one band). So the same pixels are
// always the same rectangles, in the same order, whichever way the set was made.
// Own code rather than a toolkit's region: the redraw book that needs it is shared by the Qt and
// the Win32 surface, and each toolkit's region type is bound to its toolkit. Does not clip to any
// buffer; whoever adds a rectangle decides where it may lie.
class RectSet {
 public:
  RectSet() = default;
  // The pixels of rect; none when it has no width or height.
  explicit RectSet(const Rect& rect);

  bool Empty() const { return rects_.empty(); }
  // The disjoint rectangles, band by band from the top, each band from the left; those of a
  // temporary set are handed over, so that a loop over them outlives it.
  const std::vector<Rect>& Rects() const& { return rects_; }
  std::vector<Rect> Rects() && { return std::move(rects_); }
  bool Intersects(const Rect& rect) const;
  bool Intersects(const RectSet& other) const;

  RectSet& operator|=(const RectSet& other);
  RectSet& operator|=(const Rect& rect);
  RectSet& operator-=(const RectSet& other);
  friend RectSet operator|(const RectSet& a, const RectSet& b);
  friend RectSet operator&(const RectSet& a, const RectSet& b);
  friend RectSet operator-(const RectSet& a, const RectSet& b);
  friend bool operator==(const RectSet&, const RectSet&) = default;

 private:
  enum class Op { kUnion, kIntersection, kDifference };
  static RectSet Combine(const RectSet& a, const RectSet& b, Op op);

  std::vector<Rect> rects_;
};

}  // namespace vantrel
