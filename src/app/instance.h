#pragma once
// One program per user and display for the starts from the desktop's menu
// and the file manager: the first listens on a local socket; a later start
// hands its folder to it and ends. A program that died leaves a socket
// nobody answers on, which the next start replaces.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  enum class Outcome {
    kFirst,       // no other program: this one listens once its event loop runs
    kHandedOver,  // the running program took the folder
    kUnanswered,  // a program holds the socket but did not answer
    kAlone,       // no socket: no runtime folder, or its lock could not be had
  };

  // The socket's path: in the user's runtime folder, named after the display.
  static QString SocketPath();

  // How long a later start waits for the running program to answer.
  static constexpr int kAnswerMs = 5000;

  explicit SingleInstance(QString path, int answer_ms = kAnswerMs);
  ~SingleInstance() override;

  // Hands `folder` (absolute; empty when none was named) to the program
  // already running, or, when there is none, listens for later starts from
  // the event loop's first turn on.
  Outcome HandOverOrListen(const QString& folder);

 signals:
  // A later start handed `folder` over (empty: it named none).
  void FolderReceived(const QString& folder);

 private:
  void Listen();

  QString path_;
  int answer_ms_;
  // Held from the look for a running program until this one listens.
  std::unique_ptr<QLockFile> lock_;
  QObject* server_ = nullptr;
};
