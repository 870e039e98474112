// A written file shown in its folder: the file manager on the session bus
// is asked to show the file itself; with none there, the folder is opened.
// Run on a session bus of its own (dbus-run-session).

#include <QDBusConnection>
#include <QDesktopServices>
#include <QTest>
#include <QUrl>

#include "ui/show_in_folder.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.FileManager1");

// What a file manager offers on the bus, and what it was asked.
class FakeFileManager : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

 public slots:
  void ShowItems(const QStringList& uris, const QString& startup_id) {
    Q_UNUSED(startup_id);
    shown << uris;
  }

 public:
  QStringList shown;
};

// Stands for the desktop's program for folders.
class Opener : public QObject {
  Q_OBJECT

 public slots:
  void Open(const QUrl& url) { opened << url; }

 public:
  QList<QUrl> opened;
};

}  // namespace

class ShowInFolderTest : public QObject {
  Q_OBJECT

 private slots:
  void theFileManagerShowsTheFileElseTheFolderOpens() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) QSKIP("no session bus: run under dbus-run-session");
    Opener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "Open");
    const QString file = QStringLiteral("/tmp/база/Звери.html");

    FakeFileManager manager;
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                               QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(kService));
    ShowInFolder(file);
    QTRY_COMPARE(manager.shown, QStringList{QUrl::fromLocalFile(file).toString()});
    QVERIFY(opener.opened.isEmpty());

    QVERIFY(bus.unregisterService(kService));
    ShowInFolder(file);
    QTRY_COMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/база"))});
    QCOMPARE(manager.shown.size(), 1);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  }
};

QTEST_MAIN(ShowInFolderTest)
#include "show_in_folder_test.moc"
