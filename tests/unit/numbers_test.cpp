/*
 * Checks the number rules that the settings and the screen share: rounding to a 32-bit integer,
 * writing numbers as text and reading text back leniently.
 */
#include "settings/numbers.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(Numbers, RoundsHalvesToEven) {
  // A half goes to the even neighbour, so 350.5 falls to 350 while 351.5 rises to 352. Values
  // beyond 32 bits stop at the nearest limit.
  const struct {
    double in;
    int32_t out;
  } cases[] = {{2.5, 2},
               {3.5, 4},
               {-2.5, -2},
               {0.5, 0},
               {1.5, 2},
               {2.4999, 2},
               {-1.5, -2},
               {350.5, 350},
               {351.5, 352},
               {1e12, 2147483647},
               {-1e12, -2147483647 - 1}};
  for (const auto& c : cases)
    EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(Numbers, WritesTheNumberForm) {
  // The blank stands where a minus would.
  EXPECT_EQ(NumberText(60), " 60");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(-5), "-5");
  EXPECT_EQ(RealText(2), " 2");
  EXPECT_EQ(RealText(1.5f), " 1.5");
  EXPECT_EQ(RealText(4.0f / 3.0f), " 1.333333");
  EXPECT_EQ(RealText(-0.25f), "-0.25");
}

TEST(Numbers, ReadsTheTextToNumberRule) {
  // Reading stops at the first character that doesn't fit, so "1.5.5" gives 1.5. A bare & means
  // octal: &17 is 8 + 7 = 15.
  const struct {
    const char* in;
    double out;
  } cases[] = {{"", 0},      {"   ", 0},         {"&H3C", 60},       {"&h3c", 60},
               {"&O17", 15}, {"&Q17", 15},       {"&B101", 5},       {"&17", 15},
               {"&X1", 0},   {"abc", 0},         {" 90seconds", 90}, {"\t\r\n42", 42},
               {"2.5", 2.5}, {"-1.25e2x", -125}, {"1e", 1},          {"+7", 7},
               {"-", 0},     {".5", 0.5},        {"12.", 12},        {"1.5.5", 1.5}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(TextToNumber(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace vantrel
