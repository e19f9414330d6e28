/*
 * Maps a point to a border edge by testing the four sides and then widening hits near corners, and
 * turns an edge with its total travel into a clamped rectangle, keeping no state between calls.
 */
#include "platform/common/border_geometry.h"

#include <algorithm>

namespace vantrel {

bool InClientArea(Point p, Size outer) {
  // Right and bottom bounds are exclusive: an outer width of 100 gives client x from 4 to 95.
  return p.x >= kBorderWidth && p.y >= kBorderWidth && p.x < outer.width - kBorderWidth &&
         p.y < outer.height - kBorderWidth;
}

BorderEdge EdgeAt(Point p, Size outer) {
  const int32_t w = outer.width;
  const int32_t h = outer.height;
  const bool inside = p.x >= 0 && p.y >= 0 && p.x < w && p.y < h;
  if (!inside || InClientArea(p, outer)) return BorderEdge::None;
  bool left = p.x < kBorderWidth;
  bool right = p.x >= w - kBorderWidth;
  bool top = p.y < kBorderWidth;
  bool bottom = p.y >= h - kBorderWidth;
  // In a 100 by 100 window, (10, 2) touches only the top, but 10 < 16 adds left, giving TopLeft.
  if (top || bottom) {
    left = left || p.x < kCornerReach;
    right = !left && (right || p.x >= w - kCornerReach);
  }
  if (left || right) {
    top = top || p.y < kCornerReach;
    bottom = !top && (bottom || p.y >= h - kCornerReach);
  }
  if (top) return left ? BorderEdge::TopLeft : right ? BorderEdge::TopRight : BorderEdge::Top;
  if (bottom) {
    return left ? BorderEdge::BottomLeft : right ? BorderEdge::BottomRight : BorderEdge::Bottom;
  }
  // The early return leaves only border points, so with top and bottom ruled out, not left means
  // right.
  return left ? BorderEdge::Left : BorderEdge::Right;
}

Rect ResizeStep(const Rect& start, BorderEdge edge, Point travel) {
  const bool left =
      edge == BorderEdge::Left || edge == BorderEdge::TopLeft || edge == BorderEdge::BottomLeft;
  const bool right =
      edge == BorderEdge::Right || edge == BorderEdge::TopRight || edge == BorderEdge::BottomRight;
  const bool top =
      edge == BorderEdge::Top || edge == BorderEdge::TopLeft || edge == BorderEdge::TopRight;
  const bool bottom = edge == BorderEdge::Bottom || edge == BorderEdge::BottomLeft ||
                      edge == BorderEdge::BottomRight;
  Rect r = start;
  // The opposite side stays fixed: with left 0, right 100 and travel 200, left stops at 84.
  if (left) r.left = std::min(r.left + travel.x, r.right - kMinOuterSize);
  if (right) r.right = std::max(r.right + travel.x, r.left + kMinOuterSize);
  if (top) r.top = std::min(r.top + travel.y, r.bottom - kMinOuterSize);
  if (bottom) r.bottom = std::max(r.bottom + travel.y, r.top + kMinOuterSize);
  return r;
}

}  // namespace vantrel
