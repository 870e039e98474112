/*
 * Builds what the import dialog shows for one set of choices. Each call to Show reads the file's
 * table again with the chosen header, encoding and separator, then plans the import on the
 * document as it now stands. It then fills in the header cells, the planned rows with their
 * refused cells, the refusals and a summary. The constructor decides whether the header's
 * questions are taken by default, and Show carries the user's wish for the questions box from one
 * call to the next.
 */
#include "table/file_import_preview.h"

#include <algorithm>
#include <utility>

#include "exchange/refusal_text.h"
#include "table/base_document.h"
#include "table/objects_model.h"
#include "ui/widget_text.h"

namespace {

// Any separator other than a comma or a tab is named as a semicolon.
QString SeparatorName(char separator) {
  switch (separator) {
    case ',':
      return FileImportPreview::tr("запятая");
    case '\t':
      return FileImportPreview::tr("табуляция");
    default:
      return FileImportPreview::tr("точка с запятой");
  }
}

// Only two encodings are told apart: anything not Windows-1251 is named UTF-8.
QString EncodingName(exchange::Encoding encoding) {
  return encoding == exchange::Encoding::kCp1251 ? QStringLiteral("Windows-1251")
                                                 : QStringLiteral("UTF-8");
}

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

FileImportPreview::FileImportPreview(const BaseDocument& document, exchange::ImportFile file,
                                     QString file_name)
    : document_(document), file_(std::move(file)), file_name_(std::move(file_name)) {
  // The base counts as having no questions only when questions 1 to 5 are all empty; then the
  // header's questions are offered by default.
  bool no_questions = true;
  for (int k = 1; k <= 5; ++k)
    no_questions = no_questions && document_.Model().Questions().Question(k).Empty();
  questions_by_default_ = no_questions;
}

// An option left unset leaves its field of TableReading as it is constructed, so the reader makes
// that choice itself.
exchange::TableReading FileImportPreview::Reading(const ImportOptions& options) const {
  exchange::TableReading reading;
  if (options.header)
    reading.header = *options.header ? exchange::HeaderChoice::kYes : exchange::HeaderChoice::kNo;
  if (options.cp1251)
    reading.encoding = *options.cp1251 ? exchange::Encoding::kCp1251 : exchange::Encoding::kUtf8;
  if (options.separator) reading.separator = static_cast<char>(options.separator->unicode());
  return reading;
}

exchange::CsvTable FileImportPreview::Table(const ImportOptions& options) const {
  return exchange::ReadImportTable(file_, Reading(options));
}

ImportPreviewState FileImportPreview::Show(const ImportOptions& options) {
  const exchange::CsvTable table = Table(options);
  ImportPreviewState state;
  state.csv = file_.table.kind == exchange::TableKind::kCsv;
  state.cp1251 = table.encoding == exchange::Encoding::kCp1251;
  state.separator = QChar(table.separator);
  state.replace = options.replace;
  if (state.csv)
    state.found = tr("в файле найдено: %1, разделитель — %2")
                      .arg(EncodingName(file_.table.encoding), SeparatorName(file_.table.separator));
  // A table that cannot be read returns early, without rows, header cells or a plan, and
  // can_import is left as it is.
  if (table.failure) {
    state.refusals << Utf8(exchange::Describe(*table.failure));
    state.summary = tr("С такой кодировкой и разделителем файл не читается как таблица.");
    return state;
  }

  state.header = table.has_header;
  const QString reason = Utf8(exchange::HeaderGuessReason(table.guess));
  state.guess = table.guess.header ? tr("Похоже, первая строка — заголовок: %1.").arg(reason)
                                   : tr("Похоже, первая строка — объект: %1.").arg(reason);
  if (table.has_header) {
    // Both lists are padded to kFieldCount entries, so a short first row gives empty header cells
    // rather than missing ones.
    for (std::size_t c = 0; c < storage::kFieldCount; ++c) {
      state.header_cells << (c < table.first_row.size() ? Utf8(table.first_row[c]) : QString());
      state.header_refused << QString();
    }
    // A refusal for column 0, or for a column past the fields, marks no header cell.
    for (const auto& refusal : table.header_refusals)
      if (refusal.column > 0 && refusal.column < state.header_refused.size())
        state.header_refused[refusal.column] = Utf8(exchange::Reason(refusal));
  }

  // The questions box: greyed only with its reason; what the user wanted of
  // it comes back when it is no longer greyed.
  const bool enabled = table.has_header && table.header_refusals.empty();
  // Example: the default is true, then a refusal in the header greys the box and it shows
  // unchecked. On that call options.questions reports the greyed box, so it is ignored and
  // questions_wanted_ stays true. When a later choice clears the refusal, the box comes back
  // checked. The user's answer is taken only when the box was enabled at the previous show.
  if (!shown_) {
    questions_wanted_ = questions_by_default_;
  } else if (questions_enabled_) {
    questions_wanted_ = options.questions;
  }
  shown_ = true;
  questions_enabled_ = enabled;
  state.questions_enabled = enabled;
  state.questions = enabled && questions_wanted_;
  if (!table.has_header) {
    state.questions_reason = tr("(нет заголовка: первая строка — объект)");
  } else if (!enabled) {
    QStringList lines;
    for (const auto& line : exchange::DescribeAll(table.header_refusals)) lines << Utf8(line);
    state.questions_reason =
        tr("(заголовок нельзя взять в вопросы: %1)").arg(lines.join(QStringLiteral("; ")));
  }

  exchange::ImportRequest request;
  request.replace = options.replace;
  request.questions = state.questions;
  request.default_name = file_.default_name;
  request.allow_empty = true;
  const exchange::ImportPlan plan = document_.PlanImport(table, request);
  int refused_cells = 0;
  for (std::size_t i = 0; i < plan.rows.size(); ++i) {
    ImportPreviewState::Row row;
    // Planned rows are numbered after the objects the plan keeps: with plan.kept 10, row i = 0 is
    // object 11.
    row.object = plan.kept + static_cast<int>(i) + 1;
    for (std::size_t f = 0; f < storage::kFieldCount; ++f) {
      row.cells << ToUi(plan.rows[i].fields[f]);
      row.refused << Utf8(plan.rows[i].refused[f]);
      if (!plan.rows[i].refused[f].empty()) ++refused_cells;
    }
    state.rows << row;
  }
  for (const auto& line : exchange::DescribeAll(plan.refusals, true)) state.refusals << Utf8(line);

  // The first count is the rows coming from the file; the second is every object the table holds
  // after the import.
  state.summary = tr("Из файла войдёт объектов: %1, всего в таблице их станет %2.")
                      .arg(plan.rows.size())
                      .arg(plan.objects.size());
  if (state.questions) state.summary += u' ' + tr("Вопросы будут взяты из заголовка.");
  if (refused_cells > 0)
    state.summary +=
        u' ' +
        tr("Отмеченные ячейки (%1) войдут в таблицу отмеченными: исправьте их там.").arg(refused_cells);
  // Refused cells do not block the import, because they enter the table marked.
  state.can_import = true;
  return state;
}
