// One program per user, with two real programs: a second start from the
// desktop hands its folder to the first and ends with status 0, and the
// first opens that base; a program that died leaves a socket that does not
// stop the next start. The programs run on the offscreen platform.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <cstring>
#include <memory>

#include "app/instance.h"
#include "app/recent_bases.h"
#include "storage/operations.h"
#include "support/base_fixtures.h"
#include "support/temp_dir.h"

using namespace testing_support;

namespace {

constexpr int kWaitMs = 15000;

// A base in `folder` named `name`, with one object of that name.
void MakeBase(const QString& folder, const char* name) {
  MakeNamedBase(QFile::encodeName(folder).toStdString(), name);
}

// A socket at `path` that nobody listens on, as a program killed while
// listening leaves it.
bool LeaveDeadSocket(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  if (static_cast<std::size_t>(name.size()) >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return bound && QFileInfo::exists(path);
}

// A socket at `path` that a program holds but never answers on, as a
// program stuck in a long task holds it: connections wait in its queue.
int HoldSilentSocket(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  if (static_cast<std::size_t>(name.size()) >= sizeof(address.sun_path)) return -1;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(fd, 4) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

class InstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    root_ = QString::fromStdString(dir_->path());
    MakeBase(root_ + QStringLiteral("/first"), "Первая");
    MakeBase(root_ + QStringLiteral("/second"), "Вторая");
    socket_ = SingleInstance::SocketPath();
    QFile::remove(socket_);
  }
  void cleanup() {
    if (first_) {
      first_->kill();
      first_->waitForFinished(kWaitMs);
      first_.reset();
    }
    QFile::remove(socket_);
    QFile::remove(RecentBases::DefaultFile());
    dir_.reset();
  }

  void aSecondStartHandsItsFolderOver_data();
  void aSecondStartHandsItsFolderOver();
  void aDeadProgramsSocketDoesNotStopTheNextStart_data();
  void aDeadProgramsSocketDoesNotStopTheNextStart();
  void aProgramThatDoesNotAnswerIsNotWaitedForLong();

 private:
  // The first program, from the desktop on `folder`, once it listens.
  bool StartFirst(const QString& folder) {
    first_ = std::make_unique<QProcess>();
    first_->setProcessChannelMode(QProcess::ForwardedChannels);
    first_->start(QStringLiteral(KVIRLON_PROGRAM), {QStringLiteral("--start"), folder});
    if (!first_->waitForStarted(kWaitMs)) return false;
    // On its base (the recent list names it), and listening.
    return QTest::qWaitFor([&] { return LastBase() == folder && QFileInfo::exists(socket_); }, kWaitMs);
  }
  // A later start with `arguments`: its exit status, -1 when it did not end.
  int StartAgain(const QStringList& arguments) {
    QProcess again;
    again.setProcessChannelMode(QProcess::ForwardedChannels);
    again.start(QStringLiteral(KVIRLON_PROGRAM), QStringList{QStringLiteral("--start")} + arguments);
    if (!again.waitForFinished(kWaitMs)) {
      again.kill();
      again.waitForFinished(kWaitMs);
      return -1;
    }
    return again.exitStatus() == QProcess::NormalExit ? again.exitCode() : -1;
  }
  static QString LastBase() { return RecentBases(RecentBases::DefaultFile()).Folders().value(0); }

  std::unique_ptr<TempDir> dir_;
  QString root_;
  QString socket_;
  std::unique_ptr<QProcess> first_;
};

void InstanceTest::aSecondStartHandsItsFolderOver_data() {
  QTest::addColumn<QString>("named");   // what the second start names, under the test's folder
  QTest::addColumn<QString>("opened");  // the first program's base afterwards
  QTest::newRow("a folder") << QStringLiteral("second") << QStringLiteral("second");
  QTest::newRow("a base file, as the file manager passes it")
      << QStringLiteral("second/база обьектов.db") << QStringLiteral("second");
  QTest::newRow("nothing, as the menu starts it") << QString() << QStringLiteral("first");
}

void InstanceTest::aSecondStartHandsItsFolderOver() {
  QFETCH(QString, named);
  QFETCH(QString, opened);
  QVERIFY(StartFirst(root_ + QStringLiteral("/first")));
  QVERIFY(QFileInfo::exists(socket_));
  QCOMPARE(StartAgain(named.isEmpty() ? QStringList() : QStringList{root_ + u'/' + named}), 0);
  QTRY_COMPARE_WITH_TIMEOUT(LastBase(), root_ + u'/' + opened, kWaitMs);
  QCOMPARE(first_->state(), QProcess::Running);
  // Still one program: a third start is handed over too.
  QCOMPARE(StartAgain({root_ + QStringLiteral("/first")}), 0);
  QTRY_COMPARE_WITH_TIMEOUT(LastBase(), root_ + QStringLiteral("/first"), kWaitMs);
}

void InstanceTest::aDeadProgramsSocketDoesNotStopTheNextStart_data() {
  QTest::addColumn<bool>("killed");
  QTest::newRow("a socket left behind") << false;
  QTest::newRow("a program killed while listening") << true;
}

void InstanceTest::aDeadProgramsSocketDoesNotStopTheNextStart() {
  QFETCH(bool, killed);
  if (killed) {
    QVERIFY(StartFirst(root_ + QStringLiteral("/second")));
    first_->kill();
    QVERIFY(first_->waitForFinished(kWaitMs));
  } else {
    QVERIFY(LeaveDeadSocket(socket_));
  }
  QVERIFY(QFileInfo::exists(socket_));
  QVERIFY(StartFirst(root_ + QStringLiteral("/first")));
  QCOMPARE(StartAgain({root_ + QStringLiteral("/second")}), 0);
  QTRY_COMPARE_WITH_TIMEOUT(LastBase(), root_ + QStringLiteral("/second"), kWaitMs);
}

void InstanceTest::aProgramThatDoesNotAnswerIsNotWaitedForLong() {
  const int fd = HoldSilentSocket(socket_);
  QVERIFY(fd >= 0);
  SingleInstance later(socket_, 300);
  QCOMPARE(later.HandOverOrListen(root_ + QStringLiteral("/second")),
           SingleInstance::Outcome::kUnanswered);
  ::close(fd);
  // Once it is gone, the next start is the first.
  SingleInstance next(socket_, 300);
  QCOMPARE(next.HandOverOrListen(root_ + QStringLiteral("/second")), SingleInstance::Outcome::kFirst);
}

QTEST_MAIN(InstanceTest)
#include "instance_test.moc"
