// The strict forms of a duration and of a time of day that the command line and a second start
// accept. The input box keeps its own lenient rule (time_entry.h): a typed answer is the user's
// own, while text from outside must say exactly one thing or be refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The longest duration accepted from outside: 100 hours, far inside a 32-bit count of seconds.
constexpr int32_t kLongestOutsideDuration = 100 * 3600;

// Seconds of "90s", "25m", "1h", "1h30m", "1h30m15s" (each unit at most once, in this order),
// "2:30" (minutes:seconds), "1:02:03" (hours:minutes:seconds) or a bare number of minutes
// ("5"). Nothing for anything else, for zero and for more than kLongestOutsideDuration.
std::optional<int32_t> ParseDuration(std::string_view text);

// The same duration as minutes:seconds, the form that the custom-time entry reads back to the
// same number of seconds ("1h30m" is "90:00").
std::string MinutesSecondsText(int32_t seconds);

// "HH:MM" or "HH:MM:SS" on the 24-hour clock, the hours in one or two digits.
bool IsClockTime(std::string_view text);

}  // namespace vantrel
