#include "display/fonts_colors.h"

#include "app/app_context.h"

namespace vantrel {

FontId GetFont(AppContext& ctx, const FontDesc& desc) { return ctx.platform.surface.MakeFont(desc); }
void CreateFonts(AppContext&) {}
void SetColors(AppContext&) {}
void SetFonts(AppContext&) {}
Color SelectColor(AppContext&, Color color) { return color; }
void SelectMainFont(AppContext&) {}
void SelectMainClockFont(AppContext&) {}

}  // namespace vantrel
