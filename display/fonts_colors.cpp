#include "display/fonts_colors.h"

#include <cstdint>
#include <string>

#include "display/text_area.h"
#include "model/app_context.h"
#include "settings/numbers.h"

namespace vantrel {

namespace {

constexpr Point kColorDialogOffset{200, 200};
constexpr Point kFontDialogOffset{100, 100};

// The sizes the fitting searches: lo is known to fit (or is the floor), hi never does.
constexpr int32_t kFitLowest = 1;
constexpr int32_t kFitCeiling = 1000;

// Points and style first, the face last, so that no face can make two descriptions collide.
std::string FontKey(const FontDesc& desc) {
  return std::to_string(desc.points) + "," + std::to_string(desc.attr) + "," + desc.face;
}

// Strictly inside in both directions: a text exactly as wide as the area does not fit.
bool FitsInside(const Size& text, const Roi& area) {
  const int64_t width = static_cast<int64_t>(area.right) - area.left;
  const int64_t height = static_cast<int64_t>(area.bottom) - area.top;
  return width > text.width && height > text.height;
}

// The largest size below the ceiling at which text fits; the floor when none does.
int32_t SearchFittingSize(AppContext& ctx, const std::string& text, const std::string& face,
                          int32_t attr, const Roi& area) {
  Surface& surface = ctx.platform.surface;
  int32_t lo = kFitLowest;
  int32_t hi = kFitCeiling;
  while (lo + 1 < hi) {
    const int32_t mid = RoundHalfEven((lo + hi) / 2.0);
    surface.SelectFont(GetFont(ctx, {face, mid, attr}));
    if (FitsInside(surface.TextSize(text), area)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}

// Cancel (an empty face) leaves the three values as they were.
void ChooseFontInto(AppContext& ctx, std::string& name, int32_t& size, int32_t& attr) {
  const FontChoice choice = ctx.platform.dialogs.ChooseFont(
      kFontDialogOffset, FontChoice{name, static_cast<double>(size), attr});
  if (choice.face.empty()) return;
  name = choice.face;
  size = RoundHalfEven(choice.points);
  attr = choice.attr;
}

}  // namespace

FontId GetFont(AppContext& ctx, const FontDesc& desc) {
  auto [it, added] = ctx.state.FontCache.try_emplace(FontKey(desc), 0);
  if (added) it->second = ctx.platform.surface.MakeFont(desc);
  return it->second;
}

void CreateFonts(AppContext& ctx) {
  const AppSettings& s = ctx.settings;
  ctx.state.MainFont = GetFont(ctx, {s.MainFontName, s.MainFontSize, s.MainFontAttr});
  ctx.state.MainClockFont =
      GetFont(ctx, {s.MainClockFontName, s.MainClockFontSize, s.MainClockFontAttr});
}

void SetColors(AppContext& ctx) {
  AppState& st = ctx.state;
  switch (ctx.settings.ColorsMode) {
    case 1:
      st.MainFG = 0x000000;
      st.MainBG = 0xFFFFFF;
      break;
    case 2:
      st.MainFG = 0x00FFFF;
      st.MainBG = 0xFF0000;
      break;
    case 3:
      st.MainFG = 0xA9A9A9;
      st.MainBG = 0xD3D3D3;
      break;
    case 4:
      st.MainFG = ctx.settings.MainCustomFG;
      st.MainBG = ctx.settings.MainCustomBG;
      break;
    default:
      break;
  }
}

void SetFonts(AppContext& ctx) {
  const AppSettings& s = ctx.settings;
  int32_t points = s.MainFontSize;
  if (s.AutoSizeMainFont != 0) {
    // The text changes once a second but a redraw for any other reason repeats the last
    // fit exactly; searching again would only repeat the same ten probes.
    FontFit& last = ctx.state.LastFontFit;
    const Roi area = TextFitArea(ctx);
    if (last.points == 0 || last.text != s.MainText || last.face != s.MainFontName ||
        last.attr != s.MainFontAttr || !(last.area == area)) {
      last = {s.MainText, s.MainFontName, s.MainFontAttr, area,
              SearchFittingSize(ctx, s.MainText, s.MainFontName, s.MainFontAttr, area)};
    }
    points = last.points;
  }
  ctx.state.MainFont = GetFont(ctx, {s.MainFontName, points, s.MainFontAttr});
  ctx.platform.surface.SelectFont(ctx.state.MainFont);
}

Color SelectColor(AppContext& ctx, Color color) {
  return ctx.platform.dialogs.ChooseColor(kColorDialogOffset, color, ctx.customColors)
      .value_or(color);
}

void SelectMainFont(AppContext& ctx) {
  AppSettings& s = ctx.settings;
  ChooseFontInto(ctx, s.MainFontName, s.MainFontSize, s.MainFontAttr);
}

void SelectMainClockFont(AppContext& ctx) {
  AppSettings& s = ctx.settings;
  ChooseFontInto(ctx, s.MainClockFontName, s.MainClockFontSize, s.MainClockFontAttr);
}

}  // namespace vantrel
