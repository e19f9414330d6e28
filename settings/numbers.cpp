#include "settings/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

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
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  std::string text = buf;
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
  const std::string number(text.substr(0, end));
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace vantrel
