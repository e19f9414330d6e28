// Times the Windows surface's Redraw (which paints at once) for passes like the display's, in a
// shown window: a timer text drawn again over the whole background, a solid one or a gradient,
// with one or two digits changed, and passes that change every pixel, over a solid background or
// a gradient. Prints the median and the 90th percentile of the drawing, of Redraw and of the
// messages handled after it (where Wine may copy the painted pixels to the X server).
//
//   vantrel_win32_redraw [width] [height] [passes] [digits|gradient|all|gradients]
//
// under Wine, on a screen that big; without the last argument it times all four.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/win32_surface.h"
#include "platform/win32/win32_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void HandleWaitingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

struct Times {
  std::vector<double> draw;
  std::vector<double> redraw;
  std::vector<double> after;
};

void Report(const char* what, Times times) {
  for (std::vector<double>* v : {&times.draw, &times.redraw, &times.after})
    std::sort(v->begin(), v->end());
  const auto at = [](const std::vector<double>& v, double q) {
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
  };
  std::printf(
      "%-8s p50 / p90 in ms: drawing %.3f / %.3f, Redraw %.3f / %.3f, messages after it "
      "%.3f / %.3f\n",
      what, at(times.draw, 0.5), at(times.draw, 0.9), at(times.redraw, 0.5), at(times.redraw, 0.9),
      at(times.after, 0.5), at(times.after, 0.9));
}

// One pass at each count, and the time each Redraw took.
template <typename Draw>
Times Run(vantrel::Win32Surface& surface, int passes, Draw draw) {
  Times times;
  for (int i = 0; i < passes; ++i) {
    const Clock::time_point start = Clock::now();
    draw(i);
    const Clock::time_point drawn = Clock::now();
    surface.Redraw();
    const Clock::time_point redrawn = Clock::now();
    HandleWaitingMessages();
    times.draw.push_back(Ms(drawn - start));
    times.redraw.push_back(Ms(redrawn - drawn));
    times.after.push_back(Ms(Clock::now() - redrawn));
  }
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argc > 1 ? std::atoi(argv[1]) : 1920;
  const int height = argc > 2 ? std::atoi(argv[2]) : 960;
  const int passes = argc > 3 ? std::atoi(argv[3]) : 200;
  const std::string only = argc > 4 ? argv[4] : "";
  const auto wanted = [&](const std::string& name) { return only.empty() || only == name; };
  vantrel::Win32Window window;
  window.Create({"Redraw", {0, 0}, {width, height}, ""});
  vantrel::Win32Surface surface(window.hwnd());
  surface.SetBounds(0, 0, width, height);
  window.Show(vantrel::ShowCommand::Normal);
  HandleWaitingMessages();
  // About the size the display fits into a window of this height.
  const vantrel::FontId font = surface.MakeFont({"Arial", height / 4, 1});
  // The background as the display's modes draw it: a solid fill, or a gradient of one line per
  // column (std::nullopt), from blue to red or, turned, from red to blue.
  const auto pass = [&](std::optional<vantrel::Color> background, int seconds,
                        bool turned = false) {
    if (background) {
      surface.SetBackground(background);
      surface.Clear();
    } else {
      surface.SetBackground(std::nullopt);
      std::vector<vantrel::Color> columns;
      for (int x = 0; x < width; ++x) {
        const int red = 255 * x / width;
        columns.push_back(turned ? vantrel::MakeColor(255 - red, 0, red)
                                 : vantrel::MakeColor(red, 0, 255 - red));
      }
      surface.FillColumns(columns);
    }
    surface.SetTextColor(vantrel::MakeColor(255, 255, 255));
    surface.SelectFont(font);
    // A timer counting down from an hour, one second a pass.
    const int left = 3599 - seconds % 3600;
    const std::string text = std::to_string(left / 60) + ":" + std::to_string(left % 60 / 10) +
                             std::to_string(left % 10);
    const vantrel::Size cell = surface.TextSize(text);
    surface.SetPosition((width - cell.width) / 2, (height - cell.height) / 2);
    surface.Print(text);
  };
  const vantrel::Color blue = vantrel::MakeColor(0, 0, 160);
  const vantrel::Color green = vantrel::MakeColor(0, 120, 0);
  Run(surface, 5, [&](int i) { pass(blue, i); });  // warm-up: fonts, the copy of the screen
  if (wanted("digits")) Report("digits", Run(surface, passes, [&](int i) { pass(blue, i); }));
  if (wanted("gradient")) {
    Report("gradient", Run(surface, passes, [&](int i) { pass(std::nullopt, i); }));
  }
  if (wanted("all")) {
    Report("all", Run(surface, passes, [&](int i) { pass(i % 2 != 0 ? blue : green, i); }));
  }
  if (wanted("gradients")) {
    Report("gradients", Run(surface, passes, [&](int i) { pass(std::nullopt, i, i % 2 != 0); }));
  }
  return 0;
}
