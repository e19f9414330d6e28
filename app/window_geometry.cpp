/*
 * Keeps the window's proportions during a resize, its place on a screen, and the drawing surface
 * as large as the client area. AdjustSizingRect and PlaceOnScreens only calculate on rectangles,
 * while KeepOnScreen and ResizeWindow read the window and apply the result.
 */
#include "app/window_geometry.h"

#include <algorithm>
#include <cmath>

#include "display/renderer.h"
#include "display/text_area.h"
#include "model/app_context.h"
#include "platform/messages.h"
#include "settings/numbers.h"

namespace vantrel {

void AdjustSizingRect(uint32_t edge, float ratio, Rect& rect) {
  // Written as a negation so that NaN returns here too; a ratio of 0 would be divided by below.
  if (!(ratio > 0) || !std::isfinite(ratio)) return;
  const double r = ratio;
  const double w = rect.right - rect.left;
  const double h = rect.bottom - rect.top;
  switch (edge) {
    case kEdgeLeft:
    case kEdgeRight:
    case kEdgeBottomLeft:
    case kEdgeBottomRight:
      // The width leads: at ratio 2, a width of 300 from top 100 puts the bottom at 250.
      rect.bottom = RoundHalfEven(rect.top + w / r);
      break;
    case kEdgeTop:
    case kEdgeTopRight:
    case kEdgeBottom:
      rect.right = RoundHalfEven(rect.left + r * h);
      break;
    case kEdgeTopLeft:
      // Here the top moves, so that the bottom-right corner, opposite the dragged one, stays put.
      rect.top = RoundHalfEven(rect.bottom - w / r);
      break;
    default:
      break;
  }
}

namespace {

bool Overlaps(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The gap between two rectangles along one axis (0 where they overlap on it).
int64_t Gap(int32_t lowA, int32_t highA, int32_t lowB, int32_t highB) {
  // Widened before subtracting, since the distance between two 32-bit coordinates may not fit in
  // 32 bits.
  if (highA <= lowB) return int64_t{lowB} - highA;
  if (highB <= lowA) return int64_t{lowA} - highB;
  return 0;
}

// Keeps [low, low + size) inside [min, max) where it fits, else starts it at min.
int32_t Clamp(int32_t low, int32_t size, int32_t min, int32_t max) {
  if (int64_t{max} - min <= size) return min;
  return std::clamp(low, min, max - size);
}

}  // namespace

Point PlaceOnScreens(const Rect& window, const std::vector<Rect>& screens) {
  const Point kept{window.left, window.top};
  if (screens.empty()) return kept;
  const Rect* nearest = nullptr;
  int64_t best = 0;
  for (const Rect& screen : screens) {
    // One shared pixel is enough to leave the window alone; edges that merely touch do not count.
    if (Overlaps(window, screen)) return kept;
    const int64_t dx = Gap(window.left, window.right, screen.left, screen.right);
    const int64_t dy = Gap(window.top, window.bottom, screen.top, screen.bottom);
    const int64_t distance = dx * dx + dy * dy;
    // On equal distances the screen listed first wins.
    if (!nearest || distance < best) {
      nearest = &screen;
      best = distance;
    }
  }
  // A window 400 wide at left 2000 beside a screen from 0 to 1920 moves to 1520.
  return {Clamp(window.left, window.Width(), nearest->left, nearest->right),
          Clamp(window.top, window.Height(), nearest->top, nearest->bottom)};
}

void KeepOnScreen(AppContext& ctx) {
  Window& window = ctx.platform.window;
  const Rect outer = window.OuterRect();
  const Point place = PlaceOnScreens(outer, window.ScreenRects());
  if (place.x != outer.left || place.y != outer.top) window.Move(place.x, place.y);
}

void ResizeWindow(AppContext& ctx) {
  const Size client = ctx.platform.window.ClientSize();
  ctx.platform.surface.SetBounds(0, 0, client.width, client.height);
  GetRoiFromList(ctx);
  DrawRoiContent(ctx);
}

void SetOnTop(AppContext& ctx) {
  ctx.platform.window.SetTopmost(ctx.settings.OnTop != 0);
}

}  // namespace vantrel
