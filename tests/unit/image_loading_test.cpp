/*
 * Checks how a picked picture becomes the current entry of the image list, and how the largest
 * centred 2:1 part of a picture is cut. LoadImageFile runs on the fake platform: a path already
 * listed is only selected, a .bmp stored in main_images under that name is listed unread, and
 * other pictures are probed, cut and converted into main_images before they are appended. The
 * tests then compare the list, CFN, CFNIndex and CurrentRoi with the probes, conversions and
 * message boxes the fake recorded.
 */
#include "images/image_loading.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "display/text_area.h"
#include "images/image_region.h"
#include "model/app_context.h"
#include "settings/text.h"
#include "tests/unit/app_fixture.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// At 800 x 600 the kept height is 800 / 2 = 400, so the 200 spare rows split into 100 above and
// 100 below. At 403 x 200 the spare width is 3; its half, 1.5, goes to 2 and the right edge is 403
// - 2 = 401, which leaves 399 columns rather than 400.
TEST(CentredRegion, CutsTheLargestCentredTwoToOnePart) {
  const struct {
    int32_t w, h;
    Rect region;
  } cases[] = {
      {800, 600, {0, 100, 800, 500}},
      {1000, 300, {200, 0, 800, 300}},
      {1920, 1080, {0, 60, 1920, 1020}},
      {400, 200, {0, 0, 400, 200}},
      {300, 301, {0, 76, 300, 225}},
      {900, 600, {0, 75, 900, 525}},
      {6000, 4000, {0, 500, 6000, 3500}},
      // Odd margins: the half goes to the even neighbour, the far edge is what remains.
      {401, 200, {0, 0, 401, 200}},
      {403, 200, {2, 0, 401, 200}},
      {400, 203, {0, 2, 400, 201}},
      {1, 1, {0, 0, 1, 1}},
      {3, 1, {0, 0, 3, 1}},
      // One pixel wide: half a row would round to none; the middle row is kept.
      {1, 3, {0, 1, 1, 2}},
      {1, 2, {0, 0, 1, 1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CentredRegion(c.w, c.h), c.region) << c.w << " x " << c.h;
}

// Start-up is not run here, so the fixture makes main_images itself and begins with a list that
// holds only the built-in text entry: Count() is 0 and the first appended picture gets index 0.
class LoadImageFileTest : public testing::AppFixture {
 protected:
  LoadImageFileTest() {
    fs::create_directory(dir / "main_images");
    SetClient(800, 400);  // areas x 2
    ctx.images.Reset({"TextOnly", {0, 0, 400, 200}});
  }

  // The name under which a picture is listed, and the real file it is written to: the
  // program folder keeps its own spelling, what lies below it is in lower case.
  std::string Listed(const std::string& bmp) const {
    return (dir / "main_images/") + LowerCase(bmp);
  }
  std::string Written(const std::string& bmp) const { return (dir / "main_images/") + bmp; }
};

TEST_F(LoadImageFileTest, AListedImageIsMadeCurrentWithoutConversion) {
  ctx.images.Append({Listed("a.bmp"), {20, 20, 380, 180}});
  ctx.images.Append({Listed("beach.bmp"), {10, 20, 390, 180}});
  ctx.settings.CFNIndex = 0;

  // True means an existing entry was chosen and the caller still has to convert its area to the
  // client size: {10, 20, 390, 180} doubles to {20, 40, 780, 360}.
  if (LoadImageFile(ctx, Listed("beach.bmp"))) GetRoiFromList(ctx);

  EXPECT_EQ(ctx.settings.CFNIndex, 1);
  EXPECT_EQ(ctx.settings.CFN, Listed("beach.bmp"));
  EXPECT_EQ(ctx.state.CurrentRoi, (Roi{20, 40, 780, 360}));
  EXPECT_EQ(ctx.images.Count(), 2);
  // Neither listed bitmap exists on disk in this test, so the selection has to rest on the list
  // alone.
  EXPECT_TRUE(fp.images.probed.empty());
}

TEST_F(LoadImageFileTest, ABitmapOfThatNameInTheFolderIsListedAsItIs) {
  dir.Write("main_images/sea.bmp", "stored earlier");
  ctx.images.Append({Listed("a.bmp"), {20, 20, 380, 180}});

  EXPECT_FALSE(LoadImageFile(ctx, "/elsewhere/sea.bmp"));  // not read: it need not even exist

  ASSERT_EQ(ctx.images.Count(), 2);
  EXPECT_EQ(ctx.images.Get(1), (ImageEntry{Listed("sea.bmp"), {0, 0, 400, 200}}));
  EXPECT_EQ(ctx.settings.CFNIndex, 1);
  EXPECT_EQ(ctx.settings.CFN, Listed("sea.bmp"));
  // After a false result the caller converts nothing, so this is the area LoadImageFile itself
  // set, with the same numbers as the new entry.
  EXPECT_EQ(ctx.state.CurrentRoi, (Roi{0, 0, 400, 200}));
  EXPECT_TRUE(fp.images.probed.empty());
  EXPECT_EQ(dir.Read("main_images/sea.bmp"), "stored earlier");
}

TEST_F(LoadImageFileTest, AnyOtherPictureIsConvertedThenAdded) {
  dir.Write("main_images/sea.bmp", "stored earlier");  // only a .bmp path may reuse it
  fs::create_directory(dir / "Pics");
  dir.Write("Pics/Sea.JPG", "picture");
  const std::string picked = LowerCase(dir / "Pics/Sea.JPG");
  // Where names tell case apart, the file is found by its own spelling; elsewhere the picked
  // spelling names it already.
  const std::string onDisk = fake::kHostTellsCaseApart ? dir / "Pics/Sea.JPG" : picked;
  // The answer is stored under the exact path, so a lookup with another spelling would miss it.
  // From 900 x 600 the cut keeps 450 rows and leaves 75 above and below.
  fp.images.probes[onDisk] = {ImageFailure::None, ImageKind::Jpeg, {900, 600}};

  EXPECT_FALSE(LoadImageFile(ctx, picked));

  ASSERT_EQ(fp.images.conversions.size(), 1u);
  const auto& conversion = fp.images.conversions[0];
  EXPECT_EQ(conversion.path, onDisk);  // found whatever its case
  EXPECT_EQ(conversion.region, (Rect{0, 75, 900, 525}));
  EXPECT_EQ(conversion.target, Written("sea.bmp"));
  EXPECT_EQ(conversion.maxPixels, 100'000'000);
  // The fake writes the source path into its bitmap, which shows that the earlier content was
  // replaced.
  EXPECT_EQ(dir.Read("main_images/sea.bmp"), "fake bitmap of " + onDisk);
  ASSERT_EQ(ctx.images.Count(), 1);
  EXPECT_EQ(ctx.images.Get(0), (ImageEntry{Listed("sea.bmp"), {0, 0, 400, 200}}));
  EXPECT_EQ(ctx.settings.CFNIndex, 0);
  EXPECT_EQ(ctx.settings.CFN, Listed("sea.bmp"));
  EXPECT_EQ(ctx.state.CurrentRoi, (Roi{0, 0, 400, 200}));

  // The list names the stored bitmap, not the picture: picking it again converts again.
  EXPECT_FALSE(LoadImageFile(ctx, picked));
  EXPECT_EQ(fp.images.conversions.size(), 2u);
  // Both entries now name the same sea.bmp: a conversion appends without looking for a duplicate,
  // and the newest entry becomes current.
  EXPECT_EQ(ctx.images.Count(), 2);
  EXPECT_EQ(ctx.settings.CFNIndex, 1);
  EXPECT_TRUE(fp.dialogs.messages.empty());
}

// The list file puts names between double quotes, so a quote inside a name would end it early. It
// becomes an underscore in both the bitmap's file name and the entry.
TEST_F(LoadImageFileTest, TheStoredNameIsMadeSafeForTheListFile) {
  EXPECT_FALSE(LoadImageFile(ctx, "/pics/we\"ird.png"));
  ASSERT_EQ(fp.images.conversions.size(), 1u);
  EXPECT_EQ(fp.images.conversions[0].target, Written("we_ird.bmp"));
  EXPECT_EQ(ctx.settings.CFN, Listed("we_ird.bmp"));

  // A bitmap under the unsafe name is not the one the entry would name: it is converted.
  dir.Write("main_images/sea\"side.bmp", "not under its listed name");
  // The entry would be called sea_side.bmp and no such file is stored yet, so the shortcut for
  // stored bitmaps does not apply, although the picked .bmp lies in main_images.
  EXPECT_FALSE(LoadImageFile(ctx, LowerCase(dir.path() + "/main_images/sea\"side.bmp")));
  ASSERT_EQ(fp.images.conversions.size(), 2u);
  EXPECT_EQ(fp.images.conversions[1].target, Written("sea_side.bmp"));
  EXPECT_EQ(ctx.settings.CFN, Listed("sea_side.bmp"));
}

// Refusals come at two stages, told apart by converts: either the probe fails or gives too large a
// size and no conversion starts, or the conversion itself fails. With the limit of 100,000,000
// pixels, 20000 x 20000 = 400,000,000 stops at the first stage, while 8000 x 8000 = 64,000,000
// reaches the second.
TEST_F(LoadImageFileTest, ARefusedPictureIsReportedAndNothingChanges) {
  const struct {
    const char* what;
    ImageProbe probe;
    std::optional<ImageFailure> convert;
    const char* reason;
    bool converts;
  } cases[] = {
      {"missing", {ImageFailure::CannotOpen, ImageKind::Bmp, {}}, {}, "cannot be opened", false},
      {"another kind",
       {ImageFailure::NotAPicture, ImageKind::Bmp, {}},
       {},
       "not a BMP, JPEG, GIF or PNG",
       false},
      {"bad header", {ImageFailure::Undecodable, ImageKind::Png, {}}, {}, "damaged", false},
      {"declares 20000 x 20000",
       {ImageFailure::None, ImageKind::Png, {20000, 20000}},
       {},
       "too large",
       false},
      {"damaged data",
       {ImageFailure::None, ImageKind::Png, {800, 600}},
       ImageFailure::Undecodable,
       "damaged",
       true},
      {"too large for the decoder",
       {ImageFailure::None, ImageKind::Gif, {800, 600}},
       ImageFailure::TooLarge,
       "too large",
       true},
      {"too costly for its file",
       {ImageFailure::None, ImageKind::Png, {8000, 8000}},
       ImageFailure::TooMuchMemory,
       "too much memory",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fp.images.defaultProbe = c.probe;
    fp.images.convertFailure = c.convert;
    // One fixture serves all cases, so the recorded calls and the current entry are put back each
    // time; otherwise the counts below would include earlier cases.
    fp.images.conversions.clear();
    fp.dialogs.messages.clear();
    ctx.settings.CFN = "TextOnly";
    ctx.settings.CFNIndex = -1;

    EXPECT_FALSE(LoadImageFile(ctx, "/pics/beach.png"));

    ASSERT_EQ(fp.dialogs.messages.size(), 1u);
    const MessageBoxRequest& box = fp.dialogs.messages[0];
    EXPECT_EQ(box.title, "Select/Add Image");
    EXPECT_EQ(box.icon, MessageIcon::Exclamation);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_NE(box.text.find("/pics/beach.png"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(c.reason), std::string::npos) << box.text;
    EXPECT_EQ(fp.images.conversions.size(), c.converts ? 1u : 0u);
    EXPECT_EQ(ctx.images.Count(), 0);
    EXPECT_EQ(ctx.settings.CFN, "TextOnly");
    EXPECT_EQ(ctx.settings.CFNIndex, -1);
    // A leftover bitmap would matter later: picking a .bmp of the same name would list it unread.
    EXPECT_TRUE(fs::is_empty(dir / "main_images"));
  }
}

// Unlike the conversion failures above, a failed write shows no box, and the entry is added and
// made current under the name the bitmap would have had.
TEST_F(LoadImageFileTest, AFileThatCannotBeWrittenIsStillListedSilently) {
  fp.images.convertFailure = ImageFailure::CannotWrite;
  EXPECT_FALSE(LoadImageFile(ctx, "/pics/beach.png"));
  EXPECT_TRUE(fp.dialogs.messages.empty());
  ASSERT_EQ(ctx.images.Count(), 1);
  EXPECT_EQ(ctx.settings.CFN, Listed("beach.bmp"));
}

}  // namespace
}  // namespace vantrel
