/*
 * Asks the file manager on the session bus to show the file selected in its folder. When no
 * session bus connects, or the call comes back as an error, the desktop opens the folder itself
 * instead. The call is sent without blocking: a watcher parented to the application object
 * outlives this function and deletes itself once the answer comes.
 */
#include "ui/show_in_folder.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QUrl>

void ShowInFolder(const QString& file) {
  const QFileInfo info(file);
  const QUrl folder = QUrl::fromLocalFile(info.absolutePath());
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    QDesktopServices::openUrl(folder);
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  // ShowItems takes a list of file URIs and a startup id; the empty string passes no startup id.
  call << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
  // Not waited for: a file manager started for the call may take a while,
  // and the program goes on meanwhile.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [folder](QDBusPendingCallWatcher* done) {
                     // An error here also covers the case where no service answers on that name,
                     // so the folder still opens.
                     if (done->isError()) QDesktopServices::openUrl(folder);
                     done->deleteLater();
                   });
}
