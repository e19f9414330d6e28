/*
 * Turns right-button messages into a new text area for the current image. The press sets the
 * anchor, moves with the button held span CurrentRoi from it, and the release stores or discards
 * the result and redraws. The outline is drawn by inversion, so TaLastRect must match the one on
 * screen for a second inversion to erase it.
 */
#include "display/mouse_actions.h"

#include <algorithm>
#include <cstdlib>

#include "display/renderer.h"
#include "display/text_area.h"
#include "model/app_context.h"
#include "platform/messages.h"
#include "settings/numbers.h"
#include "settings/shown_text.h"

namespace vantrel {

namespace {

// Pointer points arrive as two unsigned 16-bit halves in client pixels.
Point PointOf(intptr_t lparam) {
  return {static_cast<int32_t>(LowWord(static_cast<uintptr_t>(lparam))),
          static_cast<int32_t>(HighWord(static_cast<uintptr_t>(lparam)))};
}

bool DragAllowed(const AppContext& ctx) {
  return ctx.settings.TimerOn == 0 && ctx.settings.DisplayMode == display_mode::Image &&
         ctx.settings.AllowSelectTA != 0;
}

void ShowPlain(AppContext& ctx, const std::string& text) {
  MessageBoxRequest request;
  request.text = text;
  request.title = Tr(ctx, T_("Text Area"));
  request.programModal = true;
  ctx.platform.dialogs.ShowMessage(request);
}

}  // namespace

// Sorts the corners, so dragging in any direction works: anchor (90,40) and cursor (30,70) give
// (30,40,90,70).
void SetRoiEdges(AppContext& ctx) {
  const Point a = ctx.state.TaAnchor;
  const Point c = ctx.state.TaCursor;
  ctx.state.CurrentRoi = {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x),
                          std::max(a.y, c.y)};
}

void DrawFocusRects(AppContext& ctx, bool drawNew) {
  ctx.platform.window.InvertFocusRect(ctx.state.TaLastRect);
  if (drawNew) ctx.platform.window.InvertFocusRect(ctx.state.CurrentRoi);
}

// One side over 20 pixels is enough: 21 by 5 counts, 20 by 20 does not.
int32_t BigChange(const AppContext& ctx) {
  const Roi& r = ctx.state.CurrentRoi;
  const int64_t h = std::llabs(int64_t{r.bottom} - r.top);
  const int64_t w = std::llabs(int64_t{r.right} - r.left);
  return (h > 20 || w > 20) ? 1 : 0;
}

// The first box shows window pixels, the second the entry's index and its area in stored units.
void ShowTaValues(AppContext& ctx) {
  ShowPlain(ctx, RoiNumbers(ctx.state.CurrentRoi));
  const int32_t index = ctx.settings.CFNIndex;
  ShowPlain(ctx, NumberText(index) + RoiNumbers(ctx.images.Get(index).TextArea));
}

void OnRightButtonDown(AppContext& ctx, intptr_t point) {
  if (DragAllowed(ctx)) ctx.state.TaAnchor = PointOf(point);
}

void OnMouseMove(AppContext& ctx, uintptr_t keys, intptr_t point) {
  if (!DragAllowed(ctx)) return;
  AppState& st = ctx.state;
  st.TaCursor = PointOf(point);
  const bool held = (keys & kKeyRButton) != 0;
  if (!held || (st.TaCursor.x == st.TaLastRect.right && st.TaCursor.y == st.TaLastRect.bottom)) {
    return;
  }
  SetRoiEdges(ctx);
  // Before the first outline of a drag there is nothing to erase, and inverting would draw a stray
  // one.
  if (st.TaDragging) ctx.platform.window.InvertFocusRect(st.TaLastRect);
  ctx.platform.window.InvertFocusRect(st.CurrentRoi);
  st.TaDragging = true;
  st.SuppressContextMenu = true;
  st.TaLastRect = st.CurrentRoi;
}

// Tests only TaDragging, so a drag already begun still ends if the settings change meanwhile.
void OnRightButtonUp(AppContext& ctx) {
  AppState& st = ctx.state;
  if (!st.TaDragging) return;
  if (BigChange(ctx) == 1) {
    StoreRoi(ctx);
  } else {
    // A tiny drag brings back the stored area.
    GetRoiFromList(ctx);
  }
  DrawFocusRects(ctx, false);
  DrawRoiContent(ctx);
  st.TaDragging = false;
}

}  // namespace vantrel
