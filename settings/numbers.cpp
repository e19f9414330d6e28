#include "settings/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vantrel {

int32_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  const double r = std::nearbyint(value);  // the default rounding mode is to nearest, ties even
  if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

std::string NumberText(int64_t value) {
  return value >= 0 ? " " + std::to_string(value) : std::to_string(value);
}

std::string RealText(float value) {
  // The "%.7g" form, always with a point: the C library's printf would follow the locale.
  char buf[32];
  const std::to_chars_result end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value),
                                                 std::chars_format::general, 7);
  std::string text(buf, end.ptr);
  return (value >= 0 || text == "-0") ? " " + (text == "-0" ? std::string("0") : text) : text;
}

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Whether a decimal number that does not fit a double lies beyond its largest value (rather
// than below its smallest): the power of ten of its first significant digit decides.
bool BeyondLargest(std::string_view number) {
  size_t p = (number[0] == '+' || number[0] == '-') ? 1 : 0;
  while (p < number.size() && number[p] == '0')
    ++p;
  int64_t magnitude = 0;
  while (p < number.size() && IsDigit(number[p]))
    ++p, ++magnitude;
  if (magnitude == 0 && p < number.size() && number[p] == '.') {
    ++p;
    while (p < number.size() && number[p] == '0')
      ++p, --magnitude;
  }
  const size_t e = number.find_first_of("eE");
  int64_t exponent = 0;
  if (e != std::string_view::npos) {
    size_t q = e + 1;
    const bool negative = number[q] == '-';
    if (number[q] == '+' || number[q] == '-') ++q;
    // Far beyond any double either way; saturating keeps the sum from overflowing.
    for (; q < number.size() && exponent < 1'000'000; ++q)
      exponent = exponent * 10 + (number[q] - '0');
    if (negative) exponent = -exponent;
  }
  return magnitude + exponent > 0;
}

// The decimal number of the whole text, which has the form [sign] digits [. digits] [exponent]
// with at least one digit, read the same way in any locale. Out of range it is an infinity or
// zero of its sign, as the C library's reading gives.
double ReadDecimal(std::string_view number) {
  const bool negative = number[0] == '-';
  // from_chars takes a minus sign only.
  const std::string_view unsigned_part =
      (number[0] == '+' || number[0] == '-') ? number.substr(1) : number;
  double value = 0;
  const std::from_chars_result r =
      std::from_chars(unsigned_part.data(), unsigned_part.data() + unsigned_part.size(), value,
                      std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    value = BeyondLargest(number) ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

double ReadBase(std::string_view digits, int base) {
  double value = 0;
  for (char c : digits) {
    const int d = DigitValue(c);
    if (d >= base) break;
    value = value * base + d;
  }
  return value;
}

}  // namespace

double TextToNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() &&
         (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) {
    ++i;
  }
  text.remove_prefix(i);
  if (text.empty()) return 0;

  if (text[0] == '&') {
    if (text.size() < 2) return 0;
    const char letter = text[1];
    switch (letter) {
      case 'H':
      case 'h':
        return ReadBase(text.substr(2), 16);
      case 'O':
      case 'o':
      case 'Q':
      case 'q':
        return ReadBase(text.substr(2), 8);
      case 'B':
      case 'b':
        return ReadBase(text.substr(2), 2);
      default:
        return IsDigit(letter) ? ReadBase(text.substr(1), 8) : 0;
    }
  }

  // The longest prefix of the form [sign] digits [. digits] [exponent].
  size_t end = 0;
  size_t p = 0;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
  size_t digits = 0;
  while (p < text.size() && IsDigit(text[p]))
    ++p, ++digits;
  if (p < text.size() && text[p] == '.') {
    ++p;
    while (p < text.size() && IsDigit(text[p]))
      ++p, ++digits;
  }
  if (digits == 0) return 0;
  end = p;
  if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
    size_t q = p + 1;
    if (q < text.size() && (text[q] == '+' || text[q] == '-')) ++q;
    if (q < text.size() && IsDigit(text[q])) {
      while (q < text.size() && IsDigit(text[q]))
        ++q;
      end = q;
    }
  }
  return ReadDecimal(text.substr(0, end));
}

}  // namespace vantrel
