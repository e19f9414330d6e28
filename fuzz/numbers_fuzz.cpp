// Feeds arbitrary text to the number rule, and checks that the program's number texts read
// back as the numbers they were made from.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "settings/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double number = vantrel::TextToNumber(text);
  (void)vantrel::RoundHalfEven(number);

  if (size >= sizeof(int64_t)) {
    int64_t whole = 0;
    std::memcpy(&whole, data, sizeof whole);
    // Doubles hold every integer of up to 53 bits exactly.
    whole %= int64_t{1} << 53;
    if (vantrel::TextToNumber(vantrel::NumberText(whole)) != static_cast<double>(whole))
      std::abort();
  }
  if (size >= sizeof(float)) {
    float real = 0;
    std::memcpy(&real, data, sizeof real);
    if (std::isfinite(real)) {
      // Seven significant digits: the text is within a few units in the seventh place.
      const double back = vantrel::TextToNumber(vantrel::RealText(real));
      if (std::fabs(back - real) > 1e-6 * std::fabs(real) + 1e-37) std::abort();
    }
  }
  return 0;
}
