/*
 * Edits a knowledge base's objects in a table window. The BaseDocument owns the ObjectsModel, the
 * undo stack and the check report; the window shows that model in a table view, with six question
 * fields, a findings list and a picture pane. A user's change becomes a command pushed on the
 * document's undo stack. The document's and model's signals come back into the Show… and Update…
 * methods, which redraw the widgets. Most commands first call CommitEdit so that an open editor's
 * text reaches the model. Save, import, export, print, restore and picture changes go through the
 * document, and their results are told on the status line or in boxes from dialogs_.
 */
#include "table/table_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QStatusBar>
#include <QToolButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QUndoStack>
#include <algorithm>
#include <functional>
#include <set>

#include "exchange/html_page.h"
#include "exchange/refusal_text.h"
#include "pictures/picture_image.h"
#include "storage/cp1251.h"
#include "storage/knowledge_base.h"
#include "table/base_document.h"
#include "table/file_import_preview.h"
#include "table/objects_model.h"
#include "table/table_commands.h"
#include "ui/dialogs.h"
#include "ui/screen_fit.h"
#include "ui/translations.h"
#include "ui/widget_text.h"
#include "ui_table_window.h"

namespace {

// Why a typed or pasted text is refused.
QString TooLong() { return TableWindow::tr("В поле помещается не больше 100 знаков."); }
QString NotInCodePage() {
  return TableWindow::tr("Этого знака нет в кодировке Windows-1251: его нельзя сохранить.");
}

// A cell is edited as the editor's fields are: characters outside
// Windows-1251 refused as typed or pasted, at most 100 characters.
class CellDelegate : public QStyledItemDelegate {
 public:
  // `say` is how a refusal is told; the window passes its SetStatus, so a refused key shows on the
  // status line.
  CellDelegate(std::function<void(const QString&)> say, QObject* parent)
      : QStyledItemDelegate(parent), say_(std::move(say)) {}

  // Each cell editor is a fresh QLineEdit. Its validator is parented to the edit, so the two are
  // deleted together when the view closes the editor.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* edit = new QLineEdit(parent);
    edit->setValidator(new Cp1251Validator(edit));
    edit->setMaxLength(static_cast<int>(storage::kTextCapacity));
    // inputRejected fires both when the validator refuses a character and when the length limit is
    // reached. The two are told apart by length: a text already at maxLength means the key was
    // refused for length, and any other text means the code page refused it.
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [this, edit] {
      say_(edit->text().size() >= edit->maxLength() ? TooLong() : NotInCodePage());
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

// Builds the list named in the delete question. Each entry is the 1-based row number and that
// row's field 0, the name. For rows {2, 4} the result reads "3 («…»), 5 («…»)".
QString RowNames(const ObjectsModel& model, const std::vector<int>& rows) {
  QStringList parts;
  for (int r : rows) parts << TableWindow::tr("%1 («%2»)").arg(r + 1).arg(ToUi(model.Field(r, 0)));
  return parts.join(QStringLiteral(", "));
}

// Turns a storage status into its ToString text; fromStdString reads the bytes as UTF-8.
QString Text(const storage::Status& status) { return QString::fromStdString(status.ToString()); }

// True when any refusal in the plan carries `problem`; a plan with no refusals gives false.
bool Refused(const exchange::ImportPlan& plan, exchange::Problem problem) {
  return std::any_of(plan.refusals.begin(), plan.refusals.end(),
                     [&](const exchange::Refusal& r) { return r.problem == problem; });
}

}  // namespace

// The order of steps matters. setupUi comes first because everything else goes through ui.
// setModel comes before selectionModel() is used, because the view has no selection model until it
// has a model. MakeActions runs before MakePicturePane, whose buttons take the picture actions.
TableWindow::TableWindow(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      ui(new Ui::TableWindow),
      dialogs_(dialogs),
      document_(new BaseDocument(this)) {
  ui->setupUi(this);
  ui->ObjectsView->setModel(&Model());
  // The delegate is parented to the window and reports refused keys through SetStatus, as the
  // question fields do.
  ui->ObjectsView->setItemDelegate(
      new CellDelegate([this](const QString& text) { SetStatus(text); }, this));
  QHeaderView* header = ui->ObjectsView->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Interactive);
  // Every column starts 120 pixels wide until FitColumns sets its real width.
  header->setDefaultSectionSize(120);
  // "атрибут №1" and the question on up to two lines (the model asks the
  // header to wrap).
  header->setMinimumHeight(3 * header->fontMetrics().lineSpacing() + 10);
  // Drags, drops and resizes of the viewport go through eventFilter below.
  ui->ObjectsView->viewport()->installEventFilter(this);
  // The row numbers' column widens with the count of rows and takes its
  // room from the viewport once the view has laid itself out again.
  connect(ui->ObjectsView->verticalHeader(), &QHeaderView::geometriesChanged, this,
          &TableWindow::FitColumns, Qt::QueuedConnection);
  // A picture file dropped on a row becomes its object's picture.
  ui->ObjectsView->viewport()->setAcceptDrops(true);
  // Rows tall enough for a thumbnail one can tell a picture by.
  ui->ObjectsView->setIconSize(
      QSize(ObjectsModel::kThumbnailSide, ObjectsModel::kThumbnailSide * 2 / 3));
  // A row is the taller of a text line plus 8 pixels and the thumbnail's height plus 4, so both
  // text and thumbnail fit.
  ui->ObjectsView->verticalHeader()->setDefaultSectionSize(
      std::max(fontMetrics().height() + 8, ObjectsModel::kThumbnailSide * 2 / 3 + 4));
  // Fixed mode keeps every row at that one height; the user cannot drag a row taller.
  ui->ObjectsView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // When the splitter grows, the table takes four parts of the added room for every one the lower
  // pane takes.
  ui->Splitter->setStretchFactor(0, 4);
  ui->Splitter->setStretchFactor(1, 1);
  ui->Splitter->setSizes({460, 110});
  // Only columns 1 and 3 of the fields' grid take extra width as the window widens.
  ui->FieldsLayout->setColumnStretch(1, 1);
  ui->FieldsLayout->setColumnStretch(3, 1);

  // The status line: what the last command did, read by assistive
  // technology as a label.
  auto* status_line = new QLabel(this);
  // SetStatus finds this label by its object name, so the name must stay as it is.
  status_line->setObjectName(QStringLiteral("StatusLine"));
  // Plain text, so a message holding a file name with "<" or "&" shows as written.
  status_line->setTextFormat(Qt::PlainText);
  statusBar()->addWidget(status_line, 1);

  // Index 0 is the base name and 1 to 5 are the questions, matching the KbRecord fields that
  // CommitQuestionField stores into.
  const auto fields = QuestionFields();
  for (int i = 0; i < fields.size(); ++i) {
    QLineEdit* field = fields[i];
    field->setValidator(new Cp1251Validator(field));
    field->setMaxLength(static_cast<int>(storage::kTextCapacity));
    // Finishing an edit (Return or leaving the field) commits that field. `i` picks which KbRecord
    // field it is.
    connect(field, &QLineEdit::editingFinished, this,
            [this, field, i] { CommitQuestionField(field, i); });
    // The reason is told apart as in CellDelegate: a full field means the key was refused for
    // length, otherwise for the code page.
    connect(field, &QLineEdit::inputRejected, this, [this, field] {
      SetStatus(field->text().size() >= field->maxLength() ? TooLong() : NotInCodePage());
    });
  }

  ObjectsModel& model = Model();
  // Whatever the model refuses is told on the status line.
  connect(&model, &ObjectsModel::Refused, this, &TableWindow::SetStatus);
  // A cell edit comes here as FieldEdited and joins the undo history as a SetFieldCommand.
  connect(&model, &ObjectsModel::FieldEdited, this, &TableWindow::EditField);
  // Any change of the questions in the model redraws the six fields.
  connect(&model, &ObjectsModel::QuestionsApplied, this, &TableWindow::ShowQuestions);
  // A fresh read of the files redraws the notice line, the columns, the caption and the actions.
  connect(document_, &BaseDocument::Reloaded, this, &TableWindow::ShowRead);
  // A new check report rebuilds the findings list.
  connect(document_, &BaseDocument::Checked, this, &TableWindow::ShowFindings);
  // Reaching or leaving the clean index turns the caption's modified mark on or off.
  connect(&UndoStack(), &QUndoStack::cleanChanged, this, &TableWindow::UpdateCaption);
  // What the status line says of the table is no longer true once it changes.
  connect(&UndoStack(), &QUndoStack::indexChanged, this, [this](int index) {
    // status_index_ is the stack index recorded by the last SetStatus. A message set right after a
    // push keeps the new index, so only a later push, undo or redo clears it.
    if (index != status_index_) SetStatus(QString());
  });
  // An import or the name field may rename the base.
  connect(&UndoStack(), &QUndoStack::indexChanged, this, &TableWindow::UpdateCaption);
  // Moving to another cell changes which row-bound actions apply, and which picture the pane
  // shows.
  connect(ui->ObjectsView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TableWindow::UpdateActions);
  connect(ui->ObjectsView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TableWindow::ShowPicture);
  // The pane also follows changes inside the model: edited data, a reset (reload or replace) and
  // removed rows.
  connect(&model, &QAbstractItemModel::dataChanged, this, &TableWindow::ShowPicture);
  connect(&model, &QAbstractItemModel::modelReset, this, &TableWindow::ShowPicture);
  connect(&model, &QAbstractItemModel::rowsRemoved, this, &TableWindow::ShowPicture);
  // Both activating and a single click jump to the finding's cell.
  connect(ui->FindingsList, &QListWidget::itemActivated, this, &TableWindow::ShowFinding);
  connect(ui->FindingsList, &QListWidget::itemClicked, this, &TableWindow::ShowFinding);

  // MakeActions makes add_ and the picture actions; UpdateActions does nothing until add_ exists,
  // and MakePicturePane needs the picture actions.
  MakeActions();
  MakePicturePane();
  ResizeToFit(this, QSize(1000, 700));
  // The caption and actions are set once here; afterwards the signals above keep them current.
  UpdateCaption();
  UpdateActions();
}

TableWindow::~TableWindow() {
  // The document goes with the window's children; its signals must not
  // reach a window half gone.
  document_->disconnect(this);
  // The undo stack and the model belong to the document, which outlives this destructor's body;
  // their signals are cut for the same reason.
  UndoStack().disconnect(this);
  Model().disconnect(this);
  // ui is a plain owned pointer, deleted by hand.
  delete ui;
}

// Unsaved means the document counts itself modified; the caption, Save and the leaving prompts all
// go by this.
bool TableWindow::HasUnsavedChanges() const { return document_->IsModified(); }
ObjectsModel& TableWindow::Model() { return document_->Model(); }
QUndoStack& TableWindow::UndoStack() { return document_->UndoStack(); }
const inference::CheckReport& TableWindow::Report() const { return document_->Report(); }

// The order is the KbRecord order, name first; ShowQuestions and CommitQuestionField index both
// lists alike.
QList<QLineEdit*> TableWindow::QuestionFields() const {
  return {ui->BaseNameEdit,  ui->QuestionEdit1, ui->QuestionEdit2,
          ui->QuestionEdit3, ui->QuestionEdit4, ui->QuestionEdit5};
}

// Makes an action owned by the window. UpdateActions finds some actions by their object name among
// the window's direct children, so `name` must match there. An empty key sequence leaves the
// action without a shortcut.
QAction* TableWindow::Action(const char* name, const QString& text, const QKeySequence& keys,
                             const std::function<void()>& run) {
  auto* action = new QAction(text, this);
  action->setObjectName(QString::fromLatin1(name));
  if (!keys.isEmpty()) action->setShortcut(keys);
  // Commands run as handlers: an error that escapes one is shown, not lost.
  // They run once the trigger is over: a screen reader that pressed a button
  // gets its answer at once, not when the dialog the command opens closes.
  connect(
      action, &QAction::triggered, this, [this, run] { RunHandler(dialogs_, this, run); },
      Qt::QueuedConnection);
  // The action is not put into any menu here; the caller places it.
  return action;
}

// Rebuilds the recent-bases menu from scratch on each call. Only the first nine entries get a
// keyboard number; the tenth and later get none. Each "&" in a name or folder is doubled so it
// shows as a character and not as a mnemonic mark.
void TableWindow::SetRecentBases(const QList<RecentBase>& bases) {
  recent_menu_->clear();
  int n = 0;
  for (const RecentBase& base : bases) {
    // A base without a name is shown by its folder alone; otherwise as «name» — folder.
    const QString shown =
        base.name.isEmpty() ? base.folder : tr("«%1» — %2").arg(base.name, base.folder);
    // Numbered for the keyboard: &1 … &9.
    QAction* action = recent_menu_->addAction((++n <= 9 ? QStringLiteral("&%1 ").arg(n) : QString()) +
                                              QString(shown).replace(u'&', QStringLiteral("&&")));
    // The folder is copied so that each action's lambda holds its own value after the loop moves
    // on.
    const QString folder = base.folder;
    // Only emits the request; opening the base is the receiver's work.
    connect(action, &QAction::triggered, this, [this, folder] { emit RecentBaseRequested(folder); });
  }
  recent_menu_->setEnabled(!bases.isEmpty());
}

// The files are read again only when nothing is unsaved, so pending edits are never thrown away
// here. The table takes the focus only when the focus is not already somewhere inside this window.
void TableWindow::ShowTable() {
  if (!HasUnsavedChanges()) Reload();
  show();
  raise();
  activateWindow();
  if (!ui->ObjectsView->hasFocus() && !isAncestorOf(QApplication::focusWidget()))
    ui->ObjectsView->setFocus(Qt::ActiveWindowFocusReason);
}

void TableWindow::Reload() {
  // A failed read is shown in an error box.
  if (const storage::Status s = document_->Reload(); !s.ok())
    ShowErrorBox(dialogs_, this, tr("База не прочитана: %1").arg(Text(s)));
}

// Builds the notice above the table from the last read. It gives the read-only reason, if there is
// one, and what the read left out: records after the first 30, and the bytes of an unfinished last
// record. With neither, the notice is hidden. The question fields become read-only along with the
// base.
void TableWindow::ShowRead() {
  const storage::BaseSnapshot& read = document_->Read();
  QStringList left_out;
  // With 5 records past the limit, the part reads "5 записей после первых 30".
  if (read.left_out_records > 0) left_out << tr("%1 записей после первых 30").arg(read.left_out_records);
  if (read.partial_tail_bytes > 0)
    left_out << tr("%1 байт неполной записи в конце").arg(read.partial_tail_bytes);
  QStringList lines;
  // A base on a read-only medium or in a folder without write access is
  // shown, and says why it cannot be changed.
  if (!document_->ReadOnly().ok())
    lines << QString::fromStdString(document_->ReadOnly().ToString()) + u'.';
  if (!left_out.isEmpty())
    lines << tr("В файле базы объектов есть то, чего таблица не показывает: %1. При сохранении "
                "таблицы это будет удалено (программа спросит).")
                 .arg(left_out.join(QStringLiteral(", ")));
  ui->LeftOutLine->setText(lines.join(u'\n'));
  ui->LeftOutLine->setVisible(!lines.isEmpty());
  for (QLineEdit* field : QuestionFields()) field->setReadOnly(!document_->ReadOnly().ok());
  // New values may need other widths, and an old status message no longer describes the table.
  FitColumns();
  SetStatus(QString());
  UpdateCaption();
  UpdateActions();
}

// The caption names the base from the model's questions and the current working directory, shown
// with native separators.
void TableWindow::UpdateCaption() {
  const QString caption = tr("Таблица базы знаний - \"%1\" (%2)")
                              .arg(ToUi(Model().Questions().BaseName().Text()),
                                   QDir::toNativeSeparators(QDir::currentPath()));
  // The platform shows "*" where the window is modified.
  setWindowTitle(caption + QStringLiteral("[*]"));
  setWindowModified(HasUnsavedChanges());
}

// Enables each command by the base's write access and the current row. add_ is null until
// MakeActions has run, and ShowPicture can call here before then. With 3 rows and row 2 current,
// down_ is off (2 + 1 < 3 fails) and up_ is on.
void TableWindow::UpdateActions() {
  if (!add_) return;
  const int rows = Model().rowCount();
  const int current = CurrentRow();
  // Nothing of a base that can only be read is changed.
  const bool writable = document_->ReadOnly().ok();
  // Adding and duplicating stop at storage::MaxObjects rows; the same limit is checked again in
  // AddRow and DuplicateRow.
  add_->setEnabled(writable && rows < storage::MaxObjects);
  duplicate_->setEnabled(writable && rows < storage::MaxObjects && current >= 0);
  delete_->setEnabled(writable && current >= 0);
  up_->setEnabled(writable && current > 0);
  down_->setEnabled(writable && current >= 0 && current + 1 < rows);
  picture_file_->setEnabled(writable && current >= 0);
  paste_picture_->setEnabled(writable && current >= 0);
  // Removing a picture needs a row whose picture is not null.
  remove_picture_->setEnabled(writable && current >= 0 && !Model().Picture(current).isNull());
  // These three are looked up by object name among the window's direct children; a name that finds
  // nothing is skipped.
  for (const char* name : {"SaveAction", "RestoreAction", "ImportAction"})
    if (QAction* action = findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
      action->setEnabled(writable);
}

// The fields show the base's name and questions; a field being typed in
// keeps its text until it is committed.
void TableWindow::ShowQuestions() {
  const auto fields = QuestionFields();
  for (int i = 0; i < fields.size(); ++i) {
    // A field with the focus and typed-in text is skipped, so a reload or undo does not overwrite
    // what is being typed.
    if (fields[i]->hasFocus() && fields[i]->isModified()) continue;
    const std::string bytes = Model().Questions().fields[static_cast<std::size_t>(i)].Text();
    // The text is set only when the bytes differ, so a field showing the right value keeps its
    // cursor and state.
    if (FieldBytes(fields[i]) != bytes) SetFieldBytes(fields[i], bytes);
  }
}

// FieldBytes gives no value when the text does not fit Windows-1251. In that case the fields are
// shown again from the model, and nothing is stored.
void TableWindow::CommitQuestionField(QLineEdit* field, int index) {
  const auto bytes = FieldBytes(field);
  if (!bytes) {
    SetStatus(tr("В тексте есть знак, которого нет в кодировке Windows-1251: прежний текст оставлен."));
    ShowQuestions();
    return;
  }
  storage::KbRecord questions = Model().Questions();
  // Leaving a field unchanged pushes nothing. So CommitEdit and a later editingFinished for the
  // same text make at most one command.
  if (questions.fields[static_cast<std::size_t>(index)].Text() == *bytes) return;
  // The whole KbRecord is copied and one field changed in the copy; the command gets the full new
  // record.
  questions.fields[static_cast<std::size_t>(index)].Store(*bytes);
  auto* command = new SetQuestionsCommand(Model(), questions);
  // The undo text names the field: index 0 is the base name, and index 3 reads "вопрос 3".
  command->setText(index == 0 ? tr("имя базы") : tr("вопрос %1").arg(index));
  UndoStack().push(command);
}

void TableWindow::EditField(int row, int field, const QByteArray& bytes) {
  // Each cell edit is its own command, with the bytes taken as std::string.
  UndoStack().push(new SetFieldCommand(Model(), row, field, bytes.toStdString()));
}

void TableWindow::SetStatus(const QString& text) {
  // Records the undo index at which this message was set; the indexChanged handler clears the
  // message once the index moves away.
  status_index_ = UndoStack().index();
  findChild<QLabel*>(QStringLiteral("StatusLine"))->setText(text);
}

namespace {

// The narrowest width that shows `text` on at most two lines broken at a
// blank.
int TwoLineWidth(const QFontMetrics& metrics, const QString& text) {
  // Starts with the one-line width. At each blank, the cost of breaking there is the wider of the
  // two halves, and the result is the least of these. For "a bb ccc" it compares the whole text,
  // "bb ccc" (break after "a") and "a bb" (break after "bb"). A text without blanks keeps its
  // one-line width.
  int best = metrics.horizontalAdvance(text);
  for (qsizetype at = text.indexOf(u' '); at >= 0; at = text.indexOf(u' ', at + 1))
    best = std::min(best, std::max(metrics.horizontalAdvance(text.left(at)),
                                   metrics.horizontalAdvance(text.mid(at + 1))));
  return best;
}

}  // namespace

// Sets every column's width, then shares out any spare width of the viewport. A column needs the
// larger of its heading's width plus margins and the view's size hint for its cells, clamped
// between 60 pixels and about 40 average characters.
void TableWindow::FitColumns() {
  QTableView* view = ui->ObjectsView;
  QHeaderView* header = view->horizontalHeader();
  const QFontMetrics metrics = header->fontMetrics();
  // A column may grow to about 40 characters; a longer value shows its
  // whole text as a tooltip and in the cell's editor.
  const int widest = 40 * metrics.averageCharWidth();
  // Margins are the style's header margin on both sides plus 12 pixels.
  const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 12;
  std::vector<int> widths;
  int total = 0;
  for (int c = 0; c < ObjectsModel::kColumnCount; ++c) {
    const QStringList lines =
        Model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split(u'\n');
    // The heading's first line stays on one line; the lines after it are joined and may wrap onto
    // two, as the header shows them.
    int heading = metrics.horizontalAdvance(lines.value(0));
    if (lines.size() > 1) heading = std::max(heading, TwoLineWidth(metrics, lines.mid(1).join(u' ')));
    // The cast reaches the public sizeHintForColumn of QAbstractItemView. The call still
    // dispatches to the table view's own virtual version.
    const int width = std::clamp(
        std::max(heading + margins, static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c)), 60,
        widest);
    widths.push_back(width);
    total += width;
  }
  // The room left is shared among the name and the attributes, each after
  // its width: a maximised window shows long values whole.
  const int spare = view->viewport()->width() - total;
  if (spare > 0) {
    // The shares are weighted by `fields`: the total less the widths of the kAloneAfter and
    // picture columns.
    const int fields = total - widths[ObjectsModel::kAloneAfter] - widths[ObjectsModel::kPicture];
    int given = 0;
    // Each column before kAloneAfter gets spare × its width ÷ fields, and the last of them gets
    // whatever is left. Rounding therefore loses no pixel. With 300 spare, fields at 300 and
    // widths 100 and 200, the first gets 100 and the last 300 − 100 = 200.
    for (int c = ObjectsModel::kFirstField; c < ObjectsModel::kAloneAfter; ++c) {
      const int share = c + 1 == ObjectsModel::kAloneAfter
                            ? spare - given
                            : static_cast<int>(static_cast<long long>(spare) * widths[c] / fields);
      widths[c] += share;
      given += share;
    }
  }
  for (int c = 0; c < ObjectsModel::kColumnCount; ++c) header->resizeSection(c, widths[c]);
  // The viewport width is remembered, so a resize to the same width does not fit the columns
  // again.
  fitted_width_ = view->viewport()->width();
}

bool TableWindow::eventFilter(QObject* watched, QEvent* event) {
  // DragEnter, DragMove and Drop all pass the same test. So the cursor already shows a refusal
  // where a drop would be refused.
  if (watched == ui->ObjectsView->viewport() &&
      (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
       event->type() == QEvent::Drop)) {
    // The cast holds because drag-enter and drag-move events derive from QDropEvent.
    auto* drop = static_cast<QDropEvent*>(event);
    const QList<QUrl> urls = drop->mimeData()->urls();
    // row is −1 when the point is not over any row.
    const int row = ui->ObjectsView->indexAt(drop->position().toPoint()).row();
    // Only a drag of exactly one local file is taken; several files or a remote URL are refused.
    const bool file = urls.size() == 1 && urls.front().isLocalFile();
    if (!file || row < 0 || !document_->ReadOnly().ok()) {
      drop->ignore();
      // A refused drag is still marked handled, so the view's own drag handling never sees it.
      return true;
    }
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
      const QString path = urls.front().toLocalFile();
      // The picture cell of the target row becomes current before the picture is given.
      SelectCell(row, ObjectsModel::kPicture);
      // Handled once the drop is over: the source's drag loop is not held
      // by a box the picture may bring.
      QMetaObject::invokeMethod(
          this, [this, row, path] { RunHandler(dialogs_, this, [&] { PictureFromPath(row, path); }); },
          Qt::QueuedConnection);
    }
    return true;
  }
  // A window made larger or smaller (maximised, say) shares its new width.
  if (watched == ui->ObjectsView->viewport() && event->type() == QEvent::Resize &&
      ui->ObjectsView->viewport()->width() != fitted_width_)
    FitColumns();
  return QMainWindow::eventFilter(watched, event);
}

int TableWindow::CurrentRow() const {
  const QModelIndex current = ui->ObjectsView->currentIndex();
  // −1 when the view has no current cell.
  return current.isValid() ? current.row() : -1;
}

void TableWindow::SelectCell(int row, int column) {
  const QModelIndex index = Model().index(row, column);
  ui->ObjectsView->setCurrentIndex(index);
  ui->ObjectsView->scrollTo(index);
  // Taking the focus also makes a question field being typed in emit editingFinished, which
  // commits it.
  ui->ObjectsView->setFocus();
}

// An open cell editor hands its text to the model before a command runs.
void TableWindow::CommitEdit() {
  // The cell's editor commits its text when it loses the focus.
  QWidget* focus = QApplication::focusWidget();
  // Moving the focus to the view itself ends a cell editor inside it, and the editor's text is
  // committed.
  if (focus && focus != ui->ObjectsView && ui->ObjectsView->isAncestorOf(focus))
    ui->ObjectsView->setFocus();
  // A question field keeps its focus here, so it is committed directly. Its later editingFinished
  // finds the text unchanged and pushes nothing.
  const auto fields = QuestionFields();
  for (int i = 0; i < fields.size(); ++i)
    if (fields[i] == focus) CommitQuestionField(fields[i], i);
}

void TableWindow::EditBaseFields() {
  // Selecting the whole name lets typing replace it at once.
  ui->BaseNameEdit->setFocus(Qt::ShortcutFocusReason);
  ui->BaseNameEdit->selectAll();
}

void TableWindow::CheckNow() {
  // Lists the document's current report. A first item is made current so that the keyboard has a
  // place to start in the list.
  ShowFindings();
  ui->FindingsList->setFocus(Qt::ShortcutFocusReason);
  if (ui->FindingsList->count() > 0 && !ui->FindingsList->currentItem())
    ui->FindingsList->setCurrentRow(0);
}

void TableWindow::AddRow() {
  CommitEdit();
  const int row = Model().rowCount();
  // The object limit is checked again here and the command is dropped at the limit.
  if (row >= storage::MaxObjects) return;
  ObjectsModel::Row fresh;
  // Every change mark of the new row is set, so the whole row counts as changed.
  fresh.changed.fill(true);
  UndoStack().push(new InsertRowsCommand(Model(), row, {fresh}, tr("новая строка")));
  SelectCell(row, ObjectsModel::ColumnOf(0));
  // The new row is appended, and its name cell opens for typing at once.
  ui->ObjectsView->edit(Model().index(row, ObjectsModel::ColumnOf(0)));
}

void TableWindow::DuplicateRow() {
  CommitEdit();
  const int row = CurrentRow();
  if (row < 0 || Model().rowCount() >= storage::MaxObjects) return;
  ObjectsModel::Row copy = Model().Rows()[static_cast<std::size_t>(row)];
  // The copy counts as wholly changed, like a new row.
  copy.changed.fill(true);
  // The copy shows the picture its name finds; the original's picture, and
  // one given to it, are the original's own.
  copy.picture = nullptr;
  // The copy keeps no read_row of the original; it is −1.
  copy.read_row = -1;
  // The copy goes right below the original, and the cursor follows it in the same column.
  UndoStack().push(new InsertRowsCommand(Model(), row + 1, {copy}, tr("копия строки")));
  SelectCell(row + 1, ui->ObjectsView->currentIndex().column());
}

void TableWindow::DeleteRows() {
  CommitEdit();
  // Several selected cells of one row give one entry. The set also sorts the rows ascending, which
  // RemoveRowsCommand keeps its rows in.
  std::set<int> picked;
  for (const QModelIndex& index : ui->ObjectsView->selectionModel()->selectedIndexes())
    picked.insert(index.row());
  // With nothing selected, the current row is the one deleted.
  if (picked.empty() && CurrentRow() >= 0) picked.insert(CurrentRow());
  if (picked.empty()) return;
  const std::vector<int> rows(picked.begin(), picked.end());
  const QString question = rows.size() == 1 ? tr("Удалить строку %1?") : tr("Удалить строки %1?");
  if (!dialogs_.Ask(this, question.arg(RowNames(Model(), rows)))) return;
  UndoStack().push(new RemoveRowsCommand(Model(), rows));
  // The cursor goes to the row now at the first removed place, or to the last row. Removing rows 3
  // and 4 of 5 leaves 3 rows, so row min(3, 2) = 2 becomes current.
  if (Model().rowCount() > 0)
    SelectCell(std::min(rows.front(), Model().rowCount() - 1), ObjectsModel::ColumnOf(0));
}

void TableWindow::MoveRow(int by) {
  CommitEdit();
  const int row = CurrentRow();
  const int to = row + by;
  // by is the step (−1 up, +1 down). A move past either end, or with no current row, does nothing.
  if (row < 0 || to < 0 || to >= Model().rowCount()) return;
  const int column = ui->ObjectsView->currentIndex().column();
  UndoStack().push(new MoveRowCommand(Model(), row, to));
  SelectCell(to, column);
}

bool TableWindow::EveryCellStorable() {
  // Finds the first cell that cannot be stored, selects it and names it in a warning. Field 0 is
  // called the name and others "атрибут №N". An empty reason is told as an empty field. Returns
  // false so that Save stops.
  const auto cell = document_->FirstUnstorableCell();
  if (!cell) return true;
  SelectCell(cell->row, ObjectsModel::ColumnOf(cell->field));
  const QString field = cell->field == 0 ? tr("имя") : tr("атрибут №%1").arg(cell->field);
  dialogs_.Warning(this, tr("Объект №%1, %2: %3 Таблица не сохранена.")
                             .arg(QString::number(cell->row + 1), field,
                                  cell->reason.isEmpty() ? tr("поле пусто.") : cell->reason));
  return false;
}

bool TableWindow::MayDropWhatTheTableDoesNotShow() {
  // Asks only when the read file holds records the table does not show. Saving drops them, and the
  // numbers in the question come from the last read.
  if (!document_->HoldsHiddenRecords()) return true;
  const storage::BaseSnapshot& read = document_->Read();
  return dialogs_.Ask(this, tr("В файле базы объектов есть то, чего таблица не показывает: %1 записей "
                               "после первых 30 и %2 байт неполной записи. Сохранение таблицы удалит "
                               "их (прежний файл останется резервной копией \"%3\"). Сохранить?")
                                .arg(read.left_out_records)
                                .arg(read.partial_tail_bytes)
                                .arg(QString::fromUtf8(storage::kObjectsBackupName)));
}

// The body runs under RunHandler, so an error that escapes it is shown. `saved` is set inside the
// lambda and returned to callers such as MayLeaveBase. It is also true when there is nothing to
// save, so a caller may go on.
bool TableWindow::Save() {
  bool saved = false;
  RunHandler(dialogs_, this, [&] {
    CommitEdit();
    // Writing the same objects again would only make the backup a copy of
    // them, and the version before the last change would be gone.
    if (!HasUnsavedChanges() && !document_->HoldsHiddenRecords()) {
      SetStatus(tr("Нечего сохранять: таблица не изменена."));
      saved = true;
      return;
    }
    // Checked before anything is written: every cell storable, and the hidden records may go.
    if (!EveryCellStorable() || !MayDropWhatTheTableDoesNotShow()) return;
    // Read before the save runs, for the status message that says what was written.
    const bool questions = Model().QuestionsChanged();
    const BaseDocument::SaveResult result = document_->Save();
    // Files already holding the same content count as saved.
    if (result.kind == BaseDocument::SaveKind::kSameAsFiles) {
      SetStatus(tr("Нечего сохранять: таблица такая же, как в файлах базы."));
      saved = true;
      return;
    }
    const storage::Status& status = result.status;
    if (status.IsReadOnly()) {
      dialogs_.Message(this, QString::fromStdString(status.ToString()));
      return;
    }
    // The base changed on disk after the read; what ResolveStale does decides the result.
    if (status.IsChangedOnDisk()) {
      saved = ResolveStale(status);
      return;
    }
    // rfind at position 0 tests whether the status context begins with the pictures folder and
    // "/". A refused write there means a picture file already sits under the new name.
    if (!status.Made() && status.IsAlreadyThere() &&
        status.context().rfind(std::string(storage::kPicturesFolder) + "/", 0) == 0) {
      // A renamed object's new name finds another object's picture.
      ShowErrorBox(dialogs_, this,
                   tr("База не сохранена: у объекта с новым именем оказалась бы чужая картинка «%1». "
                      "Переименуйте или уберите этот файл либо выберите другое имя")
                       .arg(QString::fromStdString(status.context())));
      return;
    }
    if (!status.Made()) {
      ShowErrorBox(dialogs_, this, tr("База не сохранена: %1").arg(Text(status)));
      return;
    }
    // The save counts as done even if the re-read after it fails; that failure is shown on its
    // own.
    saved = true;
    if (!result.reread.ok())
      ShowErrorBox(dialogs_, this, tr("База не прочитана: %1").arg(Text(result.reread)));
    QStringList said;
    // The status names the objects written, or only the name and questions when the objects were
    // not written.
    if (result.objects)
      said << tr("Сохранено объектов: %1. Прежний файл — \"%2\".")
                  .arg(Model().rowCount())
                  .arg(QString::fromUtf8(storage::kObjectsBackupName));
    else if (questions)
      said << tr("Сохранены имя базы и вопросы.");
    if (result.pictures > 0) said << tr("Картинок записано или удалено: %1.").arg(result.pictures);
    SetStatus(said.join(u' '));
    if (status.IsUnsynced()) ShowUnsyncedBox(dialogs_, this, tr("База записана"), status);
  });
  return saved;
}

// Another program saved the base after the table read it: her changes go
// over the new version when they touch other objects, or into a new base,
// or the new version is read; never a dead end.
bool TableWindow::ResolveStale(const storage::Status& status) {
  const bool can_reapply = document_->CanReapplyOnFiles();
  const QString text =
      (can_reapply
           ? tr("Файл \"%1\" изменился после того, как таблица его прочла (его мог изменить "
                "редактор или другая копия программы). Таблица не сохранена. Ваши изменения "
                "касаются других объектов: их можно наложить на новую версию и сохранить. Можно "
                "сохранить вашу версию как новую базу или прочитать файлы заново (ваши изменения "
                "пропадут).")
           : tr("Файл \"%1\" изменился после того, как таблица его прочла (его мог изменить "
                "редактор или другая копия программы). Таблица не сохранена. Ваши изменения и "
                "изменения другой программы касаются одних и тех же объектов. Можно сохранить "
                "вашу версию как новую базу или прочитать файлы заново (ваши изменения "
                "пропадут)."))
          .arg(QString::fromStdString(status.context()));
  switch (dialogs_.AskStale(this, text, can_reapply)) {
    case StaleChoice::kReapply:
      if (!document_->ReapplyOnFiles()) {
        ShowErrorBox(
            dialogs_, this,
            tr("Изменения не наложены: файлы базы снова изменились. Сохраните таблицу ещё раз"));
        return false;
      }
      SetStatus(tr("Ваши изменения наложены на новую версию базы: проверьте таблицу и сохраните её."));
      return false;
    case StaleChoice::kSaveAsNew:
      return SaveAsNewBase();
    case StaleChoice::kReload:
      Reload();
      return false;
    case StaleChoice::kCancel:
      break;
  }
  return false;
}

bool TableWindow::SaveAsNewBase() {
  // The folder chooser starts in the folder above the current one, or in the current folder when
  // there is none above.
  QDir above = QDir::current();
  if (!above.cdUp()) above = QDir::current();
  const auto folder = dialogs_.ChooseFolder(
      this, tr("Сохранить как новую базу: выберите или создайте для неё пустую папку"),
      above.absolutePath());
  if (!folder) return false;
  const storage::Status status = document_->SaveAsNewBase(*folder);
  if (!status.Made()) {
    ShowErrorBox(dialogs_, this,
                 status.IsAlreadyThere()
                     ? tr("В папке \"%1\" уже есть база знаний: выберите пустую папку")
                           .arg(QDir::toNativeSeparators(*folder))
                     : tr("Новая база не записана: %1").arg(Text(status)));
    return false;
  }
  if (status.IsUnsynced()) ShowUnsyncedBox(dialogs_, this, tr("Новая база записана"), status);
  // Her version is in the new folder: that base is opened, this one left as
  // the files hold it.
  UndoStack().clear();
  // leaving_ is set only while MayLeaveBase saves. So a close that ends in a new base does not
  // also ask for that base to be opened.
  if (!leaving_) emit RecentBaseRequested(*folder);
  return true;
}

void TableWindow::RestorePrevious() {
  CommitEdit();
  // Only a read-only refusal stops the restore here, with a message.
  if (const storage::Status refused = document_->MayChange(); refused.IsReadOnly()) {
    dialogs_.Message(this, QString::fromStdString(refused.ToString()));
    return;
  }
  // The question warns that unsaved changes are lost only when there are any.
  const QString text =
      (HasUnsavedChanges()
           ? tr("Вернуть файл базы объектов, каким он был до последнего сохранения таблицы или очистки "
                "(\"%1\")? Нынешний файл станет резервной копией, так что это можно отменить тем же "
                "способом. Несохраненные изменения в таблице будут потеряны.")
           : tr("Вернуть файл базы объектов, каким он был до последнего сохранения таблицы или очистки "
                "(\"%1\")? Нынешний файл станет резервной копией, так что это можно отменить тем же "
                "способом."))
          .arg(QString::fromUtf8(storage::kObjectsBackupName));
  if (!dialogs_.Ask(this, text)) return;
  storage::Status reread;
  // Restore reports the re-read of the files separately, in `reread`.
  const storage::Status status = document_->Restore(reread);
  if (!status.Made()) {
    // A missing backup of the objects file is told as plain news, not as an error.
    if (status.IsNotFound() && status.File() == storage::BaseFile::kObjectsBackup) {
      dialogs_.Message(this, tr("Резервной копии базы объектов нет: возвращать нечего."));
    } else {
      ShowErrorBox(dialogs_, this, tr("Предыдущий файл не возвращен: %1").arg(Text(status)));
    }
    return;
  }
  if (!reread.ok()) ShowErrorBox(dialogs_, this, tr("База не прочитана: %1").arg(Text(reread)));
  SetStatus(tr("Возвращен предыдущий файл базы объектов."));
  if (status.IsUnsynced())
    ShowUnsyncedBox(dialogs_, this, tr("Предыдущий файл базы объектов возвращен"), status);
}

// Reads the chosen file, lets the user set options in a preview, and reads the table again with
// those options. It then plans the import and pushes it as one undoable change named by the file's
// kind. Cancelling the file box or the preview, or failing to read, leaves the table untouched.
void TableWindow::ImportCsv() {
  CommitEdit();
  const auto path = dialogs_.OpenFileName(
      this, SaveRequest{tr("Импорт объектов из таблицы"), QDir::currentPath(),
                        tr("Таблицы (*.csv *.ods *.xlsx)") + QStringLiteral(";;") + tr("Все файлы (*)"),
                        QString()});
  if (!path) return;
  exchange::ImportFile file = document_->ReadImport(*path);
  if (!file.read.ok()) {
    ShowErrorBox(dialogs_, this, tr("Файл не прочитан: %1").arg(Text(file.read)));
    return;
  }
  if (file.table.failure) {
    ShowErrorBox(dialogs_, this,
                 tr("Файл не прочитан как таблица: %1")
                     .arg(QString::fromStdString(exchange::Describe(*file.table.failure))));
    return;
  }
  // Copied out before std::move hands the file to the preview.
  const std::string default_name = file.default_name;
  const exchange::TableKind kind = file.table.kind;
  FileImportPreview preview(*document_, std::move(file), QFileInfo(*path).fileName());
  const auto options = dialogs_.PreviewImport(this, preview);
  if (!options) return;
  // The table is read again from the preview with the options the user settled on, and that read
  // can fail on its own.
  const exchange::CsvTable table = preview.Table(*options);
  if (table.failure) {
    ShowErrorBox(dialogs_, this,
                 tr("Файл не прочитан как таблица: %1")
                     .arg(QString::fromStdString(exchange::Describe(*table.failure))));
    return;
  }
  const auto plan = PlanImport(table, *options, default_name);
  if (!plan) return;
  document_->PushImport(*plan, options->replace,
                        kind == exchange::TableKind::kCsv   ? tr("импорт из CSV")
                        : kind == exchange::TableKind::kOds ? tr("импорт из таблицы ODS")
                                                            : tr("импорт из таблицы XLSX"));
  // Imported values may need other widths.
  FitColumns();
  TellWhatWasImported(*plan, table, *options);
}

// The plan of the import, as the command line makes it; an import that would
// leave the table empty only when the user says so, one that brings nothing
// not at all.
std::optional<exchange::ImportPlan> TableWindow::PlanImport(const exchange::CsvTable& table,
                                                            const ImportOptions& options,
                                                            const std::string& default_name) {
  // Plans once. If the plan would leave the base without objects, it asks and plans again with
  // allow_empty set. A plan refused for having nothing to import lists its refusals in a message
  // and gives no plan.
  exchange::ImportRequest request;
  request.replace = options.replace;
  request.questions = options.questions;
  // A base without a name is named after the file, as on the command line.
  request.default_name = default_name;
  exchange::ImportPlan plan = document_->PlanImport(table, request);
  if (Refused(plan, exchange::Problem::kLeavesBaseEmpty)) {
    if (!dialogs_.Ask(this, tr("В файле нет ни одной строки с объектом: после импорта в таблице не "
                               "останется объектов. Всё равно импортировать?")))
      return std::nullopt;
    request.allow_empty = true;
    plan = document_->PlanImport(table, request);
  }
  if (Refused(plan, exchange::Problem::kNothingToImport)) {
    QStringList lines;
    for (const auto& line : exchange::DescribeAll(plan.refusals, true))
      lines << QString::fromStdString(line);
    dialogs_.Message(this, lines.join(u'\n'));
    return std::nullopt;
  }
  return plan;
}

// The summary says how many objects came in, what the first row was taken for, and whether the
// name came from the file. With nothing refused, it goes on the status line alone. Otherwise it
// also opens a box with at most 20 detail lines: with 25 lines, 20 are kept and "… и ещё 5" is
// added.
void TableWindow::TellWhatWasImported(const exchange::ImportPlan& plan, const exchange::CsvTable& table,
                                      const ImportOptions& options) {
  QStringList lines;
  // This line heads the list, so asking for the file's questions and not getting them always opens
  // the box, even with no refusals.
  if (options.questions && !plan.questions_from_header) lines << tr("вопросы не взяты из файла:");
  for (const auto& line : exchange::DescribeAll(plan.refusals, true))
    lines << QString::fromStdString(line);
  QString summary = tr("Из файла взято объектов: %1.").arg(plan.rows.size());
  // What became of the first row and the questions, so that a header taken
  // for an object (or the other way round) shows at once.
  if (!table.has_header) {
    summary += u' ' + tr("Заголовка нет: первая строка файла — объект.");
  } else if (plan.questions_from_header) {
    summary += u' ' + tr("Первая строка файла — заголовок, вопросы взяты из него.");
  } else {
    summary += u' ' + tr("Первая строка файла — заголовок, вопросы таблицы прежние.");
  }
  if (plan.name_from_file)
    summary += u' ' + tr("Имя базы «%1» — по имени файла.").arg(ToUi(plan.questions->BaseName().Text()));
  if (lines.isEmpty()) {
    SetStatus(summary + u' ' + tr("Сохраните таблицу, чтобы записать их в базу."));
    return;
  }
  if (lines.size() > 20) {
    const auto more = lines.size() - 20;
    lines = lines.mid(0, 20);
    lines << tr("… и ещё %1").arg(more);
  }
  SetStatus(summary);
  dialogs_.Message(this,
                   tr("%1 Не принято:\n%2\nОтмеченные ячейки исправьте в таблице, потом сохраните её.")
                       .arg(summary, lines.join(u'\n')));
}

// The shared path of every export: a save box with a suggested name, no writing over the base's
// own files, then `write`. The message is `said(path)` when given, otherwise "written to".
// `failure` must hold a %1 for the reason. Gives the path on success and no value on cancel or
// failure.
std::optional<QString> TableWindow::ExportTo(const QString& title, const QString& filter,
                                             const QString& suffix, const QString& failure,
                                             const std::function<storage::Status(const QString&)>& write,
                                             const std::function<QString(const QString&)>& said) {
  CommitEdit();
  SaveRequest request{title, QDir::currentPath(), filter, document_->SuggestedFileName(suffix)};
  request.confirm_overwrite = true;
  const auto path = dialogs_.SaveFileName(this, request);
  if (!path) return std::nullopt;
  // Writing over a file of the base is refused before anything is written.
  if (document_->IsBaseFile(*path)) {
    ShowErrorBox(dialogs_, this,
                 failure.arg(tr("это файл базы знаний, экспорт не пишется поверх базы")));
    return std::nullopt;
  }
  if (const storage::Status s = write(*path); !s.ok()) {
    ShowErrorBox(dialogs_, this, failure.arg(Text(s)));
    return std::nullopt;
  }
  const QString written = said ? said(*path) : tr("Записано в \"%1\".").arg(*path);
  SetStatus(written);
  dialogs_.FileWritten(this, written, *path);
  return path;
}

void TableWindow::ExportCsv() {
  ExportTo(tr("Экспорт объектов в таблицу CSV"), tr("Таблицы CSV (*.csv)"), QStringLiteral(".csv"),
           tr("Таблица CSV не записана: %1"),
           [this](const QString& path) { return document_->WriteCsv(path); });
}

void TableWindow::ExportPdf() {
  // Whether pictures go in is decided once, before the save box opens, and captured by value.
  const bool pictures = document_->HasPictures();
  ExportTo(tr("База для печати (PDF)"), tr("Документы PDF (*.pdf)"), QStringLiteral(".pdf"),
           tr("PDF не записан: %1"), [this, pictures](const QString& path) {
             return document_->WriteWorksheetPdf(path, pictures);
           });
}

void TableWindow::ExportHtml() {
  // The pictures make a page large: its size is said, and a page too large
  // for a phone is warned of.
  const auto size_of = [](const QString& path) {
    const qint64 size = QFileInfo(path).size();
    return size < (1 << 20)
               ? tr("%1 КБ").arg((size + 1023) / 1024)
               : tr("%1 МБ").arg(InstalledLocale().toString(double(size) / (1 << 20), 'f', 1));
  };
  const auto path = ExportTo(
      tr("Опубликовать как веб-страницу"), tr("Веб-страницы (*.html *.htm)"), QStringLiteral(".html"),
      tr("Веб-страница не записана: %1"),
      [this](const QString& file) { return document_->WritePage(file); },
      [&](const QString& file) { return tr("Записано в \"%1\" (%2).").arg(file, size_of(file)); });
  // The size warning comes only after the page was written, and only when it is larger than
  // kLargePageBytes.
  if (path && QFileInfo(*path).size() > static_cast<qint64>(exchange::kLargePageBytes))
    dialogs_.Warning(this, tr("Веб-страница занимает %1: на телефоне с медленной связью она будет долго "
                              "открываться. Уменьшите картинки объектов или уберите часть из них.")
                               .arg(size_of(*path)));
}

void TableWindow::Print() {
  CommitEdit();
  // The worksheet carries pictures when the base has any.
  const PrintJob job = JobFor(document_->Worksheet(document_->HasPictures()));
  if (dialogs_.PrintPages(this, job) == PrintOutcome::kPrinted) SetStatus(tr("Отправлено на печать."));
}

void TableWindow::PrintKey() {
  CommitEdit();
  // With the objects' pictures when there are any, unless the preview's
  // box says otherwise; the PDF written from it as it last showed.
  auto pictures = std::make_shared<bool>(document_->HasPictures());
  PrintJob job = JobFor(document_->Key(*pictures));
  if (*pictures) {
    job.pictures = true;
    // The relay builds the key again when the box is toggled. It is set only when there are
    // pictures, so without pictures the preview offers no box.
    job.relay = [this, pictures](bool on) {
      *pictures = on;
      return JobFor(document_->Key(on));
    };
  }
  switch (dialogs_.PreviewPages(this, job)) {
    case PreviewChoice::kPdf:
      // The PDF is written with the pictures setting the preview last showed.
      ExportTo(tr("Ключ для печати (PDF)"), tr("Документы PDF (*.pdf)"), tr(" — ключ.pdf"),
               tr("PDF не записан: %1"), [this, pictures](const QString& path) {
                 return document_->WriteKeyPdf(path, *pictures);
               });
      break;
    case PreviewChoice::kPrinted:
      SetStatus(tr("Ключ отправлен на печать."));
      break;
    case PreviewChoice::kClosed:
    case PreviewChoice::kFailed:
      break;
  }
}

void TableWindow::ShowFindings() {
  // Rebuilds the list from the report. Each item carries its finding's row in UserRole and column
  // in UserRole + 1, for ShowFinding.
  const inference::CheckReport& report = document_->Report();
  ui->FindingsList->clear();
  for (const auto& finding : report.findings) {
    auto* item = new QListWidgetItem(QString::fromStdString(inference::Describe(finding)));
    item->setData(Qt::UserRole, finding.row);
    item->setData(Qt::UserRole + 1, finding.column);
    ui->FindingsList->addItem(item);
  }
  ui->CheckPane->setTitle(report.findings.empty()
                              ? tr("проверка: замечаний нет")
                              : tr("проверка: замечаний %1").arg(report.findings.size()));
  UpdateActions();
}

void TableWindow::ShowFinding(QListWidgetItem* item) {
  const int row = item->data(Qt::UserRole).toInt();
  const int column = item->data(Qt::UserRole + 1).toInt();
  // Finding rows count from 1: row 0 and rows past the table are ignored.
  if (row < 1 || row > Model().rowCount()) return;
  // A negative column means the name's column. Row 3 with column −1 selects row index 2 at
  // ColumnOf(0).
  SelectCell(row - 1, ObjectsModel::ColumnOf(std::max(column, 0)));
}

bool TableWindow::event(QEvent* event) {
  // Coming back to the window: the files on disk win when nothing is pending.
  if (event->type() == QEvent::WindowActivate && isVisible() && !HasUnsavedChanges() &&
      document_->IsStale())
    Reload();
  return QMainWindow::event(event);
}

// The consultation and the editor work on the files, so unsaved changes are saved first or left
// behind. Discarding keeps them in the table and its undo history. Only Cancel, or a save that
// fails, stops the caller.
bool TableWindow::MayWorkOnFiles() {
  CommitEdit();
  if (!HasUnsavedChanges()) return true;
  switch (dialogs_.AskToSave(this, tr("Таблица изменена, а консультация и редактор работают с базой в "
                                      "файлах. Сохранить изменения сначала? Несохранённые изменения "
                                      "останутся в таблице."))) {
    case SaveChoice::kSave:
      return Save();
    case SaveChoice::kDiscard:
      return true;
    case SaveChoice::kCancel:
      break;
  }
  return false;
}

bool TableWindow::StartConsultation() {
  if (!MayWorkOnFiles()) return false;
  emit ConsultationRequested();
  return true;
}

bool TableWindow::OpenClassicEditor() {
  if (!MayWorkOnFiles()) return false;
  emit ClassicEditorRequested();
  return true;
}

// Saving runs with leaving_ set, so a save that ends in a new base opens nothing more. Discarding
// clears the undo history, so the window no longer holds unsaved changes.
bool TableWindow::MayLeaveBase() {
  CommitEdit();
  if (!HasUnsavedChanges()) return true;
  switch (dialogs_.AskToSave(this, tr("Таблица изменена. Сохранить изменения в файлах базы?"))) {
    case SaveChoice::kSave: {
      leaving_ = true;
      const bool saved = Save();
      leaving_ = false;
      return saved;
    }
    case SaveChoice::kDiscard:
      UndoStack().clear();
      return true;
    case SaveChoice::kCancel:
      break;
  }
  return false;
}

void TableWindow::closeEvent(QCloseEvent* event) {
  // A refusal, or a cancelled or failed save, keeps the window open.
  if (!MayLeaveBase()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void TableWindow::MakePicturePane() {
  auto* dock = new QDockWidget(tr("картинка"), this);
  dock->setObjectName(QStringLiteral("PictureDock"));
  // The dock can be moved and floated but not closed, so the pane and its buttons stay reachable.
  dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  auto* pane = new QWidget(dock);
  auto* layout = new QVBoxLayout(pane);
  preview_ = new QLabel(pane);
  preview_->setObjectName(QStringLiteral("PicturePreview"));
  preview_->setAccessibleName(tr("картинка объекта"));
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setWordWrap(true);
  // The preview is never smaller than half of kPreviewSide on either side.
  preview_->setMinimumSize(ObjectsModel::kPreviewSide / 2, ObjectsModel::kPreviewSide / 2);
  preview_->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(preview_, 1);
  // The buttons take their text and enabled state from the actions, so UpdateActions governs them
  // too.
  for (QAction* action : {picture_file_, paste_picture_, remove_picture_}) {
    auto* button = new QToolButton(pane);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(button);
  }
  dock->setWidget(pane);
  addDockWidget(Qt::RightDockWidgetArea, dock);
  ShowPicture();
}

void TableWindow::ShowPicture() {
  if (!preview_) return;
  const int row = CurrentRow();
  // The row is checked against the row count because this runs after rows were removed, when the
  // current row may be past the end.
  const QImage image = row >= 0 && row < Model().rowCount() ? Model().Picture(row) : QImage();
  if (!image.isNull()) {
    preview_->setPixmap(QPixmap::fromImage(image));
    preview_->setAccessibleDescription(tr("картинка объекта «%1»").arg(ToUi(Model().Field(row, 0))));
  } else {
    // With no picture, the label says why: no object selected, the model's reason the picture
    // could not be shown, or how to give one.
    const QString problem =
        row >= 0 && row < Model().rowCount() ? Model().PictureProblem(row) : QString();
    preview_->setPixmap(QPixmap());
    preview_->setText(row < 0 ? tr("объект не выбран")
                      : problem.isEmpty()
                          ? tr("нет картинки: выберите файл, перетащите его на строку или вставьте "
                               "картинку из буфера обмена")
                          : problem);
    preview_->setAccessibleDescription(preview_->text());
  }
  // Whether a picture can be removed depends on the picture just shown.
  UpdateActions();
}

// No row gives false without a message. A read-only refusal from MayChange, or a base that can
// only be read, is told in a message; MayChange's status is named first when it refuses.
bool TableWindow::MayChangePicture(int row) {
  if (row < 0) return false;
  if (const storage::Status refused = document_->MayChange();
      refused.IsReadOnly() || !document_->ReadOnly().ok()) {
    dialogs_.Message(this, QString::fromStdString(
                               (refused.IsReadOnly() ? refused : document_->ReadOnly()).ToString()));
    return false;
  }
  return true;
}

void TableWindow::TellPicture(int row, const QString& error, const QString& done) {
  // A non-empty error means the picture was not given; it is told in a box and the cell is not
  // selected.
  if (!error.isEmpty()) {
    ShowErrorBox(dialogs_, this, tr("Картинка не добавлена: %1").arg(error));
    return;
  }
  SelectCell(row, ObjectsModel::kPicture);
  SetStatus(tr("%1 Сохраните таблицу, чтобы записать её в папку «%2».")
                .arg(done, QString::fromUtf8(storage::kPicturesFolder)));
}

void TableWindow::PictureFromPath(int row, const QString& path) {
  if (!MayChangePicture(row)) return;
  // GivePictureFile returns an error text, empty when the file was taken.
  TellPicture(row, document_->GivePictureFile(row, path),
              tr("Картинка объекта «%1» — из файла «%2».")
                  .arg(ToUi(Model().Field(row, 0)), QDir::toNativeSeparators(path)));
}

void TableWindow::PictureFromFile() {
  CommitEdit();
  const int row = CurrentRow();
  if (!MayChangePicture(row)) return;
  // The open box reuses SaveRequest for its title, folder and filter; its title names the object.
  const auto path = dialogs_.OpenFileName(
      this, SaveRequest{
                tr("Картинка объекта «%1»").arg(ToUi(Model().Field(row, 0))), QDir::currentPath(),
                tr("Картинки (*.jpg *.jpeg *.png *.webp)") + QStringLiteral(";;") + tr("Все файлы (*)"),
                QString()});
  if (!path) return;
  PictureFromPath(row, *path);
}

void TableWindow::PastePicture() {
  CommitEdit();
  const int row = CurrentRow();
  if (!MayChangePicture(row)) return;
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  // A clipboard with one local file and no image data is handled as that file, the same way a drop
  // is.
  if (copied && !copied->hasImage() && copied->urls().size() == 1 &&
      copied->urls().front().isLocalFile()) {
    PictureFromPath(row, copied->urls().front().toLocalFile());
    return;
  }
  // Otherwise only image data counts; a clipboard without any gets a message and nothing changes.
  const QImage image =
      copied && copied->hasImage() ? qvariant_cast<QImage>(copied->imageData()) : QImage();
  if (image.isNull()) {
    dialogs_.Message(this, tr("В буфере обмена нет картинки: скопируйте картинку или файл с ней."));
    return;
  }
  TellPicture(row, document_->GivePicture(row, image),
              tr("Картинка объекта «%1» — из буфера обмена.").arg(ToUi(Model().Field(row, 0))));
}

void TableWindow::RemovePicture() {
  CommitEdit();
  const int row = CurrentRow();
  // A row without a picture has nothing to remove, and nothing is said.
  if (!MayChangePicture(row) || Model().Picture(row).isNull()) return;
  // TakePicture returns an error text, empty when the picture was taken away.
  const QString error = document_->TakePicture(row);
  if (!error.isEmpty()) {
    ShowErrorBox(dialogs_, this, error);
    return;
  }
  SetStatus(tr("Картинка объекта «%1» убрана. Файл удаляется при сохранении таблицы.")
                .arg(ToUi(Model().Field(row, 0))));
}
