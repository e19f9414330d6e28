/*
 * Checks two rectangle computations against tables of cases, with no window or real screen
 * involved. AdjustSizingRect changes the rectangle in place so that its width is ratio times its
 * height, and the dragged edge decides which side follows. PlaceOnScreens returns only a top-left
 * corner, so the window's size stays as it was. Rectangles are left, top, right, bottom.
 */
#include "app/window_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vantrel {
namespace {

TEST(WindowGeometry, SizingKeepsTheRatioByEdge) {
  const struct {
    uint32_t edge;
    float ratio;
    Rect proposed;
    // The moved coordinate is rounded, not the height, and a tie goes to the even number: 501 / 2
    // = 250.5, so top 100 gives 350.5 and then 350, while top 101 gives 351.5 and then 352.
    Rect adjusted;
  } cases[] = {
      {2, 2, {0, 100, 501, 999}, {0, 100, 501, 350}},  // 350.5 rounds to 350
      {2, 2, {0, 101, 501, 999}, {0, 101, 501, 352}},  // 351.5 rounds to 352
      {1, 2, {10, 0, 410, 50}, {10, 0, 410, 200}},     // left: height follows the width
      {7, 2, {10, 0, 410, 50}, {10, 0, 410, 200}},     // bottom-left
      {8, 2, {10, 0, 410, 50}, {10, 0, 410, 200}},     // bottom-right
      {3, 2, {10, 0, 0, 150}, {10, 0, 310, 150}},      // top: width follows the height
      {5, 2, {10, 0, 0, 150}, {10, 0, 310, 150}},      // top-right
      {6, 2, {10, 0, 0, 150}, {10, 0, 310, 150}},      // bottom
      {4, 2, {0, 0, 400, 500}, {0, 300, 400, 500}},    // top-left keeps the bottom edge
      {4, 2, {0, 0, 401, 500}, {0, 300, 401, 500}},    // 299.5 rounds to 300
      {2, 1.5f, {0, 0, 301, 0}, {0, 0, 301, 201}},     // 200.67 rounds to 201
      {9, 2, {1, 2, 3, 4}, {1, 2, 3, 4}},              // no edge: unchanged
      {2, 0, {1, 2, 3, 4}, {1, 2, 3, 4}},              // a ratio of 0 is not applied
      {2, -1, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {2, std::numeric_limits<float>::quiet_NaN(), {1, 2, 3, 4}, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    Rect r = c.proposed;
    AdjustSizingRect(c.edge, c.ratio, r);
    EXPECT_EQ(r, c.adjusted) << "edge " << c.edge << " ratio " << c.ratio;
  }
}

TEST(WindowGeometry, AWindowOffEveryScreenComesBackToTheNearest) {
  // The second screen is 16 pixels shorter, so a window 200 high placed below it lands at 1024 -
  // 200 = 824, not at 840.
  const std::vector<Rect> screens{{0, 0, 1920, 1040}, {1920, 0, 3200, 1024}};
  const struct {
    const char* name;
    Rect window;
    Point place;
  } cases[] = {
      {"on the first screen", {300, 300, 700, 500}, {300, 300}},
      {"partly off, still showing", {-390, -190, 10, 10}, {-390, -190}},
      {"across both screens", {1800, 10, 2200, 210}, {1800, 10}},
      {"far left", {-5000, 300, -4600, 500}, {0, 300}},
      {"far right, beyond the second", {9000, 100, 9400, 300}, {2800, 100}},
      {"below the second", {2500, 3000, 2900, 3200}, {2500, 824}},
      {"larger than the nearest screen", {-9000, -9000, -5000, -6000}, {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceOnScreens(c.window, screens), c.place) << c.name;
  }
  // With no screens to choose from, the window's own corner comes back.
  EXPECT_EQ(PlaceOnScreens({-5000, 0, -4600, 200}, {}), (Point{-5000, 0}));
}

}  // namespace
}  // namespace vantrel
