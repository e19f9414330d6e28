// The current text area and its conversions between the stored 400-wide frame and pixels.
#pragma once

#include <cstdint>
#include <string>

#include "model/image_list.h"

namespace vantrel {

struct AppContext;

// Every edge scales by the client width alone; halves round to even. RoiToStored gives its
// input back for a width of 0 or less, which has no frame to convert from.
Roi RoiToPixels(const Roi& stored, int32_t clientWidth);
Roi RoiToStored(const Roi& pixels, int32_t clientWidth);

// CurrentRoi from the stored area of entry CFNIndex; an index outside the list gives (0,0,0,0).
void GetRoiFromList(AppContext& ctx);
// The stored area of entry CFNIndex from CurrentRoi; dropped outside the list or at width 0.
void StoreRoi(AppContext& ctx);

// The rectangle the timer text is fitted into and centred on: CurrentRoi, or the whole surface
// while CurrentRoi has no width or no height (as for an entry outside the list), in which the
// text would shrink to a single point at its corner.
Roi TextFitArea(const AppContext& ctx);

// The four edges as NumberText writes them, run together, as the text-area boxes show them.
std::string RoiNumbers(const Roi& area);

}  // namespace vantrel
