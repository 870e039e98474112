#include "consultation/save_result.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "editor/dialogs.h"

namespace {

// Writes all of `text`; false when the system refused part of it.
bool WriteWhole(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

void SaveResult(Dialogs& dialogs, QWidget* parent, const std::string& text) {
  const SaveRequest request{QStringLiteral("Сохранить результат?"),
                            QCoreApplication::applicationDirPath(),
                            QStringLiteral("Text files (*.txt)"),
                            QStringLiteral("результат теста")};
  const auto chosen = dialogs.SaveFileName(parent, request);
  if (!chosen) return;
  const QString path = *chosen + QStringLiteral(".txt");

  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    ShowErrorBox(dialogs, parent,
                 QStringLiteral("Cannot create file \"") + path + QStringLiteral("\". ") + reason);
    return;
  }
  bool ok = WriteWhole(fd, text);
  // A full disk may only show when the data is flushed.
  if (ok && ::fsync(fd) != 0 && errno != EINVAL) ok = false;
  if (::close(fd) != 0 && errno != EINTR) ok = false;
  if (!ok) {
    ShowErrorBox(dialogs, parent, QStringLiteral("Stream write error"));
    return;
  }
  dialogs.Message(parent,
                  QStringLiteral("Результат работы экспертной системы сохранен ") + path);
}
