#pragma once
// One program per user and display for the starts from the desktop's menu
// and the file manager: the first listens on a local socket; a later start
// hands its folder to it and ends. A program that died leaves a socket
// nobody answers on, which the next start replaces.

#include <QObject>
#include <QString>

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  enum class Outcome {
    kFirst,       // no other program: this one listens now
    kHandedOver,  // the running program took the folder
    kUnanswered,  // a program holds the socket but did not answer
    kAlone,       // no socket could be had (no module, no runtime folder)
  };

  // The socket's path: in the user's runtime folder, named after the display.
  static QString SocketPath();

  explicit SingleInstance(QString path);
  ~SingleInstance() override;

  // Hands `folder` (absolute; empty when none was named) to the program
  // already running, or, when there is none, listens for later starts.
  Outcome HandOverOrListen(const QString& folder);

 signals:
  // A later start handed `folder` over (empty: it named none).
  void FolderReceived(const QString& folder);

 private:
  QString path_;
  QObject* server_ = nullptr;
};
