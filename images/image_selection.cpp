#include "images/image_selection.h"

#include "app/app_context.h"
#include "display/text_area.h"

namespace vantrel {

void ShowNextImage(AppContext& ctx, int32_t step) {
  const int32_t last = ctx.images.LastIndex();
  int32_t& index = ctx.settings.CFNIndex;
  if (last < 0) return;  // no image to step to
  if (step == 1) {
    index = index + 1 > last ? 0 : index + 1;
  } else {
    index = index - 1 < 0 ? last : index - 1;
  }
  ctx.settings.CFN = ctx.images.Get(index).FileName;
  GetRoiFromList(ctx);
}

}  // namespace vantrel
