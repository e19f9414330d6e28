// The geometry of the border that the frameless main window draws around its client area:
// which edge a point of the border grabs, and the outer rectangle a drag of that edge proposes.
// Plain arithmetic on the platform's value types, without any toolkit, so that it is tested on
// its own. It neither draws the border nor applies the rectangle; the window does both, after
// the procedure has adjusted the proposal.
#pragma once

#include <cstdint>

#include "platform/messages.h"
#include "platform/types.h"

namespace vantrel {

// The edge codes of the sizing message: the edge or corner being dragged.
enum class BorderEdge : uint8_t {
  None = 0,
  Left = kEdgeLeft,
  Right = kEdgeRight,
  Top = kEdgeTop,
  TopLeft = kEdgeTopLeft,
  TopRight = kEdgeTopRight,
  Bottom = kEdgeBottom,
  BottomLeft = kEdgeBottomLeft,
  BottomRight = kEdgeBottomRight,
};

// The width of the drawn border on each side, in pixels.
constexpr int32_t kBorderWidth = 4;
// Along the border, this far from a corner a drag takes the corner rather than the edge: a
// square of the border's width would be too small to hit.
constexpr int32_t kCornerReach = 16;
// The smallest outer width and height a border drag proposes (the client area keeps a few
// pixels).
constexpr int32_t kMinOuterSize = 2 * kBorderWidth + 8;

// Whether a point of the window (outer coordinates, 0,0 at its top-left) lies inside the client
// area, within the border.
bool InClientArea(Point local, Size outer);

// The edge a point of the window grabs: None inside the client area and outside the window.
// Where the reaches of two corners overlap (a very small window), left and top win.
BorderEdge EdgeAt(Point local, Size outer);

// The outer rectangle proposed when the edge of the window that was at `start` when the drag
// began has been dragged by `travel` pixels. Only the sides that the edge names move, and none
// moves past the opposite side less the smallest size.
Rect ResizeStep(const Rect& start, BorderEdge edge, Point travel);

}  // namespace vantrel
