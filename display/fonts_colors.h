// The colour schemes, the timer font fitted to the text area, and the colour and font dialogs.
#pragma once

#include "platform/types.h"

namespace vantrel {

struct AppContext;

// The font object of this description, made once and then taken from the cache.
FontId GetFont(AppContext& ctx, const FontDesc& desc);
// MainFont and MainClockFont from their settings, as at start-up.
void CreateFonts(AppContext& ctx);

void SetColors(AppContext& ctx);
void SetFonts(AppContext& ctx);
Color SelectColor(AppContext& ctx, Color color);
void SelectMainFont(AppContext& ctx);
void SelectMainClockFont(AppContext& ctx);

}  // namespace vantrel
