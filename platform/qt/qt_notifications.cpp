#include "platform/qt/qt_notifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>
#include <utility>

#include "platform/qt/qt_catalog.h"

namespace vantrel {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kStopAction = QStringLiteral("stop");
// Long enough for a busy desktop, short enough that no pending call outlives its alarm by much.
constexpr int kCallTimeoutMs = 5000;
// What the notification protocol takes for "no notification" (nothing to replace).
constexpr uint32_t kNoId = 0;
// The protocol's numbers: an urgency hint is a byte, and an expiry of 0 means never.
constexpr uchar kUrgencyCritical = 2;
constexpr int32_t kNeverExpires = 0;
// Why the service closed a notification: it expired (1), or the user dismissed it (2).
constexpr uint kClosedByUser = 2;

}  // namespace

QtNotifications::QtNotifications(QDBusConnection connection, std::function<void()> onStop)
    : connection_(std::move(connection)), onStop_(std::move(onStop)) {
  // Any sender: the service may start, or be replaced, after this; the number tells ours apart.
  connection_.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                      SLOT(OnActionInvoked(uint, QString)));
  connection_.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                      SLOT(OnClosed(uint, uint)));
}

QtNotifications::~QtNotifications() {
  // A notification left behind would offer a Stop that nobody hears any more.
  CloseAlarm();
}

void QtNotifications::ShowAlarm(const std::string& text) {
  if (!connection_.isConnected()) return;
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  // The desktop entry lets the desktop show our name and icon, and group our notifications.
  // Critical, and no expiry: the alarm may ring on for long, and its Stop must stay in reach.
  const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("vantrel")},
                          {QStringLiteral("urgency"), QVariant::fromValue(kUrgencyCritical)}};
  // The text goes into the summary, which servers show as plain text: the body may be read
  // as markup, and a user's "<" or "&" would be lost there.
  call << QStringLiteral("Vantrel") << id_ << QStringLiteral("vantrel")
       << QString::fromStdString(text) << QString()
       << QStringList{kStopAction, QString::fromStdString(QtCatalog::Translate(T_("Stop")))}
       << hints << kNeverExpires;
  const uint64_t request = ++request_;
  pending_ = true;
  auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(call, kCallTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, request](QDBusPendingCallWatcher* finished) {
            const QDBusPendingReply<uint32_t> reply = *finished;
            finished->deleteLater();
            OnNotifyReply(reply.isValid() ? reply.value() : kNoId, request);
          });
}

void QtNotifications::OnNotifyReply(uint32_t id, uint64_t request) {
  if (request == request_ && pending_) {
    pending_ = false;
    id_ = id;
    return;
  }
  if (request == request_) pending_ = false;
  // Withdrawn before the service answered, or overtaken by a later alarm that could not name
  // it for replacing: it must not stay on the desktop. A replacement of the one that was
  // withdrawn is gone already: the service took the withdrawal after it.
  if (id != kNoId && id != id_ && id != withdrawn_) SendClose(id);
}

void QtNotifications::CloseAlarm() {
  pending_ = false;
  if (id_ == kNoId) return;
  withdrawn_ = std::exchange(id_, kNoId);
  SendClose(withdrawn_);
}

QDBusMessage LauncherEntryUpdate(const Progress& progress) {
  // Read by KDE's task manager and the docks for the desktop entry it names. Paused has no look
  // of its own there: the bar stays where it stopped.
  QDBusMessage update = QDBusMessage::createSignal(
      QStringLiteral("/io/github/vantrel/Vantrel"),
      QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
  const bool visible = progress.state != ProgressState::None && progress.total > 0;
  QVariantMap properties;
  properties.insert(QStringLiteral("progress"),
                    visible ? static_cast<double>(progress.done) / progress.total : 0.0);
  properties.insert(QStringLiteral("progress-visible"), visible);
  properties.insert(QStringLiteral("urgent"), progress.state == ProgressState::Alarm);
  update << QStringLiteral("application://vantrel.desktop") << properties;
  return update;
}

void QtNotifications::ShowProgress(const Progress& progress) {
  connection_.send(LauncherEntryUpdate(progress));
}

void QtNotifications::SendClose(uint32_t id) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                     QStringLiteral("CloseNotification"));
  call << id;
  // Nobody waits for the answer: a notification that is already gone is no error for us.
  connection_.asyncCall(call, kCallTimeoutMs);
}

void QtNotifications::OnActionInvoked(uint id, const QString& action) {
  if (id == kNoId || id != id_ || action != kStopAction) return;
  if (onStop_) onStop_();
}

// A dismissed alarm has been noticed, as a Stop is. An expiry, which a server may force on
// us, stops nothing: the alarm goes on, and the window's own ways to stop it stay.
void QtNotifications::OnClosed(uint id, uint reason) {
  if (id == kNoId || id != id_) return;
  id_ = kNoId;
  if (reason == kClosedByUser && onStop_) onStop_();
}

}  // namespace vantrel
