// The drawn border of the Qt window: which edge a point grabs and what a drag of it proposes.
#include "platform/common/border_geometry.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using E = BorderEdge;

TEST(BorderGeometry, APointGrabsTheEdgeOrTheCornerWithinItsReach) {
  const Size outer{208, 108};  // border 0-3 and 204-207 across, 0-3 and 104-107 down
  const struct {
    Point p;
    E edge;
  } cases[] = {
      {{0, 50}, E::Left},
      {{3, 50}, E::Left},
      {{4, 50}, E::None},
      {{203, 50}, E::None},
      {{204, 50}, E::Right},
      {{207, 50}, E::Right},
      {{100, 0}, E::Top},
      {{100, 3}, E::Top},
      {{100, 4}, E::None},
      {{100, 103}, E::None},
      {{100, 104}, E::Bottom},
      {{100, 107}, E::Bottom},
      // The corners reach 16 pixels along both edges that meet there.
      {{0, 0}, E::TopLeft},
      {{15, 0}, E::TopLeft},
      {{16, 0}, E::Top},
      {{0, 15}, E::TopLeft},
      {{0, 16}, E::Left},
      {{191, 3}, E::Top},
      {{192, 3}, E::TopRight},
      {{207, 15}, E::TopRight},
      {{207, 16}, E::Right},
      {{0, 91}, E::Left},
      {{0, 92}, E::BottomLeft},
      {{15, 107}, E::BottomLeft},
      {{16, 107}, E::Bottom},
      {{192, 104}, E::BottomRight},
      {{207, 92}, E::BottomRight},
      {{207, 107}, E::BottomRight},
      // Outside the window nothing is grabbed.
      {{-1, 50}, E::None},
      {{208, 50}, E::None},
      {{100, -1}, E::None},
      {{100, 108}, E::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EdgeAt(c.p, outer), c.edge) << "at " << c.p.x << "," << c.p.y;
    // Inside the window, what is no edge is the client area.
    const bool inWindow = c.p.x >= 0 && c.p.y >= 0 && c.p.x < outer.width && c.p.y < outer.height;
    EXPECT_EQ(InClientArea(c.p, outer), inWindow && c.edge == E::None)
        << "at " << c.p.x << "," << c.p.y;
  }
}

TEST(BorderGeometry, WhereTheCornersOverlapLeftAndTopWin) {
  const Size outer{20, 20};
  const struct {
    Point p;
    E edge;
  } cases[] = {
      {{10, 0}, E::TopLeft}, {{19, 0}, E::TopRight},  {{10, 19}, E::BottomLeft},
      {{0, 10}, E::TopLeft}, {{19, 10}, E::TopRight}, {{19, 19}, E::BottomRight},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EdgeAt(c.p, outer), c.edge) << "at " << c.p.x << "," << c.p.y;
}

TEST(BorderGeometry, ADragMovesTheSidesOfItsEdgeDownToTheSmallestSize) {
  const Rect start{300, 300, 508, 408};
  const struct {
    E edge;
    Point travel;
    Rect proposed;
  } cases[] = {
      {E::Right, {92, 7}, {300, 300, 600, 408}},  // the other axis is left alone
      {E::Left, {-10, 7}, {290, 300, 508, 408}},
      {E::Top, {7, -20}, {300, 280, 508, 408}},
      {E::Bottom, {7, 20}, {300, 300, 508, 428}},
      {E::TopLeft, {-10, -5}, {290, 295, 508, 408}},
      {E::TopRight, {10, -5}, {300, 295, 518, 408}},
      {E::BottomLeft, {-10, 5}, {290, 300, 508, 413}},
      {E::BottomRight, {10, 5}, {300, 300, 518, 413}},
      // Dragged across the opposite side, the outer size stops at 16 x 16.
      {E::Left, {1000, 0}, {492, 300, 508, 408}},
      {E::Right, {-1000, 0}, {300, 300, 316, 408}},
      {E::Top, {0, 1000}, {300, 392, 508, 408}},
      {E::Bottom, {0, -1000}, {300, 300, 508, 316}},
      {E::TopLeft, {1000, 1000}, {492, 392, 508, 408}},
      {E::None, {10, 10}, start},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResizeStep(start, c.edge, c.travel), c.proposed)
        << "edge " << static_cast<int>(c.edge) << " by " << c.travel.x << "," << c.travel.y;
  }
}

}  // namespace
}  // namespace vantrel
