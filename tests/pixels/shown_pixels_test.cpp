/*
 * Checks how a frame is compared with the copy of what was last shown. Changed looks for differing
 * pixels within the rectangles drawn on and boxes them in bands, and Take then brings the copy up
 * to date for the next comparison. A copy of another size, or none yet, makes the whole frame
 * count as changed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/pixels/shown_pixels.h"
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
  // The rectangles drawn on: a change outside them isn't reported, and each is searched apart from
  // the others.
  std::vector<Rect> within;
  std::vector<Rect> expected;
};

// The changes at (3, 3) and (15, 3) share a row but lie in two rectangles, so they give two boxes
// and not one from 3 to 16.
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
    // Gives the copy its size and pixels; until then the rectangles passed to Changed would have
    // no effect.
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
  EXPECT_EQ(shown.Changed(frame.data(), kFrame, {{1, 1, 2, 2}}), (std::vector<Rect>{kAll}));
  // Names a single pixel, but with no copy of this size yet the whole frame has to be taken.
  shown.Take(frame.data(), kFrame, {{1, 1, 2, 2}});
  EXPECT_TRUE(shown.Changed(frame.data(), kFrame, {kAll}).empty()) << "the whole frame was taken";
  const Size smaller{10, 60};
  // Only the size differs here, and the empty list of rectangles doesn't limit the result.
  EXPECT_EQ(shown.Changed(frame.data(), smaller, {}), (std::vector<Rect>{{0, 0, 10, 60}}));
}

}  // namespace
}  // namespace vantrel
