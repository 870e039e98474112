#include "table/table_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QUndoStack>
#include <algorithm>
#include <functional>
#include <set>

#include "exchange/refusal_text.h"
#include "storage/cp1251.h"
#include "storage/knowledge_base.h"
#include "table/base_document.h"
#include "table/objects_model.h"
#include "table/table_commands.h"
#include "ui/dialogs.h"
#include "ui/widget_text.h"
#include "ui_table_window.h"

namespace {

const QString kTooLong = QStringLiteral("В поле помещается не больше 100 знаков.");
const QString kNotInCodePage =
    QStringLiteral("Этого знака нет в кодировке Windows-1251: его нельзя сохранить.");

// A cell is edited as the editor's fields are: characters outside
// Windows-1251 refused as typed or pasted, at most 100 characters.
class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(std::function<void(const QString&)> say, QObject* parent)
      : QStyledItemDelegate(parent), say_(std::move(say)) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* edit = new QLineEdit(parent);
    edit->setValidator(new Cp1251Validator(edit));
    edit->setMaxLength(static_cast<int>(storage::kTextCapacity));
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [this, edit] {
      say_(edit->text().size() >= edit->maxLength() ? kTooLong : kNotInCodePage);
    });
    return edit;
  }

 private:
  std::function<void(const QString&)> say_;
};

// The pages of `document` for the print seam, which keeps them alive.
PrintJob JobFor(std::shared_ptr<report::PagedDocument> document) {
  PrintJob job;
  job.title = document->Title();
  job.pages = document->PageCount();
  job.layout = document->PageLayout();
  job.paint = [document](QPagedPaintDevice& device, const std::vector<int>& pages) {
    return document->Paint(device, pages);
  };
  return job;
}

QString RowNames(const ObjectsModel& model, const std::vector<int>& rows) {
  QStringList parts;
  for (int r : rows)
    parts << QStringLiteral("%1 («%2»)").arg(r + 1).arg(ToUi(model.Field(r, 0)));
  return parts.join(QStringLiteral(", "));
}

QString Text(const storage::Status& status) { return QString::fromStdString(status.ToString()); }

bool Refused(const exchange::ImportPlan& plan, exchange::Problem problem) {
  return std::any_of(plan.refusals.begin(), plan.refusals.end(),
                     [&](const exchange::Refusal& r) { return r.problem == problem; });
}

}  // namespace

TableWindow::TableWindow(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), ui(new Ui::TableWindow), dialogs_(dialogs), document_(new BaseDocument(this)) {
  ui->setupUi(this);
  ui->ObjectsView->setModel(&Model());
  ui->ObjectsView->setItemDelegate(
      new CellDelegate([this](const QString& text) { SetStatus(text); }, this));
  ui->ObjectsView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  ui->ObjectsView->horizontalHeader()->setDefaultSectionSize(120);
  ui->ObjectsView->horizontalHeader()->resizeSection(ObjectsModel::kAloneAfter, 80);
  ui->ObjectsView->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  ui->ObjectsView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ui->Splitter->setStretchFactor(0, 4);
  ui->Splitter->setStretchFactor(1, 1);
  ui->Splitter->setSizes({460, 110});
  ui->FieldsLayout->setColumnStretch(1, 1);
  ui->FieldsLayout->setColumnStretch(3, 1);

  // The status line: what the last command did, read by assistive
  // technology as a label.
  auto* status_line = new QLabel(this);
  status_line->setObjectName(QStringLiteral("StatusLine"));
  status_line->setTextFormat(Qt::PlainText);
  statusBar()->addWidget(status_line, 1);

  const auto fields = QuestionFields();
  for (int i = 0; i < fields.size(); ++i) {
    QLineEdit* field = fields[i];
    field->setValidator(new Cp1251Validator(field));
    field->setMaxLength(static_cast<int>(storage::kTextCapacity));
    connect(field, &QLineEdit::editingFinished, this, [this, field, i] { CommitQuestionField(field, i); });
    connect(field, &QLineEdit::inputRejected, this, [this, field] {
      SetStatus(field->text().size() >= field->maxLength() ? kTooLong : kNotInCodePage);
    });
  }

  ObjectsModel& model = Model();
  connect(&model, &ObjectsModel::Refused, this, &TableWindow::SetStatus);
  connect(&model, &ObjectsModel::FieldEdited, this, &TableWindow::EditField);
  connect(&model, &ObjectsModel::QuestionsApplied, this, &TableWindow::ShowQuestions);
  connect(document_, &BaseDocument::Reloaded, this, &TableWindow::ShowRead);
  connect(document_, &BaseDocument::Checked, this, &TableWindow::ShowFindings);
  connect(&UndoStack(), &QUndoStack::cleanChanged, this, &TableWindow::UpdateCaption);
  // An import or the name field may rename the base.
  connect(&UndoStack(), &QUndoStack::indexChanged, this, &TableWindow::UpdateCaption);
  connect(ui->ObjectsView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TableWindow::UpdateActions);
  connect(ui->FindingsList, &QListWidget::itemActivated, this, &TableWindow::ShowFinding);
  connect(ui->FindingsList, &QListWidget::itemClicked, this, &TableWindow::ShowFinding);

  MakeActions();
  resize(1000, 700);
  UpdateCaption();
  UpdateActions();
}

TableWindow::~TableWindow() {
  // The document goes with the window's children; its signals must not
  // reach a window half gone.
  document_->disconnect(this);
  UndoStack().disconnect(this);
  Model().disconnect(this);
  delete ui;
}

bool TableWindow::HasUnsavedChanges() const { return document_->IsModified(); }
ObjectsModel& TableWindow::Model() { return document_->Model(); }
QUndoStack& TableWindow::UndoStack() { return document_->UndoStack(); }
const inference::CheckReport& TableWindow::Report() const { return document_->Report(); }

QList<QLineEdit*> TableWindow::QuestionFields() const {
  return {ui->BaseNameEdit,  ui->QuestionEdit1, ui->QuestionEdit2,
          ui->QuestionEdit3, ui->QuestionEdit4, ui->QuestionEdit5};
}

QAction* TableWindow::Action(const char* name, const QString& text, const QKeySequence& keys,
                             const std::function<void()>& run) {
  auto* action = new QAction(text, this);
  action->setObjectName(QString::fromLatin1(name));
  if (!keys.isEmpty()) action->setShortcut(keys);
  // Commands run as handlers: an error that escapes one is shown, not lost.
  // They run once the trigger is over: a screen reader that pressed a button
  // gets its answer at once, not when the dialog the command opens closes.
  connect(action, &QAction::triggered, this, [this, run] { RunHandler(dialogs_, this, run); },
          Qt::QueuedConnection);
  return action;
}

void TableWindow::SetRecentBases(const QList<RecentBase>& bases) {
  recent_menu_->clear();
  int n = 0;
  for (const RecentBase& base : bases) {
    const QString shown = base.name.isEmpty() ? base.folder
                                              : QStringLiteral("«%1» — %2").arg(base.name, base.folder);
    // Numbered for the keyboard: &1 … &9.
    QAction* action = recent_menu_->addAction(
        (++n <= 9 ? QStringLiteral("&%1 ").arg(n) : QString()) + QString(shown).replace(u'&', QStringLiteral("&&")));
    const QString folder = base.folder;
    connect(action, &QAction::triggered, this, [this, folder] { emit RecentBaseRequested(folder); });
  }
  recent_menu_->setEnabled(!bases.isEmpty());
}

void TableWindow::ShowTable() {
  if (!HasUnsavedChanges()) Reload();
  show();
  raise();
  activateWindow();
  if (!ui->ObjectsView->hasFocus() && !isAncestorOf(QApplication::focusWidget()))
    ui->ObjectsView->setFocus(Qt::ActiveWindowFocusReason);
}

void TableWindow::Reload() {
  if (const storage::Status s = document_->Reload(); !s.ok())
    ShowErrorBox(dialogs_, this, QStringLiteral("База не прочитана: ") + Text(s));
}

void TableWindow::ShowRead() {
  const storage::BaseSnapshot& read = document_->Read();
  QStringList left_out;
  if (read.left_out_records > 0)
    left_out << QStringLiteral("%1 записей после первых 30").arg(read.left_out_records);
  if (read.partial_tail_bytes > 0)
    left_out << QStringLiteral("%1 байт неполной записи в конце").arg(read.partial_tail_bytes);
  ui->LeftOutLine->setText(
      left_out.isEmpty()
          ? QString()
          : QStringLiteral("В файле базы объектов есть то, чего таблица не показывает: ") +
                left_out.join(QStringLiteral(", ")) +
                QStringLiteral(". При сохранении таблицы это будет удалено (программа спросит)."));
  ui->LeftOutLine->setVisible(!left_out.isEmpty());
  // Wide enough for the headers' questions, within reason.
  ui->ObjectsView->resizeColumnsToContents();
  for (int c = ObjectsModel::kFirstField; c < ObjectsModel::kAloneAfter; ++c)
    ui->ObjectsView->setColumnWidth(c, std::clamp(ui->ObjectsView->columnWidth(c), 90, 240));
  SetStatus(QString());
  UpdateCaption();
  UpdateActions();
}

void TableWindow::UpdateCaption() {
  QString caption = QStringLiteral("Таблица базы знаний - \"") +
                    ToUi(Model().Questions().BaseName().Text()) + QStringLiteral("\" (") +
                    QDir::toNativeSeparators(QDir::currentPath()) + u')';
  // The platform shows "*" where the window is modified.
  setWindowTitle(caption + QStringLiteral("[*]"));
  setWindowModified(HasUnsavedChanges());
}

void TableWindow::UpdateActions() {
  if (!add_) return;
  const int rows = Model().rowCount();
  const int current = CurrentRow();
  add_->setEnabled(rows < storage::MaxObjects);
  duplicate_->setEnabled(rows < storage::MaxObjects && current >= 0);
  delete_->setEnabled(current >= 0);
  up_->setEnabled(current > 0);
  down_->setEnabled(current >= 0 && current + 1 < rows);
}

// The fields show the base's name and questions; a field being typed in
// keeps its text until it is committed.
void TableWindow::ShowQuestions() {
  const auto fields = QuestionFields();
  for (int i = 0; i < fields.size(); ++i) {
    if (fields[i]->hasFocus() && fields[i]->isModified()) continue;
    const std::string bytes = Model().Questions().fields[static_cast<std::size_t>(i)].Text();
    if (FieldBytes(fields[i]) != bytes) SetFieldBytes(fields[i], bytes);
  }
}

void TableWindow::CommitQuestionField(QLineEdit* field, int index) {
  const auto bytes = FieldBytes(field);
  if (!bytes) {
    SetStatus(QStringLiteral("В тексте есть знак, которого нет в кодировке Windows-1251: прежний "
                             "текст оставлен."));
    ShowQuestions();
    return;
  }
  storage::KbRecord questions = Model().Questions();
  if (questions.fields[static_cast<std::size_t>(index)].Text() == *bytes) return;
  questions.fields[static_cast<std::size_t>(index)].Store(*bytes);
  auto* command = new SetQuestionsCommand(Model(), questions);
  command->setText(index == 0 ? QStringLiteral("имя базы") : QStringLiteral("вопрос %1").arg(index));
  UndoStack().push(command);
}

void TableWindow::EditField(int row, int field, const QByteArray& bytes) {
  UndoStack().push(new SetFieldCommand(Model(), row, field, bytes.toStdString()));
}

void TableWindow::SetStatus(const QString& text) {
  findChild<QLabel*>(QStringLiteral("StatusLine"))->setText(text);
}

int TableWindow::CurrentRow() const {
  const QModelIndex current = ui->ObjectsView->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void TableWindow::SelectCell(int row, int column) {
  const QModelIndex index = Model().index(row, column);
  ui->ObjectsView->setCurrentIndex(index);
  ui->ObjectsView->scrollTo(index);
  ui->ObjectsView->setFocus();
}

// An open cell editor hands its text to the model before a command runs.
void TableWindow::CommitEdit() {
  // The cell's editor commits its text when it loses the focus.
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus != ui->ObjectsView && ui->ObjectsView->isAncestorOf(focus))
    ui->ObjectsView->setFocus();
  const auto fields = QuestionFields();
  for (int i = 0; i < fields.size(); ++i)
    if (fields[i] == focus) CommitQuestionField(fields[i], i);
}

void TableWindow::EditBaseFields() {
  ui->BaseNameEdit->setFocus(Qt::ShortcutFocusReason);
  ui->BaseNameEdit->selectAll();
}

void TableWindow::CheckNow() {
  ShowFindings();
  ui->FindingsList->setFocus(Qt::ShortcutFocusReason);
  if (ui->FindingsList->count() > 0 && !ui->FindingsList->currentItem())
    ui->FindingsList->setCurrentRow(0);
}

void TableWindow::AddRow() {
  CommitEdit();
  const int row = Model().rowCount();
  if (row >= storage::MaxObjects) return;
  ObjectsModel::Row fresh;
  fresh.changed.fill(true);
  UndoStack().push(new InsertRowsCommand(Model(), row, {fresh}, QStringLiteral("новая строка")));
  SelectCell(row, ObjectsModel::ColumnOf(0));
  ui->ObjectsView->edit(Model().index(row, ObjectsModel::ColumnOf(0)));
}

void TableWindow::DuplicateRow() {
  CommitEdit();
  const int row = CurrentRow();
  if (row < 0 || Model().rowCount() >= storage::MaxObjects) return;
  ObjectsModel::Row copy = Model().Rows()[static_cast<std::size_t>(row)];
  copy.changed.fill(true);
  UndoStack().push(new InsertRowsCommand(Model(), row + 1, {copy}, QStringLiteral("копия строки")));
  SelectCell(row + 1, ui->ObjectsView->currentIndex().column());
}

void TableWindow::DeleteRows() {
  CommitEdit();
  std::set<int> picked;
  for (const QModelIndex& index : ui->ObjectsView->selectionModel()->selectedIndexes())
    picked.insert(index.row());
  if (picked.empty() && CurrentRow() >= 0) picked.insert(CurrentRow());
  if (picked.empty()) return;
  const std::vector<int> rows(picked.begin(), picked.end());
  const QString what = rows.size() == 1 ? QStringLiteral("строку ") : QStringLiteral("строки ");
  if (!dialogs_.Ask(this, QStringLiteral("Удалить ") + what + RowNames(Model(), rows) + u'?'))
    return;
  UndoStack().push(new RemoveRowsCommand(Model(), rows));
  if (Model().rowCount() > 0)
    SelectCell(std::min(rows.front(), Model().rowCount() - 1), ObjectsModel::ColumnOf(0));
}

void TableWindow::MoveRow(int by) {
  CommitEdit();
  const int row = CurrentRow();
  const int to = row + by;
  if (row < 0 || to < 0 || to >= Model().rowCount()) return;
  const int column = ui->ObjectsView->currentIndex().column();
  UndoStack().push(new MoveRowCommand(Model(), row, to));
  SelectCell(to, column);
}

bool TableWindow::EveryCellStorable() {
  const auto cell = document_->FirstUnstorableCell();
  if (!cell) return true;
  SelectCell(cell->row, ObjectsModel::ColumnOf(cell->field));
  dialogs_.Warning(this, QStringLiteral("Объект №%1, %2: ")
                             .arg(cell->row + 1)
                             .arg(cell->field == 0 ? QStringLiteral("имя")
                                                   : QStringLiteral("атрибут №%1").arg(cell->field)) +
                             (cell->reason.isEmpty() ? QStringLiteral("поле пусто.") : cell->reason) +
                             QStringLiteral(" Таблица не сохранена."));
  return false;
}

bool TableWindow::MayDropWhatTheTableDoesNotShow() {
  if (!document_->HoldsHiddenRecords()) return true;
  const storage::BaseSnapshot& read = document_->Read();
  return dialogs_.Ask(this, QStringLiteral("В файле базы объектов есть то, чего таблица не "
                                           "показывает: %1 записей после первых 30 и %2 байт "
                                           "неполной записи. Сохранение таблицы удалит их "
                                           "(прежний файл останется резервной копией \"%3\"). "
                                           "Сохранить?")
                                .arg(read.left_out_records)
                                .arg(read.partial_tail_bytes)
                                .arg(QString::fromUtf8(storage::kObjectsBackupName)));
}

bool TableWindow::Save() {
  bool saved = false;
  RunHandler(dialogs_, this, [&] {
    CommitEdit();
    // Writing the same objects again would only make the backup a copy of
    // them, and the version before the last change would be gone.
    if (!HasUnsavedChanges() && !document_->HoldsHiddenRecords()) {
      SetStatus(QStringLiteral("Нечего сохранять: таблица не изменена."));
      saved = true;
      return;
    }
    if (!EveryCellStorable() || !MayDropWhatTheTableDoesNotShow()) return;
    const BaseDocument::SaveResult result = document_->Save();
    if (result.kind == BaseDocument::SaveKind::kSameAsFiles) {
      SetStatus(QStringLiteral("Нечего сохранять: таблица такая же, как в файлах базы."));
      saved = true;
      return;
    }
    const storage::Status& status = result.status;
    if (status.IsChangedOnDisk()) {
      if (dialogs_.Ask(this, QStringLiteral("Файл \"") + QString::fromStdString(status.context()) +
                                 QStringLiteral("\" изменился после того, как таблица его прочла (его "
                                                "мог изменить редактор или другая копия программы). "
                                                "Таблица не сохранена. Прочитать файл заново? "
                                                "Изменения в таблице будут потеряны.")))
        Reload();
      return;
    }
    if (!status.Made()) {
      ShowErrorBox(dialogs_, this, QStringLiteral("База не сохранена: ") + Text(status));
      return;
    }
    saved = true;
    if (!result.reread.ok())
      ShowErrorBox(dialogs_, this, QStringLiteral("База не прочитана: ") + Text(result.reread));
    SetStatus(result.objects ? QStringLiteral("Сохранено объектов: %1. Прежний файл — \"%2\".")
                                   .arg(Model().rowCount())
                                   .arg(QString::fromUtf8(storage::kObjectsBackupName))
                             : QStringLiteral("Сохранены имя базы и вопросы."));
    if (status.IsUnsynced()) ShowUnsyncedBox(dialogs_, this, QStringLiteral("База записана"), status);
  });
  return saved;
}

void TableWindow::RestorePrevious() {
  CommitEdit();
  QString text = QStringLiteral("Вернуть файл базы объектов, каким он был до последнего "
                                "сохранения таблицы или очистки (\"") +
                 QString::fromUtf8(storage::kObjectsBackupName) +
                 QStringLiteral("\")? Нынешний файл станет резервной копией, так что это "
                                "можно отменить тем же способом.");
  if (HasUnsavedChanges())
    text += QStringLiteral(" Несохраненные изменения в таблице будут потеряны.");
  if (!dialogs_.Ask(this, text)) return;
  storage::Status reread;
  const storage::Status status = document_->Restore(reread);
  if (!status.Made()) {
    if (status.IsNotFound() && status.File() == storage::BaseFile::kObjectsBackup) {
      dialogs_.Message(this, QStringLiteral("Резервной копии базы объектов нет: возвращать нечего."));
    } else {
      ShowErrorBox(dialogs_, this, QStringLiteral("Предыдущий файл не возвращен: ") + Text(status));
    }
    return;
  }
  if (!reread.ok()) ShowErrorBox(dialogs_, this, QStringLiteral("База не прочитана: ") + Text(reread));
  SetStatus(QStringLiteral("Возвращен предыдущий файл базы объектов."));
  if (status.IsUnsynced())
    ShowUnsyncedBox(dialogs_, this, QStringLiteral("Предыдущий файл базы объектов возвращен"), status);
}

void TableWindow::ImportCsv() {
  CommitEdit();
  const auto path = dialogs_.OpenFileName(
      this, SaveRequest{QStringLiteral("Импорт объектов из таблицы CSV"), QDir::currentPath(),
                        QStringLiteral("Таблицы CSV (*.csv *.txt)"), QString()});
  if (!path) return;
  const exchange::ImportFile file = document_->ReadImport(*path);
  if (!file.read.ok()) {
    ShowErrorBox(dialogs_, this, QStringLiteral("Файл не прочитан: ") + Text(file.read));
    return;
  }
  if (file.table.failure) {
    ShowErrorBox(dialogs_, this,
                 QStringLiteral("Файл не прочитан как таблица: ") +
                     QString::fromStdString(exchange::Describe(*file.table.failure)));
    return;
  }
  const auto options = dialogs_.AskImportOptions(this, file.table.has_header);
  if (!options) return;
  const auto plan = PlanImport(file.table, *options, file.default_name);
  if (!plan) return;
  document_->PushImport(*plan, options->replace);
  TellWhatWasImported(*plan, *options);
}

// The plan of the import, as the command line makes it; an import that would
// leave the table empty only when the user says so, one that brings nothing
// not at all.
std::optional<exchange::ImportPlan> TableWindow::PlanImport(const exchange::CsvTable& table,
                                                            const ImportOptions& options,
                                                            const std::string& default_name) {
  exchange::ImportRequest request;
  request.replace = options.replace;
  request.questions = options.questions;
  // A base without a name is named after the file, as on the command line.
  request.default_name = default_name;
  exchange::ImportPlan plan = document_->PlanImport(table, request);
  if (Refused(plan, exchange::Problem::kLeavesBaseEmpty)) {
    if (!dialogs_.Ask(this, QStringLiteral("В файле нет ни одной строки с объектом: после импорта в "
                                           "таблице не останется объектов. Всё равно импортировать?")))
      return std::nullopt;
    request.allow_empty = true;
    plan = document_->PlanImport(table, request);
  }
  if (Refused(plan, exchange::Problem::kNothingToImport)) {
    QStringList lines;
    for (const auto& line : exchange::DescribeAll(plan.refusals, true)) lines << QString::fromStdString(line);
    dialogs_.Message(this, lines.join(u'\n'));
    return std::nullopt;
  }
  return plan;
}

void TableWindow::TellWhatWasImported(const exchange::ImportPlan& plan, const ImportOptions& options) {
  QStringList lines;
  if (options.questions && !plan.questions_from_header)
    lines << QStringLiteral("вопросы не взяты из файла:");
  for (const auto& line : exchange::DescribeAll(plan.refusals, true)) lines << QString::fromStdString(line);
  QString summary = QStringLiteral("Из файла взято объектов: %1.").arg(plan.rows.size());
  if (plan.name_from_file)
    summary += QStringLiteral(" Имя базы «%1» — по имени файла.").arg(ToUi(plan.questions->BaseName().Text()));
  if (lines.isEmpty()) {
    SetStatus(summary + QStringLiteral(" Сохраните таблицу, чтобы записать их в базу."));
    return;
  }
  if (lines.size() > 20) {
    const auto more = lines.size() - 20;
    lines = lines.mid(0, 20);
    lines << QStringLiteral("… и ещё %1").arg(more);
  }
  SetStatus(summary);
  dialogs_.Message(this, summary + QStringLiteral(" Не принято:\n") + lines.join(u'\n') +
                             QStringLiteral("\nОтмеченные ячейки исправьте в таблице, потом сохраните её."));
}

void TableWindow::ExportTo(const QString& title, const QString& filter, const QString& suffix,
                           const QString& failure,
                           const std::function<storage::Status(const QString&)>& write) {
  CommitEdit();
  SaveRequest request{title, QDir::currentPath(), filter,
                      ToUi(Model().Questions().BaseName().Text()) + suffix};
  request.confirm_overwrite = true;
  const auto path = dialogs_.SaveFileName(this, request);
  if (!path) return;
  if (const storage::Status s = write(*path); !s.ok()) {
    ShowErrorBox(dialogs_, this, failure + Text(s));
    return;
  }
  SetStatus(QStringLiteral("Записано в \"%1\".").arg(*path));
}

void TableWindow::ExportCsv() {
  ExportTo(QStringLiteral("Экспорт объектов в таблицу CSV"), QStringLiteral("Таблицы CSV (*.csv)"),
           QStringLiteral(".csv"), QStringLiteral("Таблица CSV не записана: "),
           [this](const QString& path) { return document_->WriteCsv(path); });
}

void TableWindow::ExportPdf() {
  ExportTo(QStringLiteral("База для печати (PDF)"), QStringLiteral("Документы PDF (*.pdf)"),
           QStringLiteral(".pdf"), QStringLiteral("PDF не записан: "),
           [this](const QString& path) { return document_->WriteWorksheetPdf(path); });
}

void TableWindow::ExportHtml() {
  ExportTo(QStringLiteral("Опубликовать как веб-страницу"), QStringLiteral("Веб-страницы (*.html *.htm)"),
           QStringLiteral(".html"), QStringLiteral("Веб-страница не записана: "),
           [this](const QString& path) { return document_->WritePage(path); });
}

void TableWindow::Print() {
  CommitEdit();
  const PrintJob job = JobFor(document_->Worksheet());
  if (dialogs_.PrintPages(this, job) == PrintOutcome::kPrinted)
    SetStatus(QStringLiteral("Отправлено на печать."));
}

void TableWindow::PrintKey() {
  CommitEdit();
  const PrintJob job = JobFor(document_->Key());
  switch (dialogs_.PreviewPages(this, job)) {
    case PreviewChoice::kPdf:
      ExportTo(QStringLiteral("Ключ для печати (PDF)"), QStringLiteral("Документы PDF (*.pdf)"),
               QStringLiteral(" — ключ.pdf"), QStringLiteral("PDF не записан: "),
               [this](const QString& path) { return document_->WriteKeyPdf(path); });
      break;
    case PreviewChoice::kPrinted:
      SetStatus(QStringLiteral("Ключ отправлен на печать."));
      break;
    case PreviewChoice::kClosed:
    case PreviewChoice::kFailed:
      break;
  }
}

void TableWindow::ShowFindings() {
  const inference::CheckReport& report = document_->Report();
  ui->FindingsList->clear();
  for (const auto& finding : report.findings) {
    auto* item = new QListWidgetItem(QString::fromStdString(inference::Describe(finding)));
    item->setData(Qt::UserRole, finding.row);
    item->setData(Qt::UserRole + 1, finding.column);
    ui->FindingsList->addItem(item);
  }
  ui->CheckPane->setTitle(report.findings.empty()
                              ? QStringLiteral("проверка: замечаний нет")
                              : QStringLiteral("проверка: замечаний %1").arg(report.findings.size()));
  UpdateActions();
}

void TableWindow::ShowFinding(QListWidgetItem* item) {
  const int row = item->data(Qt::UserRole).toInt();
  const int column = item->data(Qt::UserRole + 1).toInt();
  if (row < 1 || row > Model().rowCount()) return;
  SelectCell(row - 1, ObjectsModel::ColumnOf(std::max(column, 0)));
}

bool TableWindow::event(QEvent* event) {
  // Coming back to the window: the files on disk win when nothing is pending.
  if (event->type() == QEvent::WindowActivate && isVisible() && !HasUnsavedChanges() &&
      document_->IsStale())
    Reload();
  return QMainWindow::event(event);
}

bool TableWindow::MayLeaveBase() {
  CommitEdit();
  if (!HasUnsavedChanges()) return true;
  switch (dialogs_.AskToSave(this, QStringLiteral("Таблица изменена. Сохранить изменения в файлах "
                                                  "базы?"))) {
    case SaveChoice::kSave:
      return Save();
    case SaveChoice::kDiscard:
      UndoStack().clear();
      return true;
    case SaveChoice::kCancel:
      break;
  }
  return false;
}

void TableWindow::closeEvent(QCloseEvent* event) {
  if (!MayLeaveBase()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}
