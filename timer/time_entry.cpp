#include "timer/time_entry.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model/app_context.h"
#include "model/command_ids.h"
#include "settings/numbers.h"
#include "settings/shown_text.h"
#include "settings/text.h"

namespace vantrel {

namespace {

constexpr Point kInputBoxPosition{100, 100};
constexpr double kSecondsPerDay = 24 * 3600;

// The trimmed answer of the input box; empty after Cancel or an answer of blanks only. Only
// the blank is trimmed: a tab typed around the answer stays part of it.
std::string Ask(AppContext& ctx, ShownText prompt, ShownText title, const std::string& initial) {
  return std::string(TrimEnds(
      ctx.platform.dialogs.InputBox(Tr(ctx, prompt), Tr(ctx, title), initial, kInputBoxPosition),
      " "));
}

// A field as the user typed it, with the decimal comma of the user's locale read as the point
// of the text-to-number rule: "1,5" is one and a half there, as "1.5" is everywhere.
std::string AsTyped(std::string_view field, char decimalMark) {
  std::string text(field);
  if (decimalMark == ',') std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

// The first count fields of text split at ":", each by the text-to-number rule, unrounded; a
// field that is not there counts as 0.
std::vector<double> Fields(const std::string& text, size_t count, char decimalMark) {
  std::vector<double> values(count, 0.0);
  std::string_view rest = text;
  for (size_t i = 0; i < count; ++i) {
    const size_t colon = rest.find(':');
    values[i] = TextToNumber(AsTyped(rest.substr(0, colon), decimalMark));
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return values;
}

}  // namespace

bool EnterCustomTime(AppContext& ctx) {
  AppSettings& s = ctx.settings;
  std::string answer = Ask(ctx, T_("Enter minutes as 'mm:ss'"), T_("Custom Time"), s.CustomTime);
  if (answer.empty()) return false;
  ApplyCustomTime(ctx, std::move(answer));
  return true;
}

void ApplyCustomTime(AppContext& ctx, std::string text) {
  AppSettings& s = ctx.settings;
  s.CustomTime = std::move(text);
  ctx.platform.menus.SetItemText(ctx.state.PopupMenu, command::CustomTime,
                                 Fill(Tr(ctx, T_("Custom ({1})")), {s.CustomTime}));
  const std::vector<double> f = Fields(s.CustomTime, 2, ctx.platform.catalog.DecimalMark());
  s.TimerMax = RoundHalfEven(60.0 * f[0] + f[1]);
}

bool SetTimeOfDay(AppContext& ctx) {
  AppSettings& s = ctx.settings;
  std::string answer =
      Ask(ctx, T_("Enter time of day when alarm will sound (hh:mm:ss), in 24-hour format: "),
          T_("Time Of Day"), s.TimeOfDay);
  if (answer.empty()) return false;
  ApplyTimeOfDay(ctx, std::move(answer));
  return true;
}

void ApplyTimeOfDay(AppContext& ctx, std::string text) {
  AppSettings& s = ctx.settings;
  s.TimeOfDay = std::move(text);
  ctx.platform.menus.SetItemText(ctx.state.PopupMenu, command::TimeOfDay,
                                 Fill(Tr(ctx, T_("Time of Day ({1})")), {s.TimeOfDay}));
  const TimeOfDay now = ctx.platform.clock.Now();
  const std::vector<double> f = Fields(s.TimeOfDay, 3, ctx.platform.catalog.DecimalMark());
  const double target = 3600.0 * f[0] + 60.0 * f[1] + f[2];
  const double current = 3600.0 * now.hours + 60.0 * now.minutes + now.seconds;
  double seconds = target - current;
  // A time that has come already (to the second) means tomorrow: a countdown of zero or less
  // would never reach its alarm.
  if (RoundHalfEven(seconds) <= 0) seconds += kSecondsPerDay;
  s.TimerMax = RoundHalfEven(seconds);
}

void GetAlarmText(AppContext& ctx) {
  std::string answer =
      Ask(ctx, T_("Enter alarm text:"), T_("Alarm Text"), ctx.settings.AlarmMessage);
  if (answer.empty()) return;
  ctx.settings.AlarmMessage = std::move(answer);
}

}  // namespace vantrel
