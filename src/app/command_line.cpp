/*
 * Turns the argument list into a CommandLine, driven by one table of option rows that both feeds
 * the parser and drives the checks. After parsing, help and version end it at once. Then at most
 * one mode-selecting option is allowed, and at most one folder, where a base file stands for its
 * folder. Options tied to modes are matched against the chosen mode and their values taken by the
 * Take functions, and the mode's file is resolved last. Each error becomes a kExit command with
 * the message and the help on err and status kExitError.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "storage/cp1251.h"
#include "storage/kb_record.h"
#include "storage/knowledge_base.h"
#include "storage/posix_file.h"

namespace {

using Mode = CommandLine::Mode;

// One option of the command line. The help and the placeholders are English,
// translated in the catalogues' context "CommandLine".
struct OptionRow {
  // The long name: the parser's lookups by is_set and value use it, and it is matched against the
  // mode options' names in ParseCommandLine.
  const char* name;
  const char* short_name;  // nullptr: none
  const char* value;       // the value's placeholder, translated; nullptr for a switch
  const char* help;
  // Each mode has one row, so RowOfMode finds it; rows that only qualify a mode, and help, version
  // and start, have kWindows here.
  Mode mode;  // the mode it selects; kWindows: none
  // For an option of some modes', those modes (the rest kWindows); kWindows
  // first: any.
  std::array<Mode, 3> goes_with;
  // Checked after parsing: "-" given to a mode whose row has false here is refused, as it is for
  // --export-pdf.
  bool standard_stream;         // the value may be "-"
  // Added as one more name of the same parser option, so --import sets "import-csv" and is_set and
  // value by the long name see it.
  const char* alias = nullptr;  // another name the option goes by
};

// In the order the help lists them.
const OptionRow kOptions[] = {
    {"help",
     "h",
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "Show this help."),
     Mode::kWindows,
     {Mode::kWindows},
     false},
    {"version",
     "v",
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "Show the version."),
     Mode::kWindows,
     {Mode::kWindows},
     false},
    {"start",
     nullptr,
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine",
                       "Started from the desktop's menu: without FOLDER, open the base used "
                       "last, or offer a choice of bases in the start window."),
     Mode::kWindows,
     {Mode::kWindows},
     false},
    {"check",
     nullptr,
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine",
                       "Check the base: one finding a line; status 0: nothing found, "
                       "1: findings, 2: the base could not be read."),
     Mode::kCheck,
     {Mode::kWindows},
     false},
    {"export-csv",
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "FILE"),
     QT_TRANSLATE_NOOP("CommandLine", "Write the objects as a CSV table (\"-\": to standard output)."),
     Mode::kExportCsv,
     {Mode::kWindows},
     true},
    {"encoding",
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "ENCODING"),
     QT_TRANSLATE_NOOP("CommandLine",
                       "Encoding for --export-csv: utf-8 (the default, with a byte order "
                       "mark) or cp1251."),
     Mode::kWindows,
     {Mode::kExportCsv},
     false},
    {"import-csv",
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "FILE"),
     QT_TRANSLATE_NOOP("CommandLine",
                       "Add objects from a table: a spreadsheet (.ods, .xlsx: its first sheet) "
                       "or a CSV table (\"-\": from standard input)."),
     Mode::kImportCsv,
     {Mode::kWindows},
     true,
     "import"},
    {"header",
     nullptr,
     "yes|no|auto",
     QT_TRANSLATE_NOOP("CommandLine",
                       "With --import-csv: whether the table's first row is its header (a "
                       "name cell and five questions): yes, no, or auto (the default: yes when "
                       "its first cell is \"имя\", or when none of its cells is repeated in it "
                       "or met again below it in its column)."),
     Mode::kWindows,
     {Mode::kImportCsv},
     false},
    {"replace",
     nullptr,
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "With --import-csv: replace the objects instead of adding them."),
     Mode::kWindows,
     {Mode::kImportCsv},
     false},
    {"questions",
     nullptr,
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine",
                       "With --import-csv: replace the questions with those of the table's "
                       "header."),
     Mode::kWindows,
     {Mode::kImportCsv},
     false},
    {"allow-empty",
     nullptr,
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine",
                       "With --import-csv: let the import leave the base with no objects (a "
                       "table with a header only, imported with --replace, empties the "
                       "base); without it such an import is refused."),
     Mode::kWindows,
     {Mode::kImportCsv},
     false},
    {"name",
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "TEXT"),
     QT_TRANSLATE_NOOP("CommandLine",
                       "With --import-csv: the base's name. Without it a base that has no "
                       "name takes the table file's name without its extension."),
     Mode::kWindows,
     {Mode::kImportCsv},
     false},
    {"export-pdf",
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "FILE"),
     QT_TRANSLATE_NOOP("CommandLine", "Write the base for printing as a PDF file."),
     Mode::kExportPdf,
     {Mode::kWindows},
     false},
    {"export-html",
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "FILE"),
     QT_TRANSLATE_NOOP("CommandLine",
                       "Write the consultation of the base as one web page that works in any "
                       "browser, with no network (\"-\" for standard output)."),
     Mode::kExportHtml,
     {Mode::kWindows},
     true},
    {"export-key",
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "FILE"),
     QT_TRANSLATE_NOOP("CommandLine",
                       "Write the identification key of the base: numbered steps, each a "
                       "question and where each of its answers leads (\"-\": text to "
                       "standard output)."),
     Mode::kExportKey,
     {Mode::kWindows},
     true},
    {"format",
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "FORMAT"),
     QT_TRANSLATE_NOOP("CommandLine",
                       "For --export-key: pdf (the default) or txt (UTF-8 text); a FILE ending "
                       "in .txt is text unless --format says otherwise."),
     Mode::kWindows,
     {Mode::kExportKey},
     false},
    {"pictures",
     nullptr,
     "yes|no",
     QT_TRANSLATE_NOOP("CommandLine",
                       "For --export-pdf, --export-key (PDF) and --export-html: whether each "
                       "object's picture (from the folder \"изображения\") is shown; yes by "
                       "default when there are any."),
     Mode::kWindows,
     {Mode::kExportPdf, Mode::kExportKey, Mode::kExportHtml},
     false},
};

// The row texts are only marked for translation at compile time; they are translated here, at run
// time, in the same "CommandLine" context.
QString Translated(const char* text) { return QCoreApplication::translate("CommandLine", text); }

QString Dashed(const char* name) { return QStringLiteral("--") + QString::fromLatin1(name); }

// Callers pass modes taken from goes_with that are not kWindows, each of which has a row, so the
// null result is not met there.
const OptionRow* RowOfMode(Mode mode) {
  for (const OptionRow& row : kOptions)
    if (row.mode == mode) return &row;
  return nullptr;
}

// "--a, --b и --c не сочетаются"
QString ModesDoNotGo() {
  // Every mode-selecting row in table order; the last one is split off so the message joins the
  // rest with commas and ends "--export-html и --export-key".
  QStringList names;
  for (const OptionRow& row : kOptions)
    if (row.mode != Mode::kWindows) names << Dashed(row.name);
  const QString last = names.takeLast();
  return QCoreApplication::translate("CommandLine", "%1 и %2 не сочетаются")
      .arg(names.join(QStringLiteral(", ")), last);
}

// The help with the program's name, however it was started.
QString HelpText(const QCommandLineParser& parser) {
  QString text = parser.helpText();
  // Without an application object the help holds a placeholder instead of argv[0], and this looks
  // for that same text.
  const QString started = QCoreApplication::instance() ? QCoreApplication::arguments().value(0)
                                                       : QStringLiteral("<executable_name>");
  // Only the first occurrence is replaced. An empty started is skipped because indexOf of an empty
  // string would match at 0 and insert the name at the front.
  const qsizetype at = text.indexOf(started);
  if (!started.isEmpty() && at >= 0) text.replace(at, started.size(), QStringLiteral("kvirlon"));
  return text;
}

// The values of the options that take one, checked: an error's text, or
// nothing.
std::optional<QString> TakeName(const QString& value, CommandLine& command) {
  // Checked in order: empty, then convertible to Windows-1251, then length. command.name is set
  // only when all three pass.
  if (value.isEmpty())
    return QCoreApplication::translate("CommandLine", "имя базы (--name) не может быть пустым");
  if (!storage::Utf8ToCp1251(value.toStdString()))
    return QCoreApplication::translate(
        "CommandLine", "в имени базы (--name) есть знак, которого нет в кодировке Windows-1251");
  // Counted in UTF-32 code points, so a character outside the Basic Multilingual Plane counts
  // once, not as two UTF-16 units.
  if (value.toStdU32String().size() > storage::kTextCapacity)
    return QCoreApplication::translate("CommandLine", "имя базы (--name) длиннее 100 знаков");
  command.name = value;
  return std::nullopt;
}

// Case-insensitive. utf-8 and utf8 are accepted and leave cp1251 at its false default.
std::optional<QString> TakeEncoding(const QString& value, CommandLine& command) {
  const QString lower = value.toLower();
  if (lower == QLatin1String("cp1251") || lower == QLatin1String("windows-1251")) {
    command.cp1251 = true;
  } else if (lower != QLatin1String("utf-8") && lower != QLatin1String("utf8")) {
    return QCoreApplication::translate("CommandLine", "неизвестная кодировка: %1").arg(value);
  }
  return std::nullopt;
}

// "auto" is accepted and leaves header at its kAuto default.
std::optional<QString> TakeHeader(const QString& value, CommandLine& command) {
  const QString lower = value.toLower();
  if (lower == QLatin1String("yes")) {
    command.header = CommandLine::Header::kYes;
  } else if (lower == QLatin1String("no")) {
    command.header = CommandLine::Header::kNo;
  } else if (lower != QLatin1String("auto")) {
    return QCoreApplication::translate("CommandLine", "--header бывает yes, no или auto, а не %1")
        .arg(value);
  }
  return std::nullopt;
}

// Unlike --header there is no "auto" value: kAuto remains only when --pictures is not given.
std::optional<QString> TakePictures(const QString& value, CommandLine& command) {
  const QString lower = value.toLower();
  if (lower == QLatin1String("yes")) {
    command.pictures = CommandLine::Pictures::kYes;
  } else if (lower == QLatin1String("no")) {
    command.pictures = CommandLine::Pictures::kNo;
  } else {
    return QCoreApplication::translate("CommandLine", "--pictures бывает yes или no, а не %1")
        .arg(value);
  }
  return std::nullopt;
}

// "--a бывает только с --b", "--a бывает только с --b, --c и --d"
QString OnlyWith(const OptionRow& row) {
  // Unused goes_with slots were value-initialised to kWindows, the first enumerator, and are
  // skipped. For pictures this gives "--pictures бывает только с --export-pdf, --export-key и
  // --export-html"; for header, one mode, the short form.
  QStringList modes;
  for (const Mode mode : row.goes_with)
    if (mode != Mode::kWindows) modes << Dashed(RowOfMode(mode)->name);
  if (modes.size() == 1)
    return QCoreApplication::translate("CommandLine", "%1 бывает только с %2")
        .arg(Dashed(row.name), modes[0]);
  const QString last = modes.takeLast();
  return QCoreApplication::translate("CommandLine", "%1 бывает только с %2 и %3")
      .arg(Dashed(row.name), modes.join(QStringLiteral(", ")), last);
}

std::optional<QString> TakeFormat(const QString& value, CommandLine& command) {
  const QString lower = value.toLower();
  if (lower != QLatin1String("pdf") && lower != QLatin1String("txt"))
    return QCoreApplication::translate("CommandLine", "неизвестный формат: %1").arg(value);
  // Stored lowercased, so key_format is exactly "pdf" or "txt" when set.
  command.key_format = lower;
  return std::nullopt;
}

}  // namespace

// Needs no QCoreApplication: the help still gets the name "kvirlon" through HelpText, and nothing
// here touches the working folder except to make the mode's file absolute.
CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      Translated(QT_TRANSLATE_NOOP("CommandLine",
                                   "Kvirlon, an expert system shell. Without an option it opens the "
                                   "program's windows on the knowledge base in FOLDER (the current "
                                   "folder by default).")) +
      u'\n' +
      Translated(QT_TRANSLATE_NOOP("CommandLine",
                                   "Exit status: 0 done (--check: nothing found); 1 refused, nothing "
                                   "written (--check: something found); 2 a folder or file that cannot "
                                   "be read or written, a file that is not text, or a wrong command "
                                   "line; nothing written; 3 written, but the system did not confirm "
                                   "that it reached the disk.")));
  std::vector<QCommandLineOption> options;
  // One parser option per row, in table order, which is the order the help lists them.
  for (const OptionRow& row : kOptions) {
    QStringList names;
    if (row.short_name) names << QString::fromLatin1(row.short_name);
    if (row.alias) names << QString::fromLatin1(row.alias);
    names << QString::fromLatin1(row.name);
    // A null value placeholder gives an empty value name, which makes the parser treat the option
    // as a switch taking no value.
    options.emplace_back(names, Translated(row.help), row.value ? Translated(row.value) : QString());
    parser.addOption(options.back());
  }
  const QString folder = Translated(QT_TRANSLATE_NOOP("CommandLine", "FOLDER"));
  parser.addPositionalArgument(
      folder,
      Translated(QT_TRANSLATE_NOOP("CommandLine",
                                   "The knowledge base's folder (the current folder by default).")),
      u'[' + folder + u']');
  const auto is_set = [&](const OptionRow& row) { return parser.isSet(QString::fromLatin1(row.name)); };
  const auto value = [&](const OptionRow& row) { return parser.value(QString::fromLatin1(row.name)); };

  CommandLine command;
  // Returns a copy of command as it stands, now marked to print the error and the help and to end
  // with status 2.
  const auto usage = [&](const QString& error) {
    command.mode = Mode::kExit;
    command.err = QStringLiteral("kvirlon: ") + error + u'\n' + HelpText(parser);
    command.status = kExitError;
    return command;
  };
  // Parse errors such as an unknown option or a missing value come before help, so "--help
  // --bogus" is a usage error.
  if (!parser.parse(arguments)) return usage(parser.errorText());
  // Help and version are checked before any mode or option rule, so "--help --check" only prints
  // the help, with status 0.
  if (parser.isSet(QStringLiteral("help"))) {
    command.mode = Mode::kExit;
    command.out = HelpText(parser);
    return command;
  }
  if (parser.isSet(QStringLiteral("version"))) {
    command.mode = Mode::kExit;
    command.out = QStringLiteral("kvirlon " KVIRLON_VERSION "\n");
    return command;
  }

  // Rows with mode kWindows select nothing. A second mode-selecting option, whichever it is, fails
  // with the list of all modes.
  const OptionRow* mode = nullptr;
  for (const OptionRow& row : kOptions) {
    if (row.mode == Mode::kWindows || !is_set(row)) continue;
    if (mode) return usage(ModesDoNotGo());
    mode = &row;
  }
  if (parser.positionalArguments().size() > 1)
    return usage(QCoreApplication::translate("CommandLine", "лишние аргументы: %1")
                     .arg(parser.positionalArguments().mid(1).join(u' ')));
  // Empty when no FOLDER was given, meaning the current folder.
  command.folder = parser.positionalArguments().value(0);
  // One of a base's two files stands for its folder (a file manager's "Open
  // with" passes a file).
  const QFileInfo named(command.folder);
  // Only a file named exactly like one of the base's two files is replaced by its folder; any
  // other path is left as given.
  if (named.isFile() && (named.fileName() == QString::fromUtf8(storage::kObjectsFileName) ||
                         named.fileName() == QString::fromUtf8(storage::kQuestionsFileName)))
    command.folder = named.absolutePath();
  command.start = parser.isSet(QStringLiteral("start"));
  // A mode-tied option given with --start and no mode is refused later by the goes_with check.
  if (command.start && mode)
    return usage(QCoreApplication::translate("CommandLine", "--start бывает только без других ключей"));

  // The options of one mode, each checked.
  const struct {
    // Matched against the row's long name: a row either sets a bool member through the
    // pointer-to-member or has its value checked by take.
    const char* name;
    std::optional<QString> (*take)(const QString&, CommandLine&);
    bool CommandLine::*flag;
  } kModeOptions[] = {{"encoding", TakeEncoding, nullptr},
                      {"replace", nullptr, &CommandLine::replace},
                      {"questions", nullptr, &CommandLine::questions},
                      {"allow-empty", nullptr, &CommandLine::allow_empty},
                      {"name", TakeName, nullptr},
                      {"header", TakeHeader, nullptr},
                      {"format", TakeFormat, nullptr},
                      {"pictures", TakePictures, nullptr}};
  for (const OptionRow& row : kOptions) {
    // goes_with[0] of kWindows marks an option usable with any mode. The rest are checked in table
    // order, and the first one that fails stops the parse.
    if (row.goes_with[0] == Mode::kWindows || !is_set(row)) continue;
    // With no mode selected, any mode-tied option is an error, so "--replace" alone says it goes
    // only with --import-csv.
    if (!mode ||
        std::find(row.goes_with.begin(), row.goes_with.end(), mode->mode) == row.goes_with.end())
      return usage(OnlyWith(row));
    for (const auto& option : kModeOptions) {
      if (QLatin1String(option.name) != QLatin1String(row.name)) continue;
      if (option.flag) command.*option.flag = true;
      if (option.take)
        if (const auto error = option.take(value(row), command)) return usage(*error);
    }
  }
  // Windows mode: only folder and start matter.
  if (!mode) return command;

  command.mode = mode->mode;
  // Empty for --check, which takes no value, so to_stream below is false for it.
  const QString file = value(*mode);
  if (mode->value) {
    // A file named on the command line is where the user is, not in FOLDER.
    command.file = file == QLatin1String("-") ? file : QFileInfo(file).absoluteFilePath();
  }
  if (mode->mode == Mode::kExportKey) {
    // --format wins; otherwise "-" or a name ending in .txt in any case means text. "k.TXT" gives
    // text; "k.txt --format pdf" gives PDF.
    command.key_text =
        !command.key_format.isEmpty()
            ? command.key_format == QLatin1String("txt")
            : file == QLatin1String("-") || file.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
  }
  const bool to_stream = file == QLatin1String("-");
  // This refuses "-" for --export-pdf and for --export-key when it yields PDF, for example
  // "--export-key - --format pdf".
  if (to_stream && (!mode->standard_stream || (mode->mode == Mode::kExportKey && !command.key_text)))
    return usage(QCoreApplication::translate("CommandLine", "PDF пишется только в файл"));
  return command;
}

// missing is reset first so a caller never reads a stale true. An empty folder means staying in
// the current one and succeeds.
bool EnterFolder(const QString& folder, QString& error, bool missing_ok, bool* missing) {
  if (missing) *missing = false;
  if (folder.isEmpty()) return true;
  const storage::Status status = storage::ChangeFolder(QFile::encodeName(folder).toStdString());
  // A folder that does not exist is tolerated only with missing_ok, and is reported through
  // missing. Other failures, or a missing folder without missing_ok, produce the message with the
  // folder and the reason.
  if (missing_ok && status.IsNotFound()) {
    if (missing) *missing = true;
    return true;
  }
  if (!status.ok()) {
    error = QStringLiteral("kvirlon: ") +
            QCoreApplication::translate("CommandLine", "папка \"%1\" недоступна: %2")
                .arg(folder, QString::fromStdString(status.Reason()));
    return false;
  }
  return true;
}
