#include "consultation/save_result.h"

#include <sys/stat.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ui/dialogs.h"
#include "storage/posix_file.h"

namespace {

enum class Found { kNothing, kFolder, kOther };

Found WhatIsAt(const QString& path) {
  struct stat st;
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return Found::kNothing;
  // A link to a folder is a folder too: it cannot be replaced by a file.
  if (S_ISDIR(st.st_mode) ||
      (S_ISLNK(st.st_mode) && ::stat(QFile::encodeName(path).constData(), &st) == 0 &&
       S_ISDIR(st.st_mode)))
    return Found::kFolder;
  return Found::kOther;
}

}  // namespace

void SaveResult(Dialogs& dialogs, QWidget* parent, const std::string& text) {
  // The base's folder: the program's own folder is rarely the user's to
  // write in (an installed program lives in /usr/bin).
  SaveRequest request{QStringLiteral("Сохранить результат?"), QDir::currentPath(),
                      QStringLiteral("Text files (*.txt)"), QStringLiteral("результат теста")};
  QString path;
  for (;;) {
    const auto chosen = dialogs.SaveFileName(parent, request);
    if (!chosen) return;
    // The dialog never sees the ".txt" added here, so it cannot ask itself.
    path = *chosen + QStringLiteral(".txt");
    const Found found = WhatIsAt(path);
    // A folder is not a file to replace: its error, at once.
    if (found == Found::kFolder) {
      ShowErrorBox(dialogs, parent,
                   QStringLiteral("Cannot create file \"") + path + QStringLiteral("\". ") +
                       QString::fromStdString(storage::Status::System(std::string(), EISDIR).Reason()));
      return;
    }
    if (found == Found::kNothing ||
        dialogs.Ask(parent, QStringLiteral("Файл \"") + path +
                                QStringLiteral("\" уже существует. Заменить его?")))
      break;
    const QFileInfo info(*chosen);
    request.folder = info.absolutePath();
    request.file_name = info.fileName();
  }

  storage::ReplaceStep step;
  const storage::Status status =
      storage::ReplaceFile(QFile::encodeName(path).toStdString(), text, {}, &step);
  if (status.IsUnsynced()) {
    ShowUnsyncedBox(dialogs, parent, QStringLiteral("Результат записан в файл \"") + path + u'"',
                    status);
    return;
  }
  if (!status.ok()) {
    if (step == storage::ReplaceStep::kWrite) {
      ShowErrorBox(dialogs, parent, QStringLiteral("Stream write error"));
    } else {
      ShowErrorBox(dialogs, parent,
                   QStringLiteral("Cannot create file \"") + path + QStringLiteral("\". ") +
                       QString::fromStdString(status.Reason()));
    }
    return;
  }
  dialogs.Message(parent, QStringLiteral("Результат работы экспертной системы сохранен ") + path);
}
