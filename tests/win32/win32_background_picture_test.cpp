// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win32/win32_surface.h"
#include "platform/win32/win32_window.h"
#include "tests/contract/picture_files.h"

namespace vantrel {
namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 50;

Color PixelOf(Win32Surface& surface, int x, int y) {
  return static_cast<Color>(GetPixel(surface.buffer(), x, y) & 0x00FFFFFF);
}

// The background picture on the Windows surface: scaled to the size the core asks for and cut
// off at the right and bottom edges, as the same picture drawn from the corner is.
TEST(Win32BackgroundPicture, CoversTheSurfaceAsThePictureFromTheCornerDoes) {
  // Red, with a blue last column and row: at one pixel more each way than the surface and
  // drawn 1:1, none of the blue may show.
  contract::Picture picture(kWidth + 1, kHeight + 1, 0xFFFF0000);
  picture.Fill(kWidth, 0, kWidth + 1, kHeight + 1, 0xFF0000FF);
  picture.Fill(0, kHeight, kWidth + 1, kHeight + 1, 0xFF0000FF);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "vantrel_background_picture.bmp";
  const std::string bytes = contract::BmpFile(picture);
  ASSERT_TRUE(std::ofstream(file, std::ios::binary)
                  .write(bytes.data(), static_cast<std::streamsize>(bytes.size())));

  Win32Window window;
  window.Create({"Test Code", {300, 300}, {200, 200}, ""});
  Win32Surface background{window.hwnd()};
  Win32Surface placed{window.hwnd()};
  for (Win32Surface* surface : {&background, &placed})
    surface->SetBounds(0, 0, kWidth, kHeight);

  ASSERT_TRUE(background.DrawBackgroundPicture(file.string(), {kWidth + 1, kHeight + 1}));
  ASSERT_TRUE(placed.DrawImageFile(file.string(), 0, 0, kWidth, kHeight));
  for (const POINT at : {POINT{0, 0}, POINT{kWidth - 1, 0}, POINT{0, kHeight - 1},
                         POINT{kWidth - 1, kHeight - 1}, POINT{kWidth / 2, kHeight / 2}}) {
    EXPECT_EQ(PixelOf(background, at.x, at.y), PixelOf(placed, at.x, at.y)) << at.x << "," << at.y;
    EXPECT_EQ(PixelOf(background, at.x, at.y), 0x0000FFu) << at.x << "," << at.y;  // red
  }

  EXPECT_FALSE(background.DrawBackgroundPicture(file.string(), {0, kHeight})) << "no width";
  std::filesystem::remove(file);
  EXPECT_FALSE(background.DrawBackgroundPicture(file.string(), {kWidth + 1, kHeight + 1}));
}

}  // namespace
}  // namespace vantrel
