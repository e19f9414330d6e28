#include "display/text_area.h"

#include "app/app_context.h"

namespace vantrel {

Roi RoiToPixels(const Roi& stored, int32_t) { return stored; }
Roi RoiToStored(const Roi& pixels, int32_t) { return pixels; }
void GetRoiFromList(AppContext&) {}
void StoreRoi(AppContext&) {}

}  // namespace vantrel
