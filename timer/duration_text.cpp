#include "timer/duration_text.h"

#include <vector>

namespace vantrel {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A run of 1 to maxDigits decimal digits, nothing else; large enough runs are refused before
// they could overflow.
std::optional<int64_t> Number(std::string_view text, size_t maxDigits = 9) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// "1h30m15s" and its shorter forms: every unit at most once, hours before minutes before seconds.
std::optional<int64_t> UnitSeconds(std::string_view text) {
  constexpr std::string_view kUnits = "hms";
  constexpr int64_t kScale[] = {3600, 60, 1};
  int64_t total = 0;
  size_t nextUnit = 0;
  while (!text.empty()) {
    size_t digits = 0;
    while (digits < text.size() && IsDigit(text[digits]))
      ++digits;
    if (digits == text.size()) return std::nullopt;  // a number without its unit
    const size_t unit = kUnits.find(text[digits], nextUnit);
    const std::optional<int64_t> n = Number(text.substr(0, digits));
    if (unit == std::string_view::npos || !n) return std::nullopt;
    total += *n * kScale[unit];
    nextUnit = unit + 1;
    text.remove_prefix(digits + 1);
  }
  return total;
}

// "m:ss" or "h:mm:ss": the first field any count, the others below 60 in two digits.
std::optional<int64_t> ColonSeconds(std::string_view text) {
  const std::vector<std::string_view> fields = Split(text, ':');
  if (fields.size() > 3) return std::nullopt;
  std::optional<int64_t> total = Number(fields[0]);
  for (size_t i = 1; total && i < fields.size(); ++i) {
    const std::optional<int64_t> n = fields[i].size() == 2 ? Number(fields[i]) : std::nullopt;
    if (!n || *n >= 60) return std::nullopt;
    total = *total * 60 + *n;
  }
  return total;
}

}  // namespace

std::optional<int32_t> ParseDuration(std::string_view text) {
  std::optional<int64_t> seconds;
  if (text.find(':') != std::string_view::npos) {
    seconds = ColonSeconds(text);
  } else if (!text.empty() && IsDigit(text.back())) {
    seconds = Number(text);
    if (seconds) *seconds *= 60;
  } else {
    seconds = UnitSeconds(text);
  }
  if (!seconds || *seconds <= 0 || *seconds > kLongestOutsideDuration) return std::nullopt;
  return static_cast<int32_t>(*seconds);
}

std::string MinutesSecondsText(int32_t seconds) {
  const int32_t rest = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

bool IsClockTime(std::string_view text) {
  const std::vector<std::string_view> fields = Split(text, ':');
  if (fields.size() < 2 || fields.size() > 3) return false;
  const int64_t limits[] = {24, 60, 60};
  for (size_t i = 0; i < fields.size(); ++i) {
    // The hours in one or two digits, the minutes and seconds in two.
    if (i > 0 && fields[i].size() != 2) return false;
    const std::optional<int64_t> n = Number(fields[i], 2);
    if (!n || *n >= limits[i]) return false;
  }
  return true;
}

}  // namespace vantrel
