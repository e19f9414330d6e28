// Runs the real program and records, for each tick of its one-second timer, how long after the
// tick was due the window had painted and flushed the pass: the time the painted second is
// late on the screen. Prints p50 / p99 / max when the program ends (SIGTERM ends it normally).
//
//   vantrel_late_paint   (from a program folder, like the program itself)
//
// When a tick was due is not visible from outside the timer, so it is estimated: the timer's
// precise wake-ups come at whole seconds from one start, and the wake-up least late of all is
// taken as on time. The figures are therefore a lower bound, by that wake-up's own lateness.
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/lifecycle.h"
#include "platform/common/tick_schedule.h"
#include "platform/qt/qt_platform.h"

namespace {

constexpr int64_t kSecondNs = 1'000'000'000;

// Notes when the timer wakes up and when a paint of the drawing surface has been flushed.
class TimingApplication final : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Timer && IsTickWake(receiver)) {
      wakes.push_back(vantrel::BootTimeNs());
      awaitingPaint_ = true;
    }
    if (type == QEvent::UpdateRequest) ++updateDepth_;
    const bool result = QApplication::notify(receiver, event);
    if (type == QEvent::Paint && receiver->inherits("vantrel::SurfaceWidget"))
      surfacePainted_ = true;
    if (type == QEvent::UpdateRequest) --updateDepth_;
    // The end of the outermost update that painted the surface: painted and flushed.
    if (surfacePainted_ && updateDepth_ == 0 &&
        (type == QEvent::UpdateRequest || type == QEvent::Paint)) {
      surfacePainted_ = false;
      if (awaitingPaint_ && !wakes.empty()) {
        paints.push_back({wakes.back(), vantrel::BootTimeNs()});
        awaitingPaint_ = false;
      }
    }
    return result;
  }

  struct Paint {
    int64_t wake;
    int64_t painted;
  };
  std::vector<int64_t> wakes;
  std::vector<Paint> paints;

 private:
  // The window timers wake up through one precise single-shot timer; Qt's own are coarse.
  static bool IsTickWake(QObject* receiver) {
    const auto* timer = qobject_cast<QTimer*>(receiver);
    return timer && timer->isSingleShot() && timer->timerType() == Qt::PreciseTimer;
  }

  int updateDepth_ = 0;
  bool surfacePainted_ = false;
  bool awaitingPaint_ = false;
};

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
  return values[std::min(index, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  TimingApplication app(argc, argv);
  int exitCode = 0;
  {
    vantrel::QtPlatform platform;
    exitCode = vantrel::AppMain(platform.platform());
  }
  if (app.paints.size() < 3) {
    std::fprintf(stderr, "too few painted ticks: %zu\n", app.paints.size());
    return 1;
  }
  // Whole seconds from the first wake-up; the least late wake-up sets the phase.
  const int64_t first = app.paints.front().wake;
  const auto seconds = [first](int64_t t) {
    return static_cast<int64_t>(std::llround(static_cast<double>(t - first) / kSecondNs));
  };
  int64_t phase = app.paints.front().wake;
  for (const auto& paint : app.paints)
    phase = std::min(phase, paint.wake - seconds(paint.wake) * kSecondNs);
  std::vector<double> late;
  std::vector<double> wakeLate;
  // The first tick follows the start-up and its full paints; it is left out.
  for (size_t i = 1; i < app.paints.size(); ++i) {
    const int64_t due = phase + seconds(app.paints[i].wake) * kSecondNs;
    late.push_back(static_cast<double>(app.paints[i].painted - due) / 1e6);
    wakeLate.push_back(static_cast<double>(app.paints[i].wake - due) / 1e6);
  }
  std::printf(
      "%zu painted ticks; painted after the tick was due: p50 %.2f ms, p99 %.2f ms, max %.2f ms "
      "(of that the wake-up: p50 %.2f, p99 %.2f, max %.2f ms)\n",
      late.size(), Percentile(late, 0.5), Percentile(late, 0.99), Percentile(late, 1.0),
      Percentile(wakeLate, 0.5), Percentile(wakeLate, 0.99), Percentile(wakeLate, 1.0));
  return exitCode;
}
