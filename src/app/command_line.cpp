#include "app/command_line.h"

#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "exchange/csv_exchange.h"
#include "exchange/html_page.h"
#include "inference/base_check.h"
#include "inference/identification_key.h"
#include "report/printable_base.h"
#include "report/printable_key.h"
#include "storage/base_commit.h"
#include "storage/base_lock.h"
#include "storage/cp1251.h"
#include "storage/knowledge_base.h"
#include "storage/operations.h"
#include "storage/posix_file.h"

namespace {

void Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

void Line(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
}

// How the write of `what` (a noun: "файл CSV", "объекты") went, said on
// standard error: nothing for success; for a change that is in place but not
// confirmed on the disk, that it was made.
int Written(const storage::Status& status, const std::string& what) {
  if (status.ok()) return kExitDone;
  if (status.IsUnfinished()) {
    Line(stderr, "kvirlon: " + what + ": изменение принято, но не доведено до конца (" +
                     status.ToString() + "): его завершит следующее открытие базы");
    return kExitUnsynced;
  }
  if (status.IsUnsynced()) {
    Line(stderr, "kvirlon: " + what + ": записано, но система не подтвердила, что записанное "
                 "сохранено на диске (" + status.ToString() + "): при сбое питания изменение может пропасть");
    return kExitUnsynced;
  }
  Line(stderr, "kvirlon: " + what + ": запись не удалась: " + status.ToString());
  return kExitError;
}

// `bytes` written to standard output ("-") or as the file `file`, replacing
// it whole; `what` names them in a message.
int WriteOut(const QString& file, const std::string& bytes, const std::string& what) {
  if (file != QLatin1String("-"))
    return Written(storage::ReplaceFile(QFile::encodeName(file).toStdString(), bytes), what);
  const storage::Status status = storage::WriteAll(STDOUT_FILENO, bytes, "стандартный вывод");
  if (!status.ok()) {
    Line(stderr, "kvirlon: " + what + ": запись не удалась: " + status.ToString());
    return kExitError;
  }
  return kExitDone;
}

// The base in the working folder; false (with the reason on standard error)
// when it cannot be read or there is none.
bool ReadBase(storage::BaseSnapshot& base) {
  const storage::Status status = storage::ReadBaseSnapshot(base);
  if (!status.ok()) {
    Line(stderr, "kvirlon: база не прочитана: " + status.ToString());
    return false;
  }
  if (!base.leftovers.pending.empty())
    Line(stderr, "kvirlon: прочитана база, какой она была до прерванного изменения");
  if (!base.stamp && base.questions_missing) {
    Line(stderr, std::string("kvirlon: в папке нет базы знаний (файлов \"") +
                     storage::kObjectsFileName + "\" и \"" + storage::kQuestionsFileName + "\")");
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
  const auto report = inference::CheckBase(base);
  for (const auto& finding : report.findings) Line(stdout, inference::Describe(finding));
  return report.findings.empty() ? kExitDone : kExitRefused;
}

int ExportCsv(const CommandLine& command) {
  storage::BaseSnapshot base;
  if (!ReadBase(base)) return kExitError;
  const std::string csv = exchange::WriteObjectsCsv(
      base.questions, base.objects,
      command.cp1251 ? exchange::Encoding::kCp1251 : exchange::Encoding::kUtf8);
  return WriteOut(command.file, csv, "файл CSV");
}

// The CSV file's bytes: kExitDone, or why not.
int ReadInput(const QString& file, std::string& data) {
  const storage::Status status =
      file == QLatin1String("-")
          ? storage::ReadToEnd(STDIN_FILENO, data, "стандартный ввод", exchange::kMaxCsvBytes)
          : storage::ReadFile(QFile::encodeName(file).toStdString(), data, exchange::kMaxCsvBytes);
  if (status.IsTooLarge()) {
    Line(stderr, "kvirlon: " + status.context() + ": больше " +
                     std::to_string(exchange::kMaxCsvBytes / (1 << 20)) +
                     " МБ, а таблица в 30 объектов столько не занимает: файл не прочитан, ничего не записано");
    return kExitRefused;
  }
  if (!status.ok()) Line(stderr, "kvirlon: файл не прочитан: " + status.ToString());
  return status.ok() ? kExitDone : kExitError;
}

// The base name a nameless base takes from the CSV file: its name without
// the extension, as far as the code page holds it; empty for standard input.
std::string NameFromFile(const QString& file) {
  if (file == QLatin1String("-")) return std::string();
  return storage::Utf8ToCp1251(QFileInfo(file).completeBaseName().toStdString()).value_or(std::string());
}

QString Quoted(const std::string& cp1251) {
  return QStringLiteral("«") + QString::fromStdString(storage::Cp1251ToUtf8(cp1251)) + QStringLiteral("»");
}

int ImportCsv(const CommandLine& command) {
  // A base that can only be read refuses before anything is asked of it.
  if (const storage::Status s = command.make_folder ? storage::Status::Ok() : storage::MayChangeBase();
      !s.ok()) {
    Line(stderr, "kvirlon: " + (s.IsReadOnly() ? s.ToString() : "ничего не записано: " + s.ToString()));
    return kExitError;
  }
  std::string data;
  if (const int status = ReadInput(command.file, data); status != kExitDone) return status;
  const exchange::CsvTable table = exchange::ReadObjectsCsv(data);
  if (table.failure) {
    const bool not_text = table.failure->problem == exchange::Problem::kNotText ||
                          table.failure->problem == exchange::Problem::kUtf16;
    Print(stderr, QStringLiteral("kvirlon: %1: ").arg(command.file == QLatin1String("-")
                                                          ? QStringLiteral("стандартный ввод")
                                                          : command.file));
    Line(stderr, exchange::Describe(*table.failure));
    Line(stderr, "kvirlon: ничего не записано");
    return not_text ? kExitError : kExitRefused;
  }

  // From the read to the write the base is this import's alone: another
  // program's change cannot come between them and be lost.
  storage::BaseLock lock;
  storage::BaseSnapshot base;
  base.questions_missing = true;
  if (!command.make_folder) {
    if (const storage::Status s = lock.Take(storage::BaseLock::Kind::kExclusive); !s.ok()) {
      Line(stderr, "kvirlon: " + (s.IsReadOnly() ? s.ToString() : "ничего не записано: " + s.ToString()));
      return kExitError;
    }
    if (const storage::Status s = storage::ReadBaseSnapshot(base); !s.ok()) {
      Line(stderr, "kvirlon: база не прочитана: " + s.ToString());
      return kExitError;
    }
  }
  exchange::ImportRequest request;
  request.replace = command.replace;
  request.questions = command.questions;
  request.allow_empty = command.allow_empty;
  request.name = storage::Utf8ToCp1251(command.name.toStdString()).value_or(std::string());
  request.default_name = NameFromFile(command.file);
  const exchange::ImportPlan plan = exchange::PlanImport(table, base.objects, base.questions, request);
  if (!plan.refusals.empty()) {
    for (const auto& line : exchange::DescribeAll(plan.refusals)) Line(stderr, "kvirlon: " + line);
    if (std::any_of(plan.refusals.begin(), plan.refusals.end(), [](const exchange::Refusal& r) {
          return r.problem == exchange::Problem::kLeavesBaseEmpty;
        }))
      Line(stderr, "kvirlon: чтобы всё же оставить базу без объектов, добавьте --allow-empty");
    Line(stderr, "kvirlon: ничего не записано");
    return kExitRefused;
  }

  if (command.make_folder) {
    const QByteArray folder = QFile::encodeName(command.folder);
    storage::Status s = storage::MakeFolders(folder.toStdString());
    if (s.ok()) s = storage::ChangeFolder(folder.toStdString());
    if (!s.ok()) {
      Line(stderr, "kvirlon: папка не создана: " + s.ToString());
      return kExitError;
    }
    if (s = lock.Take(storage::BaseLock::Kind::kExclusive); !s.ok()) {
      Line(stderr, "kvirlon: ничего не записано: " + s.ToString());
      return kExitError;
    }
  }
  const storage::Status s = storage::ReplaceObjectsAndQuestions(
      &plan.objects, plan.questions ? &*plan.questions : nullptr, base);
  if (!s.ok() && !s.IsUnsynced()) {
    const bool questions_changed = s.context() == storage::kQuestionsFileName;
    Line(stderr, "kvirlon: ничего не записано: " +
                     (s.IsChangedOnDisk() ? std::string(questions_changed
                                                            ? "файл базы вопросов изменился во время импорта"
                                                            : "файл базы объектов изменился во время импорта")
                                          : s.ToString()));
    return kExitError;
  }

  QString done = QStringLiteral("kvirlon: импортировано объектов: %1").arg(plan.rows.size());
  if (plan.kept > 0) done += QStringLiteral(" (всего в базе: %1)").arg(plan.objects.size());
  done += (command.make_folder ? QStringLiteral(" в новую папку ") : QStringLiteral(" в папку ")) +
          QDir::currentPath();
  if (base.stamp)
    done += QStringLiteral("; прежний файл объектов сохранён как \"%1\"")
                .arg(QString::fromUtf8(storage::kObjectsBackupName));
  if (plan.questions_from_header) done += QStringLiteral("; вопросы взяты из заголовка");
  if (plan.name_from_file)
    done += QStringLiteral("; имя базы %1 — по имени файла").arg(Quoted(plan.questions->BaseName().Text()));
  if (plan.objects.empty()) done += QStringLiteral("; в базе не осталось объектов");
  Print(stderr, done + u'\n');
  return Written(s, plan.questions ? "объекты и вопросы" : "объекты");
}

int ExportPdf(const CommandLine& command) {
  storage::BaseSnapshot base;
  if (!ReadBase(base)) return kExitError;
  return Written(report::WriteBasePdf(base, command.file), "файл PDF");
}

int ExportKey(const CommandLine& command) {
  storage::BaseSnapshot base;
  if (!ReadBase(base)) return kExitError;
  if (!command.key_text) return Written(report::WriteKeyPdf(base, command.file), "ключ (PDF)");
  std::string text;
  for (const auto& line :
       inference::KeyTextLines(inference::KeyDocument(inference::BuildIdentificationKey(base), base)))
    text += storage::Cp1251ToUtf8(line) + '\n';
  return WriteOut(command.file, text, "ключ (текст)");
}

int ExportHtml(const CommandLine& command) {
  storage::BaseSnapshot base;
  if (!ReadBase(base)) return kExitError;
  const std::string page = exchange::ConsultationPage(base, exchange::Today());
  return WriteOut(command.file, page, "веб-страница");
}

}  // namespace

namespace {

// The help with the program's name, however it was started.
QString HelpText(const QCommandLineParser& parser) {
  QString text = parser.helpText();
  const QString started = QCoreApplication::instance() ? QCoreApplication::arguments().value(0)
                                                        : QStringLiteral("<executable_name>");
  const qsizetype at = text.indexOf(started);
  if (!started.isEmpty() && at >= 0) text.replace(at, started.size(), QStringLiteral("kvirlon"));
  return text;
}

// The help's texts: tr() with the context "CommandLine" of the translations.
struct CommandLineText {
  Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  // The help is English; Russian and other languages come from the
  // translations installed for the user's locale.
  QCommandLineParser parser;
  parser.setApplicationDescription(
      CommandLineText::tr("Kvirlon, an expert system shell. Without an option it opens the "
                          "program's windows on the knowledge base in FOLDER (the current "
                          "folder by default).") +
      u'\n' +
      CommandLineText::tr("Exit status: 0 done (--check: nothing found); 1 refused, nothing "
                          "written (--check: something found); 2 a folder or file that cannot "
                          "be read or written, a file that is not text, or a wrong command "
                          "line; nothing written; 3 written, but the system did not confirm "
                          "that it reached the disk."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                CommandLineText::tr("Show this help."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   CommandLineText::tr("Show the version."));
  const QCommandLineOption check(QStringLiteral("check"),
                                 CommandLineText::tr("Check the base: one finding a line; status 0: nothing found, "
                                    "1: findings, 2: the base could not be read."));
  const QCommandLineOption export_csv(QStringLiteral("export-csv"),
                                      CommandLineText::tr("Write the objects as a CSV table (\"-\": to standard "
                                         "output)."),
                                      QStringLiteral("FILE"));
  const QCommandLineOption encoding(QStringLiteral("encoding"),
                                    CommandLineText::tr("Encoding for --export-csv: utf-8 (the default, with a "
                                       "byte order mark) or cp1251."),
                                    QStringLiteral("ENCODING"));
  const QCommandLineOption import_csv(QStringLiteral("import-csv"),
                                      CommandLineText::tr("Add objects from a CSV table (\"-\": from standard "
                                         "input)."),
                                      QStringLiteral("FILE"));
  const QCommandLineOption replace(QStringLiteral("replace"),
                                   CommandLineText::tr("With --import-csv: replace the objects instead of adding "
                                      "them."));
  const QCommandLineOption questions(QStringLiteral("questions"),
                                     CommandLineText::tr("With --import-csv: replace the questions with those of "
                                        "the table's header."));
  const QCommandLineOption allow_empty(
      QStringLiteral("allow-empty"),
      CommandLineText::tr("With --import-csv: let the import leave the base with no objects "
                          "(a table with a header only, imported with --replace, empties the "
                          "base); without it such an import is refused."));
  const QCommandLineOption name(
      QStringLiteral("name"),
      CommandLineText::tr("With --import-csv: the base's name. Without it a base that has no "
                          "name takes the CSV file's name without its extension."),
      QStringLiteral("TEXT"));
  const QCommandLineOption export_pdf(QStringLiteral("export-pdf"),
                                      CommandLineText::tr("Write the base for printing as a PDF file."),
                                      QStringLiteral("FILE"));
  const QCommandLineOption export_html(
      QStringLiteral("export-html"),
      CommandLineText::tr("Write the consultation of the base as one web page that works "
                          "in any browser, with no network (\"-\" for standard output)."),
      QStringLiteral("FILE"));
  const QCommandLineOption export_key(
      QStringLiteral("export-key"),
      CommandLineText::tr("Write the identification key of the base: numbered steps, each a "
                          "question and where each of its answers leads (\"-\": text to standard "
                          "output)."),
      QStringLiteral("FILE"));
  const QCommandLineOption format(
      QStringLiteral("format"),
      CommandLineText::tr("For --export-key: pdf (the default) or txt (UTF-8 text); a FILE ending "
                          "in .txt is text unless --format says otherwise."),
      QStringLiteral("FORMAT"));
  const QCommandLineOption start(
      QStringLiteral("start"),
      CommandLineText::tr("Started from the desktop's menu: without FOLDER, open the base used "
                          "last, or offer a choice of bases in the start window."));
  for (const auto* option : {&help, &version, &start, &check, &export_csv, &encoding, &import_csv, &replace,
                             &questions, &allow_empty, &name, &export_pdf, &export_html, &export_key,
                             &format})
    parser.addOption(*option);
  parser.addPositionalArgument(QStringLiteral("FOLDER"),
                               CommandLineText::tr("The knowledge base's folder (the current folder by default)."),
                               QStringLiteral("[FOLDER]"));

  CommandLine command;
  const auto usage = [&](const QString& error) {
    command.mode = CommandLine::Mode::kExit;
    command.err = QStringLiteral("kvirlon: ") + error + u'\n' +
                  HelpText(parser);
    command.status = kExitError;
    return command;
  };
  if (!parser.parse(arguments)) return usage(parser.errorText());
  if (parser.isSet(help)) {
    command.mode = CommandLine::Mode::kExit;
    command.out = HelpText(parser);
    return command;
  }
  if (parser.isSet(version)) {
    command.mode = CommandLine::Mode::kExit;
    command.out = QStringLiteral("kvirlon " KVIRLON_VERSION "\n");
    return command;
  }
  int modes = 0;
  for (const auto* option : {&check, &export_csv, &import_csv, &export_pdf, &export_html, &export_key})
    modes += parser.isSet(*option) ? 1 : 0;
  if (modes > 1)
    return usage(QStringLiteral("--check, --export-csv, --import-csv, --export-pdf, --export-html и "
                                "--export-key не сочетаются"));
  if (parser.positionalArguments().size() > 1)
    return usage(QStringLiteral("лишние аргументы: ") + parser.positionalArguments().mid(1).join(u' '));
  command.folder = parser.positionalArguments().value(0);
  // One of a base's two files stands for its folder (a file manager's "Open
  // with" passes a file).
  const QFileInfo named(command.folder);
  if (named.isFile() && (named.fileName() == QString::fromUtf8(storage::kObjectsFileName) ||
                         named.fileName() == QString::fromUtf8(storage::kQuestionsFileName)))
    command.folder = named.absolutePath();
  command.start = parser.isSet(start);
  if (command.start && modes > 0)
    return usage(QStringLiteral("--start бывает только без других ключей"));
  if ((parser.isSet(replace) || parser.isSet(questions) || parser.isSet(allow_empty) ||
       parser.isSet(name)) &&
      !parser.isSet(import_csv))
    return usage(QStringLiteral("--replace, --questions, --allow-empty и --name бывают только с "
                                "--import-csv"));
  if (parser.isSet(name)) {
    command.name = parser.value(name);
    if (command.name.isEmpty()) return usage(QStringLiteral("имя базы (--name) не может быть пустым"));
    if (!storage::Utf8ToCp1251(command.name.toStdString()))
      return usage(QStringLiteral("в имени базы (--name) есть знак, которого нет в кодировке "
                                  "Windows-1251"));
    if (command.name.toStdU32String().size() > storage::kTextCapacity)
      return usage(QStringLiteral("имя базы (--name) длиннее 100 знаков"));
  }
  if (parser.isSet(encoding)) {
    const QString value = parser.value(encoding).toLower();
    if (!parser.isSet(export_csv)) return usage(QStringLiteral("--encoding бывает только с --export-csv"));
    if (value != QLatin1String("utf-8") && value != QLatin1String("utf8") &&
        value != QLatin1String("cp1251") && value != QLatin1String("windows-1251"))
      return usage(QStringLiteral("неизвестная кодировка: ") + parser.value(encoding));
    command.cp1251 = value == QLatin1String("cp1251") || value == QLatin1String("windows-1251");
  }
  if (parser.isSet(format)) {
    const QString value = parser.value(format).toLower();
    if (!parser.isSet(export_key)) return usage(QStringLiteral("--format бывает только с --export-key"));
    if (value != QLatin1String("pdf") && value != QLatin1String("txt"))
      return usage(QStringLiteral("неизвестный формат: ") + parser.value(format));
  }
  command.replace = parser.isSet(replace);
  command.questions = parser.isSet(questions);
  command.allow_empty = parser.isSet(allow_empty);
  // A file named on the command line is where the user is, not in FOLDER.
  const auto file = [](const QString& name) {
    return name == QLatin1String("-") ? name : QFileInfo(name).absoluteFilePath();
  };
  if (parser.isSet(check)) command.mode = CommandLine::Mode::kCheck;
  if (parser.isSet(export_csv)) {
    command.mode = CommandLine::Mode::kExportCsv;
    command.file = file(parser.value(export_csv));
  }
  if (parser.isSet(import_csv)) {
    command.mode = CommandLine::Mode::kImportCsv;
    command.file = file(parser.value(import_csv));
  }
  if (parser.isSet(export_pdf)) {
    command.mode = CommandLine::Mode::kExportPdf;
    if (parser.value(export_pdf) == QLatin1String("-"))
      return usage(QStringLiteral("PDF пишется только в файл"));
    command.file = file(parser.value(export_pdf));
  }
  if (parser.isSet(export_html)) {
    command.mode = CommandLine::Mode::kExportHtml;
    command.file = file(parser.value(export_html));
  }
  if (parser.isSet(export_key)) {
    command.mode = CommandLine::Mode::kExportKey;
    const QString name = parser.value(export_key);
    command.key_text = parser.isSet(format)
                           ? parser.value(format).toLower() == QLatin1String("txt")
                           : name == QLatin1String("-") ||
                                 name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
    if (name == QLatin1String("-") && !command.key_text)
      return usage(QStringLiteral("PDF пишется только в файл"));
    command.file = file(name);
  }
  return command;
}

bool EnterFolder(const QString& folder, QString& error, bool missing_ok, bool* missing) {
  if (missing) *missing = false;
  if (folder.isEmpty()) return true;
  const storage::Status status = storage::ChangeFolder(QFile::encodeName(folder).toStdString());
  if (missing_ok && status.IsNotFound()) {
    if (missing) *missing = true;
    return true;
  }
  if (!status.ok()) {
    error = QStringLiteral("kvirlon: папка \"") + folder + QStringLiteral("\" недоступна: ") +
            QString::fromStdString(status.Reason());
    return false;
  }
  return true;
}

namespace {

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
        Line(stderr, "kvirlon: прерванное изменение базы не завершено: " + s.ToString());
      else if (!s.ok() && !s.IsReadOnly())
        Line(stderr, "kvirlon: не удалось проверить, не осталось ли в папке прерванного изменения "
                     "базы: " + s.ToString());
      else if (recovery.finished)
        Line(stderr, "kvirlon: прерванное изменение базы завершено");
    }
    // An export goes beside the base, never over one of its files.
    const bool exporting = command.mode == CommandLine::Mode::kExportCsv ||
                           command.mode == CommandLine::Mode::kExportPdf ||
                           command.mode == CommandLine::Mode::kExportHtml ||
                           command.mode == CommandLine::Mode::kExportKey;
    if (exporting && command.file != QLatin1String("-") &&
        storage::IsBaseFile(QFile::encodeName(command.file).toStdString())) {
      Print(stderr, QStringLiteral("kvirlon: %1: это файл базы знаний; экспорт не пишется поверх "
                                   "базы: ничего не записано\n")
                        .arg(command.file));
      return kExitError;
    }
    return RunMode(command);
  } catch (const storage::ConverterUnavailable& error) {
    Line(stderr, std::string("kvirlon: ошибка программы, ничего не записано: ") + error.what());
    return 2;
  }
}
