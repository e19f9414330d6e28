// The colour schemes, the timer font fitted to the text area, and the colour and font dialogs.
#pragma once

#include "platform/types.h"

namespace vantrel {

struct AppContext;

// The font object of this description, made once and then taken from the cache.
FontId GetFont(AppContext& ctx, const FontDesc& desc);
// MainFont and MainClockFont from their settings, as at start-up.
void CreateFonts(AppContext& ctx);

// MainFG and MainBG from ColorsMode; a mode outside 1 to 4 leaves them as they are.
void SetColors(AppContext& ctx);
// Makes and selects MainFont for MainText: the largest size that fits strictly inside
// TextFitArea, or the fixed MainFontSize while AutoSizeMainFont is off.
void SetFonts(AppContext& ctx);
// The colour dialog; the chosen colour, or color itself on Cancel. Custom colours come back
// as edited in the dialog.
Color SelectColor(AppContext& ctx, Color color);
// The font dialog for the timer font and the clock font; Cancel changes nothing.
void SelectMainFont(AppContext& ctx);
void SelectMainClockFont(AppContext& ctx);

}  // namespace vantrel
