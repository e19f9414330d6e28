// The drawing pass: background by display mode, the timer text fitted into the text area, the
// overlays, then one redraw.
#pragma once

#include <cstdint>
#include <string>

#include "platform/services.h"
#include "platform/types.h"

namespace vantrel {

struct AppContext;

// Minutes, ":" and two-digit seconds, with a leading "-" for negative values; no hour field.
std::string TimerText(int32_t seconds);
// "hh:mm:ss" on the 24-hour clock, two digits each.
std::string TimeOfDayText(const TimeOfDay& time);

// Paints the whole surface from the display mode, the timer and the overlays, then makes it
// visible; while a slide show runs in the Image mode, it then tells the surface which picture
// the next step will draw. Writes MainText; changes no other setting.
void DrawRoiContent(AppContext& ctx);
// The left-to-right gradient over the whole surface: the colour of each column, rounded half to
// even per channel, the left colour at column 0 and the right one just past the right edge.
void Gradient(AppContext& ctx);
// The size the Image mode scales its picture to: one pixel more each way than the surface. The
// picture is drawn from the surface's top-left corner, so its last column and row are cut off.
Size BackgroundPictureSize(const Size& client);

}  // namespace vantrel
