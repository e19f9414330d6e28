#include "platform/qt/area_average.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantrel {

namespace {

// Whole weights below this, times sums of bytes of a picture's size, stay far inside the whole
// numbers a double holds exactly.
constexpr double kWholeWeightLimit = 1 << 20;
constexpr double kExactLimit = 9007199254740992.0;  // 2^53

// The sums of the red, green and blue bytes of px[from, to). Red and blue are summed side by
// side in one word, 16 bits each, which holds 257 bytes of 255 without a carry between them:
// half the work a pixel of summing each on its own, and as exact.
void SumRun(const QRgb* px, int from, int to, uint32_t& red, uint32_t& green, uint32_t& blue) {
  constexpr int kLane = 257;
  while (from < to) {
    const int end = std::min(to, from + kLane);
    uint32_t redBlue = 0, greenShifted = 0;
    for (int k = from; k < end; ++k) {
      redBlue += px[k] & 0x00FF00FFu;
      greenShifted += px[k] & 0x0000FF00u;
    }
    red += redBlue >> 16;
    blue += redBlue & 0xFFFFu;
    green += greenShifted >> 8;
    from = end;
  }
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
      area_(sum_.size(), 0),
      line_(static_cast<size_t>(width)) {}

std::vector<std::vector<AreaAverager::Tap>> AreaAverager::Taps(int start, int length, int count,
                                                               int origin, int scale,
                                                               int pieceCount, int from, int to) {
  std::vector<std::vector<Tap>> taps(static_cast<size_t>(std::max(0, to - from)));
  const double step = static_cast<double>(length) / count;
  for (int o = from; o < to; ++o) {
    const double a = start + o * step;
    const double b = a + step;
    const int first = std::max(0, static_cast<int>(std::floor((a - origin) / scale)));
    const int last = std::min(pieceCount, static_cast<int>(std::ceil((b - origin) / scale)));
    for (int k = first; k < last; ++k) {
      const double w = std::min(b, origin + (k + 1.0) * scale) -
                       std::max(a, origin + static_cast<double>(k) * scale);
      if (w > 0) taps[static_cast<size_t>(o - from)].push_back({k, w});
    }
  }
  return taps;
}

const AreaAverager::Columns& AreaAverager::ColumnsFor(int x, int scale, int pieceWidth) {
  if (columns_.x == x && columns_.scale == scale && columns_.pieceWidth == pieceWidth)
    return columns_;
  const auto taps = Taps(region_.left, region_.Width(), width_, x, scale, pieceWidth, 0, width_);
  columns_ = {x, scale, pieceWidth, std::vector<Run>(static_cast<size_t>(width_))};
  for (size_t ox = 0; ox < taps.size(); ++ox) {
    const std::vector<Tap>& column = taps[ox];
    Run& run = columns_.runs[ox];
    for (const Tap& c : column)
      run.weight += c.weight;
    if (column.empty()) continue;
    run.first = column.front().index;
    run.firstWeight = column.front().weight;
    if (column.size() > 1) {
      run.last = column.back().index;
      run.lastWeight = column.back().weight;
    } else {
      run.last = run.first;
    }
    if (column.size() > 2) run.innerWeight = column[1].weight;
    // One product of the whole run's sum is then the same number as the sum of the products.
    const double w = run.firstWeight;
    run.whole =
        w == std::floor(w) && w < kWholeWeightLimit &&
        std::all_of(column.begin(), column.end(), [w](const Tap& c) { return c.weight == w; });
  }
  columns_.whole = true;
  columns_.begin = pieceWidth;
  for (const Run& run : columns_.runs) {
    if (run.last < 0) continue;
    columns_.whole = columns_.whole && run.whole;
    columns_.begin = std::min(columns_.begin, run.first);
    columns_.end = std::max(columns_.end, run.last + 1);
    columns_.longest = std::max(columns_.longest, run.last + 1 - run.first);
  }
  return columns_;
}

bool AreaAverager::AddWholeRows(const QImage& piece, const std::vector<Tap>& rows, size_t at) {
  if (!columns_.whole || rows.empty() || columns_.begin >= columns_.end) return false;
  const double w = rows.front().weight;
  if (w != std::floor(w) || w >= kWholeWeightLimit) return false;
  if (!std::all_of(rows.begin(), rows.end(), [w](const Tap& r) { return r.weight == w; }))
    return false;
  // The weighted sums along a run must stay a double's exact whole numbers.
  const double rowCount = static_cast<double>(rows.size());
  if (rowCount * columns_.longest * 255 * w * kWholeWeightLimit >= kExactLimit) return false;
  const auto begin = static_cast<size_t>(columns_.begin);
  const auto end = static_cast<size_t>(columns_.end);
  const std::vector<Run>& runs = columns_.runs;
  totals_.assign(runs.size(), {0, 0, 0});
  // Down the columns red and blue are summed side by side in one word, 16 bits each, and green
  // in another: a lane holds 257 rows of 255 without a carry into the next, so the rows go down
  // in batches of as many.
  constexpr size_t kBatch = 257;
  for (size_t done = 0; done < rows.size(); done += kBatch) {
    redBlue_.assign(end, 0);
    green_.assign(end, 0);
    uint32_t* redBlue = redBlue_.data();
    uint32_t* green = green_.data();
    for (size_t i = done; i < std::min(rows.size(), done + kBatch); ++i) {
      const auto* px = reinterpret_cast<const QRgb*>(piece.constScanLine(rows[i].index));
      for (size_t x = begin; x < end; ++x) {
        redBlue[x] += px[x] & 0x00FF00FFu;
        green[x] += px[x] & 0x0000FF00u;
      }
    }
    for (size_t ox = 0; ox < runs.size(); ++ox) {
      const Run& run = runs[ox];
      if (run.last < 0) continue;
      uint64_t r = 0, g = 0, b = 0;
      for (auto x = static_cast<size_t>(run.first); x <= static_cast<size_t>(run.last); ++x) {
        r += redBlue[x] >> 16;
        g += green[x] >> 8;
        b += redBlue[x] & 0xFFFFu;
      }
      totals_[ox][0] += r;
      totals_[ox][1] += g;
      totals_[ox][2] += b;
    }
  }
  for (size_t ox = 0; ox < runs.size(); ++ox) {
    const Run& run = runs[ox];
    if (run.last < 0) continue;
    const double weight = w * run.firstWeight;
    std::array<double, 3>& sum = sum_[at + ox];
    for (size_t k = 0; k < 3; ++k)
      sum[k] += weight * static_cast<double>(totals_[ox][k]);
    area_[at + ox] += rowCount * w * run.weight;
  }
  return true;
}

void AreaAverager::Add(const QImage& piece, int x, int y, int scale) {
  if (piece.isNull()) return;
  const std::vector<Run>& runs = ColumnsFor(x, scale, piece.width()).runs;
  // Only the output rows that the piece may reach: a strip of a few rows lies under one or two.
  const double step = static_cast<double>(region_.Height()) / height_;
  const double pieceTop = y - region_.top;
  const double pieceBottom = pieceTop + static_cast<double>(piece.height()) * scale;
  const int from = std::clamp(static_cast<int>(std::floor(pieceTop / step)) - 1, 0, height_);
  const int to = std::clamp(static_cast<int>(std::ceil(pieceBottom / step)) + 1, from, height_);
  const auto rows =
      Taps(region_.top, region_.Height(), height_, y, scale, piece.height(), from, to);
  // One piece row summed across each output column; the rows are met in order, and one that
  // falls on two output rows is summed once. The pixels between a run's ends are summed in
  // integers first, which keeps the cost of a row to a few additions a pixel.
  int lineRow = -1;
  for (int oy = from; oy < to; ++oy) {
    const size_t at = static_cast<size_t>(oy) * static_cast<size_t>(width_);
    if (AddWholeRows(piece, rows[static_cast<size_t>(oy - from)], at)) continue;
    for (const Tap& r : rows[static_cast<size_t>(oy - from)]) {
      if (r.index != lineRow) {
        const auto* px = reinterpret_cast<const QRgb*>(piece.constScanLine(r.index));
        for (size_t ox = 0; ox < runs.size(); ++ox) {
          const Run& run = runs[ox];
          std::array<double, 3>& acc = line_[ox];
          if (run.last < 0) {
            acc = {0, 0, 0};
            continue;
          }
          uint32_t red = 0, green = 0, blue = 0;
          if (run.whole) {
            SumRun(px, run.first, run.last + 1, red, green, blue);
            acc = {run.firstWeight * red, run.firstWeight * green, run.firstWeight * blue};
            continue;
          }
          SumRun(px, run.first + 1, run.last, red, green, blue);
          const QRgb a = px[run.first];
          acc = {run.firstWeight * qRed(a), run.firstWeight * qGreen(a),
                 run.firstWeight * qBlue(a)};
          if (run.last != run.first) {
            const QRgb b = px[run.last];
            acc[0] += run.lastWeight * qRed(b) + run.innerWeight * red;
            acc[1] += run.lastWeight * qGreen(b) + run.innerWeight * green;
            acc[2] += run.lastWeight * qBlue(b) + run.innerWeight * blue;
          }
        }
        lineRow = r.index;
      }
      for (size_t ox = 0; ox < static_cast<size_t>(width_); ++ox) {
        for (size_t k = 0; k < 3; ++k)
          sum_[at + ox][k] += r.weight * line_[ox][k];
        area_[at + ox] += r.weight * runs[ox].weight;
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
