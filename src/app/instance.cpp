#include "app/instance.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <cstring>

#include "app/instance_module.h"

namespace {

// The module's function `name`, beside the program in a build and in its
// library folder once installed; null when it cannot be loaded.
QFunctionPointer ModuleFunction(const char* name) {
  const QString here = QCoreApplication::applicationDirPath();
  for (const QString& folder : {here, here + QStringLiteral("/" KVIRLON_MODULE_DIR)}) {
    QLibrary module(folder + QStringLiteral("/kvirlon-instance"));
    if (const QFunctionPointer function = module.resolve(name)) return function;
  }
  return nullptr;
}

// Waits until `fd` is ready for `events` or the deadline passes.
bool Ready(int fd, short events, const QDeadlineTimer& deadline) {
  for (;;) {
    pollfd entry{fd, events, 0};
    const int n = ::poll(&entry, 1, static_cast<int>(deadline.remainingTime()));
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

// The later start's side of the socket, over the system's own calls: the
// start that finds a program running ends without loading Qt's network
// library. One line, the folder, goes out; "ok" comes back. 1 when the
// running program took it, 0 when nobody listens at `path`, -1 when it did
// not answer within `timeout_ms`.
int HandOver(const QByteArray& path, const QByteArray& folder, int timeout_ms) {
  sockaddr_un address{};
  if (static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path)) return 0;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  const QDeadlineTimer deadline(timeout_ms);
  // A local connect waits only while the listener's queue is full.
  const timeval limit{timeout_ms / 1000, (timeout_ms % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    return errno == EAGAIN || errno == EINPROGRESS || errno == EINTR ? -1 : 0;
  const QByteArray line = folder + '\n';
  for (qsizetype sent = 0; sent < line.size();) {
    if (!Ready(fd, POLLOUT, deadline)) return -1;
    const ssize_t n = ::send(fd, line.constData() + sent, static_cast<std::size_t>(line.size() - sent),
                             MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && errno != EINTR && errno != EAGAIN) return -1;
    if (n > 0) sent += n;
  }
  QByteArray answer;
  while (!answer.endsWith('\n') && answer.size() < 16) {
    if (!Ready(fd, POLLIN, deadline)) return -1;
    char piece[16];
    const ssize_t n = ::recv(fd, piece, sizeof(piece), MSG_DONTWAIT);
    if (n == 0) return -1;
    if (n < 0 && errno != EINTR && errno != EAGAIN) return -1;
    if (n > 0) answer.append(piece, n);
  }
  return answer == "ok\n" ? 1 : -1;
}

// Called by the module from the socket's handler: the folder goes on from
// the event loop, so that whatever it opens does not run inside the handler.
void Received(const char* folder, void* context) {
  auto* instance = static_cast<SingleInstance*>(context);
  const QString text = QString::fromUtf8(folder);
  QMetaObject::invokeMethod(
      instance, [instance, text] { emit instance->FolderReceived(text); }, Qt::QueuedConnection);
}

}  // namespace

QString SingleInstance::SocketPath() {
  QByteArray display = qgetenv("WAYLAND_DISPLAY");
  if (display.isEmpty()) display = qgetenv("DISPLAY");
  QString key = QString::fromLocal8Bit(display);
  for (QChar& c : key)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-') c = u'_';
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
         QStringLiteral("/kvirlon-") + (key.isEmpty() ? QStringLiteral("nodisplay") : key);
}

SingleInstance::SingleInstance(QString path, int answer_ms)
    : path_(std::move(path)), answer_ms_(answer_ms) {}

SingleInstance::~SingleInstance() { delete server_; }

SingleInstance::Outcome SingleInstance::HandOverOrListen(const QString& folder) {
  if (path_.isEmpty() || !QDir(path_.section(u'/', 0, -2)).exists()) return Outcome::kAlone;
  // Two starts at once: one of them listens, the other hands over to it.
  // The lock goes with a program that dies holding it.
  lock_ = std::make_unique<QLockFile>(path_ + QStringLiteral(".lock"));
  if (!lock_->tryLock(4 * answer_ms_)) {
    lock_.reset();
    return Outcome::kAlone;
  }
  switch (HandOver(QFile::encodeName(path_), folder.toUtf8(), answer_ms_)) {
    case 1:
      lock_.reset();
      return Outcome::kHandedOver;
    case -1:
      lock_.reset();
      return Outcome::kUnanswered;
    default:
      break;
  }
  // Listening loads Qt's network library: done once the event loop runs, so
  // that the first window is up sooner. The lock is held until then, and a
  // later start waits for it rather than finding nobody.
  QTimer::singleShot(0, this, &SingleInstance::Listen);
  return Outcome::kFirst;
}

void SingleInstance::Listen() {
  if (const auto listen = reinterpret_cast<ListenEntry>(ModuleFunction(kListenEntry)))
    server_ = listen(QFile::encodeName(path_).constData(), &Received, this);
  lock_.reset();
}
