/*
 * Checks that a background layer writes exactly the pixels it should, equals only a layer of the
 * same making, and keeps a shared picture's pixels alive. The fills go into a small buffer of
 * marked pixels whose rows run on past the part to be filled, so a write outside the rect shows as
 * a lost mark. The test pictures hold their own coordinates as pixel values, so a wrong offset or
 * row length shows in the value read back.
 */
#include "platform/pixels/background_layer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/pixels/pixel_rows.h"
#include "platform/types.h"

namespace vantrel {
namespace {

constexpr Size kSize{6, 4};
// Rows wider than the buffer, as an image's may be: the pixels past the width are not the
// buffer's and must never be written.
constexpr ptrdiff_t kStride = 8;
// The fills here write pixels whose top byte is 0xFF, so this value can't be mistaken for a
// written one.
constexpr uint32_t kUntouched = 0xDEADBEEF;

struct Buffer {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kStride * kSize.height, kUntouched);
  // The rows borrow the vector's memory: they hold only while this buffer lives and its vector
  // isn't resized.
  PixelRows Rows() { return PixelRows{pixels.data(), kStride, kSize.width, kSize.height}; }
  // Steps by the stride, not the width: (1, 2) is pixel 2 * 8 + 1 = 17. An x of 6 or 7 reaches the
  // columns past the width.
  uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * kStride + x)]; }
};

// A picture whose every pixel tells where it is, kept in a vector that the layer shares.
BackgroundLayer::SharedPicture MakePicture(Size size, uint64_t key) {
  auto pixels = std::make_shared<std::vector<uint32_t>>();
  for (int32_t y = 0; y < size.height; ++y)
    for (int32_t x = 0; x < size.width; ++x)
      pixels->push_back(0xFF000000u | static_cast<uint32_t>(y << 8 | x));
  // Taken before the pointer is moved from below. The move hands on ownership but leaves the
  // vector where it is on the heap, so these rows stay valid.
  const ConstPixelRows rows{pixels->data(), size.width, size.width, size.height};
  return BackgroundLayer::SharedPicture{rows, key, std::move(pixels)};
}

// Must stay the same formula as in MakePicture: the pixel at (5, 3) is 0xFF000305.
uint32_t PicturePixel(int32_t x, int32_t y) {
  return 0xFF000000u | static_cast<uint32_t>(y << 8 | x);
}

const std::vector<uint32_t> kColumns = {0xFF000010, 0xFF000011, 0xFF000012,
                                        0xFF000013, 0xFF000014, 0xFF000015};

struct FillCase {
  const char* what;
  BackgroundLayer layer;
  Rect rect;
  Rect written;  // the pixels the fill must write; all others stay as they were
  // Called only for pixels inside written, so the case with an empty rect can leave it null.
  std::function<uint32_t(int32_t, int32_t)> expected;
};

// A picture's offset is where its top left corner lies in the buffer. Placed at (-2, -1), it shows
// its pixel (3, 2), 0xFF000203, at buffer pixel (1, 1). Where columns or a picture fall short, the
// buffer's old pixels must stay rather than be cleared.
TEST(BackgroundLayerTest, FillWritesTheLayersPixelsOfTheRectOnly) {
  const std::vector<FillCase> cases = {
      {"solid",
       BackgroundLayer::Solid(kSize, 0xFF112233),
       {1, 1, 4, 3},
       {1, 1, 4, 3},
       [](int32_t, int32_t) { return 0xFF112233u; }},
      {"columns",
       BackgroundLayer::Columns(kSize, kColumns),
       {2, 0, 5, 4},
       {2, 0, 5, 4},
       [](int32_t x, int32_t) { return kColumns[static_cast<size_t>(x)]; }},
      {"picture placed up and to the left",
       BackgroundLayer::Picture(kSize, MakePicture({9, 7}, 1), {-2, -1}),
       {1, 1, 5, 4},
       {1, 1, 5, 4},
       [](int32_t x, int32_t y) { return PicturePixel(x + 2, y + 1); }},
      {"a rect beyond the buffer is cut to it",
       BackgroundLayer::Solid(kSize, 0xFF445566),
       {-3, 2, 20, 9},
       {0, 2, 6, 4},
       [](int32_t, int32_t) { return 0xFF445566u; }},
      {"columns that fall short of the width",
       BackgroundLayer::Columns(kSize, {kColumns.begin(), kColumns.begin() + 3}),
       {0, 0, 6, 4},
       {0, 0, 3, 4},
       [](int32_t x, int32_t) { return kColumns[static_cast<size_t>(x)]; }},
      {"a picture that falls short of the buffer",
       BackgroundLayer::Picture(kSize, MakePicture({3, 2}, 1), {2, 1}),
       {0, 0, 6, 4},
       {2, 1, 5, 3},
       [](int32_t x, int32_t y) { return PicturePixel(x - 2, y - 1); }},
      {"an empty rect", BackgroundLayer::Solid(kSize, 0xFF000000), {3, 3, 3, 4}, {}, nullptr},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.what);
    Buffer buffer;
    c.layer.Fill(buffer.Rows(), c.rect);
    for (int32_t y = 0; y < kSize.height; ++y) {
      // Runs to the stride, so that the two columns past the width are checked as well.
      for (int32_t x = 0; x < kStride; ++x) {
        const bool written = x >= c.written.left && x < c.written.right && y >= c.written.top &&
                             y < c.written.bottom;
        EXPECT_EQ(buffer.At(x, y), written ? c.expected(x, y) : kUntouched)
            << "at " << x << ", " << y;
      }
    }
  }
}

// Pictures are told apart by key and place, not by looking at their pixels: those with keys 7 and
// 8 hold the same values here and must still differ.
TEST(BackgroundLayerTest, EqualOnlyWhenTheSameStepGivesTheSamePixels) {
  const auto solid = BackgroundLayer::Solid(kSize, 0xFF112233);
  const auto columns = BackgroundLayer::Columns(kSize, kColumns);
  const auto picture = BackgroundLayer::Picture(kSize, MakePicture({6, 4}, 7), {0, 0});
  struct Case {
    const char* what;
    BackgroundLayer other;
    bool solidEqual, columnsEqual, pictureEqual;
  };
  std::vector<uint32_t> otherColumns = kColumns;
  // The last column is the one changed, so a comparison that stopped early would miss it.
  otherColumns[5] = 0xFF000099;
  const std::vector<Case> cases = {
      {"the same colour", BackgroundLayer::Solid(kSize, 0xFF112233), true, false, false},
      {"another colour", BackgroundLayer::Solid(kSize, 0xFF112234), false, false, false},
      {"the same colour, another size", BackgroundLayer::Solid({6, 5}, 0xFF112233), false, false,
       false},
      {"the same columns", BackgroundLayer::Columns(kSize, kColumns), false, true, false},
      {"one column differs", BackgroundLayer::Columns(kSize, otherColumns), false, false, false},
      // Another copy of the same picture (same key) gives the same pixels.
      {"the same picture, its own copy",
       BackgroundLayer::Picture(kSize, MakePicture({6, 4}, 7), {0, 0}), false, false, true},
      {"another picture", BackgroundLayer::Picture(kSize, MakePicture({6, 4}, 8), {0, 0}), false,
       false, false},
      {"the same picture elsewhere",
       BackgroundLayer::Picture(kSize, MakePicture({6, 4}, 7), {0, -1}), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(solid == c.other, c.solidEqual);
    EXPECT_EQ(columns == c.other, c.columnsEqual);
    EXPECT_EQ(picture == c.other, c.pictureEqual);
  }
  EXPECT_TRUE(solid.IsSolid(0xFF112233));
  EXPECT_FALSE(solid.IsSolid(0xFF112234));
  // Columns that all have one colour still don't count as solid, though they would fill the same
  // pixels.
  EXPECT_FALSE(
      BackgroundLayer::Columns(kSize, std::vector<uint32_t>(6, 0xFF112233)).IsSolid(0xFF112233));
}

TEST(BackgroundLayerTest, KeepsThePicturesPixelsAliveAfterItsMakerLetsGo) {
  BackgroundLayer::SharedPicture picture = MakePicture({6, 4}, 1);
  // Watches the pixels without holding them, and is taken before the picture is moved into the
  // layer, which may leave its owner empty.
  const std::weak_ptr<const void> watch = picture.owner;
  auto layer = std::make_unique<BackgroundLayer>(
      BackgroundLayer::Picture(kSize, std::move(picture), {0, 0}));
  ASSERT_FALSE(watch.expired());
  Buffer buffer;
  layer->Fill(buffer.Rows(), {0, 0, 6, 4});
  EXPECT_EQ(buffer.At(5, 3), PicturePixel(5, 3));
  // A copy (a printed line keeps one) holds the pixels as well, after the layer itself is gone.
  const BackgroundLayer copy = *layer;
  // The copy has to exist by now: from here on the layer can no longer be what keeps the pixels.
  layer.reset();
  EXPECT_FALSE(watch.expired());
  Buffer again;
  copy.Fill(again.Rows(), {0, 0, 6, 4});
  // Compares the whole vectors, so the marks past the width must match too.
  EXPECT_EQ(again.pixels, buffer.pixels);
}

}  // namespace
}  // namespace vantrel
