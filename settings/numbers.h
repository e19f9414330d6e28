// The program's number conventions: rounding, the number-to-text form and the text-to-number
// rule used by the settings file, typed input and message texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// Nearest integer, an exact half to the even neighbour; clamped to the 32-bit range, NaN is 0.
int32_t RoundHalfEven(double value);

// Decimal digits with one leading blank for 0 or more, a "-" for negative values.
std::string NumberText(int64_t value);

// Like NumberText, with up to 7 significant digits, no trailing zeros and no trailing point.
std::string RealText(float value);

// Leading blanks, tabs, CR and LF skipped; "&H", "&O"/"&Q", "&B" and "&" with digits read whole
// numbers in bases 16, 8, 2 and 8; otherwise the longest leading decimal number; else 0.
double TextToNumber(std::string_view text);

}  // namespace vantrel
