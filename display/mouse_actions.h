// The mouse on the main window: moving it, starting and pausing, dragging out the text area.
#pragma once

#include <cstdint>

namespace vantrel {

struct AppContext;

void SetRoiEdges(AppContext& ctx);
// Inverts the outline of TaLastRect and, when drawNew, of CurrentRoi, on the screen.
void DrawFocusRects(AppContext& ctx, bool drawNew);
int32_t BigChange(const AppContext& ctx);
void ShowTaValues(AppContext& ctx);

// The five mouse branches of the window procedure.
void OnLeftButtonDown(AppContext& ctx, uintptr_t keys);
void OnLeftDoubleClick(AppContext& ctx);
void OnRightButtonDown(AppContext& ctx, intptr_t point);
void OnMouseMove(AppContext& ctx, uintptr_t keys, intptr_t point);
void OnRightButtonUp(AppContext& ctx);

}  // namespace vantrel
