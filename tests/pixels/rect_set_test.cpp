#include "platform/pixels/rect_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace vantrel {

namespace {

constexpr int32_t kGrid = 12;

// The pixels of a set on a small grid, to check the set's arithmetic against.
using Pixels = std::array<bool, kGrid * kGrid>;

Pixels PixelsOf(const RectSet& set) {
  Pixels pixels{};
  for (const Rect& rect : set.Rects()) {
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
      for (int32_t x = rect.left; x < rect.right; ++x) {
        EXPECT_FALSE(pixels[static_cast<size_t>(y * kGrid + x)]) << "rectangles overlap";
        pixels[static_cast<size_t>(y * kGrid + x)] = true;
      }
    }
  }
  return pixels;
}

// The bands hold: each band's rectangles share top and bottom and lie apart from the left, the
// bands follow from the top without overlapping, and two bands that meet hold other columns.
std::string BandsBroken(const RectSet& set) {
  const std::vector<Rect>& rects = set.Rects();
  for (size_t i = 0; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    if (r.Width() <= 0 || r.Height() <= 0) return "an empty rectangle";
    if (i == 0) continue;
    const Rect& before = rects[i - 1];
    if (before.top == r.top) {
      if (before.bottom != r.bottom) return "a band of uneven height";
      if (before.right >= r.left) return "rectangles of a band touch or are out of order";
    } else if (before.bottom > r.top) {
      return "bands overlap or are out of order";
    }
  }
  // Bands that meet must differ.
  size_t start = 0;
  std::vector<std::pair<int32_t, int32_t>> previous;
  int32_t previousBottom = -1;
  while (start < rects.size()) {
    size_t end = start;
    std::vector<std::pair<int32_t, int32_t>> columns;
    for (; end < rects.size() && rects[end].top == rects[start].top; ++end)
      columns.emplace_back(rects[end].left, rects[end].right);
    if (previousBottom == rects[start].top && columns == previous) return "bands not joined";
    previous = columns;
    previousBottom = rects[start].bottom;
    start = end;
  }
  return "";
}

TEST(RectSetTest, ArithmeticGivesThePixelsOfTheOperationInBands) {
  // Random rectangles on a small grid, checked pixel by pixel against the operation and for the
  // bands that make the same pixels the same rectangles.
  std::mt19937 random(20);
  std::uniform_int_distribution<int32_t> edge(0, kGrid);
  const auto randomSet = [&] {
    RectSet set;
    const int count = std::uniform_int_distribution<int>(0, 5)(random);
    for (int i = 0; i < count; ++i) {
      const int32_t x1 = edge(random);
      const int32_t x2 = edge(random);
      const int32_t y1 = edge(random);
      const int32_t y2 = edge(random);
      set |= Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    }
    return set;
  };
  for (int round = 0; round < 400; ++round) {
    const RectSet a = randomSet();
    const RectSet b = randomSet();
    const Pixels pa = PixelsOf(a);
    const Pixels pb = PixelsOf(b);
    const RectSet both = a | b;
    const RectSet common = a & b;
    const RectSet rest = a - b;
    Pixels wantBoth{};
    Pixels wantCommon{};
    Pixels wantRest{};
    bool overlap = false;
    for (size_t i = 0; i < pa.size(); ++i) {
      wantBoth[i] = pa[i] || pb[i];
      wantCommon[i] = pa[i] && pb[i];
      wantRest[i] = pa[i] && !pb[i];
      overlap = overlap || wantCommon[i];
    }
    SCOPED_TRACE(round);
    EXPECT_EQ(PixelsOf(both), wantBoth);
    EXPECT_EQ(PixelsOf(common), wantCommon);
    EXPECT_EQ(PixelsOf(rest), wantRest);
    EXPECT_EQ(a.Intersects(b), overlap);
    for (const RectSet* set : {&a, &both, &common, &rest})
      EXPECT_EQ(BandsBroken(*set), "");
    // The same pixels made another way are the same rectangles.
    EXPECT_EQ(both, b | a);
    EXPECT_EQ(rest | common, a);
  }
}

TEST(RectSetTest, TouchingRectanglesBecomeOne) {
  RectSet columns;
  for (int32_t x = 0; x < kGrid; ++x)
    columns |= Rect{x, 0, x + 1, kGrid};
  EXPECT_EQ(columns.Rects(), (std::vector<Rect>{{0, 0, kGrid, kGrid}}))
      << "a gradient's columns side by side";
  RectSet set(Rect{2, 2, 5, 5});
  set |= Rect{5, 2, 8, 5};
  set |= Rect{2, 5, 8, 7};
  EXPECT_EQ(set.Rects(), (std::vector<Rect>{{2, 2, 8, 7}}));
  set -= RectSet(Rect{4, 0, 6, 3});
  EXPECT_EQ(set.Rects(), (std::vector<Rect>{{2, 2, 4, 3}, {6, 2, 8, 3}, {2, 3, 8, 7}}));
  EXPECT_TRUE(RectSet(Rect{3, 3, 3, 9}).Empty()) << "no width";
  EXPECT_FALSE(set.Intersects(Rect{4, 2, 6, 3})) << "the hole";
  EXPECT_FALSE(set.Intersects(Rect{8, 2, 9, 7})) << "only touching";
}

}  // namespace
}  // namespace vantrel
