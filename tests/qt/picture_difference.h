// How far apart two pictures are, for the tests that compare a result with a reference drawn
// another way.
#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace vantrel::testing {

// The largest difference of any colour channel between two pictures of one size.
inline int LargestChannelDifference(const QImage& a, const QImage& b) {
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q))});
    }
  return most;
}

}  // namespace vantrel::testing
