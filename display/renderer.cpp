#include "display/renderer.h"

#include "app/app_context.h"

namespace vantrel {

std::string TimerText(int32_t seconds) {
  const int64_t a = seconds < 0 ? -static_cast<int64_t>(seconds) : seconds;
  const int64_t s = a % 60;
  return std::string(seconds < 0 ? "-" : "") + std::to_string(a / 60) + ":" +
         (s < 10 ? "0" : "") + std::to_string(s);
}

void DrawRoiContent(AppContext& ctx) {
  ctx.settings.MainText = TimerText(ctx.settings.TimerValue);
  ctx.platform.surface.Redraw();
}

void Gradient(AppContext&) {}

}  // namespace vantrel
