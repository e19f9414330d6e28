// Where two rows of 32-bit pixels begin and end to differ.
#pragma once

#include <cstdint>
#include <cstring>

namespace vantrel {

// Pixels compared at a time before the one that differs is looked for: memcmp is vectorised, a
// loop over single pixels is not.
inline constexpr int32_t kRowCompareBlock = 16;

// The first x in [from, to) where a and b differ, or to.
inline int32_t FirstDifference(const uint32_t* a, const uint32_t* b, int32_t from, int32_t to) {
  int32_t x = from;
  while (x + kRowCompareBlock <= to &&
         std::memcmp(a + x, b + x, kRowCompareBlock * sizeof(uint32_t)) == 0) {
    x += kRowCompareBlock;
  }
  while (x < to && a[x] == b[x])
    ++x;
  return x;
}

// One past the last x in [from, to) where a and b differ, or from.
inline int32_t EndOfDifference(const uint32_t* a, const uint32_t* b, int32_t from, int32_t to) {
  int32_t end = to;
  while (end - kRowCompareBlock >= from &&
         std::memcmp(a + end - kRowCompareBlock, b + end - kRowCompareBlock,
                     kRowCompareBlock * sizeof(uint32_t)) == 0) {
    end -= kRowCompareBlock;
  }
  while (end > from && a[end - 1] == b[end - 1])
    --end;
  return end;
}

}  // namespace vantrel
