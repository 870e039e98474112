#include "consultation/save_result.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "ui/dialogs.h"
#include "storage/posix_file.h"

namespace {

bool Exists(const QString& path) {
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

}  // namespace

void SaveResult(Dialogs& dialogs, QWidget* parent, const std::string& text) {
  SaveRequest request{QStringLiteral("Сохранить результат?"),
                      QCoreApplication::applicationDirPath(),
                      QStringLiteral("Text files (*.txt)"),
                      QStringLiteral("результат теста")};
  QString path;
  for (;;) {
    const auto chosen = dialogs.SaveFileName(parent, request);
    if (!chosen) return;
    // The dialog never sees the ".txt" added here, so it cannot ask itself.
    path = *chosen + QStringLiteral(".txt");
    if (!Exists(path) ||
        dialogs.Prompt(parent, QStringLiteral("Файл \"") + path +
                                   QStringLiteral("\" уже существует. Заменить его?")))
      break;
    const QFileInfo info(*chosen);
    request.folder = info.absolutePath();
    request.file_name = info.fileName();
  }

  storage::ReplaceStep step;
  const storage::Status status =
      storage::ReplaceFile(QFile::encodeName(path).toStdString(), text, {}, &step);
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
  dialogs.Message(parent,
                  QStringLiteral("Результат работы экспертной системы сохранен ") + path);
}
