#include "table/table_window.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <set>

#include "exchange/csv_exchange.h"
#include "exchange/html_page.h"
#include "report/printable_base.h"
#include "storage/cp1251.h"
#include "storage/operations.h"
#include "report/printable_key.h"
#include "table/objects_model.h"
#include "table/table_commands.h"
#include "ui/dialogs.h"
#include "ui/widget_text.h"
#include "ui_table_window.h"

namespace {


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
      say_(edit->text().size() >= edit->maxLength()
               ? QStringLiteral("В поле помещается не больше 100 знаков.")
               : QStringLiteral("Этого знака нет в кодировке Windows-1251: его нельзя сохранить."));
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

}  // namespace

TableWindow::TableWindow(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), ui(new Ui::TableWindow), dialogs_(dialogs) {
  ui->setupUi(this);
  model_ = new ObjectsModel(this);
  ui->ObjectsView->setModel(model_);
  ui->ObjectsView->setItemDelegate(
      new CellDelegate([this](const QString& text) { SetStatus(text); }, this));
  ui->ObjectsView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  ui->ObjectsView->horizontalHeader()->setDefaultSectionSize(120);
  ui->ObjectsView->horizontalHeader()->resizeSection(ObjectsModel::kNumber, 36);
  ui->ObjectsView->horizontalHeader()->resizeSection(ObjectsModel::kAloneAfter, 80);
  ui->ObjectsView->verticalHeader()->hide();
  ui->ObjectsView->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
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
      SetStatus(field->text().size() >= field->maxLength()
                    ? QStringLiteral("В поле помещается не больше 100 знаков.")
                    : QStringLiteral("Этого знака нет в кодировке Windows-1251: его нельзя сохранить."));
    });
  }

  connect(model_, &ObjectsModel::Refused, this, &TableWindow::SetStatus);
  connect(model_, &ObjectsModel::FieldEdited, this, &TableWindow::EditField);
  connect(model_, &ObjectsModel::QuestionsApplied, this, &TableWindow::ShowQuestions);
  // Every change of the table is a step of the undo stack (a reload resets
  // the model): the check follows these two and nothing else.
  connect(model_, &QAbstractItemModel::modelReset, this, &TableWindow::RunCheck);
  connect(&undo_, &QUndoStack::indexChanged, this, &TableWindow::RunCheck);
  connect(&undo_, &QUndoStack::cleanChanged, this, &TableWindow::UpdateCaption);
  // An import or the name field may rename the base.
  connect(&undo_, &QUndoStack::indexChanged, this, &TableWindow::UpdateCaption);
  connect(ui->ObjectsView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TableWindow::UpdateActions);
  connect(ui->FindingsList, &QListWidget::itemActivated, this, &TableWindow::ShowFinding);
  connect(ui->FindingsList, &QListWidget::itemClicked, this, &TableWindow::ShowFinding);

  MakeActions();
  resize(1000, 700);
  UpdateCaption();
  UpdateActions();
}

TableWindow::~TableWindow() { delete ui; }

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

// The shape of Qt's application examples: menus with every command, a
// toolbar with the frequent ones, messages in the status bar.
void TableWindow::MakeActions() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
  file->addAction(Action("NewBaseAction", QStringLiteral("&Новая база…"), QKeySequence::New,
                         [this] { emit NewBaseRequested(); }));
  QAction* open = Action("OpenBaseAction", QStringLiteral("&Открыть базу…"), QKeySequence::Open,
                         [this] { emit OpenBaseRequested(); });
  file->addAction(open);
  recent_menu_ = file->addMenu(QStringLiteral("Недавние &базы"));
  recent_menu_->setObjectName(QStringLiteral("RecentMenu"));
  recent_menu_->setEnabled(false);
  file->addSeparator();
  QAction* save = Action("SaveAction", QStringLiteral("&Сохранить"), QKeySequence::Save, [this] { Save(); });
  file->addAction(save);
  file->addAction(Action("RestoreAction", QStringLiteral("&Вернуть предыдущую"), {},
                         [this] { RestorePrevious(); }));
  file->addSeparator();
  QAction* import = Action("ImportAction", QStringLiteral("&Импорт CSV…"), {}, [this] { ImportCsv(); });
  file->addAction(import);
  file->addAction(Action("ExportAction", QStringLiteral("&Экспорт CSV…"), {}, [this] { ExportCsv(); }));
  file->addSeparator();
  file->addAction(Action("PdfAction", QStringLiteral("В P&DF…"), {}, [this] { ExportPdf(); }));
  QAction* print = Action("PrintAction", QStringLiteral("&Печать…"), QKeySequence::Print, [this] { Print(); });
  file->addAction(print);
  file->addAction(Action("KeyAction", QStringLiteral("&Ключ для печати…"), {}, [this] { PrintKey(); }));
  file->addAction(Action("HtmlAction", QStringLiteral("Опубликовать как в&еб-страницу…"), {},
                         [this] { ExportHtml(); }));
  file->addSeparator();
  file->addAction(Action("CloseAction", QStringLiteral("&Закрыть"), QKeySequence::Close, [this] { close(); }));

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Правка"));
  QAction* undo = undo_.createUndoAction(this, QStringLiteral("&Отменить"));
  undo->setObjectName(QStringLiteral("UndoAction"));
  undo->setShortcuts(QKeySequence::Undo);
  QAction* redo = undo_.createRedoAction(this, QStringLiteral("&Повторить"));
  redo->setObjectName(QStringLiteral("RedoAction"));
  redo->setShortcuts(QKeySequence::Redo);
  edit->addAction(undo);
  edit->addAction(redo);
  edit->addSeparator();
  add_ = Action("AddAction", QStringLiteral("&Добавить строку"), QKeySequence(Qt::Key_Insert),
                [this] { AddRow(); });
  duplicate_ = Action("DuplicateAction", QStringLiteral("&Копировать строку"),
                      QKeySequence(QStringLiteral("Ctrl+D")), [this] { DuplicateRow(); });
  delete_ = Action("DeleteAction", QStringLiteral("&Удалить строки"), QKeySequence::Delete,
                   [this] { DeleteRows(); });
  up_ = Action("UpAction", QStringLiteral("В&ыше"), QKeySequence(QStringLiteral("Alt+Up")),
               [this] { MoveRow(-1); });
  down_ = Action("DownAction", QStringLiteral("Н&иже"), QKeySequence(QStringLiteral("Alt+Down")),
                 [this] { MoveRow(+1); });
  for (QAction* action : {add_, duplicate_, delete_, up_, down_}) edit->addAction(action);
  // Delete belongs to the table: in a field it deletes text.
  delete_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  ui->ObjectsView->addAction(delete_);

  QMenu* base = menuBar()->addMenu(QStringLiteral("&База"));
  base->addAction(Action("EditBaseAction", QStringLiteral("&Имя и вопросы"),
                         QKeySequence(QStringLiteral("Ctrl+E")), [this] {
                           ui->BaseNameEdit->setFocus(Qt::ShortcutFocusReason);
                           ui->BaseNameEdit->selectAll();
                         }));
  base->addAction(Action("CheckAction", QStringLiteral("&Проверка"), QKeySequence(Qt::Key_F7), [this] {
    RunCheck();
    ui->FindingsList->setFocus(Qt::ShortcutFocusReason);
    if (ui->FindingsList->count() > 0 && !ui->FindingsList->currentItem())
      ui->FindingsList->setCurrentRow(0);
  }));

  QToolBar* tools = addToolBar(QStringLiteral("основные действия"));
  tools->setObjectName(QStringLiteral("MainToolBar"));
  tools->setMovable(false);
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (QAction* action : {open, save}) tools->addAction(action);
  tools->addSeparator();
  for (QAction* action : {undo, redo}) tools->addAction(action);
  tools->addSeparator();
  for (QAction* action : {add_, delete_}) tools->addAction(action);
  tools->addSeparator();
  for (QAction* action : {import, print}) tools->addAction(action);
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
  // An unfinished change of another program is finished before the read;
  // should that fail, the check names what is left.
  (void)storage::RecoverBase();
  storage::BaseSnapshot snapshot;
  const storage::Status status = storage::ReadBaseSnapshot(snapshot);
  if (!status.ok()) {
    ShowErrorBox(dialogs_, this,
                 QStringLiteral("База не прочитана: ") + QString::fromStdString(status.ToString()));
    return;
  }
  snapshot_ = snapshot;
  undo_.clear();
  model_->Load(snapshot_.objects, snapshot_.questions);
  QStringList left_out;
  if (snapshot_.left_out_records > 0)
    left_out << QStringLiteral("%1 записей после первых 30").arg(snapshot_.left_out_records);
  if (snapshot_.partial_tail_bytes > 0)
    left_out << QStringLiteral("%1 байт неполной записи в конце").arg(snapshot_.partial_tail_bytes);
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
                    ToUi(model_->Questions().BaseName().Text()) + QStringLiteral("\" (") +
                    QDir::toNativeSeparators(QDir::currentPath()) + u')';
  // The platform shows "*" where the window is modified.
  setWindowTitle(caption + QStringLiteral("[*]"));
  setWindowModified(HasUnsavedChanges());
}

void TableWindow::UpdateActions() {
  const int rows = model_->rowCount();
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
    const std::string bytes = model_->Questions().fields[static_cast<std::size_t>(i)].Text();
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
  storage::KbRecord questions = model_->Questions();
  if (questions.fields[static_cast<std::size_t>(index)].Text() == *bytes) return;
  questions.fields[static_cast<std::size_t>(index)].Store(*bytes);
  auto* command = new SetQuestionsCommand(*model_, questions);
  command->setText(index == 0 ? QStringLiteral("имя базы") : QStringLiteral("вопрос %1").arg(index));
  undo_.push(command);
}

void TableWindow::EditField(int row, int field, const QByteArray& bytes) {
  undo_.push(new SetFieldCommand(*model_, row, field, bytes.toStdString()));
}

void TableWindow::SetStatus(const QString& text) {
  findChild<QLabel*>(QStringLiteral("StatusLine"))->setText(text);
}

int TableWindow::CurrentRow() const {
  const QModelIndex current = ui->ObjectsView->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void TableWindow::SelectCell(int row, int column) {
  const QModelIndex index = model_->index(row, column);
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

void TableWindow::AddRow() {
  CommitEdit();
  const int row = model_->rowCount();
  if (row >= storage::MaxObjects) return;
  ObjectsModel::Row fresh;
  fresh.changed.fill(true);
  undo_.push(new InsertRowsCommand(*model_, row, {fresh}, QStringLiteral("новая строка")));
  SelectCell(row, ObjectsModel::ColumnOf(0));
  ui->ObjectsView->edit(model_->index(row, ObjectsModel::ColumnOf(0)));
}

void TableWindow::DuplicateRow() {
  CommitEdit();
  const int row = CurrentRow();
  if (row < 0 || model_->rowCount() >= storage::MaxObjects) return;
  ObjectsModel::Row copy = model_->Rows()[static_cast<std::size_t>(row)];
  copy.changed.fill(true);
  undo_.push(new InsertRowsCommand(*model_, row + 1, {copy}, QStringLiteral("копия строки")));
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
  if (!dialogs_.Ask(this, QStringLiteral("Удалить ") + what + RowNames(*model_, rows) + u'?'))
    return;
  undo_.push(new RemoveRowsCommand(*model_, rows));
  if (model_->rowCount() > 0)
    SelectCell(std::min(rows.front(), model_->rowCount() - 1), ObjectsModel::ColumnOf(0));
}

void TableWindow::MoveRow(int by) {
  CommitEdit();
  const int row = CurrentRow();
  const int to = row + by;
  if (row < 0 || to < 0 || to >= model_->rowCount()) return;
  const int column = ui->ObjectsView->currentIndex().column();
  undo_.push(new MoveRowCommand(*model_, row, to));
  SelectCell(to, column);
}

// Writing the same objects again would only make the backup a copy of them,
// and the version before the last change would be gone.
bool TableWindow::NothingToSave() {
  if (HasUnsavedChanges() || snapshot_.left_out_records > 0 || snapshot_.partial_tail_bytes > 0)
    return false;
  SetStatus(QStringLiteral("Нечего сохранять: таблица не изменена."));
  return true;
}

bool TableWindow::EveryCellStorable() {
  const auto& rows = model_->Rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int f = 0; f < static_cast<int>(storage::kFieldCount); ++f) {
      const auto fi = static_cast<std::size_t>(f);
      const bool empty = rows[r].record.fields[fi].Empty();
      if (!empty && rows[r].refused[fi].isEmpty()) continue;
      SelectCell(static_cast<int>(r), ObjectsModel::ColumnOf(f));
      dialogs_.Warning(this, QStringLiteral("Объект №%1, %2: ")
                                 .arg(r + 1)
                                 .arg(f == 0 ? QStringLiteral("имя") : QStringLiteral("атрибут №%1").arg(f)) +
                                 (empty ? QStringLiteral("поле пусто.") : rows[r].refused[fi]) +
                                 QStringLiteral(" Таблица не сохранена."));
      return false;
    }
  }
  return true;
}

bool TableWindow::MayDropWhatTheTableDoesNotShow() {
  const long long left_out = snapshot_.left_out_records;
  const long long tail = snapshot_.partial_tail_bytes;
  if (left_out == 0 && tail == 0) return true;
  return dialogs_.Ask(this, QStringLiteral("В файле базы объектов есть то, чего таблица не "
                                           "показывает: %1 записей после первых 30 и %2 байт "
                                           "неполной записи. Сохранение таблицы удалит их "
                                           "(прежний файл останется резервной копией \"%3\"). "
                                           "Сохранить?")
                                .arg(left_out)
                                .arg(tail)
                                .arg(QString::fromUtf8(storage::kObjectsBackupName)));
}

// The objects differ from those read, byte for byte, or the file holds
// more than the table shows.
bool TableWindow::ObjectsChanged(const std::vector<storage::ObjectRecord>& records) const {
  if (snapshot_.left_out_records > 0 || snapshot_.partial_tail_bytes > 0 ||
      records.size() != snapshot_.objects.size())
    return true;
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].ToBytes() != snapshot_.objects[i].ToBytes()) return true;
  return false;
}

void TableWindow::TellHowTheSaveWent(const storage::Status& status, bool objects) {
  if (status.IsReadOnly()) {
    dialogs_.Message(this, QString::fromStdString(status.ToString()));
    return;
  }
  if (status.IsChangedOnDisk()) {
    if (dialogs_.Ask(this, QStringLiteral("Файл \"") + QString::fromStdString(status.context()) +
                               QStringLiteral("\" изменился после того, как таблица его прочла (его "
                                              "мог изменить редактор или другая копия программы). "
                                              "Таблица не сохранена. Прочитать файл заново? "
                                              "Изменения в таблице будут потеряны.")))
      Reload();
    return;
  }
  if (!status.ok() && !status.IsUnsynced()) {
    ShowErrorBox(dialogs_, this,
                 QStringLiteral("База не сохранена: ") + QString::fromStdString(status.ToString()));
    return;
  }
  Reload();
  SetStatus(objects ? QStringLiteral("Сохранено объектов: %1. Прежний файл — \"%2\".")
                          .arg(model_->rowCount())
                          .arg(QString::fromUtf8(storage::kObjectsBackupName))
                    : QStringLiteral("Сохранены имя базы и вопросы."));
  if (status.IsUnsynced())
    ShowUnsyncedBox(dialogs_, this, QStringLiteral("База записана"),
                    status);
}

bool TableWindow::Save() {
  bool saved = false;
  RunHandler(dialogs_, this, [&] {
    CommitEdit();
    if (NothingToSave()) {
      saved = true;
      return;
    }
    if (!EveryCellStorable() || !MayDropWhatTheTableDoesNotShow()) return;
    // What changed, and only that, as one change: a new name alone leaves the
    // objects file and its backup as they are.
    const std::vector<storage::ObjectRecord> records = model_->Records();
    const bool objects = ObjectsChanged(records);
    const bool questions = model_->QuestionsChanged();
    if (!objects && !questions) {
      undo_.setClean();
      SetStatus(QStringLiteral("Нечего сохранять: таблица такая же, как в файлах базы."));
      saved = true;
      return;
    }
    const storage::Status status = storage::ReplaceObjectsAndQuestions(
        objects ? &records : nullptr, questions ? &model_->Questions() : nullptr, snapshot_);
    TellHowTheSaveWent(status, objects);
    saved = status.ok() || status.IsUnsynced();
  });
  return saved;
}

void TableWindow::RestorePrevious() {
  CommitEdit();
  if (const storage::Status refused = storage::MayChangeBase(); refused.IsReadOnly()) {
    dialogs_.Message(this, QString::fromStdString(refused.ToString()));
    return;
  }
  QString text = QStringLiteral("Вернуть файл базы объектов, каким он был до последнего "
                                "сохранения таблицы или очистки (\"") +
                 QString::fromUtf8(storage::kObjectsBackupName) +
                 QStringLiteral("\")? Нынешний файл станет резервной копией, так что это "
                                "можно отменить тем же способом.");
  if (HasUnsavedChanges())
    text += QStringLiteral(" Несохраненные изменения в таблице будут потеряны.");
  if (!dialogs_.Ask(this, text)) return;
  const storage::Status status = storage::RestoreObjectsBackup();
  if (!status.ok() && !status.IsUnsynced()) {
    if (status.IsNotFound() && status.context() == storage::kObjectsBackupName) {
      dialogs_.Message(this, QStringLiteral("Резервной копии базы объектов нет: возвращать нечего."));
    } else {
      ShowErrorBox(dialogs_, this,
                   QStringLiteral("Предыдущий файл не возвращен: ") +
                       QString::fromStdString(status.ToString()));
    }
    return;
  }
  Reload();
  SetStatus(QStringLiteral("Возвращен предыдущий файл базы объектов."));
  if (status.IsUnsynced())
    ShowUnsyncedBox(dialogs_, this, QStringLiteral("Предыдущий файл базы объектов возвращен"),
                    status);
}

storage::BaseSnapshot TableWindow::Current() const {
  storage::BaseSnapshot current = snapshot_;
  current.objects = model_->Records();
  current.questions = model_->Questions();
  return current;
}

void TableWindow::ImportCsv() {
  CommitEdit();
  const auto path = dialogs_.OpenFileName(
      this, SaveRequest{QStringLiteral("Импорт объектов из таблицы CSV"), QDir::currentPath(),
                        QStringLiteral("Таблицы CSV (*.csv *.txt)"), QString()});
  if (!path) return;
  const auto table = ReadCsvFile(*path);
  if (!table) return;
  const auto options = dialogs_.AskImportOptions(this, table->has_header);
  if (!options) return;
  const auto plan = PlanImport(*table, *options, *path);
  if (!plan) return;
  PushImport(*plan, options->replace);
  TellWhatWasImported(*plan, *options);
}

std::optional<exchange::CsvTable> TableWindow::ReadCsvFile(const QString& path) {
  std::string data;
  if (const storage::Status s =
          storage::ReadFile(QFile::encodeName(path).toStdString(), data, exchange::kMaxCsvBytes);
      !s.ok()) {
    ShowErrorBox(dialogs_, this, QStringLiteral("Файл не прочитан: ") + QString::fromStdString(s.ToString()));
    return std::nullopt;
  }
  exchange::CsvTable table = exchange::ReadObjectsCsv(data);
  if (table.failure) {
    ShowErrorBox(dialogs_, this,
                 QStringLiteral("Файл не прочитан как таблица: ") +
                     QString::fromStdString(exchange::Describe(*table.failure)));
    return std::nullopt;
  }
  return table;
}

namespace {

bool Refused(const exchange::ImportPlan& plan, exchange::Problem problem) {
  return std::any_of(plan.refusals.begin(), plan.refusals.end(),
                     [&](const exchange::Refusal& r) { return r.problem == problem; });
}

}  // namespace

// The plan of the import, as the command line makes it; an import that would
// leave the table empty only when the user says so, one that brings nothing
// not at all.
std::optional<exchange::ImportPlan> TableWindow::PlanImport(const exchange::CsvTable& table,
                                                            const ImportOptions& options,
                                                            const QString& path) {
  exchange::ImportRequest request;
  request.replace = options.replace;
  request.questions = options.questions;
  // A base without a name is named after the file, as on the command line.
  request.default_name =
      storage::Utf8ToCp1251(QFileInfo(path).completeBaseName().toStdString()).value_or(std::string());
  exchange::ImportPlan plan = exchange::PlanImport(table, model_->Records(), model_->Questions(), request);
  if (Refused(plan, exchange::Problem::kLeavesBaseEmpty)) {
    if (!dialogs_.Ask(this, QStringLiteral("В файле нет ни одной строки с объектом: после импорта в "
                                           "таблице не останется объектов. Всё равно импортировать?")))
      return std::nullopt;
    request.allow_empty = true;
    plan = exchange::PlanImport(table, model_->Records(), model_->Questions(), request);
  }
  if (Refused(plan, exchange::Problem::kNothingToImport)) {
    QStringList lines;
    for (const auto& line : exchange::DescribeAll(plan.refusals, true)) lines << QString::fromStdString(line);
    dialogs_.Message(this, lines.join(u'\n'));
    return std::nullopt;
  }
  return plan;
}

// The rows, and the questions the file's header brings, as one undoable change.
void TableWindow::PushImport(const exchange::ImportPlan& plan, bool replace) {
  std::vector<ObjectsModel::Row> rows;
  for (const auto& imported : plan.rows) {
    ObjectsModel::Row row;
    for (std::size_t f = 0; f < storage::kFieldCount; ++f) {
      row.record.fields[f].Store(imported.fields[f]);
      row.refused[f] = QString::fromStdString(imported.refused[f]);
    }
    row.changed.fill(true);
    rows.push_back(row);
  }
  auto* command = new QUndoCommand(QStringLiteral("импорт из CSV"));
  if (replace) {
    new ReplaceRowsCommand(*model_, rows, QString(), command);
  } else {
    new InsertRowsCommand(*model_, model_->rowCount(), rows, QString(), command);
  }
  if (plan.questions) new SetQuestionsCommand(*model_, *plan.questions, command);
  undo_.push(command);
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
                      ToUi(model_->Questions().BaseName().Text()) + suffix};
  request.confirm_overwrite = true;
  const auto path = dialogs_.SaveFileName(this, request);
  if (!path) return;
  if (storage::IsBaseFile(QFile::encodeName(*path).toStdString())) {
    ShowErrorBox(dialogs_, this, failure + QStringLiteral("это файл базы знаний, экспорт не пишется поверх базы"));
    return;
  }
  const storage::Status s = write(*path);
  if (!s.ok()) {
    ShowErrorBox(dialogs_, this, failure + QString::fromStdString(s.ToString()));
    return;
  }
  SetStatus(QStringLiteral("Записано в \"%1\".").arg(*path));
}

void TableWindow::ExportCsv() {
  ExportTo(QStringLiteral("Экспорт объектов в таблицу CSV"), QStringLiteral("Таблицы CSV (*.csv)"),
           QStringLiteral(".csv"), QStringLiteral("Таблица CSV не записана: "),
           [this](const QString& path) {
             const std::string csv = exchange::WriteObjectsCsv(
                 model_->Questions(), model_->Records(), exchange::Encoding::kUtf8);
             return storage::ReplaceFile(QFile::encodeName(path).toStdString(), csv);
           });
}

void TableWindow::ExportPdf() {
  ExportTo(QStringLiteral("База для печати (PDF)"), QStringLiteral("Документы PDF (*.pdf)"),
           QStringLiteral(".pdf"), QStringLiteral("PDF не записан: "),
           [this](const QString& path) { return report::WriteBasePdf(Current(), path); });
}

void TableWindow::ExportHtml() {
  ExportTo(QStringLiteral("Опубликовать как веб-страницу"), QStringLiteral("Веб-страницы (*.html *.htm)"),
           QStringLiteral(".html"), QStringLiteral("Веб-страница не записана: "),
           [this](const QString& path) {
             const std::string page = exchange::ConsultationPage(Current(), exchange::Today());
             return storage::ReplaceFile(QFile::encodeName(path).toStdString(), page);
           });
}

void TableWindow::Print() {
  CommitEdit();
  const PrintJob job = JobFor(report::WorksheetDocument(Current()));
  if (dialogs_.PrintPages(this, job) == PrintOutcome::kPrinted)
    SetStatus(QStringLiteral("Отправлено на печать."));
}

void TableWindow::PrintKey() {
  CommitEdit();
  const storage::BaseSnapshot base = Current();
  const PrintJob job = JobFor(report::KeyDocument(base));
  switch (dialogs_.PreviewPages(this, job)) {
    case PreviewChoice::kPdf:
      ExportTo(QStringLiteral("Ключ для печати (PDF)"), QStringLiteral("Документы PDF (*.pdf)"),
               QStringLiteral(" — ключ.pdf"), QStringLiteral("PDF не записан: "),
               [&base](const QString& path) { return report::WriteKeyPdf(base, path); });
      break;
    case PreviewChoice::kPrinted:
      SetStatus(QStringLiteral("Ключ отправлен на печать."));
      break;
    case PreviewChoice::kClosed:
    case PreviewChoice::kFailed:
      break;
  }
}

void TableWindow::RunCheck() {
  report_ = inference::CheckBase(Current());
  model_->SetAloneAfter(report_.alone_after);
  ui->FindingsList->clear();
  for (const auto& finding : report_.findings) {
    auto* item = new QListWidgetItem(QString::fromStdString(inference::Describe(finding)));
    item->setData(Qt::UserRole, finding.row);
    item->setData(Qt::UserRole + 1, finding.column);
    ui->FindingsList->addItem(item);
  }
  ui->CheckPane->setTitle(report_.findings.empty()
                              ? QStringLiteral("проверка: замечаний нет")
                              : QStringLiteral("проверка: замечаний %1").arg(report_.findings.size()));
  UpdateActions();
}

void TableWindow::ShowFinding(QListWidgetItem* item) {
  const int row = item->data(Qt::UserRole).toInt();
  const int column = item->data(Qt::UserRole + 1).toInt();
  if (row < 1 || row > model_->rowCount()) return;
  SelectCell(row - 1, ObjectsModel::ColumnOf(std::max(column, 0)));
}

bool TableWindow::event(QEvent* event) {
  // Coming back to the window: the file on disk wins when nothing is pending.
  if (event->type() == QEvent::WindowActivate && isVisible() && !HasUnsavedChanges()) {
    if (storage::ObjectsFileStamp() != snapshot_.stamp ||
        storage::QuestionsFileStamp() != snapshot_.questions_stamp)
      Reload();
  }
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
      undo_.clear();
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
