// The alarm on the desktop: the notification reaches a notification service on a private
// session bus, and its Stop comes back to the window procedure; without a service nothing fails.
#include "platform/qt/qt_notifications.h"

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QVariantMap>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/messages.h"
#include "platform/qt/qt_platform.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel {
namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Runs the event loop until done or, as a bound on a broken bus, five seconds have passed.
bool ProcessUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// A session bus of the test's own, ended with the test; empty address when it cannot start.
class PrivateBus {
 public:
  PrivateBus() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) return;
    daemon_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted(5000)) return;
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  }
  ~PrivateBus() {
    for (const QString& name : names_)
      QDBusConnection::disconnectFromBus(name);
    daemon_.kill();
    daemon_.waitForFinished(5000);
  }
  const QString& address() const { return address_; }
  QDBusConnection Connect(const QString& name) {
    names_.push_back(name);
    return QDBusConnection::connectToBus(address_, name);
  }

 private:
  QProcess daemon_;
  QString address_;
  QStringList names_;
};

// The notification service as a desktop has it, reduced to recording Notify and
// CloseNotification. QtDBus may call it from its own thread, hence the lock.
class FakeNotificationServer final : public QDBusVirtualObject {
 public:
  struct Notify {
    QString appName;
    uint replacesId = 0;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int expireTimeout = -1;
  };

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != kInterface) return false;
    QMutexLocker lock(&mutex_);
    if (message.member() == QLatin1String("Notify")) {
      const QList<QVariant> a = message.arguments();
      if (a.size() != 8) return false;
      notifies_.push_back({a[0].toString(), a[1].toUInt(), a[3].toString(), a[4].toString(),
                           a[5].toStringList(), qdbus_cast<QVariantMap>(a[6]), a[7].toInt()});
      const uint id = a[1].toUInt() != 0 ? a[1].toUInt() : nextId_++;
      connection.send(message.createReply(QVariant::fromValue(id)));
      return true;
    }
    if (message.member() == QLatin1String("GetServerInformation")) {
      connection.send(message.createReply({QStringLiteral("fake"), QStringLiteral("vantrel tests"),
                                           QStringLiteral("1"), QStringLiteral("1.2")}));
      return true;
    }
    if (message.member() == QLatin1String("CloseNotification")) {
      closed_.push_back(message.arguments().value(0).toUInt());
      connection.send(message.createReply());
      return true;
    }
    return false;
  }
  QString introspect(const QString&) const override { return {}; }

  std::vector<Notify> notifies() const {
    QMutexLocker lock(&mutex_);
    return notifies_;
  }
  std::vector<uint> closed() const {
    QMutexLocker lock(&mutex_);
    return closed_;
  }

 private:
  mutable QMutex mutex_;
  std::vector<Notify> notifies_;
  std::vector<uint> closed_;
  uint nextId_ = 7;
};

// Lets every answer to the calls made so far arrive and be handled, and whatever that handling
// sent reach the service: the service answers in order, so its answer to one more call comes
// after all of them. (The events go on while waiting: the service lives in this process.)
void Settle(QDBusConnection& client) {
  for (int round = 0; round < 2; ++round) {
    client.call(QDBusMessage::createMethodCall(kInterface, kPath, kInterface,
                                               QStringLiteral("GetServerInformation")),
                QDBus::BlockWithGui, 5000);
    QCoreApplication::processEvents();
  }
}

// The service closes a notification by itself: 1 it expired, 2 the user dismissed it.
void Close(QDBusConnection& server, uint id, uint reason) {
  QDBusMessage signal =
      QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("NotificationClosed"));
  signal << id << reason;
  server.send(signal);
}

void Invoke(QDBusConnection& server, uint id, const QString& action) {
  QDBusMessage signal =
      QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("ActionInvoked"));
  signal << id << action;
  server.send(signal);
}

class QtNotificationsTest : public ::testing::Test {
 protected:
  // The application first: a test that cannot make it ends the process and leaves no bus
  // daemon behind.
  void SetUp() override {
    testing::TestApp();
    bus_ = std::make_unique<PrivateBus>();
    if (bus_->address().isEmpty()) GTEST_SKIP() << "no dbus-daemon to run a private bus";
    client_ = bus_->Connect(QStringLiteral("notifications-client"));
    ASSERT_TRUE(client_.isConnected());
  }
  // Puts the service on the bus, as a desktop session would have it.
  void StartServer() {
    server_ = bus_->Connect(QStringLiteral("notifications-server"));
    ASSERT_TRUE(server_.isConnected());
    ASSERT_TRUE(server_.registerVirtualObject(kPath, &service_));
    ASSERT_TRUE(server_.registerService(kInterface));
  }

  // Declared first, ended last: the connections and the service go before their bus.
  std::unique_ptr<PrivateBus> bus_;
  QDBusConnection client_{QString()};
  QDBusConnection server_{QString()};
  FakeNotificationServer service_;
};

TEST_F(QtNotificationsTest, TheAlarmArrivesWithItsTextAndStopReachesTheWindowProcedure) {
  StartServer();
  QtPlatform p(client_);
  std::vector<uint32_t> received;
  p.window().Create({"Vantrel", {10, 10}, {200, 100}, "ringer"});
  p.window().SetProcedure([&](uint32_t msg, uintptr_t, intptr_t) {
    received.push_back(msg);
    return 0;
  });

  p.platform().notifications.ShowAlarm("Tea <now> & then");
  ASSERT_TRUE(ProcessUntil([&] { return p.notifications().shownId() != 0; }));
  const std::vector<FakeNotificationServer::Notify> sent = service_.notifies();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].appName, "Vantrel");
  EXPECT_EQ(sent[0].replacesId, 0u);
  EXPECT_EQ(sent[0].summary, "Tea <now> & then");  // plain text, never read as markup
  EXPECT_EQ(sent[0].actions, (QStringList{"stop", "Stop"}));
  EXPECT_EQ(sent[0].hints.value("desktop-entry").toString(), "vantrel");
  // It stays while the alarm rings: critical (the byte 2) and never expiring.
  EXPECT_EQ(sent[0].hints.value("urgency").metaType().id(), QMetaType::UChar);
  EXPECT_EQ(sent[0].hints.value("urgency").toInt(), 2);
  EXPECT_EQ(sent[0].expireTimeout, 0);
  const uint id = p.notifications().shownId();

  // Another action, or another program's notification, stops nothing.
  Invoke(server_, id, QStringLiteral("default"));
  Invoke(server_, id + 1, QStringLiteral("stop"));
  Invoke(server_, id, QStringLiteral("stop"));
  const auto stops = [&] { return std::count(received.begin(), received.end(), kMsgStopAlarm); };
  ASSERT_TRUE(ProcessUntil([&] { return stops() != 0; }));
  for (int i = 0; i < 20; ++i)
    QCoreApplication::processEvents();
  EXPECT_EQ(stops(), 1);
}

// A dismissal is noticed, as the Stop is; an expiry or another program's notification is not.
TEST_F(QtNotificationsTest, ADismissalStopsTheAlarmAndAnExpiryDoesNot) {
  StartServer();
  int stops = 0;
  QtNotifications notifications(client_, [&] { ++stops; });
  for (const uint reason : {1u, 2u}) {
    notifications.ShowAlarm("Time is up!");
    ASSERT_TRUE(ProcessUntil([&] { return notifications.shownId() != 0; }));
    const uint id = notifications.shownId();
    Close(server_, id + 1, 2);
    Close(server_, id, reason);
    ASSERT_TRUE(ProcessUntil([&] { return notifications.shownId() == 0; })) << reason;
    Settle(client_);
    EXPECT_EQ(stops, reason == 2 ? 1 : 0) << reason;
  }
  // Withdrawn by the program itself (the service then reports reason 3): nothing more.
  notifications.ShowAlarm("again");
  ASSERT_TRUE(ProcessUntil([&] { return notifications.shownId() != 0; }));
  const uint id = notifications.shownId();
  notifications.CloseAlarm();
  Close(server_, id, 2);
  Settle(client_);
  EXPECT_EQ(stops, 1);
}

TEST_F(QtNotificationsTest, ANewAlarmReplacesTheShownOneAndStoppingWithdrawsIt) {
  StartServer();
  QtNotifications notifications(client_, [] {});
  notifications.ShowAlarm("first");
  ASSERT_TRUE(ProcessUntil([&] { return notifications.shownId() != 0; }));
  const uint id = notifications.shownId();
  notifications.ShowAlarm("second");
  ASSERT_TRUE(ProcessUntil([&] { return service_.notifies().size() == 2; }));
  EXPECT_EQ(service_.notifies()[1].replacesId, id);

  ASSERT_TRUE(ProcessUntil([&] { return !notifications.waiting(); }));
  EXPECT_EQ(notifications.shownId(), id);

  // Stopped while the third is still on its way: withdrawn once, also when the answer (the
  // same notification, replaced) comes after.
  notifications.ShowAlarm("third");
  notifications.CloseAlarm();
  Settle(client_);
  EXPECT_EQ(service_.notifies().size(), 3u);
  EXPECT_EQ(service_.closed(), (std::vector<uint>{id}));
  EXPECT_EQ(notifications.shownId(), 0u);
}

// Stopped before the service answered: what it then shows is withdrawn at once.
TEST_F(QtNotificationsTest, AnAlarmStoppedBeforeTheAnswerIsWithdrawnWhenItComes) {
  StartServer();
  QtNotifications notifications(client_, [] {});
  notifications.ShowAlarm("quick");
  notifications.CloseAlarm();
  ASSERT_TRUE(ProcessUntil([&] { return !service_.closed().empty(); }));
  EXPECT_EQ(service_.closed(), (std::vector<uint>{7}));
  EXPECT_EQ(notifications.shownId(), 0u);
}

// No service on the bus, or no bus at all: the calls return at once, and nothing is shown or
// reported.
TEST_F(QtNotificationsTest, WithoutAServiceNothingFailsAndNothingWaits) {
  QDBusConnection none = QDBusConnection::connectToBus(
      QStringLiteral("unix:path=/nonexistent/vantrel-bus"), QStringLiteral("notifications-none"));
  bool stopped = false;
  {
    QtNotifications unconnected(none, [&] { stopped = true; });
    QtNotifications nobody(client_, [&] { stopped = true; });
    QElapsedTimer clock;
    clock.start();
    for (QtNotifications* n : {&unconnected, &nobody}) {
      n->ShowAlarm("Time is up!");
      n->CloseAlarm();
      n->ShowAlarm("again");
    }
    EXPECT_LT(clock.elapsed(), 1000);
    // The bus answers that nobody has the name; the notification stays unshown.
    // A call that waits comes back after the answers to the calls before it.
    client_.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    for (int i = 0; i < 20; ++i)
      QCoreApplication::processEvents();
    EXPECT_EQ(nobody.shownId(), 0u);
  }
  QDBusConnection::disconnectFromBus(QStringLiteral("notifications-none"));
  EXPECT_FALSE(stopped);
  EXPECT_TRUE(testing::OpenBox() == nullptr);
}

TEST(LauncherEntry, TheUpdateCarriesTheProgressOfTheDesktopEntry) {
  const struct {
    Progress progress;
    double fraction;
    bool visible, urgent;
  } cases[] = {
      {{ProgressState::Running, 150, 600}, 0.25, true, false},
      {{ProgressState::Paused, 300, 600}, 0.5, true, false},
      {{ProgressState::Alarm, 1, 1}, 1.0, true, true},
      {{ProgressState::None, 0, 0}, 0.0, false, false},
  };
  for (const auto& c : cases) {
    const QDBusMessage m = LauncherEntryUpdate(c.progress);
    EXPECT_EQ(m.type(), QDBusMessage::SignalMessage);
    EXPECT_EQ(m.interface(), "com.canonical.Unity.LauncherEntry");
    EXPECT_EQ(m.member(), "Update");
    ASSERT_EQ(m.arguments().size(), 2);
    EXPECT_EQ(m.arguments()[0].toString(), "application://vantrel.desktop");
    const QVariantMap properties = m.arguments()[1].toMap();
    EXPECT_DOUBLE_EQ(properties.value("progress").toDouble(), c.fraction);
    EXPECT_EQ(properties.value("progress-visible").toBool(), c.visible);
    EXPECT_EQ(properties.value("urgent").toBool(), c.urgent);
  }
}

}  // namespace
}  // namespace vantrel
