/*
 * Steps through the pictures with the mouse wheel and passes each message on, the wheel's
 * included, to the procedure kept in PrevSurfaceProc.
 */
#include "app/surface_proc.h"

#include "display/renderer.h"
#include "display/text_area.h"
#include "images/image_selection.h"
#include "model/app_context.h"
#include "platform/messages.h"

namespace vantrel {

int32_t NewMainProc(AppContext& ctx, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (msg == kMsgMouseWheel && ctx.settings.DisplayMode == display_mode::Image) {
    // Signed, so that 0xFF88 is -120 and steps back; unsigned it would be 65416 and step forward.
    const auto delta = static_cast<int16_t>(HighWord(wparam));
    if (delta != 0) {
      if (ShowNextImage(ctx, delta > 0 ? 1 : -1)) GetRoiFromList(ctx);
      DrawRoiContent(ctx);
    }
  }
  return ctx.state.PrevSurfaceProc ? ctx.state.PrevSurfaceProc(msg, wparam, lparam) : 0;
}

}  // namespace vantrel
