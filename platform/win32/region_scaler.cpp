/*
 * Works out once, in the constructor, which source pixels feed each output pixel and by what
 * weight, separately for the two axes. AddRow scales a source row across into line_, then adds
 * that line to the sums of the output rows it touches. Bgr divides the sums by each output pixel's
 * full weight, so its picture is complete only after the last row is added.
 */
#include "platform/win32/region_scaler.h"

#include <algorithm>
#include <cmath>

namespace vantrel::win32 {

std::vector<std::vector<RegionScaler::Tap>> RegionScaler::Taps(int length, int count) {
  std::vector<std::vector<Tap>> taps(static_cast<size_t>(count));
  const double step = static_cast<double>(length) / count;
  for (int o = 0; o < count; ++o) {
    auto& out = taps[static_cast<size_t>(o)];
    if (length >= count) {
      // With length 5 and count 2, step is 2.5: output 0 takes pixels 0 and 1 whole and half of 2,
      // output 1 the other half of 2 and all of 3 and 4.
      const double a = o * step;
      const double b = a + step;
      const int last = std::min(length, static_cast<int>(std::ceil(b)));
      for (int k = static_cast<int>(std::floor(a)); k < last; ++k) {
        const double w = std::min(b, k + 1.0) - std::max(a, static_cast<double>(k));
        if (w > 0) out.push_back({k, w});
      }
    } else {
      // The output pixel's centre on the source, between the centres of two pixels.
      const double s = std::clamp((o + 0.5) * step - 0.5, 0.0, length - 1.0);
      // With length 2 and count 4, output 1 lies at 0.25 and mixes pixels 0 and 1 as 0.75 to 0.25;
      // output 3 is clamped onto pixel 1.
      const int k = static_cast<int>(std::floor(s));
      const double f = s - k;
      out.push_back({k, 1 - f});
      if (f > 0 && k + 1 < length) out.push_back({k + 1, f});
    }
  }
  return taps;
}

RegionScaler::RegionScaler(const Rect& region, int width, int height)
    : region_(region),
      width_(width),
      height_(height),
      columns_(Taps(region.Width(), width)),
      byRow_(static_cast<size_t>(region.Height())),
      columnWeight_(static_cast<size_t>(width), 0),
      rowWeight_(static_cast<size_t>(height), 0),
      sum_(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0),
      line_(static_cast<size_t>(width) * 3, 0) {
  for (int ox = 0; ox < width_; ++ox) {
    for (const Tap& t : columns_[static_cast<size_t>(ox)])
      columnWeight_[static_cast<size_t>(ox)] += t.weight;
  }
  const auto rows = Taps(region.Height(), height);
  for (int oy = 0; oy < height_; ++oy) {
    for (const Tap& t : rows[static_cast<size_t>(oy)]) {
      // Turned round, from source row to output rows, because AddRow starts from a source row.
      byRow_[static_cast<size_t>(t.index)].push_back({oy, t.weight});
      rowWeight_[static_cast<size_t>(oy)] += t.weight;
    }
  }
}

void RegionScaler::AddRow(int y, int x, int count, const uint8_t* bgra) {
  const int row = y - region_.top;
  if (row < 0 || row >= region_.Height()) return;
  const auto& outputs = byRow_[static_cast<size_t>(row)];
  if (outputs.empty()) return;
  const int first = x - region_.left;
  for (int ox = 0; ox < width_; ++ox) {
    double acc[3] = {0, 0, 0};
    for (const Tap& c : columns_[static_cast<size_t>(ox)]) {
      const int i = c.index - first;
      // A column not supplied adds nothing, yet stays counted in columnWeight_, which is what
      // darkens it towards black.
      if (i < 0 || i >= count) continue;
      const uint8_t* px = bgra + 4 * static_cast<size_t>(i);
      const double w = c.weight * px[3] / 255.0;  // over black
      for (int k = 0; k < 3; ++k)
        acc[k] += w * px[k];
    }
    for (int k = 0; k < 3; ++k)
      line_[static_cast<size_t>(ox) * 3 + static_cast<size_t>(k)] = acc[k];
  }
  // The sums only grow, so a pixel given twice counts twice.
  for (const Tap& r : outputs) {
    double* out = sum_.data() + static_cast<size_t>(r.index) * static_cast<size_t>(width_) * 3;
    for (size_t i = 0; i < line_.size(); ++i)
      out[i] += r.weight * line_[i];
  }
}

std::vector<uint8_t> RegionScaler::Bgr() const {
  std::vector<uint8_t> out(sum_.size());
  for (int oy = 0; oy < height_; ++oy) {
    for (int ox = 0; ox < width_; ++ox) {
      // The weight of all taps, whether their pixels came or not: 2.5 * 2.5 = 6.25 when both axes
      // go from 5 to 2.
      const double area =
          rowWeight_[static_cast<size_t>(oy)] * columnWeight_[static_cast<size_t>(ox)];
      const size_t at =
          (static_cast<size_t>(oy) * static_cast<size_t>(width_) + static_cast<size_t>(ox)) * 3;
      for (size_t k = 0; k < 3; ++k) {
        const double v = area > 0 ? sum_[at + k] / area : 0;
        out[at + k] = static_cast<uint8_t>(std::clamp(std::nearbyint(v), 0.0, 255.0));
      }
    }
  }
  return out;
}

}  // namespace vantrel::win32
