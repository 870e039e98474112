// The modes of the command line that open no window: each reads the base in
// the working folder, and writes to standard output or a file.

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cstdio>

#include "app/command_line.h"
#include "exchange/csv_writer.h"
#include "exchange/exchange_service.h"
#include "exchange/refusal_text.h"
#include "inference/base_check.h"
#include "inference/identification_key.h"
#include "pictures/picture_image.h"
#include "report/printable_base.h"
#include "report/printable_key.h"
#include "storage/base_commit.h"
#include "storage/cp1251.h"
#include "storage/knowledge_base.h"
#include "storage/operations.h"
#include "storage/posix_file.h"
#include "ui/translations.h"
#include "wording/wording.h"

namespace {

using wording::Tr;

void Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

void Line(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
}

std::string Native(const QString& file) { return QFile::encodeName(file).toStdString(); }

bool ToStandardOutput(const QString& file) { return file == QLatin1String(exchange::kStandardStream); }

// How the write of `what` (a noun: "файл CSV", "объекты") went, said on
// standard error: nothing for success; for a change that is in place but not
// confirmed on the disk, that it was made.
int Written(const storage::Status& status, const std::string& what) {
  if (status.ok()) return kExitDone;
  if (status.IsUnsynced()) {
    Line(stderr,
         "kvirlon: " + storage::UnconfirmedWording(Tr("CommandLine", "%1: записано").Arg(what), status));
    return kExitUnsynced;
  }
  Line(stderr,
       "kvirlon: " +
           Tr("CommandLine", "%1: запись не удалась: %2").Arg(what).Arg(status.ToString()).Str());
  return kExitError;
}

// `bytes` to standard output.
int WriteOut(const std::string& bytes, const std::string& what) {
  const storage::Status status =
      storage::WriteAll(STDOUT_FILENO, bytes, Tr("CommandLine", "стандартный вывод"));
  if (!status.ok()) {
    Line(stderr,
         "kvirlon: " +
             Tr("CommandLine", "%1: запись не удалась: %2").Arg(what).Arg(status.ToString()).Str());
    return kExitError;
  }
  return kExitDone;
}

// The base in the working folder; false (with the reason on standard error)
// when it cannot be read or there is none.
bool ReadBase(storage::BaseSnapshot& base) {
  const storage::Status status = storage::ReadBaseSnapshot(base);
  if (!status.ok()) {
    Line(stderr, "kvirlon: " + Tr("CommandLine", "база не прочитана: %1").Arg(status.ToString()).Str());
    return false;
  }
  if (!base.leftovers.pending.empty())
    Line(stderr, "kvirlon: " +
                     Tr("CommandLine", "прочитана база, какой она была до прерванного изменения").Str());
  if (!base.stamp && base.questions_missing) {
    Line(stderr, "kvirlon: " + Tr("CommandLine", "в папке нет базы знаний (файлов \"%1\" и \"%2\")")
                                   .Arg(storage::kObjectsFileName)
                                   .Arg(storage::kQuestionsFileName)
                                   .Str());
    return false;
  }
  return true;
}

int Check() {
  storage::BaseSnapshot base;
  if (!ReadBase(base)) {
    // What an unfinished change left, and what to do, though the base cannot be read.
    for (const auto& finding : inference::LeftoverFindings(base.leftovers))
      Line(stdout, inference::Describe(finding));
    return kExitError;
  }
  auto report = inference::CheckBase(base);
  // A picture that cannot be read is found by reading it (small: only
  // whether it reads counts here).
  const pictures::ObjectPictures found = pictures::LoadObjectPictures(base, 32);
  for (std::size_t i = 0; i < found.problem_of.size(); ++i)
    if (!found.problem_of[i].isEmpty())
      report.findings.push_back(
          {.kind = inference::Finding::Kind::kPictureUnreadable,
           .row = static_cast<int>(i) + 1,
           .column = 0,
           .values = {base.objects[i].fields[0].Text(), found.problem_of[i].toStdString()}});
  for (const auto& finding : report.findings) Line(stdout, inference::Describe(finding));
  return report.findings.empty() ? kExitDone : kExitRefused;
}

int ExportCsv(const CommandLine& command) {
  storage::BaseSnapshot base;
  if (!ReadBase(base)) return kExitError;
  const auto encoding = command.cp1251 ? exchange::Encoding::kCp1251 : exchange::Encoding::kUtf8;
  if (ToStandardOutput(command.file))
    return WriteOut(exchange::WriteObjectsCsv(base.questions, base.objects, encoding),
                    Tr("CommandLine", "файл CSV"));
  return Written(exchange::WriteCsvFile(base, Native(command.file), encoding),
                 Tr("CommandLine", "файл CSV"));
}

// An import refused as planned: each refusal, and nothing written.
int Refused(const exchange::ImportPlan& plan) {
  for (const auto& line : exchange::DescribeAll(plan.refusals)) Line(stderr, "kvirlon: " + line);
  if (std::any_of(plan.refusals.begin(), plan.refusals.end(), [](const exchange::Refusal& r) {
        return r.problem == exchange::Problem::kLeavesBaseEmpty;
      }))
    Line(stderr,
         "kvirlon: " +
             Tr("CommandLine", "чтобы всё же оставить базу без объектов, добавьте --allow-empty").Str());
  Line(stderr, "kvirlon: " + Tr("CommandLine", "ничего не записано").Str());
  return kExitRefused;
}

// What became of the file's first row and of the questions: the header,
// or an object, and why when it was guessed from anything but «имя».
std::string HeaderNote(const exchange::CsvTable& table, bool guessed, bool questions_taken) {
  std::string note = table.has_header ? Tr("CommandLine", "; первая строка — заголовок")
                                      : Tr("CommandLine", "; заголовка нет, первая строка — объект");
  if (guessed && table.guess.why != exchange::HeaderGuess::Why::kNameCell)
    note += Tr("CommandLine", " (так решено: %1; если это не так, добавьте --header %2)")
                .Arg(exchange::HeaderGuessReason(table.guess))
                .Arg(table.has_header ? "no" : "yes")
                .Str();
  if (table.has_header && !questions_taken) note += Tr("CommandLine", "; вопросы базы прежние").Str();
  return note;
}

int ImportCsv(const CommandLine& command) {
  // A base that can only be read refuses before anything is asked of it.
  if (const storage::Status s = command.make_folder ? storage::Status::Ok() : storage::MayChangeBase();
      !s.ok()) {
    Line(stderr,
         "kvirlon: " + (s.IsReadOnly()
                            ? s.ToString()
                            : Tr("CommandLine", "ничего не записано: %1").Arg(s.ToString()).Str()));
    return kExitError;
  }
  const std::string path =
      ToStandardOutput(command.file) ? exchange::kStandardStream : Native(command.file);
  exchange::TableReading reading;
  reading.header = command.header == CommandLine::Header::kYes  ? exchange::HeaderChoice::kYes
                   : command.header == CommandLine::Header::kNo ? exchange::HeaderChoice::kNo
                                                                : exchange::HeaderChoice::kAuto;
  const exchange::ImportFile input = exchange::ReadImportFile(path, reading);
  if (input.read.IsTooLarge()) {
    Line(stderr, "kvirlon: " + Tr("CommandLine",
                                  "%1: больше %2 МБ, а таблица в 30 объектов столько не занимает: файл "
                                  "не прочитан, ничего не записано")
                                   .Arg(input.read.context())
                                   .Arg(static_cast<long long>(input.limit / (1 << 20)))
                                   .Str());
    return kExitRefused;
  }
  if (!input.read.ok()) {
    Line(stderr,
         "kvirlon: " + Tr("CommandLine", "файл не прочитан: %1").Arg(input.read.ToString()).Str());
    return kExitError;
  }
  const exchange::CsvTable& table = input.table;
  if (table.failure) {
    using exchange::Problem;
    const Problem problem = table.failure->problem;
    const bool not_text = problem == Problem::kNotText || problem == Problem::kUtf16 ||
                          problem == Problem::kLegacyExcel || problem == Problem::kOtherArchive ||
                          problem == Problem::kDamaged || problem == Problem::kEncrypted;
    Print(stderr, QStringLiteral("kvirlon: %1: ")
                      .arg(ToStandardOutput(command.file)
                               ? QString::fromStdString(Tr("CommandLine", "стандартный ввод"))
                               : command.file));
    Line(stderr, exchange::Describe(*table.failure));
    Line(stderr, "kvirlon: " + Tr("CommandLine", "ничего не записано").Str());
    return not_text ? kExitError : kExitRefused;
  }

  exchange::ImportRequest request;
  request.replace = command.replace;
  request.questions = command.questions;
  request.allow_empty = command.allow_empty;
  request.name = storage::Utf8ToCp1251(command.name.toStdString()).value_or(std::string());
  request.default_name = input.default_name;
  if (command.make_folder) {
    // No folder is made for an import that is refused: planned on the empty
    // base the new folder will hold.
    const exchange::ImportPlan plan = exchange::PlanImport(table, {}, {}, request);
    if (!plan.refusals.empty()) return Refused(plan);
    const std::string folder = Native(command.folder);
    storage::Status s = storage::MakeFolders(folder);
    if (s.ok()) s = storage::ChangeFolder(folder);
    if (!s.ok()) {
      Line(stderr, "kvirlon: " + Tr("CommandLine", "папка не создана: %1").Arg(s.ToString()).Str());
      return kExitError;
    }
  }

  exchange::ImportPlan plan;
  storage::BaseSnapshot base;
  const storage::Status s = exchange::ImportIntoBase(table, request, plan, base);
  if (!s.Made()) {
    std::string reason = s.ToString();
    if (s.IsChangedOnDisk())
      reason = s.File() == storage::BaseFile::kQuestions
                   ? Tr("CommandLine", "файл базы вопросов изменился во время импорта")
                   : Tr("CommandLine", "файл базы объектов изменился во время импорта");
    Line(stderr,
         "kvirlon: " +
             (s.IsReadOnly() ? reason : Tr("CommandLine", "ничего не записано: %1").Arg(reason).Str()));
    return kExitError;
  }
  if (!plan.refusals.empty()) return Refused(plan);

  const std::string folder = QDir::currentPath().toStdString();
  std::string done = plan.kept > 0 ? Tr("CommandLine", "импортировано объектов: %1 (всего в базе: %2)")
                                         .Arg(static_cast<long long>(plan.rows.size()))
                                         .Arg(static_cast<long long>(plan.objects.size()))
                                   : Tr("CommandLine", "импортировано объектов: %1")
                                         .Arg(static_cast<long long>(plan.rows.size()));
  done = (command.make_folder ? Tr("CommandLine", "%1 в новую папку %2")
                              : Tr("CommandLine", "%1 в папку %2"))
             .Arg(done)
             .Arg(folder);
  if (base.stamp)
    done += Tr("CommandLine", "; прежний файл объектов сохранён как \"%1\"")
                .Arg(storage::kObjectsBackupName)
                .Str();
  done += HeaderNote(table, command.header == CommandLine::Header::kAuto, plan.questions_from_header);
  if (plan.questions_from_header) done += Tr("CommandLine", "; вопросы взяты из заголовка").Str();
  if (plan.name_from_file)
    done += Tr("CommandLine", "; имя базы «%1» — по имени файла")
                .Arg(storage::Cp1251ToUtf8(plan.questions->BaseName().Text()))
                .Str();
  if (plan.objects.empty()) done += Tr("CommandLine", "; в базе не осталось объектов").Str();
  Line(stderr, "kvirlon: " + done);
  return Written(s,
                 plan.questions ? Tr("CommandLine", "объекты и вопросы") : Tr("CommandLine", "объекты"));
}

// Each object's picture at most `max_side`, unless told not to show them;
// a picture that cannot be read is said on standard error, named, and the
// object goes without.
std::vector<QImage> ObjectPictures(const CommandLine& command, const storage::BaseSnapshot& base,
                                   int max_side) {
  if (command.pictures == CommandLine::Pictures::kNo) return {};
  pictures::ObjectPictures found = pictures::LoadObjectPictures(base, max_side);
  for (const QString& problem : found.problems) Line(stderr, "kvirlon: " + problem.toStdString());
  return std::move(found.images);
}

int ExportPdf(const CommandLine& command) {
  storage::BaseSnapshot base;
  if (!ReadBase(base)) return kExitError;
  return Written(
      report::WriteBasePdf(base, command.file, ObjectPictures(command, base, report::kPicturePixels)),
      Tr("CommandLine", "файл PDF"));
}

int ExportKey(const CommandLine& command) {
  storage::BaseSnapshot base;
  if (!ReadBase(base)) return kExitError;
  if (!command.key_text)
    return Written(
        report::WriteKeyPdf(base, command.file, ObjectPictures(command, base, report::kPicturePixels)),
        Tr("CommandLine", "ключ (PDF)"));
  std::string text;
  for (const auto& line :
       inference::KeyTextLines(inference::KeyDocument(inference::BuildIdentificationKey(base), base)))
    text += storage::Cp1251ToUtf8(line) + '\n';
  const std::string what = Tr("CommandLine", "ключ (текст)");
  if (ToStandardOutput(command.file)) return WriteOut(text, what);
  return Written(storage::ReplaceFile(Native(command.file), text), what);
}

int ExportHtml(const CommandLine& command) {
  storage::BaseSnapshot base;
  if (!ReadBase(base)) return kExitError;
  const std::string what = Tr("CommandLine", "веб-страница");
  const std::string page = exchange::ConsultationPage(
      base, exchange::Today(), pictures::ForPage(ObjectPictures(command, base, pictures::kPageSide)));
  if (ToStandardOutput(command.file)) return WriteOut(page, what);
  if (page.size() > exchange::kLargePageBytes)
    Line(stderr, "kvirlon: " + Tr("CommandLine",
                                  "веб-страница занимает %1 МБ: на телефоне с медленной связью она "
                                  "будет долго открываться")
                                   .Arg(static_cast<long long>((page.size() + (1 << 19)) >> 20))
                                   .Str());
  return Written(storage::ReplaceFile(Native(command.file), page), what);
}

int RunMode(const CommandLine& command) {
  switch (command.mode) {
    case CommandLine::Mode::kCheck:
      return Check();
    case CommandLine::Mode::kExportCsv:
      return ExportCsv(command);
    case CommandLine::Mode::kImportCsv:
      return ImportCsv(command);
    case CommandLine::Mode::kExportPdf:
      return ExportPdf(command);
    case CommandLine::Mode::kExportHtml:
      return ExportHtml(command);
    case CommandLine::Mode::kExportKey:
      return ExportKey(command);
    case CommandLine::Mode::kExit:
      Print(stdout, command.out);
      Print(stderr, command.err);
      return command.status;
    case CommandLine::Mode::kWindows:
      break;
  }
  return kExitDone;
}

}  // namespace

int RunTool(const CommandLine& command) {
  // The modes' texts, the base's key and page in the user's language.
  InstallTranslations(QLocale::system());
  // A converter that cannot be opened makes every text wrong: stop before
  // anything is written.
  try {
    // An import into a folder still to be made has no base to open yet: the
    // working folder is another base's, or none.
    if (command.mode != CommandLine::Mode::kExit && command.mode != CommandLine::Mode::kWindows &&
        !command.make_folder) {
      // Whoever opens the base first finishes what an interrupted change left.
      storage::Recovery recovery;
      const storage::Status s = storage::RecoverBase(&recovery);
      // A failure to look is not taken for an unfinished change; temporary
      // files a read-only folder keeps are no concern of a reader.
      if (!s.ok() && (s.IsBusy() || storage::FindLeftovers().journal))
        Line(
            stderr,
            "kvirlon: " +
                Tr("CommandLine", "прерванное изменение базы не завершено: %1").Arg(s.ToString()).Str());
      else if (!s.ok() && !s.IsReadOnly())
        Line(stderr, "kvirlon: " + Tr("CommandLine",
                                      "не удалось проверить, не осталось ли в папке прерванного "
                                      "изменения базы: %1")
                                       .Arg(s.ToString())
                                       .Str());
      else if (recovery.finished)
        Line(stderr, "kvirlon: " + Tr("CommandLine", "прерванное изменение базы завершено").Str());
    }
    // An export goes beside the base, never over one of its files.
    const bool exporting =
        command.mode == CommandLine::Mode::kExportCsv || command.mode == CommandLine::Mode::kExportPdf ||
        command.mode == CommandLine::Mode::kExportHtml || command.mode == CommandLine::Mode::kExportKey;
    if (exporting && !ToStandardOutput(command.file) && storage::IsBaseFile(Native(command.file))) {
      Print(stderr, QStringLiteral("kvirlon: ") +
                        QCoreApplication::translate("CommandLine",
                                                    "%1: это файл базы знаний; экспорт не пишется "
                                                    "поверх базы: ничего не записано")
                            .arg(command.file) +
                        u'\n');
      return kExitError;
    }
    return RunMode(command);
  } catch (const storage::ConverterUnavailable& error) {
    Line(stderr,
         "kvirlon: " +
             Tr("CommandLine", "ошибка программы, ничего не записано: %1").Arg(error.what()).Str());
    return kExitError;
  }
}
