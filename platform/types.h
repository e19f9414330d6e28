// Plain value types shared by the core and the platform layer.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

// A colour as red + 256 * green + 65536 * blue (0x00BBGGRR).
using Color = int32_t;

constexpr int RedOf(Color c) {
  return c & 255;
}
constexpr int GreenOf(Color c) {
  return (c / 256) & 255;
}
constexpr int BlueOf(Color c) {
  return (c / 65536) & 255;
}
constexpr Color MakeColor(int r, int g, int b) {
  return r + 256 * g + 65536 * b;
}

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Left, top, right, bottom; right and bottom are exclusive edges as on the desktop.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Face, size in points and style bits (1 bold, 2 italic, 4 underline, 8 strike-out).
struct FontDesc {
  std::string face;
  int32_t points = 0;
  int32_t attr = 0;
  friend bool operator==(const FontDesc&, const FontDesc&) = default;
};

// Opaque id of a font made by the drawing surface; 0 is "no font".
using FontId = int32_t;

}  // namespace vantrel
