#include "platform/qt/qt_shutdown_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cerrno>

namespace vantrel {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The write end of the pipe for the handler. A signal handler can reach nothing else; it is
// set and cleared only by the one ShutdownSignals object.
volatile sig_atomic_t gWriteFd = -1;
struct sigaction gPrevious[sizeof(kSignals) / sizeof(kSignals[0])];

extern "C" void OnSignal(int number) {
  const int saved = errno;
  const int fd = gWriteFd;
  if (fd >= 0) {
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);
  }
  errno = saved;
}

}  // namespace

ShutdownSignals::ShutdownSignals(std::function<void()> shutdown) : shutdown_(std::move(shutdown)) {
  if (gWriteFd >= 0 || pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  gWriteFd = pipe_[1];
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &ShutdownSignals::OnReadable);

  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &action, &gPrevious[i]);
  installed_ = true;

  // The session manager ends the session: save as Exit does before the process goes.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this, [this] { shutdown_(); });
    connect(app, &QCoreApplication::aboutToQuit, this, [this] { shutdown_(); });
  }
}

ShutdownSignals::~ShutdownSignals() {
  if (!installed_) return;
  for (size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &gPrevious[i], nullptr);
  gWriteFd = -1;
  notifier_.reset();
  close(pipe_[0]);
  close(pipe_[1]);
}

void ShutdownSignals::OnReadable() {
  unsigned char byte = 0;
  bool any = false;
  while (read(pipe_[0], &byte, 1) == 1) {
    lastSignal_ = byte;
    any = true;
  }
  if (any) shutdown_();
}

}  // namespace vantrel
