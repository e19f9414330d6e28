// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/win32/win32_surface.h"
#include "platform/win32/win32_window.h"

namespace vantrel {
namespace {

constexpr Color kRed = MakeColor(255, 0, 0);
constexpr Color kBlue = MakeColor(0, 0, 255);
constexpr Color kWhite = MakeColor(255, 255, 255);

// A 24-bit bitmap file of one colour, as the program stores its pictures.
void WriteBmp(const std::filesystem::path& path, int width, int height, Color color) {
  const int row = (width * 3 + 3) / 4 * 4;
  const uint32_t size = 54 + static_cast<uint32_t>(row * height);
  std::vector<uint8_t> bytes(size, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  bytes[26] = 1;
  bytes[28] = 24;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &bytes[54 + static_cast<size_t>(y * row + x * 3)];
      p[0] = static_cast<uint8_t>(BlueOf(color));
      p[1] = static_cast<uint8_t>(GreenOf(color));
      p[2] = static_cast<uint8_t>(RedOf(color));
    }
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
}

class Win32SurfaceTest : public ::testing::Test {
 protected:
  Win32SurfaceTest() {
    window.Create({"Test Code", {300, 300}, {200, 200}, ""});
    surface.SetBounds(0, 0, 100, 50);
  }

  Color Pixel(int x, int y) const {
    return static_cast<Color>(GetPixel(surface.buffer(), x, y) & 0x00FFFFFF);
  }

  Win32Window window;
  Win32Surface surface{window.hwnd()};
};

TEST_F(Win32SurfaceTest, FollowsItsBoundsAndStartsWhite) {
  EXPECT_EQ(surface.ClientSize(), (Size{100, 50}));
  EXPECT_EQ(Pixel(99, 49), kWhite);
  RECT r{};
  GetClientRect(surface.hwnd(), &r);
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.bottom, 50);
  surface.SetBounds(0, 0, 0, 0);  // a minimised window
  EXPECT_EQ(surface.ClientSize(), (Size{0, 0}));
  surface.Clear();  // nothing to draw on, nothing breaks
  surface.Print("1:00");
}

TEST_F(Win32SurfaceTest, DrawsLinesWithoutTheirEndPointAndBoxesInsideTheirEdges) {
  surface.SetBackground(kBlue);
  surface.Clear();
  EXPECT_EQ(Pixel(50, 25), kBlue);
  surface.Line(10, 5, 10, 20, kRed);
  EXPECT_EQ(Pixel(10, 5), kRed);
  EXPECT_EQ(Pixel(10, 19), kRed);
  EXPECT_EQ(Pixel(10, 20), kBlue) << "the end point is left out";
  surface.BoxOutline({20, 10, 40, 30}, kWhite);
  EXPECT_EQ(Pixel(20, 10), kWhite);
  EXPECT_EQ(Pixel(39, 29), kWhite);
  EXPECT_EQ(Pixel(40, 30), kBlue) << "right and bottom are exclusive";
  EXPECT_EQ(Pixel(30, 20), kBlue) << "an outline only";
  surface.Ellipse({60, 10, 80, 30}, kRed, kWhite);
  EXPECT_EQ(Pixel(70, 20), kWhite);
  EXPECT_EQ(Pixel(60, 10), kBlue) << "the corner lies outside the ellipse";
}

TEST_F(Win32SurfaceTest, TextWithABackgroundFillsExactlyItsMeasuredCell) {
  surface.SetBackground(kBlue);
  surface.Clear();
  surface.SelectFont(surface.MakeFont({"Arial", 12, 1}));
  const Size cell = surface.TextSize("1:00");
  ASSERT_GT(cell.width, 0);
  ASSERT_GT(cell.height, 0);
  surface.SetBackground(kRed);
  surface.SetTextColor(kWhite);
  surface.SetPosition(5, 5);
  surface.Print("1:00");
  EXPECT_EQ(Pixel(5, 5), kRed);
  EXPECT_EQ(Pixel(5 + cell.width - 1, 5 + cell.height - 1), kRed);
  EXPECT_EQ(Pixel(5 + cell.width, 5), kBlue);

  // A bigger font measures bigger: the sizes are points at 96 dpi.
  surface.SelectFont(surface.MakeFont({"Arial", 24, 0}));
  EXPECT_GT(surface.TextSize("1:00").height, cell.height);
}

TEST_F(Win32SurfaceTest, ScalesABitmapFileIntoItsRectangle) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vantrel_red.bmp";
  WriteBmp(file, 40, 20, kRed);
  surface.SetBackground(kBlue);
  surface.Clear();
  EXPECT_TRUE(surface.DrawImageFile(file.string(), 10, 10, 29, 19));
  EXPECT_EQ(Pixel(10, 10), kRed);
  EXPECT_EQ(Pixel(29, 19), kRed);
  EXPECT_EQ(Pixel(30, 20), kBlue);
  EXPECT_FALSE(surface.DrawImageFile(file.string(), 10, 10, 9, 19)) << "a target of no size";
  std::filesystem::remove(file);
  EXPECT_FALSE(surface.DrawImageFile(file.string(), 10, 10, 29, 19)) << "a missing file";
}

}  // namespace
}  // namespace vantrel
