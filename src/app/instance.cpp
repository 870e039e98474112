#include "app/instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QLockFile>
#include <QStandardPaths>

#include "app/instance_module.h"

namespace {

// How long a later start waits for the running program to answer.
constexpr int kAnswerMs = 5000;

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

SingleInstance::SingleInstance(QString path) : path_(std::move(path)) {}

SingleInstance::~SingleInstance() { delete server_; }

SingleInstance::Outcome SingleInstance::HandOverOrListen(const QString& folder) {
  if (path_.isEmpty() || !QDir(path_.section(u'/', 0, -2)).exists()) return Outcome::kAlone;
  const auto hand_over = reinterpret_cast<HandOverEntry>(ModuleFunction(kHandOverEntry));
  const auto listen = reinterpret_cast<ListenEntry>(ModuleFunction(kListenEntry));
  if (!hand_over || !listen) return Outcome::kAlone;
  // Two starts at once: one of them listens, the other hands over to it.
  // The lock goes with a program that dies holding it.
  QLockFile lock(path_ + QStringLiteral(".lock"));
  if (!lock.tryLock(4 * kAnswerMs)) return Outcome::kAlone;
  switch (hand_over(QFile::encodeName(path_).constData(), folder.toUtf8().constData(), kAnswerMs)) {
    case 1:
      return Outcome::kHandedOver;
    case -1:
      return Outcome::kUnanswered;
    default:
      break;
  }
  server_ = listen(QFile::encodeName(path_).constData(), &Received, this);
  return server_ ? Outcome::kFirst : Outcome::kAlone;
}
