#include "display/text_area.h"

#include <limits>

#include "model/app_context.h"
#include "settings/numbers.h"

namespace vantrel {

namespace {

// value * mul / div exactly, to the nearest integer with halves to even; div > 0.
int32_t ScaleRounded(int32_t value, int32_t mul, int32_t div) {
  const int64_t num = static_cast<int64_t>(value) * mul;
  int64_t q = num / div;
  int64_t r = num % div;
  if (r < 0) {  // floor division, so that the remainder lies in [0, div)
    --q;
    r += div;
  }
  if (2 * r > div || (2 * r == div && q % 2 != 0)) ++q;
  if (q > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (q < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(q);
}

Roi Scale(const Roi& r, int32_t mul, int32_t div) {
  return {ScaleRounded(r.left, mul, div), ScaleRounded(r.top, mul, div),
          ScaleRounded(r.right, mul, div), ScaleRounded(r.bottom, mul, div)};
}

int32_t ClientWidth(const AppContext& ctx) {
  return ctx.platform.window.ClientSize().width;
}

}  // namespace

Roi RoiToPixels(const Roi& stored, int32_t clientWidth) {
  return Scale(stored, clientWidth, kRoiReferenceWidth);
}

Roi RoiToStored(const Roi& pixels, int32_t clientWidth) {
  if (clientWidth <= 0) return pixels;
  return Scale(pixels, kRoiReferenceWidth, clientWidth);
}

void GetRoiFromList(AppContext& ctx) {
  ctx.state.CurrentRoi =
      RoiToPixels(ctx.images.Get(ctx.settings.CFNIndex).TextArea, ClientWidth(ctx));
}

void StoreRoi(AppContext& ctx) {
  const int32_t width = ClientWidth(ctx);
  // A window without width has no frame to convert from; the stored area stays as it was.
  if (width <= 0) return;
  ctx.images.SetTextArea(ctx.settings.CFNIndex, RoiToStored(ctx.state.CurrentRoi, width));
}

Roi TextFitArea(const AppContext& ctx) {
  const Roi& area = ctx.state.CurrentRoi;
  if (area.right > area.left && area.bottom > area.top) return area;
  const Size surface = ctx.platform.surface.ClientSize();
  return {0, 0, surface.width, surface.height};
}

std::string RoiNumbers(const Roi& area) {
  return NumberText(area.left) + NumberText(area.top) + NumberText(area.right) +
         NumberText(area.bottom);
}

}  // namespace vantrel
