// The alarm as a desktop notification through the freedesktop notification service on D-Bus.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/notifications.h"

namespace vantrel {

// The signal com.canonical.Unity.LauncherEntry.Update of the desktop entry for this progress.
QDBusMessage LauncherEntryUpdate(const Progress& progress);

// Sends Notify with a "Stop" action, urgent and without expiry, so that it stays while the
// alarm rings, and calls onStop when the user invokes Stop or dismisses it (an expiry stops
// nothing). Every call is asynchronous, so a missing or slow service costs nothing: without
// one, no notification is shown and nothing is reported. Does not stop the alarm itself; the owner
// turns onStop into a message for the window procedure.
class QtNotifications final : public QObject, public Notifications {
  Q_OBJECT

 public:
  QtNotifications(QDBusConnection connection, std::function<void()> onStop);
  ~QtNotifications() override;
  QtNotifications(const QtNotifications&) = delete;
  QtNotifications& operator=(const QtNotifications&) = delete;

  void ShowAlarm(const std::string& text) override;
  void CloseAlarm() override;
  // As the signal com.canonical.Unity.LauncherEntry.Update for the desktop entry.
  void ShowProgress(const Progress& progress) override;

  // The service's number of the notification shown; 0 while none is (or the reply is due).
  uint32_t shownId() const { return id_; }
  // A Notify has not been answered yet.
  bool waiting() const { return pending_; }

 private slots:
  void OnActionInvoked(uint id, const QString& action);
  void OnClosed(uint id, uint reason);

 private:
  void OnNotifyReply(uint32_t id, uint64_t request);
  void SendClose(uint32_t id);

  QDBusConnection connection_;
  std::function<void()> onStop_;
  uint32_t id_ = 0;
  // Numbers the Notify calls, so that only the reply to the latest one counts, and a reply
  // that comes after CloseAlarm closes what it shows at once.
  uint64_t request_ = 0;
  bool pending_ = false;
  uint32_t withdrawn_ = 0;  // the last one CloseAlarm withdrew
};

}  // namespace vantrel
