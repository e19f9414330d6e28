/*
 * Checks the conversion of text areas between stored units, based on a surface 400 wide, and
 * pixels of the current client width. The first test covers the two pure conversions; the others
 * set the client size and the current index, then go through GetRoiFromList and StoreRoi to see
 * which list entry is read or written.
 */
#include "display/text_area.h"

#include <gtest/gtest.h>

#include "model/app_context.h"
#include "tests/unit/app_fixture.h"

namespace vantrel {
namespace {

// A pixel value is the stored value times width / 400, and storing divides by the same factor. At
// width 500, 2 gives 2.5 and rounds to 2, while 6 gives 7.5 and rounds to 8. A width of 0 gives an
// all-zero area.
TEST(TextArea, ConvertsByTheWidthWithHalvesToEven) {
  const struct {
    Roi in;
    int32_t width;
    Roi pixels;
  } toPixels[] = {
      {{50, 25, 350, 175}, 800, {100, 50, 700, 350}},
      {{1, 2, 6, 0}, 500, {1, 2, 8, 0}},  // 1.25, 2.5, 7.5
      {{-2, -6, 400, 200}, 500, {-2, -8, 500, 250}},
      {{0, 0, 400, 200}, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : toPixels)
    EXPECT_EQ(RoiToPixels(c.in, c.width), c.pixels) << c.width;

  const struct {
    Roi in;
    int32_t width;
    Roi stored;
  } toStored[] = {
      {{301, 3, 0, 600}, 600, {201, 2, 0, 400}},  // 200.67, 2
      {{100, 50, 700, 350}, 800, {50, 25, 350, 175}},
      {{1, 3, 5, -1}, 800, {0, 2, 2, 0}},  // 0.5, 1.5, 2.5, -0.5
  };
  for (const auto& c : toStored)
    EXPECT_EQ(RoiToStored(c.in, c.width), c.stored) << c.width;
}

using TextAreaTest = testing::AppFixture;

TEST_F(TextAreaTest, PseudoEntryCoversTheWholeSurface) {
  ctx.images.Reset({"TextOnly", {0, 0, 400, 200}});
  ctx.settings.CFNIndex = -1;
  // The odd width matters: at 801 the height is 200 * 801 / 400 = 400.5, which rounds to 400, just
  // as the integer division 801 / 2 does.
  for (int32_t width : {400, 801, 1234, 90}) {
    SetClient(width, width / 2);
    GetRoiFromList(ctx);
    EXPECT_EQ(ctx.state.CurrentRoi, (Roi{0, 0, width, width / 2})) << width;
  }
}

TEST_F(TextAreaTest, StoreAndGetGoThroughTheCurrentEntry) {
  ctx.images.Reset({"TextOnly", {0, 0, 400, 200}});
  ctx.images.Append({"a", {0, 0, 400, 200}});
  ctx.settings.CFNIndex = 0;
  SetClient(600, 300);
  ctx.state.CurrentRoi = {3, 3, 301, 150};
  StoreRoi(ctx);
  // At width 600, 301 * 400 / 600 = 200.67 is stored as 201, which the wider client below turns
  // into 402.
  EXPECT_EQ(ctx.images.Get(0).TextArea, (Roi{2, 2, 201, 100}));
  EXPECT_EQ(ctx.images.Get(-1).TextArea, (Roi{0, 0, 400, 200}));

  SetClient(800, 400);
  GetRoiFromList(ctx);
  EXPECT_EQ(ctx.state.CurrentRoi, (Roi{4, 4, 402, 200}));

  // Minimised: no width to convert from, the stored area stays.
  fp.window.state = ShowState::Minimized;
  ctx.state.CurrentRoi = {9, 9, 9, 9};
  StoreRoi(ctx);
  EXPECT_EQ(ctx.images.Get(0).TextArea, (Roi{2, 2, 201, 100}));
}

TEST_F(TextAreaTest, IndexOutsideTheListGivesAnEmptyAreaSilently) {
  SetClient(800, 400);
  ctx.state.CurrentRoi = {1, 2, 3, 4};
  ctx.settings.CFNIndex = -1;  // never loaded: not even entry -1 exists
  GetRoiFromList(ctx);
  EXPECT_EQ(ctx.state.CurrentRoi, (Roi{}));

  ctx.images.Reset({"TextOnly", {0, 0, 400, 200}});
  ctx.images.Append({"a", {10, 10, 20, 20}});
  // With one image appended the valid indexes are -1 and 0, so these lie just past the end, far
  // past it and below the start.
  for (int32_t index : {1, 7, -2}) {
    ctx.settings.CFNIndex = index;
    ctx.state.CurrentRoi = {1, 2, 3, 4};
    GetRoiFromList(ctx);
    EXPECT_EQ(ctx.state.CurrentRoi, (Roi{})) << index;
    ctx.state.CurrentRoi = {100, 100, 200, 200};
    StoreRoi(ctx);  // dropped
  }
  // Neither neighbour was overwritten by the dropped stores, and no message box was shown.
  EXPECT_EQ(ctx.images.Get(0).TextArea, (Roi{10, 10, 20, 20}));
  EXPECT_EQ(ctx.images.Get(-1).TextArea, (Roi{0, 0, 400, 200}));
  EXPECT_TRUE(fp.dialogs.messages.empty());
}

}  // namespace
}  // namespace vantrel
