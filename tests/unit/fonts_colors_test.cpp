/*
 * Checks how the settings turn into colors and fonts, and how the choosers write the user's
 * answers back. SetFonts takes the text and its area from the context, probes sizes through the
 * font cache and leaves the chosen font both selected on the surface and stored in the state.
 * Because it remembers its last fit, the tests look at the log as well as the result to tell a
 * reused fit from a new search. The chooser tests queue answers in the fake dialogs, which hand
 * them out in order.
 */
#include "display/fonts_colors.h"

#include <gtest/gtest.h>

#include <string>

#include "model/app_context.h"
#include "tests/unit/app_fixture.h"

namespace vantrel {
namespace {

// A fresh program on the fake platform. The measure is plain arithmetic so that the fitted
// sizes can be worked out by hand: a text is (characters x points) wide and 2 x points high.
class FontsColors : public testing::AppFixture {
 protected:
  FontsColors() {
    fp.surface.measure = [](const std::string& text, const FontDesc& font) {
      // Four characters at 49 points measure 196 x 98. The height does not depend on the text.
      return Size{static_cast<int32_t>(text.size()) * font.points, 2 * font.points};
    };
  }

  const FontDesc& SelectedFont() const {
    // Font ids count from 1 and the list from 0. With nothing selected the id is 0, the index
    // wraps to a huge value and at() throws.
    return fp.surface.fonts.at(static_cast<size_t>(fp.surface.selected - 1));
  }
};

TEST_F(FontsColors, SetsTheSchemeOfColorsMode) {
  ctx.settings.MainCustomFG = 0x123456;
  ctx.settings.MainCustomBG = 0x654321;
  const struct {
    int32_t mode;
    // The blue byte comes first and the red one last, so mode 2 is yellow (0x00FFFF) on blue
    // (0xFF0000).
    Color fg, bg;
  } cases[] = {{1, 0x000000, 0xFFFFFF},
               {2, 0x00FFFF, 0xFF0000},
               {3, 0xA9A9A9, 0xD3D3D3},
               {4, 0x123456, 0x654321},
               {0, 7, 8},
               {5, 7, 8}};
  for (const auto& c : cases) {
    // Marker values that belong to no scheme. Modes 0 and 5 lie outside 1 to 4 and must leave them
    // in place.
    ctx.state.MainFG = 7;
    ctx.state.MainBG = 8;
    ctx.settings.ColorsMode = c.mode;
    SetColors(ctx);
    EXPECT_EQ(ctx.state.MainFG, c.fg) << c.mode;
    EXPECT_EQ(ctx.state.MainBG, c.bg) << c.mode;
  }
  EXPECT_TRUE(fp.log.empty());  // draws nothing
}

TEST_F(FontsColors, CachesFontsByTheirFullDescription) {
  const FontId a = GetFont(ctx, {"Courier New", 20, 1});
  EXPECT_EQ(GetFont(ctx, {"Courier New", 20, 1}), a);
  EXPECT_NE(GetFont(ctx, {"Courier New", 20, 3}), a);
  EXPECT_NE(GetFont(ctx, {"Courier New", 21, 1}), a);
  EXPECT_NE(GetFont(ctx, {"Arial", 20, 1}), a);
  // Five requests with four different descriptions: the repeated one is answered from the cache.
  EXPECT_EQ(Count("surface.MakeFont"), 4);
}

TEST_F(FontsColors, CreatesBothFontsFromTheirSettings) {
  ctx.settings.MainFontName = "Arial";
  ctx.settings.MainFontSize = 0;
  ctx.settings.MainClockFontAttr = 6;
  CreateFonts(ctx);
  // Comparing the whole log also shows that creating the fonts selects neither of them. A size of
  // 0 is passed on as it is.
  EXPECT_EQ(fp.log,
            (fake::EventLog{"surface.MakeFont Arial 0 1", "surface.MakeFont Courier New 20 6"}));
  EXPECT_EQ(ctx.state.MainFont, 1);
  EXPECT_EQ(ctx.state.MainClockFont, 2);
}

TEST_F(FontsColors, FitsTheLargestSizeStrictlyInsideTheTextArea) {
  // The width limits "-600:00": 7 x 28 = 196 fits into 200, 7 x 29 = 203 does not. In the area 60
  // high, 29 points take 58 and 30 would touch the edge. The search stops at 999 however large the
  // area is.
  const struct {
    const char* text;
    Roi area;
    int32_t points;
  } cases[] = {
      {"0:05", {0, 0, 200, 100}, 49},     // 50 points would touch both edges exactly
      {"0:05", {50, 20, 250, 120}, 49},   // only the area's extent counts
      {"-600:00", {0, 0, 200, 100}, 28},  // the longer text gets the smaller font
      {"0:05", {0, 0, 400, 60}, 29},      // limited by the height
      {"0:05", {0, 0, 9, 5}, 2},
      {"0:05", {0, 0, 5, 5}, 1},  // not even 2 points fit
      {"1", {0, 0, 100000, 100000}, 999},
      // No area at all (an entry outside the list gives 0,0,0,0): the whole surface instead.
      {"0:05", {0, 0, 0, 0}, 49},
      {"0:05", {10, 10, 10, 10}, 49},
      {"0:05", {0, 0, 200, 0}, 49},
      {"0:05", {30, 0, 20, 100}, 49},
  };
  // Has the extent of the first area, so the cases without a usable area, including one whose
  // right edge lies left of its left edge, also come to 49.
  fp.surface.size = {200, 100};
  for (const auto& c : cases) {
    // Neighboring cases differ in text or area, so a remembered fit cannot answer for the next
    // one.
    ctx.settings.MainText = c.text;
    ctx.state.CurrentRoi = c.area;
    SetFonts(ctx);
    EXPECT_EQ(SelectedFont(), (FontDesc{"Courier New", c.points, 1})) << c.text << " " << c.points;
    EXPECT_EQ(fp.surface.selected, ctx.state.MainFont);
  }
}

TEST_F(FontsColors, SearchesByBisectionStartingAt500) {
  ctx.settings.MainText = "0:05";
  ctx.state.CurrentRoi = {0, 0, 200, 100};
  SetFonts(ctx);
  EXPECT_EQ(fp.log.front(), "surface.MakeFont Courier New 500 1");
  // Ten probes and the final selection of the chosen size.
  EXPECT_EQ(Count("surface.SelectFont"), 11);
}

TEST_F(FontsColors, RepeatedFitMakesNoFontAndRunsNoSearch) {
  ctx.settings.MainText = "0:05";
  ctx.state.CurrentRoi = {0, 0, 200, 100};
  SetFonts(ctx);
  const FontId fitted = ctx.state.MainFont;
  fp.log.clear();
  // Clears the selection so that the second call has to restore it, even though the fit is
  // unchanged.
  fp.surface.selected = 0;
  SetFonts(ctx);
  EXPECT_EQ(fp.log, fake::EventLog{"surface.SelectFont " + std::to_string(fitted)});

  // A text of the same length probes the same sizes: the cache answers every probe.
  fp.log.clear();
  ctx.settings.MainText = "0:04";
  SetFonts(ctx);
  EXPECT_EQ(Count("surface.MakeFont"), 0);
  EXPECT_EQ(Count("surface.SelectFont"), 11);

  // A new text area searches again.
  fp.log.clear();
  ctx.state.CurrentRoi = {0, 0, 100, 100};
  SetFonts(ctx);
  // 4 x 24 = 96 stays inside the new width of 100, while 25 points would fill it exactly.
  EXPECT_EQ(SelectedFont().points, 24);
}

TEST_F(FontsColors, FixedSizeWhenAutoSizeIsOff) {
  ctx.settings.AutoSizeMainFont = 0;
  ctx.settings.MainFontSize = 68;
  ctx.settings.MainText = "0:05";
  // Fitting would shrink the text to 1 point here; the fixed 68 is used although the text is then
  // 272 x 136.
  ctx.state.CurrentRoi = {0, 0, 5, 5};
  SetFonts(ctx);
  EXPECT_EQ(fp.log, (fake::EventLog{"surface.MakeFont Courier New 68 1", "surface.SelectFont 1"}));
  EXPECT_EQ(ctx.state.MainFont, 1);
}

TEST_F(FontsColors, SelectColorReturnsTheChoiceAndKeepsEditedCustomColors) {
  fp.dialogs.editCustom = [](CustomColorArray& custom) { custom[3] = 0xABCDEF; };
  fp.dialogs.colorAnswers = {0x112233, std::nullopt};
  EXPECT_EQ(SelectColor(ctx, 0x445566), 0x112233);
  EXPECT_EQ(SelectColor(ctx, 0x445566), 0x445566);  // Cancel
  ASSERT_EQ(fp.dialogs.colors.size(), 2u);
  EXPECT_EQ(fp.dialogs.colors[0].offset, (Point{200, 200}));
  EXPECT_EQ(fp.dialogs.colors[0].initial, 0x445566);
  // The edit has to reach the array in the context, not a copy that ends with the dialog.
  EXPECT_EQ(ctx.customColors[3], 0xABCDEF);
}

TEST_F(FontsColors, SelectMainFontStoresTheRoundedChoice) {
  const struct {
    double points;
    // Halves go to the even neighbor: 10.5 becomes 10 but 11.5 becomes 12.
    int32_t size;
  } cases[] = {{10.5, 10}, {11.5, 12}, {14.25, 14}, {9.0, 9}};
  for (const auto& c : cases) {
    fp.dialogs.fontAnswers = {FontChoice{"Arial", c.points, 6}};
    SelectMainFont(ctx);
    EXPECT_EQ(ctx.settings.MainFontName, "Arial");
    EXPECT_EQ(ctx.settings.MainFontSize, c.size) << c.points;
    EXPECT_EQ(ctx.settings.MainFontAttr, 6);
  }
  // The first dialog opened before anything was stored, so it shows the default font.
  EXPECT_EQ(fp.dialogs.fontOffsets.front(), (Point{100, 100}));
  EXPECT_EQ(fp.dialogs.fonts.front().face, "Courier New");
  EXPECT_EQ(fp.dialogs.fonts.front().points, 68);
  EXPECT_EQ(fp.dialogs.fonts.front().attr, 1);

  // The queued answers are used up. The values of the last case, 9 points among them, must
  // survive.
  SelectMainFont(ctx);  // Cancel: an empty face
  EXPECT_EQ(ctx.settings.MainFontName, "Arial");
  EXPECT_EQ(ctx.settings.MainFontSize, 9);
  EXPECT_EQ(ctx.settings.MainFontAttr, 6);
}

TEST_F(FontsColors, SelectMainClockFontChangesOnlyTheClockFont) {
  // The second answer carries a size and an attribute as well, which must be ignored because its
  // face is empty.
  fp.dialogs.fontAnswers = {FontChoice{"Arial", 10.5, 2}, FontChoice{"", 30, 0}};
  SelectMainClockFont(ctx);
  // The dialog starts from the clock font's 20 points, not from the main font's 68.
  EXPECT_EQ(fp.dialogs.fonts.front().points, 20);
  EXPECT_EQ(ctx.settings.MainClockFontName, "Arial");
  EXPECT_EQ(ctx.settings.MainClockFontSize, 10);
  EXPECT_EQ(ctx.settings.MainClockFontAttr, 2);
  EXPECT_EQ(ctx.settings.MainFontName, "Courier New");
  EXPECT_EQ(ctx.settings.MainFontSize, 68);

  SelectMainClockFont(ctx);  // an empty face counts as Cancel
  EXPECT_EQ(ctx.settings.MainClockFontName, "Arial");
  EXPECT_EQ(ctx.settings.MainClockFontSize, 10);
  EXPECT_EQ(fp.dialogs.fontOffsets.back(), (Point{100, 100}));
}

}  // namespace
}  // namespace vantrel
