#include "platform/qt/area_average.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

// One piece pixel's share of one output pixel, as the source length it covers.
struct Tap {
  int index;
  double weight;
};

// Along one axis: for each of count outputs over the source span [start, start + length),
// the piece pixels (count of them, each scale source pixels long, the first at origin) that
// lie under it.
std::vector<std::vector<Tap>> Taps(int start, int length, int count, int origin, int scale,
                                   int pieceCount) {
  std::vector<std::vector<Tap>> taps(static_cast<size_t>(count));
  const double step = static_cast<double>(length) / count;
  for (int o = 0; o < count; ++o) {
    const double a = start + o * step;
    const double b = a + step;
    const int first = std::max(0, static_cast<int>(std::floor((a - origin) / scale)));
    const int last = std::min(pieceCount, static_cast<int>(std::ceil((b - origin) / scale)));
    for (int k = first; k < last; ++k) {
      const double w = std::min(b, origin + (k + 1.0) * scale) -
                       std::max(a, origin + static_cast<double>(k) * scale);
      if (w > 0) taps[static_cast<size_t>(o)].push_back({k, w});
    }
  }
  return taps;
}

uchar Channel(double value) {
  return static_cast<uchar>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

}  // namespace

AreaAverager::AreaAverager(const Rect& region, int width, int height)
    : region_(region),
      width_(width),
      height_(height),
      sum_(static_cast<size_t>(width) * static_cast<size_t>(height), {0, 0, 0}),
      area_(sum_.size(), 0) {}

void AreaAverager::Add(const QImage& piece, int x, int y, int scale) {
  const auto columns = Taps(region_.left, region_.Width(), width_, x, scale, piece.width());
  const auto rows = Taps(region_.top, region_.Height(), height_, y, scale, piece.height());
  std::vector<double> columnWeight(static_cast<size_t>(width_), 0);
  for (int ox = 0; ox < width_; ++ox) {
    for (const Tap& c : columns[static_cast<size_t>(ox)])
      columnWeight[static_cast<size_t>(ox)] += c.weight;
  }
  // One piece row summed across each output column; the rows are met in order, and one that
  // falls on two output rows is summed once.
  std::vector<std::array<double, 3>> line(static_cast<size_t>(width_));
  int lineRow = -1;
  for (int oy = 0; oy < height_; ++oy) {
    for (const Tap& r : rows[static_cast<size_t>(oy)]) {
      if (r.index != lineRow) {
        const auto* px = reinterpret_cast<const QRgb*>(piece.constScanLine(r.index));
        for (int ox = 0; ox < width_; ++ox) {
          std::array<double, 3> acc{0, 0, 0};
          for (const Tap& c : columns[static_cast<size_t>(ox)]) {
            const QRgb p = px[c.index];
            acc[0] += c.weight * qRed(p);
            acc[1] += c.weight * qGreen(p);
            acc[2] += c.weight * qBlue(p);
          }
          line[static_cast<size_t>(ox)] = acc;
        }
        lineRow = r.index;
      }
      const size_t at = static_cast<size_t>(oy) * static_cast<size_t>(width_);
      for (size_t ox = 0; ox < static_cast<size_t>(width_); ++ox) {
        for (size_t k = 0; k < 3; ++k)
          sum_[at + ox][k] += r.weight * line[ox][k];
        area_[at + ox] += r.weight * columnWeight[ox];
      }
    }
  }
}

QImage AreaAverager::Result() const {
  QImage out(width_, height_, QImage::Format_RGB32);
  for (int y = 0; y < height_; ++y) {
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < width_; ++x) {
      const size_t at =
          static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
      const double area = area_[at];
      const auto& s = sum_[at];
      dst[x] = area > 0 ? qRgb(Channel(s[0] / area), Channel(s[1] / area), Channel(s[2] / area))
                        : qRgb(0, 0, 0);
    }
  }
  return out;
}

}  // namespace vantrel
