#include "display/renderer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "display/fonts_colors.h"
#include "display/text_area.h"
#include "images/image_selection.h"
#include "model/app_context.h"
#include "settings/numbers.h"

namespace vantrel {

namespace {

constexpr Color kRed = 0x0000FF;
constexpr Rect kStatusDotBox{5, 5, 20, 20};
constexpr Point kClockWhileRunning{10, 5};
constexpr Point kClockWhileStopped{30, 5};  // clear of the status dot

std::string TwoDigits(int64_t value) {
  return std::string(value < 10 ? "0" : "") + std::to_string(value);
}

// The next step of a running slide show draws the next entry of the list: named now, the
// surface can get it ready in the second before that tick instead of during its pass. Only the
// counting modes step the show, and only the Image mode draws the picture. Without a step to
// come, the surface may let go of what it got ready.
void HintNextSlide(AppContext& ctx, const Size& client) {
  const AppSettings& s = ctx.settings;
  const bool counting = s.MainMode == main_mode::CountUp || s.MainMode == main_mode::CountDown;
  const std::optional<int32_t> next = s.DisplayMode != display_mode::Image ||
                                              s.SlideShowInterval == 0 || s.TimerOn == 0 ||
                                              !counting
                                          ? std::nullopt
                                          : NextImageIndex(ctx, 1);
  if (!next) {
    ctx.platform.surface.ForgetPreparedPicture();
    return;
  }
  ctx.platform.surface.PreparePicture(ctx.images.Get(*next).FileName,
                                      BackgroundPictureSize(client));
}

// Background and colours of the display mode. Returns whether the mode shows timer text.
bool PaintBackground(AppContext& ctx, const Size& client) {
  Surface& surface = ctx.platform.surface;
  const AppSettings& s = ctx.settings;
  switch (s.DisplayMode) {
    case display_mode::TextOnly:
      surface.SetTextColor(ctx.state.MainFG);
      surface.SetBackground(ctx.state.MainBG);
      return true;
    case display_mode::Image: {
      surface.SetTextColor(std::nullopt);
      surface.SetBackground(std::nullopt);
      if (!surface.DrawBackgroundPicture(s.CFN, BackgroundPictureSize(client))) {
        // Without a picture the last pass would stay beneath the new digits and smear them.
        surface.SetBackground(ctx.state.MainBG);
        surface.Clear();
        surface.SetBackground(std::nullopt);
      }
      return true;
    }
    case display_mode::Gradient:
      surface.SetTextColor(ctx.state.MainFG);
      surface.SetBackground(std::nullopt);
      Gradient(ctx);
      return true;
    case display_mode::Animation:
      surface.SetTextColor(std::nullopt);
      surface.SetBackground(std::nullopt);
      return false;
    default:
      return false;
  }
}

// The main text, fitted into the text area and centred on it (it overflows evenly on both
// sides when even the smallest size is too large).
void PrintMainText(AppContext& ctx) {
  Surface& surface = ctx.platform.surface;
  AppSettings& s = ctx.settings;
  s.MainText = s.MainMode == main_mode::Clock ? TimeOfDayText(ctx.platform.clock.Now())
                                              : TimerText(s.TimerValue);
  surface.SetAccessibleText(s.MainText);
  SetFonts(ctx);
  const Size text = surface.TextSize(s.MainText);
  const Roi area = TextFitArea(ctx);
  const double left = area.left;
  const double top = area.top;
  surface.SetPosition(
      RoundHalfEven(left + (static_cast<double>(area.right) - left - text.width) / 2.0),
      RoundHalfEven(top + (static_cast<double>(area.bottom) - top - text.height) / 2.0));
  surface.Print(s.MainText);
}

}  // namespace

std::string TimerText(int32_t seconds) {
  const int64_t a = seconds < 0 ? -static_cast<int64_t>(seconds) : seconds;
  return std::string(seconds < 0 ? "-" : "") + std::to_string(a / 60) + ":" + TwoDigits(a % 60);
}

std::string TimeOfDayText(const TimeOfDay& t) {
  return TwoDigits(t.hours) + ":" + TwoDigits(t.minutes) + ":" + TwoDigits(t.seconds);
}

void DrawRoiContent(AppContext& ctx) {
  Surface& surface = ctx.platform.surface;
  const AppSettings& s = ctx.settings;
  const Size client = surface.ClientSize();
  const bool showsText = PaintBackground(ctx, client);
  surface.Clear();
  if (showsText) PrintMainText(ctx);
  if (s.TimerOn == 0 && ctx.state.ShowStatusDot != 0) surface.Ellipse(kStatusDotBox, kRed, kRed);
  if (ctx.state.ShowTaRect != 0) surface.BoxOutline(ctx.state.CurrentRoi, kRed);
  if (s.DisplayTime != 0) {
    const Point at = s.TimerOn != 0 ? kClockWhileRunning : kClockWhileStopped;
    surface.SetPosition(at.x, at.y);
    surface.SelectFont(ctx.state.MainClockFont);
    surface.Print(TimeOfDayText(ctx.platform.clock.Now()));
  }
  surface.Redraw();
  HintNextSlide(ctx, client);
}

Size BackgroundPictureSize(const Size& client) {
  return Size{client.width + 1, client.height + 1};
}

void Gradient(AppContext& ctx) {
  Surface& surface = ctx.platform.surface;
  const int32_t w = surface.ClientSize().width;
  const Color left = ctx.settings.GradientColorLeft;
  const Color right = ctx.settings.GradientColorRight;
  // A zero width (a minimised window) has no column.
  const auto channel = [w](int c1, int c2, int64_t x) {
    const double c = c1 + static_cast<double>(x) * (c2 - c1) / w;
    return std::clamp(RoundHalfEven(c), 0, 255);
  };
  std::vector<Color> columns(static_cast<size_t>(std::max(w, 0)));
  for (int32_t x = 0; x < w; ++x) {
    columns[static_cast<size_t>(x)] =
        MakeColor(channel(RedOf(left), RedOf(right), x), channel(GreenOf(left), GreenOf(right), x),
                  channel(BlueOf(left), BlueOf(right), x));
  }
  surface.FillColumns(columns);
}

}  // namespace vantrel
