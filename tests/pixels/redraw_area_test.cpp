/*
 * Checks the two steps that keep a redraw small. TouchedRects gathers the rectangles drawn on into
 * a few boxes clipped to the frame, and ShownPixels compares the frame within given rectangles to
 * its copy of what was last shown, and returns only the parts that differ. The copy has to be
 * brought up to date with Take after each comparison, or the same changes would be reported again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/pixels/shown_pixels.h"
#include "platform/pixels/touched_rects.h"
#include "platform/types.h"

namespace vantrel {

// Found by GoogleTest through the type's namespace.
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

constexpr Size kFrame{20, 60};
constexpr Rect kAll{0, 0, kFrame.width, kFrame.height};

struct ChangeCase {
  const char* what;
  std::vector<Point> changed;  // pixels that differ from the copy
  std::vector<Rect> within;
  std::vector<Rect> expected;
};

// Changed rows are boxed together until 16 unchanged rows lie between them. Changes in rows 2 and
// 18 have 15 between and share a box; rows 2 and 19 have 16 and get one each.
TEST(ShownPixelsTest, NarrowsWhatWasDrawnOnToBandsOfChangedPixels) {
  const std::vector<ChangeCase> cases = {
      {"nothing changed", {}, {kAll}, {}},
      {"the last pixel", {{19, 59}}, {kAll}, {{19, 59, 20, 60}}},
      {"two corners of one band", {{0, 0}, {19, 10}}, {kAll}, {{0, 0, 20, 11}}},
      {"fifteen same rows between: joined", {{5, 2}, {5, 18}}, {kAll}, {{5, 2, 6, 19}}},
      {"sixteen same rows between: apart",
       {{5, 2}, {7, 19}},
       {kAll},
       {{5, 2, 6, 3}, {7, 19, 8, 20}}},
      {"outside what was drawn on", {{3, 3}}, {{10, 0, 20, 60}}, {}},
      {"each rectangle on its own",
       {{3, 3}, {15, 3}},
       {{0, 0, 10, 10}, {10, 0, 20, 10}},
       {{3, 3, 4, 4}, {15, 3, 16, 4}}},
  };
  const std::vector<uint32_t> before(static_cast<size_t>(kFrame.width * kFrame.height), 0);
  for (const ChangeCase& c : cases) {
    ShownPixels shown;
    // The first take copies the whole frame although no rectangles are given. Without it every
    // pixel would count as changed.
    shown.Take(before.data(), kFrame, {});
    std::vector<uint32_t> frame = before;
    for (const Point& p : c.changed)
      frame[static_cast<size_t>(p.y * kFrame.width + p.x)] = 0xFF;
    const std::vector<Rect> changed = shown.Changed(frame.data(), kFrame, c.within);
    EXPECT_EQ(changed, c.expected) << c.what;
    // Once taken, the same frame has nothing left to show.
    shown.Take(frame.data(), kFrame, changed);
    EXPECT_TRUE(shown.Changed(frame.data(), kFrame, c.within).empty()) << c.what;
  }
}

TEST(ShownPixelsTest, ACopyOfAnotherSizeCountsEveryPixelAsChanged) {
  const std::vector<uint32_t> frame(static_cast<size_t>(kFrame.width * kFrame.height), 7);
  ShownPixels shown;
  // With no copy yet, the rectangles asked about are ignored and the whole frame comes back.
  EXPECT_EQ(shown.Changed(frame.data(), kFrame, {{1, 1, 2, 2}}), (std::vector<Rect>{kAll}));
  shown.Take(frame.data(), kFrame, {{1, 1, 2, 2}});
  EXPECT_TRUE(shown.Changed(frame.data(), kFrame, {kAll}).empty()) << "the whole frame was taken";
  const Size smaller{10, 60};
  // Same pixels, but the copy is 20 wide and this frame 10, so all of it counts even with no
  // rectangles given.
  EXPECT_EQ(shown.Changed(frame.data(), smaller, {}), (std::vector<Rect>{{0, 0, 10, 60}}));
}

TEST(TouchedRectsTest, KeepsFewBoxesThatCoverAllThatWasDrawn) {
  TouchedRects touched;
  // Right and bottom are exclusive, so a box that ends at x = 0 has no pixel in the frame.
  touched.Add({-5, -5, 0, 10}, kFrame);  // wholly outside
  touched.Add({4, 4, 4, 9}, kFrame);     // no width
  EXPECT_TRUE(touched.Empty());
  touched.Add({-5, 50, 10, 70}, kFrame);
  EXPECT_EQ(touched.Take(), (std::vector<Rect>{{0, 50, 10, 60}})) << "clipped";
  EXPECT_TRUE(touched.Empty()) << "taking starts afresh";

  // A gradient: one line per column.
  for (int32_t x = 0; x < kFrame.width; ++x)
    touched.Add({x, 0, x + 1, kFrame.height}, kFrame);
  const std::vector<Rect> lines = touched.Take();
  // Twenty lines must be merged into at most eight boxes. Which ones are joined is left open; only
  // the cover is checked below.
  EXPECT_LE(lines.size(), 8u);
  for (int32_t x = 0; x < kFrame.width; ++x) {
    bool covered = false;
    for (const Rect& r : lines)
      covered = covered || (r.left <= x && x < r.right && r.top == 0 && r.bottom == kFrame.height);
    EXPECT_TRUE(covered) << "column " << x;
  }

  // What lies inside a box already held adds nothing; a box around those held replaces them.
  touched.Add({2, 2, 4, 4}, kFrame);
  // Lies within the box added just before.
  touched.Add({2, 2, 3, 3}, kFrame);
  touched.Add({10, 10, 12, 12}, kFrame);
  touched.Add({0, 0, 15, 15}, kFrame);
  EXPECT_EQ(touched.Take(), (std::vector<Rect>{{0, 0, 15, 15}}));
}

}  // namespace
}  // namespace vantrel
