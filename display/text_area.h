// The current text area and its conversions between the stored 400-wide frame and pixels.
#pragma once

#include <cstdint>

#include "images/image_list.h"

namespace vantrel {

struct AppContext;

// Every edge scales by the client width alone; halves round to even.
Roi RoiToPixels(const Roi& stored, int32_t clientWidth);
Roi RoiToStored(const Roi& pixels, int32_t clientWidth);

void GetRoiFromList(AppContext& ctx);
void StoreRoi(AppContext& ctx);

}  // namespace vantrel
