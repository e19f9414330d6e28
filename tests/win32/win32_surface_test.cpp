// Tests of what only the GDI drawing surface has: its pixels against GDI's own drawing, pictures
// beyond MAX_PATH, a fixed-pitch stand-in for a missing face, and on the screen what a pass and a
// paint show. What every surface draws is in the surface contract cases (tests/contract/).
// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_surface.h"
#include "platform/win32/win32_window.h"
#include "platform/window.h"
#include "tests/contract/bitmap_file.h"

namespace vantrel {
namespace {

constexpr Color kRed = MakeColor(255, 0, 0);
constexpr Color kBlue = MakeColor(0, 0, 255);
constexpr Color kWhite = MakeColor(255, 255, 255);

using testing::WriteBmp;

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

// The stored pictures of a program folder deeper than MAX_PATH show as any other.
TEST_F(Win32SurfaceTest, ScalesABitmapFileBeyondMaxPath) {
  // Made and removed in the long form, which every Windows takes.
  std::vector<std::wstring> levels{
      L"\\\\?\\" + (std::filesystem::temp_directory_path() / L"vantrel_long").wstring()};
  for (int i = 0; i < 3; ++i)
    levels.push_back(levels.back() + L"\\" + std::wstring(100, static_cast<wchar_t>(L'a' + i)));
  for (const std::wstring& level : levels)
    CreateDirectoryW(level.c_str(), nullptr);
  const std::wstring file = levels.back() + L"\\night.bmp";
  WriteBmp(file, 40, 20, kRed);
  const std::string path = win32::Narrow(file.substr(4));
  ASSERT_GT(path.size(), 300u);
  surface.SetBackground(kBlue);
  surface.Clear();
  EXPECT_TRUE(surface.DrawImageFile(path, 10, 10, 29, 19));
  EXPECT_EQ(Pixel(10, 10), kRed);
  EXPECT_EQ(Pixel(30, 20), kBlue);
  DeleteFileW(file.c_str());
  for (auto level = levels.rbegin(); level != levels.rend(); ++level)
    RemoveDirectoryW(level->c_str());
}

// Where the face is missing, GDI is asked for a fixed-pitch stand-in: every character is as wide
// as any other, not only the digits that the surface contract asks of every layer.
TEST_F(Win32SurfaceTest, AMissingFaceFallsBackToAMonospaceFont) {
  surface.SelectFont(surface.MakeFont({"No Such Face Vantrel", 28, 1}));
  const Size narrow = surface.TextSize("1111");
  const Size wide = surface.TextSize("WWWW");
  EXPECT_GT(narrow.width, 0);
  EXPECT_EQ(narrow.width, wide.width);
  EXPECT_EQ(surface.TextSize("0:00").width, surface.TextSize("1:11").width);
}

// A 32-bit bitmap of size whose first row is the top one.
BITMAPINFO TopDown32(Size size) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size.width;
  info.bmiHeader.biHeight = -size.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// The pixels of dc in the rectangle {0, 0, size}, as 0x00RRGGBB.
std::vector<uint32_t> Capture(HDC dc, Size size) {
  const BITMAPINFO info = TopDown32(size);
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

// The pixels of the DIB section selected into dc, exactly as it holds them.
std::vector<uint32_t> DibBits(HDC dc, Size size) {
  GdiFlush();
  DIBSECTION dib{};
  if (GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof(dib), &dib) != sizeof(dib)) return {};
  const auto* bits = static_cast<const uint32_t*>(dib.dsBm.bmBits);
  return {bits, bits + static_cast<ptrdiff_t>(size.width) * size.height};
}

// A top-down 32-bit DIB section that only GDI draws into, as the surface's is made: what the
// surface's own writes must match.
class GdiFrame {
 public:
  explicit GdiFrame(Size size) : size_(size), dc_(CreateCompatibleDC(nullptr)) {
    const BITMAPINFO info = TopDown32(size);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
    SetBkMode(dc_, TRANSPARENT);
  }
  ~GdiFrame() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  GdiFrame(const GdiFrame&) = delete;
  GdiFrame& operator=(const GdiFrame&) = delete;

  HDC dc() const { return dc_; }
  std::vector<uint32_t> Pixels() const { return DibBits(dc_, size_); }
  void Fill(Color color) {
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(color));
    const RECT all{0, 0, size_.width, size_.height};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color) {
    HPEN pen = CreatePen(PS_SOLID, 1, static_cast<COLORREF>(color));
    HGDIOBJ before = SelectObject(dc_, pen);
    MoveToEx(dc_, x1, y1, nullptr);
    LineTo(dc_, x2, y2);
    SelectObject(dc_, before);
    DeleteObject(pen);
  }

 private:
  Size size_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// Where the first pixel that differs lies, for a failure message.
std::string FirstDifference(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want,
                            Size size) {
  if (got.size() != want.size()) return "sizes differ";
  for (size_t i = 0; i < got.size(); ++i) {
    if (got[i] == want[i]) continue;
    char text[96];
    std::snprintf(text, sizeof(text), "at (%d, %d): %08x, GDI %08x",
                  static_cast<int>(i % static_cast<size_t>(size.width)),
                  static_cast<int>(i / static_cast<size_t>(size.width)),
                  static_cast<unsigned>(got[i]), static_cast<unsigned>(want[i]));
    return text;
  }
  return "";
}

struct Segment {
  int32_t x1, y1, x2, y2;
  Color color;
};

// The surface writes straight lines into the bitmap itself and leaves the rest to GDI, which
// may hold its drawing back: the pixels must come out in the order of the calls, as GDI alone
// draws them. (Where straight lines go is a surface contract case.)
TEST_F(Win32SurfaceTest, LinesWrittenPastGdiKeepTheirOrderWithGdisOwn) {
  // Three channels apart, so that a swapped byte order shows.
  constexpr Color a = MakeColor(0x12, 0x34, 0x56);
  constexpr Color b = MakeColor(0xC8, 0x64, 0x0A);
  const std::vector<Segment> lines = {{30, 0, 30, 40, a}, {0, 0, 60, 30, b},  {31, 0, 31, 40, a},
                                      {32, 0, 32, 40, a}, {0, 45, 60, 25, b}, {10, 35, 90, 35, a}};
  const Size size = surface.ClientSize();
  GdiFrame gdi(size);
  surface.SetBackground(kBlue);
  surface.Clear();
  gdi.Fill(kBlue);
  for (const Segment& l : lines) {
    surface.Line(l.x1, l.y1, l.x2, l.y2, l.color);
    gdi.Line(l.x1, l.y1, l.x2, l.y2, l.color);
  }
  EXPECT_EQ(FirstDifference(DibBits(surface.buffer(), size), gdi.Pixels(), size), "");
}

// The colour of each column of a gradient over width pixels, the left colour turning into the
// right one.
std::vector<Color> GradientColumns(int32_t width, Color left, Color right) {
  const int32_t w = std::max(width, 1);
  const auto channel = [w](int c1, int c2, int32_t x) { return c1 + (c2 - c1) * x / w; };
  std::vector<Color> columns;
  for (int32_t x = 0; x < width; ++x) {
    columns.push_back(MakeColor(channel(RedOf(left), RedOf(right), x),
                                channel(GreenOf(left), GreenOf(right), x),
                                channel(BlueOf(left), BlueOf(right), x)));
  }
  return columns;
}
// The gradient as the display has the surface draw it.
void Gradient(Surface& surface, Color left, Color right) {
  surface.FillColumns(GradientColumns(surface.ClientSize().width, left, right));
}

TEST_F(Win32SurfaceTest, AGradientWithTextOverItIsWhatGdiAloneDraws) {
  const Size size = surface.ClientSize();
  GdiFrame gdi(size);
  const Color left = MakeColor(250, 10, 0);
  const Color right = MakeColor(0, 200, 255);
  Gradient(surface, left, right);
  const std::vector<uint32_t> gradient = DibBits(surface.buffer(), size);
  surface.SelectFont(surface.MakeFont({"Arial", 14, 1}));
  surface.SetBackground(std::nullopt);
  surface.SetTextColor(kWhite);
  surface.SetPosition(8, 10);
  surface.Print("12:34");
  surface.Line(0, 40, 100, 40, kRed);

  // GDI draws the same colours as one line per column.
  const std::vector<Color> columns = GradientColumns(size.width, left, right);
  for (int32_t x = 0; x < size.width; ++x)
    gdi.Line(x, 0, x, size.height, columns[static_cast<size_t>(x)]);
  EXPECT_EQ(FirstDifference(gradient, gdi.Pixels(), size), "") << "the gradient alone";
  SelectObject(gdi.dc(), GetCurrentObject(surface.buffer(), OBJ_FONT));
  ::SetTextColor(gdi.dc(), static_cast<COLORREF>(kWhite));
  const std::wstring text = L"12:34";
  TextOutW(gdi.dc(), 8, 10, text.c_str(), static_cast<int>(text.size()));
  gdi.Line(0, 40, 100, 40, kRed);
  const std::vector<uint32_t> drawn = DibBits(surface.buffer(), size);
  ASSERT_NE(drawn, gradient) << "the text is drawn";
  EXPECT_EQ(FirstDifference(drawn, gdi.Pixels(), size), "");
  SelectObject(gdi.dc(), GetStockObject(SYSTEM_FONT));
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
  using Background = std::function<void(Win32Surface&)>;
  static Background Solid(Color color) {
    return [color](Win32Surface& target) {
      target.SetBackground(color);
      target.Clear();
      target.SetBackground(std::nullopt);
    };
  }
  static Background Picture(const std::filesystem::path& file) {
    return [file](Win32Surface& target) {
      target.DrawImageFile(file.string(), 0, 0, kSize.width - 1, kSize.height - 1);
    };
  }
  static Background Gradient(Color left, Color right) {
    return [left, right](Win32Surface& target) { vantrel::Gradient(target, left, right); };
  }

  // A pass as the display draws one: the background, then a line of text.
  static void Draw(Win32Surface& target, FontId with, const std::string& text,
                   const Background& background) {
    background(target);
    target.SetTextColor(kWhite);
    target.SelectFont(with);
    target.SetPosition(40, 15);
    target.Print(text);
  }
  void Pass(const std::string& text, const Background& background) {
    Draw(surface, font, text, background);
    surface.Redraw();
  }
  void Pass(const std::string& text) { Pass(text, Solid(kBlue)); }
  // The pass as a surface that never drew before has it.
  static std::vector<uint32_t> Fresh(const std::string& text, const Background& background) {
    Win32Surface fresh(nullptr);
    fresh.SetBounds(0, 0, kSize.width, kSize.height);
    Draw(fresh, fresh.MakeFont({"Arial", 16, 1}), text, background);
    return Capture(fresh.buffer(), kSize);
  }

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
  const Color dark = MakeColor(20, 0, 90);
  const Color light = MakeColor(255, 230, 40);
  for (const Case& c : {Case{"solid", Solid(kBlue), Solid(kRed)},
                        Case{"picture", Picture(blueFile), Picture(redFile)},
                        Case{"gradient", Gradient(dark, light), Gradient(light, dark)}}) {
    SCOPED_TRACE(c.what);
    Pass("10:00", c.same);
    EXPECT_EQ(Differing(Screen(), Buffer()), 0);
    const std::vector<uint32_t> before = Buffer();
    updates.seen.clear();

    Pass("10:04", c.same);
    const std::vector<uint32_t> after = Buffer();
    ASSERT_GT(Differing(before, after), 0);
    EXPECT_EQ(Differing(after, Fresh("10:04", c.same)), 0) << "the background drawn again";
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
    EXPECT_EQ(Differing(Buffer(), Fresh("9:04", c.same)), 0);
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
    EXPECT_EQ(Differing(Buffer(), Fresh("1:00", c.other)), 0);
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
