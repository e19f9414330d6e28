// One running timer per settings file on Linux: the first start owns a name on the session bus
// (or, without a bus, a local socket of the user's); a second start hands its arguments to it.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QLocalServer>
#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantrel {

class InstanceService;

// Carries requests between two starts; understands none of them. Over D-Bus it speaks
// org.freedesktop.Application (Activate, ActivateAction with the actions "start", "pause",
// "reset", "stop-alarm", "duration" (a string), "at" (a string) and "preset" (an int)), and
// turns each call back into the arguments of a command line. Over the socket it carries the
// bytes it is given. Calls from another user are dropped on both.
class SingleInstance final {
 public:
  enum class Role { First, Second };
  struct Names {
    std::string busName;     // a well-known name on the session bus
    std::string socketPath;  // used where there is no session bus
  };
  // Arguments as they came over D-Bus (none for Activate); the bytes the socket carried.
  using ArgumentsReceiver = std::function<void(const std::vector<std::string>&)>;
  using BytesReceiver = std::function<void(const std::string&)>;

  SingleInstance(Names names, QDBusConnection bus);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Takes the name (or the socket); Second when another start holds it.
  Role Claim();
  // The first start's receivers; what arrives before they are set is dropped.
  void SetReceivers(ArgumentsReceiver arguments, BytesReceiver bytes);
  // The second start: hands the checked arguments (over D-Bus) or their bytes (over the
  // socket) to the first. False when it could not be reached.
  bool Forward(const std::vector<std::string>& args, const std::string& bytes);

  // The object path of a bus name, as GApplication derives it.
  static std::string ObjectPath(const std::string& busName);

 private:
  Role ClaimSocket();
  bool ForwardSocket(const std::string& bytes);
  void AcceptSocket();

  Names names_;
  QDBusConnection bus_;
  bool onBus_ = false;
  std::unique_ptr<InstanceService> service_;
  std::unique_ptr<QLocalServer> server_;
  int lock_ = -1;  // the socket's lock file, held while this start is the first
  ArgumentsReceiver arguments_;
  BytesReceiver bytes_;
};

// The exported object on the bus. Only for SingleInstance; public so that moc can see it.
class InstanceService final : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

 public:
  explicit InstanceService(std::function<void(const std::vector<std::string>&)> deliver)
      : deliver_(std::move(deliver)) {}

 public slots:
  Q_SCRIPTABLE void Activate(const QVariantMap& platformData);
  Q_SCRIPTABLE void Open(const QStringList& uris, const QVariantMap& platformData);
  Q_SCRIPTABLE void ActivateAction(const QString& name, const QVariantList& parameter,
                                   const QVariantMap& platformData);

 private:
  bool FromOurUser() const;
  std::function<void(const std::vector<std::string>&)> deliver_;
};

}  // namespace vantrel
