// The listening side of the single instance, over Qt's QLocalServer: one
// line, the folder, from a later start; "ok" back.

#include "app/instance_module.h"

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QString>

namespace {

// A path a line may hold, and more: a longer line is no folder.
constexpr qint64 kLongestLine = 64 * 1024;

}  // namespace

QObject* KvirlonListen(const char* path, void (*receive)(const char* folder, void* context),
                       void* context) {
  const QString name = QString::fromUtf8(path);
  auto* server = new QLocalServer;
  // Only the user's own programs may connect.
  server->setSocketOptions(QLocalServer::UserAccessOption);
  // What a program that died left: nobody answers there any more.
  QLocalServer::removeServer(name);
  if (!server->listen(name)) {
    delete server;
    return nullptr;
  }
  QObject::connect(server, &QLocalServer::newConnection, server, [server, receive, context] {
    while (QLocalSocket* peer = server->nextPendingConnection()) {
      QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer, receive, context] {
        if (!peer->canReadLine()) {
          if (peer->bytesAvailable() > kLongestLine) peer->abort();
          return;
        }
        const QByteArray folder = peer->readLine().chopped(1);
        peer->write("ok\n");
        peer->flush();
        peer->disconnectFromServer();
        receive(folder.constData(), context);
      });
    }
  });
  return server;
}
