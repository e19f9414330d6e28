#include "platform/qt/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QLocalSocket>
#include <utility>

namespace vantrel {

namespace {

constexpr const char* kInterface = "org.freedesktop.Application";
// How long a second start waits for the first, per call: the whole hand-over stays well
// inside a second even for a few requests.
constexpr int kCallTimeoutMs = 800;
// More than any request the core accepts; a peer that sends more is cut off.
constexpr qint64 kSocketLimitBytes = 8192;

// The arguments of the command line that an action of org.freedesktop.Application stands
// for. Unknown actions and wrong parameter types give a refused argument, so that the core
// says what came.
std::vector<std::string> ArgumentsOf(const QString& name, const QVariantList& parameter) {
  QVariant value = parameter.isEmpty() ? QVariant() : parameter.front();
  if (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
    value = value.value<QDBusVariant>().variant();
  }
  const std::string action = name.toStdString();
  const bool none = parameter.isEmpty();
  const bool text = parameter.size() == 1 && value.metaType() == QMetaType::fromType<QString>();
  const bool number = parameter.size() == 1 && value.metaType() == QMetaType::fromType<int>();
  if (none &&
      (action == "start" || action == "pause" || action == "reset" || action == "stop-alarm")) {
    return {"--" + action};
  }
  if (text && action == "duration") return {value.toString().toStdString()};
  if (text && action == "at") return {"--at", value.toString().toStdString()};
  if (number && action == "preset") return {"--preset", std::to_string(value.toInt())};
  return {"--unknown-action=" + action};
}

// One ActivateAction call per request of an already checked command line.
std::vector<QDBusMessage> CallsFor(const std::string& busName,
                                   const std::vector<std::string>& args) {
  const QString service = QString::fromStdString(busName);
  const QString path = QString::fromStdString(SingleInstance::ObjectPath(busName));
  auto call = [&](const QString& method, const QVariantList& arguments) {
    QDBusMessage m = QDBusMessage::createMethodCall(service, path, kInterface, method);
    m.setArguments(arguments);
    return m;
  };
  auto action = [&](const std::string& name, const QVariantList& parameter) {
    return call("ActivateAction", {QString::fromStdString(name), parameter, QVariantMap()});
  };
  std::vector<QDBusMessage> calls;
  if (args.empty()) calls.push_back(call("Activate", {QVariantMap()}));
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool valued = (arg == "--at" || arg == "--preset") && i + 1 < args.size();
    if (valued && arg == "--at") {
      calls.push_back(
          action("at", {QVariant::fromValue(QDBusVariant(QString::fromStdString(args[++i])))}));
    } else if (valued) {
      calls.push_back(action("preset", {QVariant::fromValue(QDBusVariant(std::stoi(args[++i])))}));
    } else if (arg.starts_with("--")) {
      calls.push_back(action(arg.substr(2), {}));
    } else {
      calls.push_back(
          action("duration", {QVariant::fromValue(QDBusVariant(QString::fromStdString(arg)))}));
    }
  }
  return calls;
}

bool SameUser(const QLocalSocket& socket) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  return getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer,
                    &size) == 0 &&
         peer.uid == getuid();
}

}  // namespace

bool InstanceService::FromOurUser() const {
  if (!calledFromDBus()) return false;
  const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
  return uid.isValid() && uid.value() == getuid();
}

void InstanceService::Activate(const QVariantMap&) {
  if (FromOurUser()) deliver_({});
}

void InstanceService::Open(const QStringList&, const QVariantMap&) {
  // The timer opens no files; an Open brings the window up like an Activate.
  if (FromOurUser()) deliver_({});
}

void InstanceService::ActivateAction(const QString& name, const QVariantList& parameter,
                                     const QVariantMap&) {
  if (FromOurUser()) deliver_(ArgumentsOf(name, parameter));
}

SingleInstance::SingleInstance(Names names, QDBusConnection bus)
    : names_(std::move(names)), bus_(std::move(bus)) {}

SingleInstance::~SingleInstance() {
  // The socket first (closing the server removes it), then the lock that guards it.
  server_.reset();
  if (lock_ >= 0) close(lock_);
  if (onBus_) {
    bus_.unregisterObject(QString::fromStdString(ObjectPath(names_.busName)));
    bus_.unregisterService(QString::fromStdString(names_.busName));
  }
}

std::string SingleInstance::ObjectPath(const std::string& busName) {
  std::string path = "/" + busName;
  for (char& c : path) {
    if (c == '.') c = '/';
    if (c == '-') c = '_';
  }
  return path;
}

SingleInstance::Role SingleInstance::Claim() {
  if (!bus_.isConnected()) return ClaimSocket();
  const QString name = QString::fromStdString(names_.busName);
  // The object first, so that a call that comes as soon as the name is ours finds it.
  service_ = std::make_unique<InstanceService>([this](const std::vector<std::string>& args) {
    if (arguments_) arguments_(args);
  });
  bus_.registerObject(QString::fromStdString(ObjectPath(names_.busName)), service_.get(),
                      QDBusConnection::ExportScriptableSlots);
  const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
      bus_.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                        QDBusConnectionInterface::DontAllowReplacement);
  if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
    onBus_ = true;
    return Role::First;
  }
  bus_.unregisterObject(QString::fromStdString(ObjectPath(names_.busName)));
  service_.reset();
  // A bus that refuses the name (rather than saying another start has it) leaves the socket.
  return reply.isValid() ? Role::Second : ClaimSocket();
}

SingleInstance::Role SingleInstance::ClaimSocket() {
  // The lock beside the socket says who is first, at once and for as long as that start runs:
  // a listening socket alone would be taken over by the next start's listen.
  const std::string lockPath = names_.socketPath + ".lock";
  lock_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (lock_ >= 0 && flock(lock_, LOCK_EX | LOCK_NB) != 0) return Role::Second;
  const QString path = QString::fromStdString(names_.socketPath);
  // Left behind by a start that ended without removing it.
  QLocalServer::removeServer(path);
  server_ = std::make_unique<QLocalServer>();
  // Made by the user for the user alone.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path)) {
    server_.reset();
    return Role::First;  // alone all the same: better a timer than none
  }
  // Qt leaves it at 0700 (owner only already); a socket needs no execute bit.
  chmod(server_->fullServerName().toLocal8Bit().constData(), S_IRUSR | S_IWUSR);
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                   [this] { AcceptSocket(); });
  return Role::First;
}

void SingleInstance::AcceptSocket() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!SameUser(*socket)) {
      socket->abort();
      continue;
    }
    auto received = std::make_shared<std::string>();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, received] {
      const QByteArray chunk = socket->readAll();
      if (static_cast<qint64>(received->size()) + chunk.size() > kSocketLimitBytes) {
        received->clear();
        socket->abort();
        return;
      }
      received->append(chunk.constData(), static_cast<size_t>(chunk.size()));
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, received] {
      if (!received->empty() && bytes_) bytes_(*received);
    });
  }
}

void SingleInstance::SetReceivers(ArgumentsReceiver arguments, BytesReceiver bytes) {
  arguments_ = std::move(arguments);
  bytes_ = std::move(bytes);
}

bool SingleInstance::Forward(const std::vector<std::string>& args, const std::string& bytes) {
  if (!bus_.isConnected() || lock_ >= 0) return ForwardSocket(bytes);
  for (const QDBusMessage& call : CallsFor(names_.busName, args)) {
    const QDBusMessage reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) return false;
  }
  return true;
}

bool SingleInstance::ForwardSocket(const std::string& bytes) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(names_.socketPath));
  if (!socket.waitForConnected(kCallTimeoutMs)) return false;
  socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
  const bool written = socket.waitForBytesWritten(kCallTimeoutMs) || socket.bytesToWrite() == 0;
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kCallTimeoutMs);
  return written;
}

}  // namespace vantrel
