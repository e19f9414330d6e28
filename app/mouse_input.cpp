#include "app/mouse_input.h"

#include "app/popup_menu.h"
#include "display/renderer.h"
#include "model/app_context.h"
#include "platform/messages.h"
#include "timer/timer_engine.h"

namespace vantrel {

void OnLeftButtonDown(AppContext& ctx, uintptr_t keys) {
  // Any other button, the side ones included, or Shift or Ctrl makes it no move.
  if (keys == kKeyLButton) {
    ctx.platform.window.BeginMoveDrag();
  }
}

void OnLeftDoubleClick(AppContext& ctx) {
  ctx.settings.TimerOn ^= 1;
  if (ctx.settings.TimerOn == 1) {
    StartTimer(ctx);
  } else {
    StopTimer(ctx);
  }
  SetMenus(ctx);
  DrawRoiContent(ctx);
}

}  // namespace vantrel
