/*
 * Checks the routines that change which picture is current: stepping, a random choice, removal, a
 * dropped file and the open-file dialog. The first three return whether an entry was made current,
 * and the caller must then call GetRoiFromList so that CurrentRoi follows CFNIndex and CFN. The
 * drop and the dialog hand one path on to be loaded and return false in these tests, as a new
 * picture brings its own area. Where nothing can be chosen, index, name and area have to stay as
 * they were.
 */
#include "images/image_selection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "display/text_area.h"
#include "model/app_context.h"
#include "settings/text.h"
#include "tests/unit/app_fixture.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class ImageSelectionTest : public testing::AppFixture {
 protected:
  ImageSelectionTest() {
    fs::create_directory(dir / "main_images");
    SetClient(800, 400);  // areas x 2
  }

  // Entries "0.bmp" to "<count - 1>.bmp", entry i with the text area (i, i, 400 - i, 200 - i).
  void MakeList(int32_t count, int32_t current) {
    // Reset leaves only the built-in entry, which is reached as index -1; the pictures appended
    // after it count from 0.
    ctx.images.Reset({"TextOnly", {0, 0, 400, 200}});
    for (int32_t i = 0; i < count; ++i)
      ctx.images.Append({Name(i), {i, i, 400 - i, 200 - i}});
    ctx.settings.CFNIndex = current;
    // Some cases pass 7, -5 or the int32 extremes, so Get has to accept indexes outside the list.
    ctx.settings.CFN = ctx.images.Get(current).FileName;
  }
  static std::string Name(int32_t i) { return "/imgs/" + std::to_string(i) + ".bmp"; }

  // What the callers do when a routine made another entry current.
  void ConvertIf(bool changed) {
    // Without the call CurrentRoi keeps its old value, so a routine that wrongly returns false is
    // caught by the area check.
    if (changed) GetRoiFromList(ctx);
  }
  // The current entry as the routines and their callers leave it: index, name and converted
  // area agree.
  void ExpectCurrent(int32_t index, const std::string& name) const {
    EXPECT_EQ(ctx.settings.CFNIndex, index);
    EXPECT_EQ(ctx.settings.CFN, name);
    // The area is read from the list as it stands now, so after a removal it belongs to the entry
    // that moved into place. Entry 2, {2, 2, 398, 198}, has to appear as {4, 4, 796, 396}.
    const Roi& area = ctx.images.Get(index).TextArea;
    EXPECT_EQ(ctx.state.CurrentRoi,
              (Roi{2 * area.left, 2 * area.top, 2 * area.right, 2 * area.bottom}));
  }
};

// Forward from the last entry or from outside the list gives 0, backward from entry 0 or from
// outside gives the last, and a step other than 1 or -1 gives 0. Adding -1 to INT32_MIN or 1 to
// INT32_MAX would overflow, so the index has to be checked against the list before the step is
// added.
TEST_F(ImageSelectionTest, SteppingWrapsAndNeverReachesTheBuiltInEntry) {
  constexpr int32_t lo = INT32_MIN, hi = INT32_MAX;  // the extremes a settings file can hold
  const struct {
    int32_t count, current, step, expected;
  } cases[] = {
      {3, 2, 1, 0},   {3, 0, -1, 2}, {3, 0, 1, 1},  {3, 1, -1, 0},  {3, -1, 1, 0},
      {3, -1, -1, 2}, {1, 0, 1, 0},  {1, 0, -1, 0}, {3, 1, 0, 0},   {3, 1, 2, 0},  // any other step
      {3, 7, 1, 0},   {3, 7, -1, 2}, {3, -5, 1, 0}, {3, -5, -1, 2},  // kept from an older list
      {3, lo, -1, 2}, {3, hi, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " images, current " + std::to_string(c.current) +
                 ", step " + std::to_string(c.step));
    MakeList(c.count, c.current);
    // A lone picture that wraps onto itself still needs its area converted: the case before leaves
    // {4, 4, 796, 396} in CurrentRoi, and entry 0 needs {0, 0, 800, 400}.
    ConvertIf(ShowNextImage(ctx, c.step));
    ExpectCurrent(c.expected, Name(c.expected));
  }
}

// The index is the draw times the count, rounded down: 4 x 0.49 = 1.96 gives 1 and 4 x 0.999 =
// 3.996 gives 3. Rounding to the nearest would give 4 there, one past the end.
TEST_F(ImageSelectionTest, TheRandomChoiceCoversTheWholeList) {
  const struct {
    int32_t count;
    double draw;
    int32_t expected;
  } cases[] = {{4, 0.0, 0}, {4, 0.49, 1}, {4, 0.5, 2}, {4, 0.999, 3}, {1, 0.7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " images, draw " + std::to_string(c.draw));
    MakeList(c.count, 0);
    fp.random.values = {c.draw};
    ConvertIf(SelectRandomImage(ctx));
    ExpectCurrent(c.expected, Name(c.expected));
  }
}

// CFNIndex keeps its value unless the last entry was removed, when it drops by one. Removing entry
// 1 of four leaves index 1, which now holds 2.bmp, so name and area change though the index does
// not, and the caller still has to convert.
TEST_F(ImageSelectionTest, RemovalClosesTheGapAndKeepsAValidCurrentEntry) {
  const struct {
    int32_t count, current, expected;
    const char* expectedName;
  } cases[] = {
      {4, 3, 2, "/imgs/2.bmp"},  // the last one: the new last one is current
      {4, 1, 1, "/imgs/2.bmp"},  // the former entry 2 moves down and is current
      {4, 0, 0, "/imgs/1.bmp"},
      {2, 1, 0, "/imgs/0.bmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " images, current " + std::to_string(c.current));
    MakeList(c.count, c.current);
    ConvertIf(RemoveImage(ctx));
    EXPECT_EQ(ctx.images.Count(), c.count - 1);
    for (const ImageEntry& entry : ctx.images.Images())
      EXPECT_NE(entry.FileName, Name(c.current));
    ExpectCurrent(c.expected, c.expectedName);
  }
  EXPECT_TRUE(fp.dialogs.messages.empty());
}

// Because the last picture is refused, RemoveImage cannot empty the list, and CFNIndex 0 stays
// valid.
TEST_F(ImageSelectionTest, TheOnlyImageIsNotRemoved) {
  MakeList(1, 0);
  EXPECT_FALSE(RemoveImage(ctx));
  ExpectOnlyMessage("Last image (cannot be removed)!", "Remove Image", MessageIcon::Exclamation,
                    MessageButtons::Ok);
  EXPECT_EQ(ctx.images.Count(), 1);
  EXPECT_EQ(ctx.settings.CFNIndex, 0);
}

TEST_F(ImageSelectionTest, NothingHappensWithoutACurrentImage) {
  const struct {
    const char* what;
    int32_t count, current;
  } cases[] = {{"text only", 3, -1}, {"index past the list", 3, 5}, {"empty list", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeList(c.count, c.current);
    ctx.settings.CFN = "TextOnly";
    // Doubling a list area gives even numbers only, so the 1 and 3 here would reveal any
    // conversion.
    ctx.state.CurrentRoi = {1, 2, 3, 4};
    EXPECT_FALSE(RemoveImage(ctx));
    EXPECT_EQ(ctx.images.Count(), c.count);
    EXPECT_EQ(ctx.images.Get(-1).FileName, "TextOnly");
    // Stepping is left out for the filled lists because there it does choose an entry, even from
    // an index outside the list, as the stepping cases show.
    if (c.count == 0) {
      fp.random.values = {0.5};
      EXPECT_FALSE(SelectRandomImage(ctx));
      EXPECT_FALSE(ShowNextImage(ctx, 1));
      EXPECT_FALSE(ShowNextImage(ctx, -1));
    }
    EXPECT_EQ(ctx.settings.CFNIndex, c.current);
    EXPECT_EQ(ctx.settings.CFN, "TextOnly");
    EXPECT_EQ(ctx.state.CurrentRoi, (Roi{1, 2, 3, 4}));
    EXPECT_TRUE(fp.dialogs.messages.empty());
  }
}

// The first file's extension, in any case, has to be bmp, jpg, gif or png; later files are not
// tried in its place. The long path has 305 characters, and the cut to 257 takes off its .png, so
// it no longer counts as a picture.
TEST_F(ImageSelectionTest, ADropLoadsItsFirstFileWhenItIsAPicture) {
  const std::string longPath = "/" + std::string(300, 'x') + ".png";
  const struct {
    const char* what;
    std::vector<std::string> files;
    std::string loaded;  // empty: nothing loaded
  } cases[] = {
      {"png, lower-cased", {"/Pics/Beach.PNG"}, "/pics/beach.png"},
      {"bmp", {"/pics/a.bmp"}, "/pics/a.bmp"},
      {"jpg", {"/pics/b.JPG"}, "/pics/b.jpg"},
      {"gif", {"/pics/c.gif"}, "/pics/c.gif"},
      {"only the first of three", {"/pics/d.png", "/pics/e.png", "/pics/f.png"}, "/pics/d.png"},
      {"first is no picture", {"/pics/notes.txt", "/pics/e.png"}, ""},
      {"jpeg", {"/pics/g.jpeg"}, ""},
      {"tif", {"/pics/h.tif"}, ""},
      {"folder", {"/pics/folder"}, ""},
      {"cut to 257 characters", {longPath}, ""},
      {"empty drop", {}, ""},
  };
  // Handles run from 1 upwards, so after the loop drop equals the number of cases, and the last
  // check shows that each drop was finished exactly once.
  uintptr_t drop = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ++drop;
    fp.window.drops[drop] = c.files;
    // The list and main_images carry over from case to case, so the loaded files need different
    // base names: an a.bmp already stored there would be listed without a probe.
    fp.images.probed.clear();
    const int redraws = fp.surface.redraws;

    EXPECT_FALSE(OnDropFiles(ctx, drop));  // a new picture brings its own text area

    EXPECT_EQ(fp.window.finishedDrops.back(), drop);
    EXPECT_EQ(fp.surface.redraws, redraws);
    if (c.loaded.empty()) {
      EXPECT_TRUE(fp.images.probed.empty());
    } else {
      EXPECT_EQ(fp.images.probed, std::vector<std::string>{c.loaded});
    }
  }
  EXPECT_EQ(fp.window.finishedDrops.size(), drop);
}

// The dialog starts from the current picture, and its answer is lower-cased before loading. The
// new entry follows entries 0 and 1, so it is current as index 2, under the name of its converted
// bitmap.
TEST_F(ImageSelectionTest, TheOpenFileDialogAddsTheChosenPicture) {
  MakeList(2, 1);
  fp.dialogs.openFileAnswers = {"/Pics/Sea.JPG"};
  EXPECT_FALSE(SelectMainImage(ctx));

  ASSERT_EQ(fp.dialogs.openFiles.size(), 1u);
  const OpenFileRequest& request = fp.dialogs.openFiles[0];
  EXPECT_EQ(request.title, "Open File");
  EXPECT_EQ(request.filterName, "Images");
  EXPECT_EQ(request.filterPattern, "*.bmp;*.jpg;*.gif;*.png");
  EXPECT_EQ(request.initialPath, Name(1));
  EXPECT_EQ(request.offset, (Point{100, 100}));
  EXPECT_EQ(fp.images.probed, std::vector<std::string>{"/pics/sea.jpg"});
  EXPECT_EQ(ctx.images.Count(), 3);
  EXPECT_EQ(ctx.settings.CFNIndex, 2);
  EXPECT_EQ(ctx.settings.CFN, (dir / "main_images/sea.bmp"));
}

TEST_F(ImageSelectionTest, CancellingTheOpenFileDialogChangesNothing) {
  MakeList(2, 1);
  // No answer is queued, which the fake treats as a cancelled dialog.
  EXPECT_FALSE(SelectMainImage(ctx));
  EXPECT_EQ(fp.dialogs.openFiles.size(), 1u);
  EXPECT_TRUE(fp.images.probed.empty());
  EXPECT_EQ(ctx.images.Count(), 2);
  EXPECT_EQ(ctx.settings.CFNIndex, 1);
  EXPECT_EQ(ctx.settings.CFN, Name(1));
}

// The settings file holds one key per line, so a line break inside CFN would start new lines, and
// TimerMax= 5 would be read back as a setting of its own. Both ways in have to refuse such a name
// before the picture is probed.
TEST_F(ImageSelectionTest, APictureNameWithALineBreakIsRefusedByTheDialogAndTheDrop) {
  MakeList(2, 1);
  fp.dialogs.openFileAnswers = {"/Pics/a\nTimerMax= 5\nSea.JPG"};
  EXPECT_FALSE(SelectMainImage(ctx));
  fp.window.drops[7] = {"/pics/b\r.png"};
  EXPECT_FALSE(OnDropFiles(ctx, 7));

  // A refused drop still has to be finished, just like one that was loaded.
  EXPECT_EQ(fp.window.finishedDrops, std::vector<uintptr_t>{7});
  EXPECT_TRUE(fp.images.probed.empty());
  EXPECT_EQ(ctx.images.Count(), 2);
  EXPECT_EQ(ctx.settings.CFNIndex, 1);
  EXPECT_EQ(ctx.settings.CFN, Name(1));
  ASSERT_EQ(fp.dialogs.messages.size(), 2u);
  // The message shows each break as a backslash and a letter, and keeps the picked spelling
  // instead of the lower-cased one.
  EXPECT_NE(fp.dialogs.messages[0].text.find("/Pics/a\\nTimerMax= 5\\nSea.JPG"), std::string::npos);
  EXPECT_NE(fp.dialogs.messages[1].text.find("/pics/b\\r.png"), std::string::npos);
  for (const MessageBoxRequest& box : fp.dialogs.messages)
    EXPECT_EQ(box.title, "Select/Add Image");
}

}  // namespace
}  // namespace vantrel
