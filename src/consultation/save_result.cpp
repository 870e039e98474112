#include "consultation/save_result.h"

#include <iconv.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "exchange/html_page.h"
#include "storage/cp1251.h"
#include "storage/posix_file.h"
#include "ui/dialogs.h"
#include "ui/translations.h"
#include "ui/widget_text.h"

namespace {

// The texts of the saving, in the catalogues' context "SaveResult".
class Texts {
  Q_DECLARE_TR_FUNCTIONS(SaveResult)
};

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

// `utf8` in `charset`, or nothing when iconv cannot open that converter or a
// character has no code there.
std::optional<std::string> Encode(const std::string& utf8, const std::string& charset) {
  const iconv_t cd = ::iconv_open(charset.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  const std::unique_ptr<void, int (*)(iconv_t)> closer(cd, ::iconv_close);
  std::string out;
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char buffer[1024];
  while (in_left > 0) {
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    const std::size_t rc = ::iconv(cd, &in, &in_left, &dst, &dst_left);
    out.append(buffer, sizeof buffer - dst_left);
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) return std::nullopt;
  }
  // An encoding with shift states ends in its initial state.
  char* dst = buffer;
  std::size_t dst_left = sizeof buffer;
  if (::iconv(cd, nullptr, nullptr, &dst, &dst_left) == static_cast<std::size_t>(-1))
    return std::nullopt;
  out.append(buffer, sizeof buffer - dst_left);
  return out;
}

// The heading's lines, each ended by CR LF, and the empty line after them.
QString Heading(const ResultSummary& summary, const QDate& date) {
  const QString name = ToUi(summary.base_name);
  QStringList lines;
  lines << (name.isEmpty() ? Texts::tr("База знаний без имени")
                           : Texts::tr("База знаний: «%1»").arg(name));
  lines << Texts::tr("Дата: %1").arg(InstalledLocale().toString(date, QStringLiteral("d MMMM yyyy")));
  if (summary.answers.empty()) {
    lines << Texts::tr("Ответов ещё нет.");
  } else {
    lines << Texts::tr("Ответы:");
    int k = 0;
    for (const auto& [question, answer] : summary.answers)
      lines << Texts::tr("%1. %2 — %3").arg(++k).arg(ToUi(question), ToUi(answer));
  }
  lines << QString();
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

}  // namespace

std::string ResultFileBytes(const std::string& text, const ResultSummary& summary, const QDate& date) {
  if (InstalledLanguage() == UiLanguage::kSource) return text;
  const std::string utf8 = Heading(summary, date).toStdString() + storage::Cp1251ToUtf8(text);
  return Encode(utf8, UserCharset()).value_or(utf8);
}

void SaveResult(Dialogs& dialogs, QWidget* parent, const std::string& text,
                const ResultSummary& summary) {
  // The base's folder: the program's own folder is rarely the user's to
  // write in (an installed program lives in /usr/bin).
  SaveRequest request{Texts::tr("Сохранить результат?"), QDir::currentPath(),
                      Texts::tr("Text files (*.txt)"), Texts::tr("результат теста")};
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
                   Texts::tr("Cannot create file \"%1\". %2")
                       .arg(path, QString::fromStdString(
                                      storage::Status::System(std::string(), EISDIR).Reason())));
      return;
    }
    if (found == Found::kNothing ||
        dialogs.Ask(parent, Texts::tr("Файл \"%1\" уже существует. Заменить его?").arg(path)))
      break;
    const QFileInfo info(*chosen);
    request.folder = info.absolutePath();
    request.file_name = info.fileName();
  }

  const exchange::Date today = exchange::Today();
  storage::ReplaceStep step;
  const storage::Status status = storage::ReplaceFile(
      QFile::encodeName(path).toStdString(),
      ResultFileBytes(text, summary, QDate(today.year, today.month, today.day)), {}, &step);
  if (status.IsUnsynced()) {
    ShowUnsyncedBox(dialogs, parent, Texts::tr("Результат записан в файл \"%1\"").arg(path), status);
    return;
  }
  if (!status.ok()) {
    if (step == storage::ReplaceStep::kWrite) {
      ShowErrorBox(dialogs, parent, Texts::tr("Stream write error"));
    } else {
      ShowErrorBox(
          dialogs, parent,
          Texts::tr("Cannot create file \"%1\". %2").arg(path, QString::fromStdString(status.Reason())));
    }
    return;
  }
  dialogs.Message(parent, Texts::tr("Результат работы экспертной системы сохранен %1").arg(path));
}
