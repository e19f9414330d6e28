// The left button on the main window: a drag moves the window, a double-click starts or pauses
// the timer. The right-button text-area drag is display/mouse_actions.
#pragma once

#include <cstdint>

namespace vantrel {

struct AppContext;

void OnLeftButtonDown(AppContext& ctx, uintptr_t keys);
void OnLeftDoubleClick(AppContext& ctx);

}  // namespace vantrel
