#include "images/image_selection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_context.h"
#include "images/cfn_list_format.h"
#include "platform/fake/fake_platform.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class ImageSelectionTest : public ::testing::Test {
 protected:
  ImageSelectionTest() {
    fs::create_directory(dir_ / "main_images");
    fp_.window.outer = {0, 0, 800 + 2 * fake::FakeWindow::kBorder,
                        400 + 2 * fake::FakeWindow::kBorder};  // client 800 wide: areas x 2
  }

  // Entries "0.bmp" to "<count - 1>.bmp", entry i with the text area (i, i, 400 - i, 200 - i).
  void MakeList(int32_t count, int32_t current) {
    ctx_.images.Reset({"TextOnly", {0, 0, 400, 200}});
    for (int32_t i = 0; i < count; ++i)
      ctx_.images.Append({Name(i), {i, i, 400 - i, 200 - i}});
    ctx_.settings.CFNIndex = current;
    ctx_.settings.CFN = ctx_.images.Get(current).FileName;
  }
  static std::string Name(int32_t i) { return "/imgs/" + std::to_string(i) + ".bmp"; }

  // The current entry as the routines must leave it: index, name and converted area agree.
  void ExpectCurrent(int32_t index, const std::string& name) const {
    EXPECT_EQ(ctx_.settings.CFNIndex, index);
    EXPECT_EQ(ctx_.settings.CFN, name);
    const Roi& area = ctx_.images.Get(index).TextArea;
    EXPECT_EQ(ctx_.state.CurrentRoi,
              (Roi{2 * area.left, 2 * area.top, 2 * area.right, 2 * area.bottom}));
  }

  fake::TempFolder dir_;
  fake::FakePlatform fp_{dir_ / "vantrel"};
  AppContext ctx_{fp_.platform()};
};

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
    ShowNextImage(ctx_, c.step);
    ExpectCurrent(c.expected, Name(c.expected));
  }
}

TEST_F(ImageSelectionTest, TheRandomChoiceCoversTheWholeList) {
  const struct {
    int32_t count;
    double draw;
    int32_t expected;
  } cases[] = {{4, 0.0, 0}, {4, 0.49, 1}, {4, 0.5, 2}, {4, 0.999, 3}, {1, 0.7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " images, draw " + std::to_string(c.draw));
    MakeList(c.count, 0);
    fp_.random.values = {c.draw};
    SelectRandomImage(ctx_);
    ExpectCurrent(c.expected, Name(c.expected));
  }
}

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
    RemoveImage(ctx_);
    EXPECT_EQ(ctx_.images.Count(), c.count - 1);
    for (const ImageEntry& entry : ctx_.images.Images())
      EXPECT_NE(entry.FileName, Name(c.current));
    ExpectCurrent(c.expected, c.expectedName);
  }
  EXPECT_TRUE(fp_.dialogs.messages.empty());
}

TEST_F(ImageSelectionTest, TheOnlyImageIsNotRemoved) {
  MakeList(1, 0);
  RemoveImage(ctx_);
  ASSERT_EQ(fp_.dialogs.messages.size(), 1u);
  const MessageBoxSpec& box = fp_.dialogs.messages[0];
  EXPECT_EQ(box.text, "Last image (cannot be removed)!");
  EXPECT_EQ(box.title, "Remove Image");
  EXPECT_EQ(box.icon, MessageIcon::Exclamation);
  EXPECT_EQ(box.buttons, MessageButtons::Ok);
  EXPECT_EQ(ctx_.images.Count(), 1);
  EXPECT_EQ(ctx_.settings.CFNIndex, 0);
}

TEST_F(ImageSelectionTest, NothingHappensWithoutACurrentImage) {
  const struct {
    const char* what;
    int32_t count, current;
  } cases[] = {{"text only", 3, -1}, {"index past the list", 3, 5}, {"empty list", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeList(c.count, c.current);
    ctx_.settings.CFN = "TextOnly";
    ctx_.state.CurrentRoi = {1, 2, 3, 4};
    RemoveImage(ctx_);
    EXPECT_EQ(ctx_.images.Count(), c.count);
    EXPECT_EQ(ctx_.images.Get(-1).FileName, "TextOnly");
    if (c.count == 0) {
      fp_.random.values = {0.5};
      SelectRandomImage(ctx_);
      ShowNextImage(ctx_, 1);
      ShowNextImage(ctx_, -1);
    }
    EXPECT_EQ(ctx_.settings.CFNIndex, c.current);
    EXPECT_EQ(ctx_.settings.CFN, "TextOnly");
    EXPECT_EQ(ctx_.state.CurrentRoi, (Roi{1, 2, 3, 4}));
    EXPECT_TRUE(fp_.dialogs.messages.empty());
  }
}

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
  uintptr_t drop = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ++drop;
    fp_.window.drops[drop] = c.files;
    fp_.images.probed.clear();
    const int redraws = fp_.surface.redraws;

    OnDropFiles(ctx_, drop);

    EXPECT_EQ(fp_.window.finishedDrops.back(), drop);
    EXPECT_EQ(fp_.surface.redraws, redraws);
    if (c.loaded.empty()) {
      EXPECT_TRUE(fp_.images.probed.empty());
    } else {
      EXPECT_EQ(fp_.images.probed, std::vector<std::string>{c.loaded});
    }
  }
  EXPECT_EQ(fp_.window.finishedDrops.size(), drop);
}

TEST_F(ImageSelectionTest, TheOpenFileDialogAddsTheChosenPicture) {
  MakeList(2, 1);
  fp_.dialogs.openFileAnswers = {"/Pics/Sea.JPG"};
  SelectMainImage(ctx_);

  ASSERT_EQ(fp_.dialogs.openFiles.size(), 1u);
  const OpenFileSpec& request = fp_.dialogs.openFiles[0];
  EXPECT_EQ(request.title, "Open File");
  EXPECT_EQ(request.filterName, "Images");
  EXPECT_EQ(request.filterPattern, "*.bmp;*.jpg;*.gif;*.png");
  EXPECT_EQ(request.initialPath, Name(1));
  EXPECT_EQ(request.offset, (Point{100, 100}));
  EXPECT_EQ(fp_.images.probed, std::vector<std::string>{"/pics/sea.jpg"});
  EXPECT_EQ(ctx_.images.Count(), 3);
  EXPECT_EQ(ctx_.settings.CFNIndex, 2);
  EXPECT_EQ(ctx_.settings.CFN, LowerCase(dir_.path() + "/main_images/sea.bmp"));
}

TEST_F(ImageSelectionTest, CancellingTheOpenFileDialogChangesNothing) {
  MakeList(2, 1);
  SelectMainImage(ctx_);
  EXPECT_EQ(fp_.dialogs.openFiles.size(), 1u);
  EXPECT_TRUE(fp_.images.probed.empty());
  EXPECT_EQ(ctx_.images.Count(), 2);
  EXPECT_EQ(ctx_.settings.CFNIndex, 1);
  EXPECT_EQ(ctx_.settings.CFN, Name(1));
}

}  // namespace
}  // namespace vantrel
