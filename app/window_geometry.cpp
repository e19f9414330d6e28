#include "app/window_geometry.h"

#include <cmath>

#include "app/app_context.h"
#include "display/renderer.h"
#include "display/text_area.h"
#include "settings/numbers.h"

namespace vantrel {

void AdjustSizingRect(uint32_t edge, float ratio, Rect& rect) {
  if (!(ratio > 0) || !std::isfinite(ratio)) return;
  const double r = ratio;
  const double w = rect.right - rect.left;
  const double h = rect.bottom - rect.top;
  switch (edge) {
    case 1:  // left
    case 2:  // right
    case 7:  // bottom-left
    case 8:  // bottom-right
      rect.bottom = RoundHalfEven(rect.top + w / r);
      break;
    case 3:  // top
    case 5:  // top-right
    case 6:  // bottom
      rect.right = RoundHalfEven(rect.left + r * h);
      break;
    case 4:  // top-left
      rect.top = RoundHalfEven(rect.bottom - w / r);
      break;
    default:
      break;
  }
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
