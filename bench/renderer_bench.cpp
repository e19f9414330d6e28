// The cost of one drawing pass on the real Qt surface, per display mode and window size, with
// the timer text changing on every pass as it does while the timer runs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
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
#include "timer/timer_engine.h"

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

// Passes every drawing call to the real surface and counts the fonts it is asked to make; the
// names of pictures to get ready only while passHints is set.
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
  bool DrawBackgroundPicture(const std::string& path, Size scaled) override {
    return inner_.DrawBackgroundPicture(path, scaled);
  }
  void PreparePicture(const std::string& path, Size scaled) override {
    if (passHints) inner_.PreparePicture(path, scaled);
  }
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color c) override {
    inner_.Line(x1, y1, x2, y2, c);
  }
  void FillColumns(std::span<const Color> colours) override { inner_.FillColumns(colours); }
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
  bool passHints = true;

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

// The CPU time of this thread: what the idle work costs, without the time spent waiting.
double ThreadSeconds() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The event loop between two ticks: as long with preparing as without, since a step that comes
// after a pause finds colder caches than one right after another; and at least until the
// surface has got the next picture ready.
void Idle(const QtSurface& surface) {
  QEventLoop loop;
  QTimer::singleShot(40, &loop, &QEventLoop::quit);
  loop.exec();
  QElapsedTimer waited;
  waited.start();
  while (surface.picturePending() && waited.elapsed() < 1000)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A step of the slide show in a shown window: the tick makes the next entry of a list of
// pictures current and draws it, round and round, and the window paints it. Between the steps
// the event loop runs for a while and until the surface has got the next picture ready; that is
// not timed with the step, and idle_ms is its CPU time per step. The surface keeps the last two
// it scaled: without hearing of the next picture it scales a list of two once and a list of four
// on every step; hearing of it, it scales the next picture while idle, and the step copies it
// into the buffer. Args: client width, client height, pictures in the list, whether the surface
// hears of the next picture.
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
  CountingSurface surface(qt);
  surface.passHints = state.range(3) != 0;
  Platform platform{fp.window, surface,  fp.menus,  fp.dialogs, fp.files,        fp.sound,
                    fp.shell,  fp.clock, fp.random, fp.images,  fp.notifications};
  AppContext ctx(platform, DecideProgramPaths(platform.files));
  const auto width = static_cast<int32_t>(state.range(0));
  const auto height = static_cast<int32_t>(state.range(1));
  window.resize(width, height);
  surface.SetBounds(0, 0, width, height);
  // The text area of each entry converts from the width of the window's client area.
  fp.window.outer = {0, 0, width + 2 * fake::FakeWindow::kBorder,
                     height + 2 * fake::FakeWindow::kBorder};
  ctx.images.Reset({"TextOnly", {0, 0, 400, 200}});
  for (size_t i = 0; i < count; ++i)
    ctx.images.Append({pictures[i], {0, 0, 400, 200}});
  AppSettings& s = ctx.settings;
  s.DisplayMode = display_mode::Image;
  s.MainMode = main_mode::CountDown;
  s.SlideShowInterval = 1;
  s.AlarmOn = 0;
  s.TimerOn = 1;
  s.TimerValue = 3599;  // "59:59" and down: the runs end long before "9:59"
  s.CFNIndex = 0;
  s.CFN = pictures[0];
  ctx.state.CurrentRoi = {0, 0, width, height};
  SetColors(ctx);
  CreateFonts(ctx);
  window.show();
  // Twice round the list first, so that every step finds what it would in a long show.
  for (size_t i = 0; i < 2 * count; ++i) {
    TimerTick(ctx);
    QApplication::processEvents();
    Idle(qt);
  }
  const int warmDecodes = qt.imageDecodes();
  int64_t stepDecodes = 0;
  double idle = 0;
  for (auto _ : state) {
    const int before = qt.imageDecodes();
    TimerTick(ctx);
    QApplication::processEvents();
    stepDecodes += qt.imageDecodes() - before;
    state.PauseTiming();
    const double idleStart = ThreadSeconds();
    Idle(qt);
    idle += ThreadSeconds() - idleStart;
    state.ResumeTiming();
  }
  using benchmark::Counter;
  state.counters["step_decodes"] =
      Counter(static_cast<double>(stepDecodes), Counter::kAvgIterations);
  state.counters["idle_decodes"] = Counter(
      static_cast<double>(qt.imageDecodes() - warmDecodes - stepDecodes), Counter::kAvgIterations);
  state.counters["idle_ms"] = Counter(idle * 1e3, Counter::kAvgIterations);
}
BENCHMARK(BM_SlideShowStep)
    ->ArgsProduct({{400}, {200}, {2, 4}, {0, 1}})
    ->ArgsProduct({{1920}, {960}, {2, 4}, {0, 1}})
    ->ArgNames({"w", "h", "pictures", "prepare"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)  // each waits 40 ms between its steps
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vantrel
