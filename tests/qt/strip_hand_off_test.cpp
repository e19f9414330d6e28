// Strips handed from a decoding thread to the taker: every strip whole, in order, none taken
// twice or while it is written over, and nothing taken after the decoder failed.
#include "platform/qt/strip_hand_off.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <thread>

namespace vantrel {
namespace {

constexpr int kWidth = 64, kRows = 4;

// Fills each strip's pixels with the number of their row, and stops after failAfter strips
// (never, when negative).
bool Decode(StripHandOff& handOff, int height, int failAfter, std::thread::id& decoder) {
  decoder = std::this_thread::get_id();
  for (int top = 0, strips = 0; top < height; top += kRows, ++strips) {
    if (strips == failAfter) return false;
    QImage* strip = handOff.Next(kWidth, kRows);
    if (!strip) return false;
    const int rows = std::min(kRows, height - top);
    for (int y = 0; y < rows; ++y) {
      auto* line = reinterpret_cast<QRgb*>(strip->scanLine(y));
      for (int x = 0; x < kWidth; ++x)
        line[x] = static_cast<QRgb>(top + y);
    }
    handOff.Filled(top, rows);
  }
  return true;
}

TEST(StripHandOff, EveryStripArrivesWholeAndInOrder) {
  const int height = 4001;  // the last strip one row high
  std::thread::id decoder;
  int next = 0;
  bool whole = true;
  const bool ok = StripHandOff::Run(
      [&](StripHandOff& handOff) { return Decode(handOff, height, -1, decoder); },
      [&](const QImage& strip, int top) {
        whole = whole && top == next && strip.width() == kWidth;
        for (int y = 0; y < strip.height(); ++y) {
          const auto* line = reinterpret_cast<const QRgb*>(strip.constScanLine(y));
          for (int x = 0; x < kWidth; ++x)
            whole = whole && line[x] == static_cast<QRgb>(top + y);
        }
        next = top + strip.height();
      });
  EXPECT_TRUE(ok);
  EXPECT_TRUE(whole);
  EXPECT_EQ(next, height);
  EXPECT_NE(decoder, std::this_thread::get_id());
}

TEST(StripHandOff, AFailureEndsTheTakingAndIsReported) {
  std::thread::id decoder;
  int taken = 0;
  const bool ok =
      StripHandOff::Run([&](StripHandOff& handOff) { return Decode(handOff, 400, 10, decoder); },
                        [&](const QImage&, int) { ++taken; });
  EXPECT_FALSE(ok);
  EXPECT_LE(taken, 10);
}

}  // namespace
}  // namespace vantrel
