#include "platform/qt/qt_services.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QUrl>
#include <algorithm>
#include <bit>
#include <cerrno>

extern char** environ;

namespace vantrel {

TimeOfDay QtClock::Now() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  const time_t seconds = ts.tv_sec;
  localtime_r(&seconds, &local);
  TimeOfDay t;
  t.hours = local.tm_hour;
  t.minutes = local.tm_min;
  t.seconds = std::min(local.tm_sec, 59);  // a leap second reads as the last one of the minute
  t.sinceMidnight = t.hours * 3600.0 + t.minutes * 60.0 + t.seconds + ts.tv_nsec / 1e9;
  return t;
}

void QtRandom::Seed(double seed) {
  engine_.seed(std::bit_cast<uint64_t>(seed));
}

double QtRandom::Next() {
  // The top 53 bits as a fraction: uniform in [0, 1) and never 1.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

QtShell::QtShell() {
  reaper_.setInterval(1000);
  connect(&reaper_, &QTimer::timeout, this, &QtShell::Reap);
}

QtShell::~QtShell() {
  Reap();
}

bool QtShell::StartProgram(const std::string& path) {
  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return false;
  // The program gets the default signal dispositions and mask, and a session of its own, so
  // that it neither inherits our handlers nor ends with our terminal.
  sigset_t all;
  sigset_t none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
#ifdef POSIX_SPAWN_SETSID
  flags |= POSIX_SPAWN_SETSID;
#endif
  posix_spawnattr_setflags(&attr, flags);

  // Only the standard streams go with it: none of our other descriptors, including any that
  // were opened without close-on-exec.
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) {
    posix_spawnattr_destroy(&attr);
    return false;
  }
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

  std::string arg0 = path;
  char* argv[] = {arg0.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, path.c_str(), &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return false;
  children_.push_back(pid);
  if (!reaper_.isActive()) reaper_.start();
  return true;
}

void QtShell::Reap() {
  std::erase_if(children_, [](pid_t pid) {
    const pid_t r = waitpid(pid, nullptr, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
  if (children_.empty()) reaper_.stop();
}

void QtShell::OpenAddress(const std::string& address) {
  QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(address)));
}

}  // namespace vantrel
