// Ends the program in order when the system asks it to: SIGTERM, SIGHUP, SIGINT and the end
// of the desktop session all run the given shutdown on the event loop.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace vantrel {

// The signal handler only writes a byte into a pipe (all it may safely do); the read end wakes
// the event loop, which runs the shutdown like any other event. One instance at a time: the
// handlers are process-wide, and the destructor puts the previous ones back. Does not end the
// process itself.
class ShutdownSignals final : public QObject {
  Q_OBJECT

 public:
  explicit ShutdownSignals(std::function<void()> shutdown);
  ~ShutdownSignals() override;
  ShutdownSignals(const ShutdownSignals&) = delete;
  ShutdownSignals& operator=(const ShutdownSignals&) = delete;

  // The number of the last signal that arrived (0: none yet).
  int lastSignal() const { return lastSignal_; }

 private:
  void OnReadable();

  std::function<void()> shutdown_;
  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  int lastSignal_ = 0;
  bool installed_ = false;
};

}  // namespace vantrel
