// The right-button drag that draws out a new text area on the window, and its outline.
#pragma once

#include <cstdint>

namespace vantrel {

struct AppContext;

void SetRoiEdges(AppContext& ctx);
// Inverts the outline of TaLastRect and, when drawNew, of CurrentRoi, on the screen.
void DrawFocusRects(AppContext& ctx, bool drawNew);
int32_t BigChange(const AppContext& ctx);
void ShowTaValues(AppContext& ctx);

// The right-button branches of the window procedure.
void OnRightButtonDown(AppContext& ctx, intptr_t point);
void OnMouseMove(AppContext& ctx, uintptr_t keys, intptr_t point);
void OnRightButtonUp(AppContext& ctx);

}  // namespace vantrel
