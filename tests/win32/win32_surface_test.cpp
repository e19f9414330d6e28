// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/win32/win32_surface.h"
#include "platform/win32/win32_window.h"
#include "platform/window.h"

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

  Color Pixel(int x, int y) {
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

// The pixels of dc in the rectangle {0, 0, size}, as 0x00RRGGBB.
std::vector<uint32_t> Capture(HDC dc, Size size) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size.width;
  info.bmiHeader.biHeight = -size.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC copy = CreateCompatibleDC(dc);
  HGDIOBJ before = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, size.width, size.height, dc, 0, 0, SRCCOPY);
  GdiFlush();
  std::vector<uint32_t> pixels(static_cast<const uint32_t*>(bits),
                               static_cast<const uint32_t*>(bits) + size.width * size.height);
  for (uint32_t& pixel : pixels)
    pixel &= 0x00FFFFFF;
  SelectObject(copy, before);
  DeleteDC(copy);
  DeleteObject(bitmap);
  return pixels;
}

// The window's update region as each paint found it, before the surface validated it.
struct UpdateRegions {
  static LRESULT CALLBACK Spy(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT_PTR,
                              DWORD_PTR self) {
    if (msg == WM_PAINT) {
      HRGN region = CreateRectRgn(0, 0, 0, 0);
      GetUpdateRgn(hwnd, region, FALSE);
      reinterpret_cast<UpdateRegions*>(self)->seen.emplace_back(region, &DeleteObject);
    }
    return DefSubclassProc(hwnd, msg, wparam, lparam);
  }

  std::vector<std::unique_ptr<std::remove_pointer_t<HRGN>, decltype(&DeleteObject)>> seen;
};

// The surface in a shown window, whose pixels can be read back and compared with the buffer.
class Win32SurfaceOnScreenTest : public Win32SurfaceTest {
 protected:
  static constexpr Size kSize{160, 60};

  Win32SurfaceOnScreenTest() {
    surface.SetBounds(0, 0, kSize.width, kSize.height);
    window.Show(ShowCommand::Normal);
    Settle();
    SetWindowSubclass(surface.hwnd(), &UpdateRegions::Spy, 1,
                      reinterpret_cast<DWORD_PTR>(&updates));
  }
  ~Win32SurfaceOnScreenTest() override {
    RemoveWindowSubclass(surface.hwnd(), &UpdateRegions::Spy, 1);
  }

  // Hands every waiting message on, paints included.
  static void Settle() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }

  std::vector<uint32_t> Buffer() { return Capture(surface.buffer(), kSize); }
  std::vector<uint32_t> Screen() const {
    HDC dc = GetDC(surface.hwnd());
    std::vector<uint32_t> pixels = Capture(dc, kSize);
    ReleaseDC(surface.hwnd(), dc);
    return pixels;
  }

  // How a pass covers the whole surface before its text, as the display's modes do.
  using Background = std::function<void()>;
  Background Solid(Color color) {
    return [this, color] {
      surface.SetBackground(color);
      surface.Clear();
      surface.SetBackground(std::nullopt);
    };
  }
  Background Picture(const std::filesystem::path& file) {
    return [this, file] {
      surface.DrawImageFile(file.string(), 0, 0, kSize.width - 1, kSize.height - 1);
    };
  }

  // A pass as the display draws one: the background, then a line of text.
  void Pass(const std::string& text, const Background& background) {
    background();
    surface.SetTextColor(kWhite);
    surface.SelectFont(font);
    surface.SetPosition(40, 15);
    surface.Print(text);
    surface.Redraw();
  }
  void Pass(const std::string& text) { Pass(text, Solid(kBlue)); }

  // How many pixels of the two frames differ; 0 when they are equal.
  static int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
      count += a[i] != b[i] ? 1 : 0;
    return count;
  }

  FontId font = surface.MakeFont({"Arial", 16, 1});
  UpdateRegions updates;
};

TEST_F(Win32SurfaceOnScreenTest, APassShowsOnlyThePixelsItChanged) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::filesystem::path blueFile = folder / "vantrel_shown_blue.bmp";
  const std::filesystem::path redFile = folder / "vantrel_shown_red.bmp";
  WriteBmp(blueFile, 40, 20, kBlue);
  WriteBmp(redFile, 40, 20, kRed);
  struct Case {
    const char* what;
    Background same;
    Background other;
  };
  for (const Case& c : {Case{"solid", Solid(kBlue), Solid(kRed)},
                        Case{"picture", Picture(blueFile), Picture(redFile)}}) {
    SCOPED_TRACE(c.what);
    Pass("10:00", c.same);
    EXPECT_EQ(Differing(Screen(), Buffer()), 0);
    const std::vector<uint32_t> before = Buffer();
    updates.seen.clear();

    Pass("10:04", c.same);
    const std::vector<uint32_t> after = Buffer();
    ASSERT_GT(Differing(before, after), 0);
    ASSERT_EQ(updates.seen.size(), 1u) << "one paint, during the redraw";
    HRGN shown = updates.seen.front().get();
    int left = 0;  // changed pixels the paint left out
    for (int y = 0; y < kSize.height; ++y) {
      for (int x = 0; x < kSize.width; ++x) {
        const size_t at = static_cast<size_t>(y * kSize.width + x);
        if (before[at] != after[at] && !PtInRegion(shown, x, y)) ++left;
      }
    }
    EXPECT_EQ(left, 0);
    RECT box{};
    GetRgnBox(shown, &box);
    EXPECT_GT(box.left, 40 + surface.TextSize("10:").width)
        << "the background and the unchanged digits are left alone";
    EXPECT_LT((box.right - box.left) * (box.bottom - box.top), kSize.width * kSize.height / 8);
    EXPECT_EQ(Differing(Screen(), after), 0);

    // A shorter text: the end of the longer one goes although the new one does not reach it.
    Pass("9:04", c.same);
    EXPECT_EQ(Differing(Screen(), Buffer()), 0);
    // Back to the first text: the window is compared with what it shows now, not the first.
    Pass("10:00", c.same);
    EXPECT_EQ(Differing(Screen(), Buffer()), 0);
    updates.seen.clear();
    Pass("10:00", c.same);
    EXPECT_TRUE(updates.seen.empty()) << "nothing changed, nothing to paint";

    // Another background changes every pixel, and all of them are shown.
    Pass("1:00", c.other);
    ASSERT_EQ(updates.seen.size(), 1u);
    EXPECT_EQ(Differing(Screen(), Buffer()), 0);
  }
  std::filesystem::remove(blueFile);
  std::filesystem::remove(redFile);
}

TEST_F(Win32SurfaceOnScreenTest, ItalicGlyphsOverhangingTheirCellAreShownWhole) {
  const FontId italic = surface.MakeFont({"Times New Roman", 28, 2});
  Pass("");
  surface.SelectFont(italic);
  const std::string text = "fff";
  const Size cell = surface.TextSize(text);
  surface.SetTextColor(kWhite);
  surface.SetPosition(40, 10);
  surface.Print(text);
  // The test means something only if some ink lies outside the cell.
  const std::vector<uint32_t> drawn = Buffer();
  int outside = 0;
  for (int y = 0; y < kSize.height; ++y) {
    for (int x = 0; x < kSize.width; ++x) {
      const bool inCell = x >= 40 && x < 40 + cell.width && y >= 10 && y < 10 + cell.height;
      // Read back as 0x00RRGGBB: the blue background.
      if (!inCell && drawn[static_cast<size_t>(y * kSize.width + x)] != 0x0000FF) ++outside;
    }
  }
  ASSERT_GT(outside, 0) << "no glyph overhangs its cell";
  surface.Redraw();
  EXPECT_EQ(Differing(Screen(), drawn), 0);
}

TEST_F(Win32SurfaceOnScreenTest, FocusOutlinesSurvivePaintsOfPartOfTheWindow) {
  Pass("1:00");
  const std::vector<uint32_t> plain = Screen();
  const Rect outline{20, 10, 120, 50};
  window.InvertFocusRect(outline);
  const std::vector<uint32_t> outlined = Screen();
  ASSERT_GT(Differing(outlined, plain), 0);

  // Part of the window uncovered, across the outline: it comes back with the outline.
  const RECT part{0, 0, 60, 30};
  InvalidateRect(surface.hwnd(), &part, FALSE);
  UpdateWindow(surface.hwnd());
  EXPECT_EQ(Differing(Screen(), outlined), 0);
  window.InvertFocusRect(outline);  // erased
  EXPECT_EQ(Differing(Screen(), plain), 0);

  // A redraw removes an outline even where the pass changed nothing.
  window.InvertFocusRect(outline);
  Pass("1:00");
  EXPECT_EQ(Differing(Screen(), Buffer()), 0);
}

}  // namespace
}  // namespace vantrel
