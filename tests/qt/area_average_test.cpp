// The area average against the plain sum over every source pixel's share of each output
// pixel: whole-pixel boxes must give the very same levels however the pieces come (whole,
// in strips, boxes taller than the averager sums at a time), partial pixels the same to
// within the rounding of a different order of adding.
#include "platform/qt/area_average.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/qt/picture_difference.h"

namespace vantrel {
namespace {

// Grain that reaches every level, saturated ones included, so that a carry between channels
// or a lost one shows.
QImage Noise(int width, int height, uint32_t seed) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      line[x] = (seed >> 8) % 5 == 0 ? qRgb(255, 255, 255) : 0xFF000000u | (seed >> 8);
    }
  }
  return image;
}

// Levels of 200 and up: 300 of them overflow 16 bits.
QImage Bright(int width, int height, uint32_t seed) {
  QImage image = Noise(width, height, seed);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x)
      line[x] =
          qRgb(200 + qRed(line[x]) % 56, 200 + qGreen(line[x]) % 56, 200 + qBlue(line[x]) % 56);
  }
  return image;
}

// A piece at its place and scale, as the averager takes it.
struct Piece {
  QImage image;
  int x = 0, y = 0, scale = 1;
};

// Each output pixel's mean from the overlap of every piece pixel with its box.
QImage Reference(const Rect& region, int width, int height, const std::vector<Piece>& pieces) {
  QImage out(width, height, QImage::Format_RGB32);
  const double stepX = static_cast<double>(region.Width()) / width;
  const double stepY = static_cast<double>(region.Height()) / height;
  for (int oy = 0; oy < height; ++oy) {
    for (int ox = 0; ox < width; ++ox) {
      const double x0 = region.left + ox * stepX, x1 = x0 + stepX;
      const double y0 = region.top + oy * stepY, y1 = y0 + stepY;
      std::array<double, 3> sum{0, 0, 0};
      double area = 0;
      for (const Piece& p : pieces) {
        for (int j = 0; j < p.image.height(); ++j) {
          const double h = std::min(y1, p.y + (j + 1.0) * p.scale) -
                           std::max(y0, p.y + static_cast<double>(j) * p.scale);
          if (h <= 0) continue;
          for (int i = 0; i < p.image.width(); ++i) {
            const double w = std::min(x1, p.x + (i + 1.0) * p.scale) -
                             std::max(x0, p.x + static_cast<double>(i) * p.scale);
            if (w <= 0) continue;
            const QRgb c = p.image.pixel(i, j);
            sum[0] += w * h * qRed(c);
            sum[1] += w * h * qGreen(c);
            sum[2] += w * h * qBlue(c);
            area += w * h;
          }
        }
      }
      const auto level = [&](double s) {
        return area > 0 ? static_cast<int>(std::clamp(std::nearbyint(s / area), 0.0, 255.0)) : 0;
      };
      out.setPixel(ox, oy, qRgb(level(sum[0]), level(sum[1]), level(sum[2])));
    }
  }
  return out;
}

// The picture cut into strips of the given rows, as a decoder hands them on.
std::vector<Piece> Strips(const QImage& image, int rows) {
  std::vector<Piece> strips;
  for (int top = 0; top < image.height(); top += rows)
    strips.push_back(
        {image.copy(0, top, image.width(), std::min(rows, image.height() - top)), 0, top, 1});
  return strips;
}

struct Case {
  std::string name;
  Rect region;
  int width, height;
  std::vector<Piece> pieces;
  int tolerance;  // 0 where every box holds whole source pixels
};

TEST(AreaAverage, MatchesTheSumOverEverySourcePixel) {
  const QImage photo = Noise(60, 45, 1);
  const std::vector<Case> cases = {
      {"whole boxes, one piece", {0, 0, 60, 45}, 4, 3, {{photo}}, 0},
      {"whole boxes, strips across box edges", {0, 0, 60, 45}, 4, 3, Strips(photo, 7), 0},
      {"whole boxes of a region within", {15, 5, 45, 35}, 2, 3, Strips(photo, 32), 0},
      // 300 rows and 300 columns a box: more than a 16-bit lane of sums holds at once.
      {"boxes taller than a batch", {0, 0, 3, 600}, 1, 2, {{Bright(3, 600, 2)}}, 0},
      {"boxes wider than a lane", {0, 0, 600, 3}, 2, 1, {{Bright(600, 3, 3)}}, 0},
      {"partial pixels both ways", {0, 0, 60, 45}, 7, 4, Strips(photo, 5), 1},
      {"partial rows, whole columns", {0, 0, 60, 45}, 4, 7, Strips(photo, 32), 1},
      {"partial columns, whole rows", {0, 0, 60, 45}, 7, 3, Strips(photo, 32), 1},
      {"partial runs longer than a lane", {0, 0, 601, 3}, 2, 1, {{Bright(601, 3, 4)}}, 1},
      // A reduced decoder's pieces: each pixel stands for 2 x 2 or 4 x 4 source pixels.
      {"pieces at a scale", {0, 0, 48, 32}, 4, 2, {{Noise(24, 16, 5), 0, 0, 2}}, 0},
      {"pieces at a scale, off the grid", {3, 1, 43, 31}, 3, 4, {{Noise(12, 9, 6), 1, -3, 4}}, 1},
      {"no piece reaches the bottom row", {0, 0, 60, 45}, 4, 3, {{photo.copy(0, 0, 60, 20)}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AreaAverager averager(c.region, c.width, c.height);
    for (const Piece& p : c.pieces)
      averager.Add(p.image, p.x, p.y, p.scale);
    const QImage result = averager.Result();
    ASSERT_EQ(result.size(), QSize(c.width, c.height));
    EXPECT_LE(
        testing::LargestChannelDifference(result, Reference(c.region, c.width, c.height, c.pieces)),
        c.tolerance);
  }
}

TEST(AreaAverage, StripsGiveTheLevelsOfTheWholePicture) {
  // The streamed way and the whole-picture way must store the same bitmap, box edges or not.
  const QImage photo = Noise(90, 60, 7);
  for (const QSize out : {QSize(6, 4), QSize(7, 5)}) {
    AreaAverager whole({0, 0, 90, 60}, out.width(), out.height());
    whole.Add(photo, 0, 0, 1);
    AreaAverager strips({0, 0, 90, 60}, out.width(), out.height());
    for (const Piece& p : Strips(photo, 32))
      strips.Add(p.image, p.x, p.y, p.scale);
    EXPECT_EQ(whole.Result(), strips.Result()) << out.width() << " x " << out.height();
  }
}

}  // namespace
}  // namespace vantrel
