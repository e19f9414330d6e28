// The same drawing calls against the drawing surface of each real layer, with the pixels read
// back: the display is tested once, against the fake, so what it draws only looks the same on
// every desktop if each surface turns the calls into the same pixels. Where the toolkits may
// honestly differ (anti-aliased glyphs, a font's own shapes, how a slanted line breaks its
// ties) a case checks what both must agree on instead: where ink may go, what it leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/fake/temp_folder.h"
#include "platform/surface.h"
#include "tests/contract/bitmap_file.h"
#include "tests/contract/layer_names.h"
#ifdef _WIN32
#include "tests/contract/win32_surface_layer.h"
#else
#include "tests/contract/qt_surface_layer.h"
#endif

namespace vantrel {

// For the failure messages; of this file alone, as another test may print them its own way.
static std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
static std::ostream& operator<<(std::ostream& out, const Size& s) {
  return out << s.width << " x " << s.height;
}

namespace contract {
namespace {

constexpr Color kWhite = MakeColor(255, 255, 255);
constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr Color kRed = MakeColor(255, 0, 0);
constexpr Color kGreen = MakeColor(0, 255, 0);
constexpr Color kBlue = MakeColor(0, 0, 255);
// Three channels apart, so that a swapped byte order shows.
constexpr Color kInkA = MakeColor(0x12, 0x34, 0x56);
constexpr Color kInkB = MakeColor(0xC8, 0x64, 0x0A);

// What a case expects, or what a surface holds: a frame of pixels, row by row from the top.
struct Frame {
  Size size;
  std::vector<Color> pixels;

  Frame(Size s, Color fill)
      : size(s), pixels(static_cast<size_t>(s.width) * static_cast<size_t>(s.height), fill) {}
  Frame(Size s, std::vector<Color> p) : size(s), pixels(std::move(p)) {}

  bool Inside(int64_t x, int64_t y) const {
    return x >= 0 && y >= 0 && x < size.width && y < size.height;
  }
  size_t Index(int64_t x, int64_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(size.width) + static_cast<size_t>(x);
  }
  Color operator()(int32_t x, int32_t y) const { return pixels[Index(x, y)]; }
  void Set(int64_t x, int64_t y, Color color) {
    if (Inside(x, y)) pixels[Index(x, y)] = color;
  }
  void Fill(const Rect& r, Color color) {
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x)
        Set(x, y, color);
  }
  int Count(Color color) const {
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), color));
  }
};

bool InRect(const Rect& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Where the first pixel that differs lies, for a failure message; empty when the frames agree.
std::string FirstDifference(const Frame& got, const Frame& want) {
  if (!(got.size == want.size) || got.pixels.size() != want.pixels.size()) return "sizes differ";
  for (int32_t y = 0; y < got.size.height; ++y) {
    for (int32_t x = 0; x < got.size.width; ++x) {
      if (got(x, y) == want(x, y)) continue;
      char text[96];
      std::snprintf(text, sizeof(text), "at (%d, %d): %06x, expected %06x", x, y,
                    static_cast<unsigned>(got(x, y)), static_cast<unsigned>(want(x, y)));
      return text;
    }
  }
  return "";
}

struct Segment {
  int32_t x1, y1, x2, y2;
  Color color;
};

// A straight or 45-degree line as the desktop draws it: from the start point on, one pixel a
// step, up to but not including the end point; pixels off the frame are clipped.
void DrawLine(Frame& frame, const Segment& l) {
  const int64_t dx = int64_t{l.x2} - l.x1;
  const int64_t dy = int64_t{l.y2} - l.y1;
  ASSERT_TRUE(dx == 0 || dy == 0 || std::llabs(dx) == std::llabs(dy)) << "no model for a slant";
  const int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  const int64_t sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
  const int64_t sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
  for (int64_t i = 0; i < steps; ++i)
    frame.Set(l.x1 + i * sx, l.y1 + i * sy, l.color);
}

// The one-pixel rim just inside r's edges.
void DrawRim(Frame& frame, const Rect& r, Color color) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  frame.Fill({r.left, r.top, r.right, r.top + 1}, color);
  frame.Fill({r.left, r.bottom - 1, r.right, r.bottom}, color);
  frame.Fill({r.left, r.top, r.left + 1, r.bottom}, color);
  frame.Fill({r.right - 1, r.top, r.right, r.bottom}, color);
}

// A colour for each of count columns, every one other than its neighbours in each channel.
std::vector<Color> Columns(int32_t count, int seed) {
  std::vector<Color> columns;
  for (int32_t x = 0; x < count; ++x)
    columns.push_back(MakeColor((x + seed) & 255, (255 - 3 * x) & 255, (7 * x + 40) & 255));
  return columns;
}

// A 200 x 100 surface of the layer, and what it holds.
template <typename Layer>
class SurfaceContract : public ::testing::Test {
 protected:
  static constexpr Size kSize{200, 100};

  SurfaceContract() { surface_.SetBounds(0, 0, kSize.width, kSize.height); }

  Frame Drawn() { return Frame(surface_.ClientSize(), layer.Pixels()); }
  Color At(int32_t x, int32_t y) { return Drawn()(x, y); }
  void Fill(Color color) {
    surface_.SetBackground(color);
    surface_.Clear();
  }
  std::string File(const std::string& name) const { return folder / name; }

  fake::TempFolder folder;
  Layer layer;
  Surface& surface_ = layer.surface();
};

#ifdef _WIN32
using Layers = ::testing::Types<Win32SurfaceLayer>;
#else
using Layers = ::testing::Types<QtSurfaceLayer>;
#endif
TYPED_TEST_SUITE(SurfaceContract, Layers, LayerNames);

TYPED_TEST(SurfaceContract, StartsWhiteFollowsItsBoundsAndKeepsItsPixelsWhenResized) {
  Surface& surface = this->surface_;
  EXPECT_EQ(surface.ClientSize(), (Size{200, 100}));
  EXPECT_EQ(this->layer.Placement(), (Rect{0, 0, 200, 100}));
  EXPECT_EQ(FirstDifference(this->Drawn(), Frame({200, 100}, kWhite)), "");

  // Grown: what was drawn stays where it was, the new pixels are white.
  this->Fill(kBlue);
  surface.SetBounds(5, 7, 300, 150);
  EXPECT_EQ(surface.ClientSize(), (Size{300, 150}));
  EXPECT_EQ(this->layer.Placement(), (Rect{5, 7, 305, 157}));
  Frame grown({300, 150}, kWhite);
  grown.Fill({0, 0, 200, 100}, kBlue);
  EXPECT_EQ(FirstDifference(this->Drawn(), grown), "");

  surface.SetBounds(0, 0, 120, 60);
  EXPECT_EQ(FirstDifference(this->Drawn(), Frame({120, 60}, kBlue)), "");
  surface.SetBounds(0, 0, 120, -5);  // as no size
  EXPECT_EQ(surface.ClientSize().height, 0);
  EXPECT_TRUE(this->layer.Pixels().empty());
}

TYPED_TEST(SurfaceContract, ClearFillsInTheBackgroundAndNothingWhenTransparent) {
  this->Fill(kGreen);
  EXPECT_EQ(FirstDifference(this->Drawn(), Frame(this->kSize, kGreen)), "");
  this->surface_.SetBackground(std::nullopt);
  this->surface_.Clear();
  EXPECT_EQ(FirstDifference(this->Drawn(), Frame(this->kSize, kGreen)), "");
}

// A minimised window has a surface of no size, and the display draws its pass all the same.
TYPED_TEST(SurfaceContract, ASurfaceOfNoSizeDrawsNothingButStillMeasures) {
  Surface& surface = this->surface_;
  const std::string picture = this->File("picture.bmp");
  testing::WriteBmp(picture, 4, 2, kRed);
  surface.SetBounds(0, 0, 0, 0);
  EXPECT_EQ(surface.ClientSize(), (Size{0, 0}));
  this->Fill(kRed);
  surface.Line(0, 0, 10, 10, kRed);
  surface.Line(0, 5, 10, 5, kRed);
  surface.FillColumns(Columns(10, 0));
  surface.Ellipse({0, 0, 10, 10}, kRed, kRed);
  surface.BoxOutline({0, 0, 10, 10}, kRed);
  surface.DrawImageFile(picture, 0, 0, 9, 9);
  surface.SelectFont(surface.MakeFont({"Courier New", 20, 1}));
  surface.Print("0:00");
  surface.Redraw();
  EXPECT_GT(surface.TextSize("0:00").width, 0);
  EXPECT_GT(surface.TextSize("0:00").height, 0);

  surface.SetBounds(0, 0, 10, 10);
  EXPECT_EQ(FirstDifference(this->Drawn(), Frame({10, 10}, kWhite)), "");
}

TYPED_TEST(SurfaceContract, StraightLinesCoverExactlyTheirRunWithoutTheEndPoint) {
  struct Case {
    const char* what;
    std::vector<Segment> lines;
  };
  const Color a = kInkA;
  const Color b = kInkB;
  const std::vector<Case> cases = {
      {"down and up", {{10, 5, 10, 20, a}, {12, 20, 12, 5, a}, {70, 3, 70, 0, a}}},
      {"right and left", {{5, 7, 30, 7, a}, {30, 9, 5, 9, a}, {40, 20, 37, 20, a}}},
      {"one pixel each way",
       {{20, 20, 20, 21, a},
        {22, 21, 22, 20, a},
        {24, 20, 25, 20, a},
        {27, 20, 26, 20, a},
        {0, 99, 1, 99, b}}},
      {"through the top", {{3, -10, 3, 10, a}, {4, 10, 4, -10, a}}},
      {"through the bottom", {{3, 90, 3, 180, a}, {4, 180, 4, 90, a}, {70, 150, 70, 97, a}}},
      {"through the left", {{-10, 4, 10, 4, a}, {10, 6, -10, 6, a}}},
      {"through the right", {{190, 4, 230, 4, a}, {230, 6, 190, 6, a}}},
      {"through both ends", {{70, -5, 70, 150, a}, {250, 0, -5, 0, a}, {-5, 99, 250, 99, b}}},
      {"from and to the far edges",
       {{0, 99, 200, 99, a},
        {199, 0, 199, 100, a},
        {198, 100, 198, 0, a},
        {200, 97, 0, 97, a},
        {0, 98, 1, 98, b}}},
      {"far beyond both ends", {{5, -100000, 5, 100000, a}, {-100000, 8, 100000, 8, a}}},
      {"of no length", {{5, 5, 5, 5, a}, {30, 30, 30, 30, a}, {-1, -1, -1, -1, a}}},
      {"beside the surface",
       {{-1, 0, -1, 100, a},
        {200, 0, 200, 100, a},
        {0, 100, 200, 100, a},
        {0, -1, 200, -1, a},
        {-20, 10, -5, 10, a},
        {3, -20, 3, -5, a},
        {6, 110, 6, 100, a}}},
      {"columns that continue each other, then ones that do not",
       {{10, 0, 10, 100, a},
        {11, 0, 11, 100, b},
        {12, 0, 12, 100, a},
        {13, 5, 13, 100, b},
        {15, 5, 15, 100, a},
        {14, 5, 14, 100, b},
        {16, 100, 16, 5, a}}},
      {"a row over columns, and a column over a row",
       {{40, 0, 40, 100, a}, {41, 0, 41, 100, a}, {0, 25, 200, 25, b}, {42, 0, 42, 100, b}}},
      {"at 45 degrees each way",
       {{50, 10, 55, 15, a}, {60, 45, 55, 50, a}, {80, 20, 85, 15, b}, {95, 35, 90, 30, b}}},
      {"at 45 degrees off the corners", {{195, 95, 205, 105, a}, {3, -3, -5, 5, b}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    this->Fill(kBlue);
    Frame want(this->kSize, kBlue);
    for (const Segment& l : c.lines) {
      this->surface_.Line(l.x1, l.y1, l.x2, l.y2, l.color);
      DrawLine(want, l);
    }
    EXPECT_EQ(FirstDifference(this->Drawn(), want), "");
  }
}

// Toolkits break the ties of a slanted line each their own way, and the display draws none;
// what every one must do is step one pixel along the longer side, close to the ideal line.
TYPED_TEST(SurfaceContract, SlantedLinesStepOnePixelAlongTheirLongerSide) {
  for (const Segment& l : {Segment{0, 0, 60, 30, kRed}, Segment{150, 10, 100, 40, kRed},
                           Segment{10, 90, 13, 5, kRed}, Segment{30, 50, 52, 42, kRed}}) {
    SCOPED_TRACE(::testing::Message() << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2);
    this->Fill(kBlue);
    this->surface_.Line(l.x1, l.y1, l.x2, l.y2, l.color);
    const Frame drawn = this->Drawn();
    const bool alongX = std::abs(l.x2 - l.x1) >= std::abs(l.y2 - l.y1);
    const int32_t steps = alongX ? std::abs(l.x2 - l.x1) : std::abs(l.y2 - l.y1);
    EXPECT_EQ(drawn.Count(kRed), steps);
    EXPECT_EQ(drawn(l.x1, l.y1), kRed) << "the start point";
    EXPECT_EQ(drawn(l.x2, l.y2), kBlue) << "the end point";
    const int32_t dir = (alongX ? l.x2 - l.x1 : l.y2 - l.y1) > 0 ? 1 : -1;
    for (int32_t i = 0; i < steps; ++i) {
      // The one pixel of the step, and the ideal line's other coordinate there.
      const int32_t major = (alongX ? l.x1 : l.y1) + i * dir;
      const double ideal =
          alongX ? l.y1 + double(l.y2 - l.y1) * i / steps : l.x1 + double(l.x2 - l.x1) * i / steps;
      int found = 0;
      for (int32_t minor = 0; minor < (alongX ? 100 : 200); ++minor) {
        if ((alongX ? drawn(major, minor) : drawn(minor, major)) != kRed) continue;
        ++found;
        EXPECT_LE(std::abs(minor - ideal), 0.5 + 1e-9) << "step " << i;
      }
      EXPECT_EQ(found, 1) << "step " << i;
    }
  }
}

// The status dot: the outline on the box's inside, the fill enclosed by it.
TYPED_TEST(SurfaceContract, AnEllipseLiesInsideItsBoxWithItsFillEnclosed) {
  this->surface_.Ellipse({5, 5, 20, 20}, kRed, kGreen);
  this->surface_.Ellipse({60, 10, 80, 30}, kRed, kGreen);
  this->surface_.Ellipse({100, 10, 100, 30}, kRed, kGreen);  // of no width: nothing
  this->surface_.Ellipse({110, 10, 130, 10}, kRed, kGreen);
  const Frame drawn = this->Drawn();
  for (const auto& [x, y, want] : std::vector<std::tuple<int, int, Color>>{{12, 12, kGreen},
                                                                           {12, 5, kRed},
                                                                           {12, 19, kRed},
                                                                           {5, 12, kRed},
                                                                           {19, 12, kRed},
                                                                           {5, 5, kWhite},
                                                                           {19, 19, kWhite},
                                                                           {5, 19, kWhite},
                                                                           {19, 5, kWhite},
                                                                           {70, 20, kGreen},
                                                                           {60, 10, kWhite},
                                                                           {79, 29, kWhite}}) {
    EXPECT_EQ(drawn(x, y), want) << x << "," << y;
  }
  const Rect boxes[] = {{5, 5, 20, 20}, {60, 10, 80, 30}};
  int greens = 0;
  for (int32_t y = 0; y < 100; ++y) {
    for (int32_t x = 0; x < 200; ++x) {
      const Color p = drawn(x, y);
      const bool inBox = InRect(boxes[0], x, y) || InRect(boxes[1], x, y);
      if (!inBox) {
        ASSERT_EQ(p, kWhite) << "outside the boxes at " << x << "," << y;
        continue;
      }
      ASSERT_TRUE(p == kWhite || p == kRed || p == kGreen) << x << "," << y;
      if (p != kGreen) continue;
      ++greens;
      for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
        ASSERT_NE(drawn(nx, ny), kWhite) << "the fill reaches out at " << x << "," << y;
    }
  }
  EXPECT_GT(greens, 100);
}

TYPED_TEST(SurfaceContract, ABoxOutlineCoversExactlyTheRimInsideItsEdges) {
  this->Fill(kBlue);
  const Rect boxes[] = {{10, 10, 30, 20}, {20, 40, 80, 90}, {190, 90, 210, 110}, {-5, -5, 5, 5}};
  Frame want(this->kSize, kBlue);
  for (const Rect& box : boxes) {
    this->surface_.BoxOutline(box, kRed);
    DrawRim(want, box, kRed);
  }
  this->surface_.BoxOutline({50, 50, 50, 60}, kRed);  // of no size: nothing
  this->surface_.BoxOutline({60, 60, 40, 70}, kRed);
  EXPECT_EQ(FirstDifference(this->Drawn(), want), "");
}

// The glyphs differ between the desktops' fonts and their smoothing; the cell must not: it is
// what the display measures to place the text and to know what a pass changed.
TYPED_TEST(SurfaceContract, TextWithABackgroundFillsExactlyItsMeasuredCell) {
  Surface& surface = this->surface_;
  for (const FontDesc& font :
       {FontDesc{"Courier New", 20, 1}, FontDesc{"Arial", 12, 1}, FontDesc{"Arial", 24, 0}}) {
    SCOPED_TRACE(font.face + " " + std::to_string(font.points));
    surface.SelectFont(surface.MakeFont(font));
    for (const std::string& text : {std::string("MM"), std::string("1:00")}) {
      SCOPED_TRACE(text);
      const Size cell = surface.TextSize(text);
      ASSERT_GT(cell.width, 10);
      ASSERT_GT(cell.height, 10);
      EXPECT_EQ(surface.TextSize("").height, cell.height);
      EXPECT_EQ(surface.TextSize("").width, 0);

      this->Fill(kBlue);
      surface.SetBackground(kGreen);
      surface.SetTextColor(kRed);
      surface.SetPosition(10, 20);
      surface.Print(text);
      surface.SetPosition(150, 60);
      surface.Print("");  // no text, no cell
      const Rect box{10, 20, 10 + cell.width, 20 + cell.height};
      const Frame drawn = this->Drawn();
      int ink = 0;
      for (int32_t y = 0; y < 100; ++y) {
        for (int32_t x = 0; x < 200; ++x) {
          if (!InRect(box, x, y)) {
            ASSERT_EQ(drawn(x, y), kBlue) << "outside the cell at " << x << "," << y;
          } else {
            ASSERT_NE(drawn(x, y), kBlue) << "the cell is not filled at " << x << "," << y;
            ink += drawn(x, y) == kRed ? 1 : 0;
          }
        }
      }
      EXPECT_EQ(drawn(box.left, box.top), kGreen);
      EXPECT_EQ(drawn(box.right - 1, box.bottom - 1), kGreen);
      EXPECT_GT(ink, 20) << "the text in its colour";
    }
  }
}

TYPED_TEST(SurfaceContract, TextWithoutABackgroundPaintsOnlyItsGlyphsInTheTextColour) {
  Surface& surface = this->surface_;
  surface.SelectFont(surface.MakeFont({"Courier New", 20, 1}));
  const Size cell = surface.TextSize("MM");
  this->Fill(kBlue);
  surface.SetBackground(std::nullopt);
  surface.SetTextColor(std::nullopt);  // the desktop's text colour: black on both
  surface.SetPosition(100, 20);
  surface.Print("MM");
  const Rect box{100, 20, 100 + cell.width, 20 + cell.height};
  const Frame drawn = this->Drawn();
  int ink = 0;
  for (int32_t y = 0; y < 100; ++y) {
    for (int32_t x = 0; x < 200; ++x) {
      if (!InRect(box, x, y)) {
        ASSERT_EQ(drawn(x, y), kBlue) << x << "," << y;
      }
      ink += drawn(x, y) == kBlack ? 1 : 0;
    }
  }
  EXPECT_EQ(drawn(box.left, box.top), kBlue);
  EXPECT_EQ(drawn(box.right - 1, box.bottom - 1), kBlue);
  EXPECT_GT(ink, 20);
}

// Sizes are points at 96 dots per inch: 72 points are 96 pixels, and Liberation Mono (what
// Courier New is on a desktop without it) advances 0.6 em and its line is about 1.13 em. The
// Qt tests run this again under another screen resolution, where the same numbers must come out.
TYPED_TEST(SurfaceContract, TextSizeIsMeasuredAt96DotsPerInch) {
  Surface& surface = this->surface_;
  const FontId small = surface.MakeFont(FontDesc{"Courier New", 20, 1});
  const FontId large = surface.MakeFont(FontDesc{"Courier New", 72, 1});
  EXPECT_NE(small, large);
  surface.SelectFont(small);
  const Size smallSize = surface.TextSize("0:00");
  surface.SelectFont(large);
  const Size largeSize = surface.TextSize("0:00");
  EXPECT_GT(largeSize.width, smallSize.width);
  EXPECT_GT(largeSize.height, smallSize.height);
  EXPECT_NEAR(largeSize.width, 4 * 57.6, 4.0);
  EXPECT_NEAR(largeSize.height, 108.8, 4.0);

  // Size 0 is 8 points; no font selected measures in a default font.
  const FontId zero = surface.MakeFont(FontDesc{"Courier New", 0, 0});
  const FontId eight = surface.MakeFont(FontDesc{"Courier New", 8, 0});
  surface.SelectFont(zero);
  const Size zeroSize = surface.TextSize("0:00");
  surface.SelectFont(eight);
  EXPECT_EQ(zeroSize, surface.TextSize("0:00"));
  surface.SelectFont(0);
  EXPECT_GT(surface.TextSize("0:00").height, 0);
}

// The default face is Courier New, which is monospaced wherever the program runs. A settings
// file may name a face this desktop lacks: the stand-in differs (Windows is asked for a
// fixed-pitch one, fontconfig gives its default face), but its digits are as wide as each
// other on both, so the time does not jitter as it counts.
TYPED_TEST(SurfaceContract, CourierNewIsMonospacedAndAMissingFaceKeepsItsDigitsEven) {
  Surface& surface = this->surface_;
  surface.SelectFont(surface.MakeFont({"Courier New", 28, 1}));
  const int32_t width = surface.TextSize("1111").width;
  EXPECT_GT(width, 0);
  EXPECT_EQ(surface.TextSize("WWWW").width, width);
  EXPECT_EQ(surface.TextSize("iiii").width, width);
  EXPECT_EQ(surface.TextSize("0:00").width, surface.TextSize("1:11").width);

  surface.SelectFont(surface.MakeFont({"No Such Face Vantrel", 28, 1}));
  const int32_t digits = surface.TextSize("0000").width;
  EXPECT_GT(digits, 0);
  for (const char* other : {"1111", "2345", "6789"})
    EXPECT_EQ(surface.TextSize(other).width, digits) << other;
  EXPECT_EQ(surface.TextSize("10:00").width, surface.TextSize("11:11").width);
}

TYPED_TEST(SurfaceContract, ABitmapFileIsScaledIntoItsRectangleAndNothingElseIsDrawn) {
  Surface& surface = this->surface_;
  const std::string red = this->File("red.bmp");
  const std::string green = this->File("green.bmp");
  testing::WriteBmp(red, 4, 2, kRed);
  testing::WriteBmp(green, 40, 20, kGreen);
  this->Fill(kBlue);
  EXPECT_TRUE(surface.DrawImageFile(red, 10, 10, 19, 14));     // 10 x 5, grown
  EXPECT_TRUE(surface.DrawImageFile(green, 30, 30, 49, 39));   // 20 x 10, shrunk
  EXPECT_TRUE(surface.DrawImageFile(red, 190, 95, 209, 104));  // partly off the surface
  Frame want(this->kSize, kBlue);
  want.Fill({10, 10, 20, 15}, kRed);
  want.Fill({30, 30, 50, 40}, kGreen);
  want.Fill({190, 95, 200, 100}, kRed);
  EXPECT_EQ(FirstDifference(this->Drawn(), want), "");

  // The list names pictures in lower case; the file on disk is found whatever its case.
  std::filesystem::create_directory(this->File("Main_Images"));
  testing::WriteBmp(this->File("Main_Images/Night.bmp"), 4, 2, kBlack);
  EXPECT_TRUE(surface.DrawImageFile(this->File("main_images/night.bmp"), 60, 60, 69, 64));
  want.Fill({60, 60, 70, 65}, kBlack);
  EXPECT_EQ(FirstDifference(this->Drawn(), want), "");

  std::ofstream(this->File("junk.bmp"), std::ios::binary) << "not a picture";
  const struct {
    const char* what;
    std::string path;
    Rect to;  // x1, y1, x2, y2: the corners, both inside
  } nothing[] = {
      {"a missing file", this->File("missing.bmp"), {0, 0, 199, 99}},
      {"no name", "", {0, 0, 199, 99}},
      {"a folder", this->File("Main_Images"), {0, 0, 199, 99}},
      {"no width", red, {10, 10, 9, 99}},
      {"no height", red, {0, 10, 199, 9}},
      {"not a picture", this->File("junk.bmp"), {0, 0, 199, 99}},
      {"not a picture, again", this->File("junk.bmp"), {0, 0, 199, 99}},
  };
  for (const auto& c : nothing) {
    EXPECT_FALSE(surface.DrawImageFile(c.path, c.to.left, c.to.top, c.to.right, c.to.bottom))
        << c.what;
    EXPECT_EQ(FirstDifference(this->Drawn(), want), "") << c.what;
  }
}

// The renderer asks for the background picture one pixel larger each way than the surface, drawn
// from the corner: it covers the surface as the same file placed over the whole surface does,
// and its last column and row stay off the surface.
TYPED_TEST(SurfaceContract, TheBackgroundPictureCoversTheSurfaceAsTheSamePicturePlacedDoes) {
  const Size size = this->kSize;
  Picture picture(size.width + 1, size.height + 1, 0xFFFF0000);
  picture.Fill(size.width, 0, size.width + 1, size.height + 1, 0xFF0000FF);
  picture.Fill(0, size.height, size.width + 1, size.height + 1, 0xFF0000FF);
  const std::string path = this->File("edges.bmp");
  const std::string bytes = BmpFile(picture);
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  TypeParam placedLayer;
  Surface& placed = placedLayer.surface();
  placed.SetBounds(0, 0, size.width, size.height);
  ASSERT_TRUE(this->surface_.DrawBackgroundPicture(path, {size.width + 1, size.height + 1}));
  ASSERT_TRUE(placed.DrawImageFile(path, 0, 0, size.width, size.height));
  EXPECT_EQ(FirstDifference(this->Drawn(), Frame(size, placedLayer.Pixels())), "");
  EXPECT_EQ(FirstDifference(this->Drawn(), Frame(size, kRed)), "");

  EXPECT_FALSE(this->surface_.DrawBackgroundPicture(path, {0, size.height})) << "no width";
  std::filesystem::remove(path);
  EXPECT_FALSE(this->surface_.DrawBackgroundPicture(path, {size.width + 1, size.height + 1}))
      << "missing";
}

// The renderer draws the same file on every pass, and both surfaces keep it scaled; the file is
// still looked at each time, so that a picture replaced or deleted meanwhile shows at once.
TYPED_TEST(SurfaceContract, APictureChangedOnDiskShowsAsItIsNow) {
  Surface& surface = this->surface_;
  const std::string path = this->File("picture.bmp");
  // Each change a few seconds on, as the clock of a file system that counts coarsely would not
  // tell two writes of one test apart.
  auto written = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  const auto write = [&](Color color) {
    testing::WriteBmp(path, 8, 4, color);
    written += std::chrono::seconds(5);
    std::filesystem::last_write_time(path, written);
  };
  const auto shows = [&](Color color) {
    EXPECT_TRUE(surface.DrawImageFile(path, 0, 0, 99, 49));
    return this->At(50, 25) == color && this->At(99, 49) == color && this->At(100, 50) == kWhite;
  };
  write(kRed);
  EXPECT_TRUE(shows(kRed));
  EXPECT_TRUE(shows(kRed));
  write(kGreen);  // overwritten in place, same size
  EXPECT_TRUE(shows(kGreen)) << "overwritten";

  // Replaced by another file under the same name.
  const std::string other = this->File("other.bmp");
  testing::WriteBmp(other, 8, 4, kBlue);
  written += std::chrono::seconds(5);
  std::filesystem::last_write_time(other, written);
  std::filesystem::remove(path);
  std::filesystem::rename(other, path);
  EXPECT_TRUE(shows(kBlue)) << "replaced";

  // Broken, then mended: tried again once it changes.
  std::ofstream(path, std::ios::binary) << "not a picture";
  written += std::chrono::seconds(5);
  std::filesystem::last_write_time(path, written);
  EXPECT_FALSE(surface.DrawImageFile(path, 0, 0, 99, 49));
  EXPECT_EQ(this->At(50, 25), kBlue);
  write(kRed);
  EXPECT_TRUE(shows(kRed)) << "mended";

  std::filesystem::remove(path);
  this->Fill(kWhite);
  EXPECT_FALSE(surface.DrawImageFile(path, 0, 0, 99, 49));
  EXPECT_EQ(this->At(50, 25), kWhite) << "deleted";
}

TYPED_TEST(SurfaceContract, AGradientFillsItsColumnsAndTextOverItLeavesTheRestAlone) {
  Surface& surface = this->surface_;
  const std::vector<Color> columns = Columns(200, 0);
  Frame want(this->kSize, kWhite);
  // Fewer colours than columns: the columns past them keep their pixels.
  surface.FillColumns(std::span(columns).first(120));
  for (int32_t x = 0; x < 120; ++x)
    want.Fill({x, 0, x + 1, 100}, columns[static_cast<size_t>(x)]);
  EXPECT_EQ(FirstDifference(this->Drawn(), want), "") << "the first 120 columns";
  surface.FillColumns({});
  EXPECT_EQ(FirstDifference(this->Drawn(), want), "") << "no columns";

  // More colours than columns: those past the right edge are not drawn.
  std::vector<Color> wider = columns;
  wider.resize(260, kBlack);
  surface.FillColumns(wider);
  for (int32_t x = 0; x < 200; ++x)
    want.Fill({x, 0, x + 1, 100}, columns[static_cast<size_t>(x)]);
  EXPECT_EQ(FirstDifference(this->Drawn(), want), "") << "the whole gradient";

  // Transparent text over it changes only pixels of its cell, and a line exactly its run.
  surface.SelectFont(surface.MakeFont({"Arial", 14, 1}));
  const Size cell = surface.TextSize("12:34");
  surface.SetBackground(std::nullopt);
  surface.SetTextColor(kWhite);
  surface.SetPosition(8, 10);
  surface.Print("12:34");
  surface.Line(0, 60, 200, 60, kRed);
  DrawLine(want, {0, 60, 200, 60, kRed});
  const Rect box{8, 10, 8 + cell.width, 10 + cell.height};
  const Frame drawn = this->Drawn();
  int ink = 0;
  for (int32_t y = 0; y < 100; ++y) {
    for (int32_t x = 0; x < 200; ++x) {
      if (InRect(box, x, y))
        ink += drawn(x, y) != want(x, y) ? 1 : 0;
      else
        ASSERT_EQ(drawn(x, y), want(x, y)) << x << "," << y;
    }
  }
  EXPECT_GT(ink, 20) << "the text is drawn";
  EXPECT_GT(drawn.Count(kWhite), 10) << "in its colour";
}

// A pass starts by covering the whole surface, most often with what the last one covered it
// with; the surfaces shortcut that, and the pixels must be as if it were drawn anew.
TYPED_TEST(SurfaceContract, CoveringTheSurfaceAgainTakesAwayWhatWasDrawnOverIt) {
  Surface& surface = this->surface_;
  const std::string blueFile = this->File("blue.bmp");
  const std::string redFile = this->File("red.bmp");
  testing::WriteBmp(blueFile, 40, 20, kBlue);
  testing::WriteBmp(redFile, 40, 20, kRed);
  const std::vector<Color> rising = Columns(200, 0);
  const std::vector<Color> falling = Columns(200, 128);
  struct Case {
    const char* what;
    std::function<void()> same;
    std::function<void()> other;
  };
  const Case cases[] = {
      {"solid", [&] { this->Fill(kBlue); }, [&] { this->Fill(kRed); }},
      {"picture", [&] { surface.DrawImageFile(blueFile, 0, 0, 199, 99); },
       [&] { surface.DrawImageFile(redFile, 0, 0, 199, 99); }},
      {"gradient", [&] { surface.FillColumns(rising); }, [&] { surface.FillColumns(falling); }},
  };
  const FontId font = surface.MakeFont({"Arial", 16, 1});
  const auto text = [&](std::optional<Color> background, int32_t y, const std::string& line) {
    surface.SetBackground(background);
    surface.SetTextColor(kWhite);
    surface.SelectFont(font);
    surface.SetPosition(40, y);
    surface.Print(line);
  };
  // Each on its own, so that what one takes away does not hide what another leaves.
  const std::pair<const char*, std::function<void()>> overs[] = {
      {"text", [&] { text(std::nullopt, 15, "10:00"); }},
      {"text in a cell", [&] { text(kGreen, 60, "10:04"); }},
      {"a shorter text", [&] { text(std::nullopt, 15, "9:04"); }},
      {"a line", [&] { surface.Line(0, 50, 200, 50, kInkA); }},
      {"a slanted line", [&] { surface.Line(10, 10, 90, 40, kInkA); }},
      {"an ellipse",
       [&] {
         surface.Ellipse({180, 80, 190, 90}, kRed, kGreen);
       }},
      {"an outline",
       [&] {
         surface.BoxOutline({5, 5, 195, 95}, kRed);
       }},
      {"another picture", [&] { surface.DrawImageFile(redFile, 150, 10, 169, 19); }},
      {"all of them",
       [&] {
         text(std::nullopt, 15, "1:00");
         text(kGreen, 60, "1:00");
         surface.Line(0, 50, 200, 50, kInkA);
         surface.Ellipse({180, 80, 190, 90}, kRed, kGreen);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.other();
    const Frame other = this->Drawn();
    c.same();
    const Frame plain = this->Drawn();
    ASSERT_NE(FirstDifference(plain, other), "");

    // Pass after pass, as the display draws them.
    for (const auto& [what, over] : overs) {
      SCOPED_TRACE(what);
      over();
      ASSERT_NE(FirstDifference(this->Drawn(), plain), "");
      surface.Redraw();
      c.same();
      EXPECT_EQ(FirstDifference(this->Drawn(), plain), "");
      surface.Redraw();
    }
    overs[0].second();
    c.other();
    EXPECT_EQ(FirstDifference(this->Drawn(), other), "") << "another cover";
    surface.Redraw();
  }
}

}  // namespace
}  // namespace contract
}  // namespace vantrel
