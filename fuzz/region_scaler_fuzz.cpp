// Feeds the region scaler a region, an output size and rows made of arbitrary bytes (each row
// once), and checks that no output channel exceeds the brightest channel it was given: every
// output pixel is a mean over black.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "platform/win32/region_scaler.h"

namespace {

// Takes bytes from the front of the input; zeros once it runs out.
struct Reader {
  const uint8_t* data;
  size_t size;
  int Next(int bytes) {
    int v = 0;
    for (int i = 0; i < bytes; ++i) {
      v = v << 8 | (size ? *data : 0);
      if (size) ++data, --size;
    }
    return v;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  const int left = in.Next(1) - 128, top = in.Next(1) - 128;
  const int width = 1 + in.Next(2) % 2048, height = 1 + in.Next(2) % 2048;
  const int outW = 1 + in.Next(1) % 64, outH = 1 + in.Next(1) % 64;
  vantrel::win32::RegionScaler scaler({left, top, left + width, top + height}, outW, outH);
  int brightest = 0;
  std::vector<uint8_t> row;
  std::set<int> given;
  while (in.size > 0) {
    const int y = top + in.Next(2) % (height + 4) - 2;
    const int x = left + in.Next(2) % (width + 4) - 2;
    const int count = std::min(in.Next(2) % (width + 4), static_cast<int>(in.size / 4));
    row.assign(in.data, in.data + 4 * static_cast<size_t>(count));
    in.data += row.size();
    in.size -= row.size();
    // Each source row is given once, as a decoder gives them.
    if (!given.insert(y).second) continue;
    for (size_t i = 0; i < row.size(); ++i) {
      if (i % 4 != 3) brightest = std::max<int>(brightest, row[i]);
    }
    scaler.AddRow(y, x, count, row.data());
  }
  const std::vector<uint8_t> bgr = scaler.Bgr();
  if (bgr.size() != size_t(outW) * size_t(outH) * 3) std::abort();
  for (const uint8_t v : bgr) {
    if (v > brightest) std::abort();
  }
  return 0;
}
