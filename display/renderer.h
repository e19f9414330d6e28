// The drawing pass: background by display mode, the timer text fitted into the text area, the
// overlays, then one redraw.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

struct AppContext;

// Minutes, ":" and two-digit seconds, with a leading "-" for negative values; no hour field.
std::string TimerText(int32_t seconds);

void DrawRoiContent(AppContext& ctx);
void Gradient(AppContext& ctx);

}  // namespace vantrel
