#include "platform/pixels/rect_set.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

namespace vantrel {

namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Contains(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The columns [left, right) of one band.
struct Span {
  int32_t left;
  int32_t right;
};

// The band of rects that holds row y, or none; at is moved past the bands that end above y, so
// that walking down the rows visits each rectangle once.
std::span<const Rect> BandAt(const std::vector<Rect>& rects, size_t& at, int32_t y) {
  while (at < rects.size() && rects[at].bottom <= y)
    ++at;
  if (at == rects.size() || rects[at].top > y) return {};
  size_t end = at;
  while (end < rects.size() && rects[end].top == rects[at].top)
    ++end;
  return {rects.data() + at, end - at};
}

// Whether column x lies in a span of band; at is moved past the spans that end left of x.
bool Inside(std::span<const Rect> band, size_t& at, int64_t x) {
  while (at < band.size() && band[at].right <= x)
    ++at;
  return at < band.size() && band[at].left <= x;
}

// The next column right of x where band starts or stops holding columns, at being where
// Inside left it.
int64_t NextEdge(std::span<const Rect> band, size_t at, int64_t x) {
  if (at == band.size()) return std::numeric_limits<int64_t>::max();
  return band[at].left > x ? band[at].left : band[at].right;
}

}  // namespace

RectSet::RectSet(const Rect& rect) {
  if (rect.Width() > 0 && rect.Height() > 0) rects_.push_back(rect);
}

bool RectSet::Intersects(const Rect& rect) const {
  return std::any_of(rects_.begin(), rects_.end(),
                     [&](const Rect& held) { return Overlap(held, rect); });
}

bool RectSet::Intersects(const RectSet& other) const {
  return std::any_of(other.rects_.begin(), other.rects_.end(),
                     [this](const Rect& rect) { return Intersects(rect); });
}

RectSet& RectSet::operator|=(const RectSet& other) {
  if (other.Empty()) return *this;
  if (Empty()) return *this = other;
  return *this = Combine(*this, other, Op::kUnion);
}

RectSet& RectSet::operator|=(const Rect& rect) {
  // Most drawing lands inside what a pass drew on already, or on nothing yet.
  if (rect.Width() <= 0 || rect.Height() <= 0) return *this;
  if (Empty()) {
    rects_.push_back(rect);
    return *this;
  }
  if (std::any_of(rects_.begin(), rects_.end(),
                  [&](const Rect& held) { return Contains(held, rect); })) {
    return *this;
  }
  return *this = Combine(*this, RectSet(rect), Op::kUnion);
}

RectSet& RectSet::operator-=(const RectSet& other) {
  if (!Intersects(other)) return *this;
  return *this = Combine(*this, other, Op::kDifference);
}

RectSet operator|(const RectSet& a, const RectSet& b) {
  RectSet both = a;
  both |= b;
  return both;
}

RectSet operator&(const RectSet& a, const RectSet& b) {
  if (!a.Intersects(b)) return {};
  return RectSet::Combine(a, b, RectSet::Op::kIntersection);
}

RectSet operator-(const RectSet& a, const RectSet& b) {
  RectSet rest = a;
  rest -= b;
  return rest;
}

RectSet RectSet::Combine(const RectSet& a, const RectSet& b, Op op) {
  // Between two consecutive edges of either set every row holds the same columns of each, so
  // the rows are taken slab by slab, and a slab that keeps the columns of the one above joins it.
  std::vector<int32_t> edges;
  edges.reserve(2 * (a.rects_.size() + b.rects_.size()));
  for (const std::vector<Rect>* rects : {&a.rects_, &b.rects_}) {
    for (const Rect& rect : *rects) {
      edges.push_back(rect.top);
      edges.push_back(rect.bottom);
    }
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  RectSet result;
  std::vector<Rect>& out = result.rects_;
  std::vector<Span> spans;
  size_t inA = 0;
  size_t inB = 0;
  size_t lastBand = 0;  // where the band last added starts in out
  for (size_t k = 0; k + 1 < edges.size(); ++k) {
    const int32_t top = edges[k];
    const int32_t bottom = edges[k + 1];
    const std::span<const Rect> bandA = BandAt(a.rects_, inA, top);
    const std::span<const Rect> bandB = BandAt(b.rects_, inB, top);
    spans.clear();
    size_t atA = 0;
    size_t atB = 0;
    int64_t x = std::min(NextEdge(bandA, 0, std::numeric_limits<int64_t>::min()),
                         NextEdge(bandB, 0, std::numeric_limits<int64_t>::min()));
    while (x != std::numeric_limits<int64_t>::max()) {
      const bool holdsA = Inside(bandA, atA, x);
      const bool holdsB = Inside(bandB, atB, x);
      const int64_t next = std::min(NextEdge(bandA, atA, x), NextEdge(bandB, atB, x));
      const bool keep = op == Op::kUnion          ? holdsA || holdsB
                        : op == Op::kIntersection ? holdsA && holdsB
                                                  : holdsA && !holdsB;
      if (keep) {
        if (!spans.empty() && spans.back().right == x) {
          spans.back().right = static_cast<int32_t>(next);
        } else {
          spans.push_back({static_cast<int32_t>(x), static_cast<int32_t>(next)});
        }
      }
      x = next;
    }
    if (spans.empty()) continue;
    const bool joins =
        !out.empty() && out.back().bottom == top && out.size() - lastBand == spans.size() &&
        std::equal(spans.begin(), spans.end(), out.begin() + static_cast<ptrdiff_t>(lastBand),
                   [](const Span& span, const Rect& held) {
                     return span.left == held.left && span.right == held.right;
                   });
    if (joins) {
      for (size_t i = lastBand; i < out.size(); ++i)
        out[i].bottom = bottom;
      continue;
    }
    lastBand = out.size();
    for (const Span& span : spans)
      out.push_back({span.left, top, span.right, bottom});
  }
  return result;
}

}  // namespace vantrel
