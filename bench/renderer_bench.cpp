// The cost of one drawing pass on the real Qt surface, per display mode and window size, with
// the timer text changing on every pass as it does while the timer runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "display/fonts_colors.h"
#include "display/renderer.h"
#include "model/app_context.h"
#include "platform/fake/fake_platform.h"
#include "platform/qt/qt_surface.h"
#include "settings/program_paths.h"

namespace vantrel {
namespace {

// One offscreen application for the whole run; Qt wants it before the first widget.
QApplication& App() {
  static int argc = 1;
  static char name[] = "vantrel_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *app;
}

// Passes every drawing call to the real surface and counts the fonts it is asked to make.
class CountingSurface final : public Surface {
 public:
  explicit CountingSurface(Surface& inner) : inner_(inner) {}

  void SetBounds(int32_t x, int32_t y, int32_t w, int32_t h) override {
    inner_.SetBounds(x, y, w, h);
  }
  Size ClientSize() const override { return inner_.ClientSize(); }
  WindowProc ReplaceProcedure(WindowProc proc) override { return inner_.ReplaceProcedure(proc); }
  void SetTextColor(std::optional<Color> c) override { inner_.SetTextColor(c); }
  void SetBackground(std::optional<Color> c) override { inner_.SetBackground(c); }
  void Clear() override { inner_.Clear(); }
  bool DrawImageFile(const std::string& path, int32_t x1, int32_t y1, int32_t x2,
                     int32_t y2) override {
    return inner_.DrawImageFile(path, x1, y1, x2, y2);
  }
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color c) override {
    inner_.Line(x1, y1, x2, y2, c);
  }
  void Ellipse(const Rect& box, Color outline, Color fill) override {
    inner_.Ellipse(box, outline, fill);
  }
  void BoxOutline(const Rect& rect, Color c) override { inner_.BoxOutline(rect, c); }
  void SetPosition(int32_t x, int32_t y) override { inner_.SetPosition(x, y); }
  FontId MakeFont(const FontDesc& desc) override {
    ++madeFonts;
    return inner_.MakeFont(desc);
  }
  void SelectFont(FontId font) override { inner_.SelectFont(font); }
  Size TextSize(const std::string& text) override { return inner_.TextSize(text); }
  void Print(const std::string& text) override { inner_.Print(text); }
  void Redraw() override { inner_.Redraw(); }
  void SetAccessibleText(const std::string& text) override { inner_.SetAccessibleText(text); }

  int64_t madeFonts = 0;

 private:
  Surface& inner_;
};

// A 400 x 200 picture like the ones the program stores.
std::string WritePicture(const fake::TempFolder& dir, const std::string& name, int shift) {
  QImage image(400, 200, QImage::Format_RGB888);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      image.setPixelColor(x, y, QColor((x + shift) % 256, y, 128));
  }
  const std::string file = dir / name;
  image.save(QString::fromStdString(file), "BMP");
  return file;
}

// The picture of the single-picture passes, written once for the whole run.
const std::string& PictureFile(const fake::TempFolder& dir) {
  static const std::string path = WritePicture(dir, "picture.bmp", 0);
  return path;
}

// Args: display mode, client width, client height, and whether the window is shown, in which
// case each pass includes painting what it changed into the window's backing store.
void BM_DrawRoiContent(benchmark::State& state) {
  App();
  static const fake::TempFolder dir;
  fake::FakePlatform fp(dir / "vantrel");
  QWidget window;
  QtSurface qt(&window);
  CountingSurface surface(qt);
  Platform platform{fp.window, surface,  fp.menus,  fp.dialogs, fp.files,        fp.sound,
                    fp.shell,  fp.clock, fp.random, fp.images,  fp.notifications};
  AppContext ctx(platform, DecideProgramPaths(platform.files));

  const auto width = static_cast<int32_t>(state.range(1));
  const auto height = static_cast<int32_t>(state.range(2));
  window.resize(width, height);
  surface.SetBounds(0, 0, width, height);
  ctx.settings.DisplayMode = static_cast<int32_t>(state.range(0));
  ctx.settings.CFN = PictureFile(dir);
  ctx.state.CurrentRoi = {0, 0, width, height};
  SetColors(ctx);
  CreateFonts(ctx);

  // Texts of one length ("59:59" down to "50:00", then round again), so that each pass asks
  // for the sizes of the pass before it.
  constexpr int32_t kFirst = 3599;
  constexpr int32_t kLast = 3000;
  ctx.settings.TimerValue = kFirst;
  const auto step = [&ctx] {
    if (--ctx.settings.TimerValue < kLast) ctx.settings.TimerValue = kFirst;
  };
  for (int i = 0; i < 3; ++i) {
    DrawRoiContent(ctx);
    step();
  }
  const int64_t warmFonts = surface.madeFonts;

  const bool shown = state.range(3) != 0;
  if (shown) {
    window.show();
    QApplication::processEvents();
  }
  for (auto _ : state) {
    DrawRoiContent(ctx);
    if (shown) QApplication::processEvents();
    step();
  }
  state.counters["fonts_after_warmup"] = static_cast<double>(surface.madeFonts - warmFonts);
  state.counters["font_cache"] = static_cast<double>(ctx.state.FontCache.size());
  state.counters["image_decodes"] = qt.imageDecodes();
  state.counters["lines_reused"] = qt.linesReused();
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (const int64_t shown : {0, 1}) {
    for (const int64_t mode : {1, 2, 3}) {
      b->Args({mode, 400, 200, shown});
      b->Args({mode, 1920, 960, shown});
    }
  }
  b->ArgNames({"mode", "w", "h", "shown"});
  b->Unit(benchmark::kMicrosecond);
  b->Repetitions(5);
  b->ReportAggregatesOnly(true);
}

BENCHMARK(BM_DrawRoiContent)->Apply(Sizes);

// One copy of a frame buffer of the size: the yardstick the passes are compared with.
void BM_FrameMemcpy(benchmark::State& state) {
  const auto pixels = static_cast<size_t>(state.range(0) * state.range(1));
  std::vector<uint32_t> from(pixels, 0x123456);
  std::vector<uint32_t> to(pixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), pixels * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameMemcpy)
    ->Args({400, 200})
    ->Args({1920, 960})
    ->ArgNames({"w", "h"})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A step of the slide show in a shown window: each pass shows the next of a list of pictures,
// round and round. The surface keeps the last three it scaled, so a list of two is scaled once
// and a list of four on every step. Args: client width, client height, pictures in the list.
void BM_SlideShowStep(benchmark::State& state) {
  App();
  static const fake::TempFolder dir;
  static const std::string pictures[] = {
      WritePicture(dir, "one.bmp", 0), WritePicture(dir, "two.bmp", 99),
      WritePicture(dir, "three.bmp", 33), WritePicture(dir, "four.bmp", 66)};
  const auto count = static_cast<size_t>(state.range(2));
  fake::FakePlatform fp(dir / "vantrel");
  QWidget window;
  QtSurface qt(&window);
  Platform platform{fp.window, qt,       fp.menus,  fp.dialogs, fp.files,        fp.sound,
                    fp.shell,  fp.clock, fp.random, fp.images,  fp.notifications};
  AppContext ctx(platform, DecideProgramPaths(platform.files));
  const auto width = static_cast<int32_t>(state.range(0));
  const auto height = static_cast<int32_t>(state.range(1));
  window.resize(width, height);
  qt.SetBounds(0, 0, width, height);
  ctx.settings.DisplayMode = display_mode::Image;
  ctx.state.CurrentRoi = {0, 0, width, height};
  ctx.settings.TimerValue = 3599;
  SetColors(ctx);
  CreateFonts(ctx);
  window.show();
  size_t next = 0;
  for (auto _ : state) {
    ctx.settings.CFN = pictures[next];
    next = (next + 1) % count;
    DrawRoiContent(ctx);
    QApplication::processEvents();
  }
  state.counters["image_decodes"] = qt.imageDecodes();
}
BENCHMARK(BM_SlideShowStep)
    ->Args({400, 200, 2})
    ->Args({400, 200, 4})
    ->Args({1920, 960, 2})
    ->Args({1920, 960, 4})
    ->ArgNames({"w", "h", "pictures"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vantrel
