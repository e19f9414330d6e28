// The fixed width-to-height ratio while the border is dragged, fitting the surface, on-top.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace vantrel {

struct AppContext;

// Adjusts a proposed outer rectangle for the dragged edge (codes 1 to 8) to the ratio. A ratio
// of 0 or less, or not a number, leaves the rectangle as proposed.
void AdjustSizingRect(uint32_t edge, float ratio, Rect& rect);

// Where a window entirely off every screen goes: onto the nearest screen, its size kept. A
// window that shows on some screen is left where it is.
Point PlaceOnScreens(const Rect& window, const std::vector<Rect>& screens);
// Brings a window that a stored position put off every screen back onto the nearest one.
void KeepOnScreen(AppContext& ctx);

void ResizeWindow(AppContext& ctx);
void SetOnTop(AppContext& ctx);

}  // namespace vantrel
