#include "platform/qt/area_average.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
  // Each output column's piece pixels are a run: the first and the last partly covered, the
  // ones between wholly, with one weight. Summing those between in integers first keeps the
  // cost of a row to a few additions a pixel.
  struct Run {
    int first = 0, last = -1;  // the partly covered ones; last == first when the run is one
    double firstWeight = 0, lastWeight = 0, innerWeight = 0;
  };
  std::vector<Run> runs(static_cast<size_t>(width_));
  std::vector<double> columnWeight(static_cast<size_t>(width_), 0);
  for (size_t ox = 0; ox < runs.size(); ++ox) {
    const std::vector<Tap>& taps = columns[ox];
    for (const Tap& c : taps)
      columnWeight[ox] += c.weight;
    if (taps.empty()) continue;
    Run& run = runs[ox];
    run.first = taps.front().index;
    run.firstWeight = taps.front().weight;
    if (taps.size() > 1) {
      run.last = taps.back().index;
      run.lastWeight = taps.back().weight;
    } else {
      run.last = run.first;
    }
    if (taps.size() > 2) run.innerWeight = taps[1].weight;
  }
  // One piece row summed across each output column; the rows are met in order, and one that
  // falls on two output rows is summed once.
  std::vector<std::array<double, 3>> line(static_cast<size_t>(width_));
  int lineRow = -1;
  for (int oy = 0; oy < height_; ++oy) {
    for (const Tap& r : rows[static_cast<size_t>(oy)]) {
      if (r.index != lineRow) {
        const auto* px = reinterpret_cast<const QRgb*>(piece.constScanLine(r.index));
        for (size_t ox = 0; ox < runs.size(); ++ox) {
          const Run& run = runs[ox];
          if (columns[ox].empty()) {
            line[ox] = {0, 0, 0};
            continue;
          }
          uint32_t red = 0, green = 0, blue = 0;
          for (int k = run.first + 1; k < run.last; ++k) {
            const QRgb p = px[k];
            red += (p >> 16) & 0xFF;
            green += (p >> 8) & 0xFF;
            blue += p & 0xFF;
          }
          const QRgb a = px[run.first];
          std::array<double, 3> acc{run.firstWeight * qRed(a), run.firstWeight * qGreen(a),
                                    run.firstWeight * qBlue(a)};
          if (run.last != run.first) {
            const QRgb b = px[run.last];
            acc[0] += run.lastWeight * qRed(b) + run.innerWeight * red;
            acc[1] += run.lastWeight * qGreen(b) + run.innerWeight * green;
            acc[2] += run.lastWeight * qBlue(b) + run.innerWeight * blue;
          }
          line[ox] = acc;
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
