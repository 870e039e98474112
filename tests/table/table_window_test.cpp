// The base table window over a temporary base: every change checked in the
// bytes of the objects file, which only a save writes.

#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QProcess>
#include <QSignalSpy>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QUndoStack>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <cerrno>
#include <cstring>
#include <memory>

#include "app/wiring.h"
#include "consultation/main_form.h"
#include "editor/expsystem.h"
#include "exchange/csv_reader.h"
#include "exchange/csv_writer.h"
#include "exchange/html_page.h"
#include "exchange/import_plan.h"
#include "exchange/refusal_text.h"
#include "storage/operations.h"
#include "support/base_fixtures.h"
#include "support/faults.h"
#include "support/form_test_helpers.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "table/objects_model.h"
#include "table/table_window.h"

using namespace testing_support;

namespace {

// Kept as std::string so the tests can hand it to ReadAll, WriteAll, chmod and mkdir; it is used
// as a path relative to the current directory, the same way the save is expected to find the file.
const std::string kObjects = storage::kObjectsFileName;
const std::string kBackup = storage::kObjectsBackupName;

// The text pdftotext finds in a PDF file, page by page (form feeds between).
QString PdfText(const QString& path) {
  // pdftotext runs with -layout and "-" as its output, so the text comes back on standard output.
  // A timeout after 60000 ms, a nonzero exit or a failed start (which makes waitForFinished return
  // false) all give a marker string, so a comparison fails with readable text instead of an empty
  // one.
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!process.waitForFinished(60000) || process.exitCode() != 0)
    return QStringLiteral("(pdftotext failed)");
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages a print job paints, as the text of a PDF file they make.
QString PaintedText(const PrintJob& job) {
  // The writer sits in its own block so it is destroyed, and the PDF finished, before pdftotext
  // reads the file. The file is only removed after the text has been read.
  const QString path = QDir::currentPath() + QStringLiteral("/painted.pdf");
  {
    QPdfWriter writer(path);
    // An empty printer name is passed; a false return from paint gives a marker text that no
    // expected text contains.
    if (!job.paint(writer, {})) return QStringLiteral("(not painted)");
  }
  const QString text = PdfText(path);
  QFile::remove(path);
  return text;
}

// Record i of the objects file, as bytes.
std::string RecordAt(const std::string& file, int i) {
  // Records are taken as fixed 606-byte slices, so record 2 is bytes 1212 to 1817. The cast keeps
  // the product in size_t. A record cut short at the end of the file comes back shorter, and a
  // start beyond the end makes substr throw.
  return file.substr(static_cast<std::size_t>(i) * 606, 606);
}

}  // namespace

// Qt Test runs init before each private slot and cleanup after it, so every test starts from a
// freshly written three-object base and a new window.
class TableWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Order matters here: the temporary folder exists before the base is written into it, the
  // scripted answers are reset before the window is built with them, and the model tester is
  // attached before ShowTable, so the first load is checked too.
  void init() {
    dir_ = std::make_unique<TempDir>();
    WriteBase(ThreeAnimals(), AnimalQuestions());
    dialogs_ = ScriptedDialogs();
    table_ = std::make_unique<TableWindow>(dialogs_);
    // Every test's changes of the model are checked against the rules of
    // Qt's item models as they happen (rows inserted, moved, removed, reset).
    new QAbstractItemModelTester(&Model(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 table_.get());
    table_->ShowTable();
  }
  void cleanup() {
    // The window is destroyed before the temporary folder, so nothing it does on the way out can
    // touch files that are already gone.
    table_->UndoStack().clear();  // no question on the way out
    table_.reset();
    dir_.reset();
  }

  void showsTheObjectsInFileOrderWithTheQuestions();
  void editingACellChangesOnlyThatFieldOnSave();
  void addDuplicateMoveAndDeleteRows();
  void undoAndRedoEveryChange();
  void refusesEmptyAndUnstorableTexts();
  void saysSoWhenTypingPastAHundredCharacters();
  void refusesToSaveAnEmptyCell();
  void refusesToSaveOverAFileChangedMeanwhile();
  void reloadsByItselfWhenNothingIsPending();
  void asksBeforeDroppingRecordsItDoesNotShow();
  void restoreAndRestoreOfARestore();
  void clearInTheEditorThenRestoreBringsEveryObjectBack();
  void faultsOnSaveLeaveTheFilesIntact_data();
  void faultsOnSaveLeaveTheFilesIntact();
  void closingWithUnsavedChangesAsks();
  void choosingAFindingSelectsItsCell();
  void openedFromEitherWindowAsOneInstance();
  void importBringsRowsInAsUndoableChanges();
  void exportThenImportReplacingGivesTheSameTexts();
  void exportOverABaseFileIsRefused();
  void importTellsWhatItDid_data();
  void importTellsWhatItDid();
  void importNamesANamelessBaseAfterItsFile();
  void pdfAndPrint();
  void keyPreviewThenPdfOrPrint_data();
  void keyPreviewThenPdfOrPrint();
  void aSaveWithNothingToSaveKeepsTheBackup();
  void nameAndQuestionsAreEditedUndoneAndSavedWithTheTable();
  void everyCommandIsInAMenuWithItsKeys();
  void undoKeepsTheFieldBeingTyped();
  void theEditorIsKeptAboveTheMainWindowOnly();
  void placeBesideAnotherWindow_data();
  void placeBesideAnotherWindow();
  void theCheckFollowsEveryChangeOfTheStack();
  void webPageOfTheTablesContents();
  void aStatusAboutTheTableGoesWhenTheTableChanges();
  void anotherCopysSaveLeavesTwoWaysOut_data();
  void anotherCopysSaveLeavesTwoWaysOut();
  void aBaseWithoutQuestionsTakesTheHeadersByDefault();
  void columnsFitTheirTextsAndShareTheWidth();
  void aTeachersSpreadsheetComesInThroughThePreview();

 private:
  // Every helper reaches the model through the window, so it always sees the model the window is
  // using right now.
  ObjectsModel& Model() { return table_->Model(); }
  // Fields are numbered 0 to 5 (0 is the name). ColumnOf maps a field to its view column, because
  // the model also has columns that are not fields, such as kAloneAfter.
  QModelIndex Cell(int row, int field) { return Model().index(row, ObjectsModel::ColumnOf(field)); }
  // Goes straight through setData, bypassing the view. A false return is how the tests see a
  // refused edit: an empty text, a character outside Windows-1251, or the same text again.
  bool Edit(int row, int field, const QString& text) {
    return Model().setData(Cell(row, field), text, Qt::EditRole);
  }
  QString Shown(int row, int field) { return Cell(row, field).data().toString(); }
  QString Status() { return Child<QLabel>(table_.get(), "StatusLine")->text(); }
  // A CSV file in the base's folder.
  QString Csv(const std::string& bytes) {
    const QString path = QString::fromStdString(dir_->path()) + QStringLiteral("/new.csv");
    WriteAll(path.toStdString(), bytes);
    return path;
  }
  // Turns the current report's findings into the texts a user reads, so tests can compare and
  // filter them as strings.
  QStringList Findings() {
    QStringList out;
    for (const auto& finding : table_->Report().findings)
      out << QString::fromStdString(inference::Describe(finding));
    return out;
  }
  void Press(const char* action) { Trigger(table_.get(), action); }

  // Declared before table_, but cleanup resets both explicitly, so the order of destruction does
  // not depend on declaration order.
  std::unique_ptr<TempDir> dir_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<TableWindow> table_;
};

// The fixture's order has to come through unchanged: Кот first and Конь third. Vertical headers
// count from 1, so row index 1 shows "2". The header of field 1 puts the attribute number and its
// question on two lines.
void TableWindowTest::showsTheObjectsInFileOrderWithTheQuestions() {
  QCOMPARE(Model().rowCount(), 3);
  QCOMPARE(Shown(0, 0), QStringLiteral("Кот"));
  QCOMPARE(Shown(2, 0), QStringLiteral("Конь"));
  QCOMPARE(Shown(2, 1), QStringLiteral("велик"));
  QCOMPARE(Model().headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("2"));
  QCOMPARE(Model().headerData(ObjectsModel::ColumnOf(1), Qt::Horizontal, Qt::DisplayRole).toString(),
           QStringLiteral("атрибут №1\nРазмер?"));
  QVERIFY(table_->windowTitle().startsWith(QStringLiteral("Таблица базы знаний - \"Звери\"")));
  // A file of at most 30 whole records leaves nothing out, so the line about records left out
  // stays hidden.
  QVERIFY(!Child(table_.get(), "LeftOutLine")->isVisible());
}

// The edit must change only one field of one record. The save must also put the previous file into
// the backup.
void TableWindowTest::editingACellChangesOnlyThatFieldOnSave() {
  const std::string before = ReadAll(kObjects);
  QVERIFY(Edit(1, 2, QStringLiteral("бурый")));
  QCOMPARE(Shown(1, 2), QStringLiteral("бурый"));
  QVERIFY(Cell(1, 2).data(Qt::BackgroundRole).isValid());  // marked until saved
  QVERIFY(table_->HasUnsavedChanges());
  QCOMPARE(ReadAll(kObjects), before);  // nothing written yet

  // Saved as the user saves: the menu's command (Ctrl+S, the toolbar).
  Press("SaveAction");
  // The status line counts every object written, three here, not just the one that changed.
  QVERIFY(Child<QLabel>(table_.get(), "StatusLine")
              ->text()
              .startsWith(QStringLiteral("Сохранено объектов: 3.")));
  const std::string after = ReadAll(kObjects);
  // The file keeps its length and records 0 and 2 compare byte for byte. Only record 1 may differ.
  QCOMPARE(after.size(), before.size());
  QCOMPARE(RecordAt(after, 0), RecordAt(before, 0));
  QCOMPARE(RecordAt(after, 2), RecordAt(before, 2));
  // The expected record is built from the same fixture values with only field 2 stored again, so
  // any stray byte elsewhere in record 1 makes the comparison fail.
  auto want = MakeRecord({W("Пес"), W("мал"), "b", "c", "d", "e"});
  want.Attr(2).Store(W("бурый"));
  QCOMPARE(RecordAt(after, 1), RecordBytesOf(want));
  QCOMPARE(ReadAll(kBackup), before);
  QVERIFY(!table_->HasUnsavedChanges());
  QVERIFY(!Cell(1, 2).data(Qt::BackgroundRole).isValid());
}

void TableWindowTest::addDuplicateMoveAndDeleteRows() {
  const std::string before = ReadAll(kObjects);
  // Add, Duplicate and Up act on the view's current index, so each press is preceded by setting
  // it.
  auto* view = Child<QTableView>(table_.get(), "ObjectsView");

  // Add appends an empty row as row 3. The loop fills all six fields, because a row with an empty
  // field cannot be saved.
  Press("AddAction");
  QCOMPARE(Model().rowCount(), 4);
  for (int f = 0; f < 6; ++f) QVERIFY(Edit(3, f, f == 0 ? QStringLiteral("Ёж") : QStringLiteral("x")));

  view->setCurrentIndex(Cell(0, 0));
  // Rows are now Кот, copy of Кот, Пес, Конь, Ёж. The copy is renamed Кошка below, so the two can
  // be told apart in the saved bytes.
  Press("DuplicateAction");  // a copy of Кот under it
  QCOMPARE(Shown(1, 0), QStringLiteral("Кот"));
  QVERIFY(Edit(1, 0, QStringLiteral("Кошка")));

  // Ёж moves from row 4 to row 3, giving Кот, Кошка, Пес, Ёж, Конь.
  view->setCurrentIndex(Cell(4, 0));  // Ёж up one: before Конь
  Press("UpAction");
  QCOMPARE(Shown(3, 0), QStringLiteral("Ёж"));

  // Delete Пес (row 3): the prompt names it; No keeps it.
  view->setCurrentIndex(Cell(2, 0));
  // Delete acts on the selection, so row 2 is selected as well as made current. The prompt counts
  // rows from 1, hence "строка 3".
  view->selectionModel()->select(Cell(2, 0), QItemSelectionModel::ClearAndSelect);
  // Each prompt takes the next scripted answer. No leaves all five rows, and a second press with
  // Yes removes Пес.
  dialogs_.prompt_answers = {false};
  Press("DeleteAction");
  QCOMPARE(dialogs_.Texts(Box::kAsk).last(), QStringLiteral("Удалить строку 3 («Пес»)?"));
  QCOMPARE(Model().rowCount(), 5);
  dialogs_.prompt_answers = {true};
  Press("DeleteAction");
  QCOMPARE(Model().rowCount(), 4);

  QVERIFY(table_->Save());
  const std::string after = ReadAll(kObjects);
  // Four rows are left: Кот, Кошка, Ёж, Конь, 606 bytes each.
  QCOMPARE(after.size(), 4u * 606);
  QCOMPARE(RecordAt(after, 0), RecordAt(before, 0));  // Кот, byte for byte
  QCOMPARE(RecordAt(after, 3), RecordAt(before, 2));  // Конь, byte for byte
  storage::KbRecord copy;
  const std::string raw = RecordAt(after, 1);
  storage::RecordBytes bytes;
  // FromBytes reads a fixed-size RecordBytes, so the 606-byte slice is copied into one first.
  std::copy(raw.begin(), raw.end(), bytes.begin());
  copy.FromBytes(bytes);
  QCOMPARE(copy.Name().Text(), W("Кошка"));
  // The duplicate keeps every field of Кот except the name it was given.
  QCOMPARE(copy.Attr(1).Text(), W("мал"));
  // Record 2 begins with a length byte of 2 followed by the stored text, so its first three bytes
  // hold all of Ёж.
  QCOMPARE(RecordAt(after, 2).substr(0, 3), std::string("\x02") + W("Ёж"));
}

// Five commands give five undo steps: an edit, an add, a move down, a duplicate and a delete.
void TableWindowTest::undoAndRedoEveryChange() {
  const auto original = Model().Records();
  auto* view = Child<QTableView>(table_.get(), "ObjectsView");
  QVERIFY(Edit(0, 0, QStringLiteral("Лев")));
  Press("AddAction");
  view->setCurrentIndex(Cell(1, 0));
  Press("DownAction");
  view->setCurrentIndex(Cell(0, 0));
  Press("DuplicateAction");
  view->setCurrentIndex(Cell(0, 0));
  view->selectionModel()->select(Cell(0, 0), QItemSelectionModel::ClearAndSelect);
  dialogs_.prompt_answers = {true};
  Press("DeleteAction");
  const auto changed = Model().Records();
  QCOMPARE(table_->UndoStack().count(), 5);

  // Ctrl+Z and Ctrl+Shift+Z reach the window's actions only while it is the active window, so the
  // test waits until it is.
  table_->activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), table_.get());
  for (int i = 0; i < 5; ++i) QTest::keyClick(table_.get(), Qt::Key_Z, Qt::ControlModifier);
  // All five undos restore every record byte for byte. The stack is back at its clean point, so
  // nothing counts as unsaved.
  QCOMPARE(Model().Records().size(), original.size());
  for (std::size_t i = 0; i < original.size(); ++i)
    QCOMPARE(Model().Records()[i].ToBytes(), original[i].ToBytes());
  QVERIFY(!table_->HasUnsavedChanges());

  // Redo runs the same five steps forward. The records must match the ones captured after the
  // changes, not the originals.
  for (int i = 0; i < 5; ++i)
    QTest::keyClick(table_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(Model().Records().size(), changed.size());
  for (std::size_t i = 0; i < changed.size(); ++i)
    QCOMPARE(Model().Records()[i].ToBytes(), changed[i].ToBytes());
}

void TableWindowTest::refusesEmptyAndUnstorableTexts() {
  // An empty text is refused and the status line says the previous text was kept.
  QVERIFY(!Edit(0, 1, QString()));
  QCOMPARE(LabelText(table_.get(), "StatusLine"),
           QStringLiteral("Поле не может быть пустым: прежний текст оставлен."));
  // A character Windows-1251 cannot store is refused, and the message names that encoding.
  QVERIFY(!Edit(0, 1, QStringLiteral("日本")));
  QVERIFY(LabelText(table_.get(), "StatusLine").contains(QStringLiteral("Windows-1251")));
  // Storing the text a cell already holds also returns false and adds no undo step, so the stack
  // stays empty after all three attempts.
  QVERIFY(!Edit(0, 1, QStringLiteral("мал")));  // the same text: no change
  QCOMPARE(Shown(0, 1), QStringLiteral("мал"));
  QCOMPARE(table_->UndoStack().count(), 0);

  // Typed into the cell's editor: the sign never gets in.
  auto* view = Child<QTableView>(table_.get(), "ObjectsView");
  view->setCurrentIndex(Cell(0, 0));
  // Starting an edit through the view creates the cell's QLineEdit editor as a child of the view.
  // That is what findChild looks for.
  view->edit(Cell(0, 0));
  auto* editor = view->findChild<QLineEdit*>();
  QVERIFY(editor);
  editor->selectAll();
  // The editor drops the character it cannot store and keeps the rest, so "Ко日т" ends up as "Кот",
  // and the status line explains why.
  TypeInto(editor, QStringLiteral("Ко日т"));
  QCOMPARE(editor->text(), QStringLiteral("Кот"));
  QVERIFY(LabelText(table_.get(), "StatusLine").contains(QStringLiteral("Windows-1251")));
}

void TableWindowTest::saysSoWhenTypingPastAHundredCharacters() {
  auto* view = Child<QTableView>(table_.get(), "ObjectsView");
  view->setCurrentIndex(Cell(0, 0));
  view->edit(Cell(0, 0));
  auto* editor = view->findChild<QLineEdit*>();
  QVERIFY(editor);
  // The editor starts full at 100 characters. A 101st typed character is refused, the length stays
  // 100, and the status line gives the limit.
  editor->setText(QString(100, u'я'));
  TypeInto(editor, QStringLiteral("ё"));
  QCOMPARE(editor->text().size(), 100);
  QCOMPARE(LabelText(table_.get(), "StatusLine"),
           QStringLiteral("В поле помещается не больше 100 знаков."));
}

// A new row with only its name filled cannot be saved. The warning names the first empty field,
// object 4 (row 3 counted from 1) attribute 1, and the current cell moves there.
void TableWindowTest::refusesToSaveAnEmptyCell() {
  const std::string before = ReadAll(kObjects);
  Press("AddAction");
  QVERIFY(Edit(3, 0, QStringLiteral("Ёж")));
  QVERIFY(!table_->Save());
  QCOMPARE(dialogs_.Texts(Box::kWarning),
           QStringList{QStringLiteral("Объект №4, атрибут №1: поле пусто. Таблица не сохранена.")});
  // A refused save writes nothing at all.
  QCOMPARE(ReadAll(kObjects), before);
  QCOMPARE(Child<QTableView>(table_.get(), "ObjectsView")->currentIndex(), Cell(3, 1));
}

void TableWindowTest::refusesToSaveOverAFileChangedMeanwhile() {
  QVERIFY(Edit(0, 0, QStringLiteral("Лев")));
  // The editor (or another copy of the program) adds an object meanwhile.
  const std::string changed =
      ReadAll(kObjects) + Records({MakeRecord({"new", "1", "2", "3", "4", "5"})});
  // The file gains a fourth record after the table read it, so the save finds the file changed.
  WriteAll(kObjects, changed);
  // Cancel leaves the new file as it is and keeps the unsaved edit in the table.
  dialogs_.stale_choices = {StaleChoice::kCancel};
  QVERIFY(!table_->Save());
  QVERIFY(dialogs_.Texts(Box::kStale).last().contains(QStringLiteral("изменился")));
  QCOMPARE(ReadAll(kObjects), changed);
  QCOMPARE(Shown(0, 0), QStringLiteral("Лев"));  // kept, not lost
  // Read again: the table shows the file.
  dialogs_.stale_choices = {StaleChoice::kReload};
  QVERIFY(!table_->Save());
  QCOMPARE(Model().rowCount(), 4);
  QCOMPARE(Shown(0, 0), QStringLiteral("Кот"));
  QVERIFY(!table_->HasUnsavedChanges());
}

void TableWindowTest::reloadsByItselfWhenNothingIsPending() {
  // A WindowActivate event with no changes pending makes the table read the file again, so the
  // appended record appears.
  WriteAll(kObjects, ReadAll(kObjects) + Records({MakeRecord({"new", "1", "2", "3", "4", "5"})}));
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(table_.get(), &activate);
  QCOMPARE(Model().rowCount(), 4);
  // With a change pending the table keeps it.
  QVERIFY(Edit(0, 0, QStringLiteral("Лев")));
  WriteAll(kObjects, ThreeAnimals());
  QApplication::sendEvent(table_.get(), &activate);
  QCOMPARE(Model().rowCount(), 4);
  QCOMPARE(Shown(0, 0), QStringLiteral("Лев"));
}

// 32 whole records plus 4 loose bytes. The table shows only the first 30, and the line about
// left-out records counts the other 2.
void TableWindowTest::asksBeforeDroppingRecordsItDoesNotShow() {
  std::string objects;
  for (int i = 0; i < 32; ++i)
    objects += Records({MakeRecord({"n" + std::to_string(i), "1", "2", "3", "4", "5"})});
  WriteAll(kObjects, objects + "tail");
  table_->Reload();
  QCOMPARE(Model().rowCount(), 30);
  QVERIFY(Child(table_.get(), "LeftOutLine")->isVisibleTo(table_.get()));
  QVERIFY(LabelText(table_.get(), "LeftOutLine").contains(QStringLiteral("2 записей после первых 30")));
  QVERIFY(Edit(0, 0, QStringLiteral("первый")));
  // Saving would drop the 2 records and the 4 bytes, so the save asks first. No leaves the file
  // exactly as it was, tail included.
  dialogs_.prompt_answers = {false};
  QVERIFY(!table_->Save());
  QVERIFY(
      dialogs_.Texts(Box::kAsk).last().contains(QStringLiteral("2 записей после первых 30 и 4 байт")));
  QCOMPARE(ReadAll(kObjects), objects + "tail");
  // Yes writes exactly 30 records, 30 * 606 bytes. The backup keeps the whole previous file, so
  // what was dropped can still be brought back.
  dialogs_.prompt_answers = {true};
  QVERIFY(table_->Save());
  QCOMPARE(FileSize(kObjects), 30 * 606);
  QCOMPARE(ReadAll(kBackup), objects + "tail");
  // With 30 rows the table is full, so Add is disabled.
  QVERIFY(!Child<QAction>(table_.get(), "AddAction")->isEnabled());  // 30 rows: no more
}

// Restore swaps the objects file and its backup. One restore brings back the first version, a
// second brings back the saved one, and a declined restore moves neither file.
void TableWindowTest::restoreAndRestoreOfARestore() {
  const std::string first = ReadAll(kObjects);
  QVERIFY(Edit(0, 0, QStringLiteral("Лев")));
  QVERIFY(table_->Save());
  const std::string second = ReadAll(kObjects);
  dialogs_.prompt_answers = {true};
  Press("RestoreAction");
  QCOMPARE(ReadAll(kObjects), first);
  QCOMPARE(ReadAll(kBackup), second);
  QCOMPARE(Shown(0, 0), QStringLiteral("Кот"));
  dialogs_.prompt_answers = {true};
  Press("RestoreAction");  // the restore undone
  QCOMPARE(ReadAll(kObjects), second);
  QCOMPARE(Shown(0, 0), QStringLiteral("Лев"));
  dialogs_.prompt_answers = {false};
  Press("RestoreAction");  // declined: nothing moves
  QCOMPARE(ReadAll(kObjects), second);
  QCOMPARE(ReadAll(kBackup), first);
}

void TableWindowTest::clearInTheEditorThenRestoreBringsEveryObjectBack() {
  const std::string objects = ReadAll(kObjects);
  storage::KnowledgeBase base;
  TForm2 editor(base, dialogs_);
  editor.show();
  dialogs_.prompt_answers = {true};
  // The editor's clear empties the objects file. Label18 reports 0 of the limit of 30.
  Click(&editor, "Button1");  // clear, Yes: an empty objects file
  QCOMPARE(FileSize(kObjects), 0);
  QCOMPARE(LabelText(&editor, "Label18"), QStringLiteral("Всего обьектов в базе: 0 (из 30)"));
  // The table is told to read again after the clear. After that, Restore must bring all three
  // objects back from the backup.
  table_->Reload();
  QCOMPARE(Model().rowCount(), 0);
  dialogs_.prompt_answers = {true};
  Press("RestoreAction");
  QCOMPARE(ReadAll(kObjects), objects);
  QCOMPARE(Model().rowCount(), 3);
}

// Each row names a way to make the save fail and the errno it should report. The "file" and
// "folder" rows are expected to give a read-only message instead of an error text.
void TableWindowTest::faultsOnSaveLeaveTheFilesIntact_data() {
  QTest::addColumn<QString>("fault");
  QTest::addColumn<int>("error");
  QTest::newRow("read-only objects file") << "file" << EACCES;
  QTest::newRow("read-only folder") << "folder" << EACCES;
  QTest::newRow("full disk") << "full" << ENOSPC;
  QTest::newRow("a folder in the backup's place") << "backup" << EISDIR;
}

void TableWindowTest::faultsOnSaveLeaveTheFilesIntact() {
  QFETCH(QString, fault);
  QFETCH(int, error);
  const std::string objects = ReadAll(kObjects);
  // A folder made where the backup should go stops the save at the backup step.
  if (fault == "backup") QVERIFY(::mkdir(kBackup.c_str(), 0755) == 0);
  QVERIFY(Edit(0, 0, QStringLiteral("Лев")));
  {
    // The fault helpers live only inside this block, so they cover the Save call and are destroyed
    // before the files are read back.
    std::unique_ptr<HonourPermissions> honour;
    std::unique_ptr<FailingWrites> failing;
    if (fault == "file") ::chmod(kObjects.c_str(), 0444);
    if (fault == "folder") ::chmod(".", 0555);
    if (fault == "file" || fault == "folder") honour = std::make_unique<HonourPermissions>();
    if (fault == "full") failing = std::make_unique<FailingWrites>(606, ENOSPC);
    QVERIFY(!table_->Save());
  }
  ::chmod(".", 0755);
  ::chmod(kObjects.c_str(), 0644);
  // The permissions were given back above, so the reads below and the cleanup work. Read-only
  // cases show one message naming the file or the folder. Other faults show one error that starts
  // with "База не сохранена" and contains strerror's text for the errno.
  if (fault == "file" || fault == "folder") {
    // A base that can only be read: one message says so.
    QCOMPARE(dialogs_.Kinds(), QList<Box>{Box::kMessage});
    const QString text = dialogs_.Texts(Box::kMessage)[0];
    QVERIFY2(text.startsWith(QStringLiteral("База открыта только для чтения: нет права записи в ") +
                             (fault == "file" ? QStringLiteral("файл") : QStringLiteral("папку"))) &&
                 text.endsWith(QStringLiteral(", изменения не записать")),
             qPrintable(text));
  } else {
    QCOMPARE(dialogs_.Kinds(), QList<Box>{Box::kError});
    // strerror returns text in the C library's locale encoding, hence fromLocal8Bit.
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    QVERIFY2(dialogs_.Texts(Box::kError)[0].startsWith(QStringLiteral("База не сохранена")),
             qPrintable(dialogs_.Texts(Box::kError)[0]));
    QVERIFY2(dialogs_.Texts(Box::kError)[0].contains(reason),
             qPrintable(dialogs_.Texts(Box::kError)[0]));
  }
  // Whatever the fault, the objects file is unchanged and the edit is still pending, so it can be
  // saved once the fault is gone.
  QCOMPARE(ReadAll(kObjects), objects);
  QVERIFY(table_->HasUnsavedChanges());  // the change is still there to save later
  // QDir::Files leaves out the folder made in the "backup" case. Exactly the two files the base
  // started with must be left, so no partial or temporary file survives.
  const QStringList files = QDir(QString::fromStdString(dir_->path())).entryList(QDir::Files);
  QCOMPARE(files.size(), 2);  // no temporary file left
}

void TableWindowTest::closingWithUnsavedChangesAsks() {
  QVERIFY(Edit(0, 0, QStringLiteral("Лев")));
  const std::string before = ReadAll(kObjects);
  // Cancel keeps the window open and close returns false. Discard closes it without writing.
  dialogs_.save_choices = {SaveChoice::kCancel};
  QVERIFY(!table_->close());
  QVERIFY(table_->isVisible());
  dialogs_.save_choices = {SaveChoice::kDiscard};
  QVERIFY(table_->close());
  QCOMPARE(ReadAll(kObjects), before);
  // Opened again it shows the file.
  table_->ShowTable();
  QCOMPARE(Shown(0, 0), QStringLiteral("Кот"));
  QVERIFY(Edit(0, 0, QStringLiteral("Лев")));
  dialogs_.save_choices = {SaveChoice::kSave};
  QVERIFY(table_->close());
  // After closing with Save, record 0 starts with a length byte of 3 followed by the three bytes
  // of Лев.
  QCOMPARE(RecordAt(ReadAll(kObjects), 0).substr(0, 4), std::string("\x03") + W("Лев"));
  // Each of the three closes asked once, and no other box appeared.
  QCOMPARE(dialogs_.Kinds(), (QList<Box>{Box::kAskToSave, Box::kAskToSave, Box::kAskToSave}));
}

void TableWindowTest::choosingAFindingSelectsItsCell() {
  // Конь shares the first attribute's value with nobody; give Пес the name
  // Кот: a finding on row 2, column "имя".
  QVERIFY(Edit(1, 0, QStringLiteral("Кот")));
  // The findings list updates after the edit, with no explicit check started by the test.
  auto* list = Child<QListWidget>(table_.get(), "FindingsList");
  QListWidgetItem* same_name = nullptr;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().startsWith(QStringLiteral("Объекты №1 и №2: одно и то же имя")))
      same_name = list->item(i);
  QVERIFY(same_name);
  QVERIFY(Child(table_.get(), "CheckPane")
              ->property("title")
              .toString()
              .startsWith(QStringLiteral("проверка: замечаний")));
  list->scrollToItem(same_name);
  // Clicking the finding moves the view's current cell to the place it names, row 0, field 0.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(same_name).center());
  QCOMPARE(Child<QTableView>(table_.get(), "ObjectsView")->currentIndex(), Cell(0, 0));
  // The information column: Конь is alone after question 1, Кот and Пес never.
  QCOMPARE(Model().index(2, ObjectsModel::kAloneAfter).data().toString(), QStringLiteral("1"));
  QCOMPARE(Model().index(0, ObjectsModel::kAloneAfter).data().toString(), QStringLiteral("—"));
}

void TableWindowTest::openedFromEitherWindowAsOneInstance() {
  storage::KnowledgeBase base;
  TForm1 form1(base, dialogs_);
  TForm2 form2(base, dialogs_);
  ConnectWindows(form1, form2);
  // The host owns a single table window and makes none until one is asked for, so Table() starts
  // out null.
  TableHost host(dialogs_, form1, form2);
  QVERIFY(!host.Table());
  form2.show();
  auto* button = Child<QPushButton>(&form2, "TableButton");
  // The button has a fixed place and size in the editor and takes no focus; its tooltip gives the
  // shortcut.
  QCOMPARE(button->geometry(), QRect(432, 416, 75, 25));
  QCOMPARE(button->focusPolicy(), Qt::NoFocus);
  QVERIFY(button->toolTip().contains(QStringLiteral("Ctrl+T")));
  QTest::mouseClick(button, Qt::LeftButton);
  TableWindow* table = host.Table();
  QVERIFY(table && table->isVisible());
  table->close();
  form1.show();
  form1.activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), &form1);
  // Ctrl+T in the main window has to return the same instance that the editor's button created,
  // and show it again after it was closed.
  QTest::keyClick(&form1, Qt::Key_T, Qt::ControlModifier);
  // The pointer is unchanged, so closing the table hid it instead of destroying it.
  QCOMPARE(host.Table(), table);
  QVERIFY(table->isVisible());
}

void TableWindowTest::importBringsRowsInAsUndoableChanges() {
  const std::string objects = ReadAll(kObjects), questions = ReadAll(storage::kQuestionsFileName);
  const QString csv = QString::fromStdString(dir_->path()) + QStringLiteral("/new.csv");
  // A UTF-8 file with a byte-order mark and a header row. Ёж has an empty third field (attribute
  // 2), which the import refuses while keeping the row.
  WriteAll(csv.toStdString(),
           "\xEF\xBB\xBFимя;Размер?;Цвет?;q3;q4;q5\r\n"
           "Ёж;мал;;c;d;e\r\n"
           "Уж;мал;серый;c;d;e\r\n");
  dialogs_.open_answers = {csv};
  // The first member of ImportOptions is replace (importTellsWhatItDid passes its replace column
  // there). false appends the two rows after the three already in the table.
  dialogs_.import_answers = {ImportOptions{false, true}};
  Press("ImportAction");
  QCOMPARE(dialogs_.Kinds(), (QList<Box>{Box::kOpen, Box::kImportPreview, Box::kMessage}));
  // With questions already in the base, the preview's default reading of the first row is
  // "header".
  QCOMPARE(dialogs_.Texts(Box::kImportPreview)[0], QStringLiteral("header"));
  // The refused cell is named where it now is in the table, and where it was in the file.
  QVERIFY2(dialogs_.Texts(Box::kMessage)[0].contains(
               QStringLiteral("объект №4, атрибут №2: пустая ячейка (строка 2 файла)")),
           qPrintable(dialogs_.Texts(Box::kMessage)[0]));
  // The rows are appended as objects 4 and 5. The refused cell, object 4 attribute 2, is marked in
  // the table by its tooltip.
  QCOMPARE(Model().rowCount(), 5);
  QCOMPARE(Shown(4, 0), QStringLiteral("Уж"));
  QCOMPARE(Cell(3, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("пустая ячейка"));
  // The header's questions replace the base's, so column 2 now ends with "Цвет?".
  QVERIFY(Model()
              .headerData(ObjectsModel::ColumnOf(2), Qt::Horizontal, Qt::DisplayRole)
              .toString()
              .endsWith(QStringLiteral("Цвет?")));
  QCOMPARE(ReadAll(kObjects), objects);  // nothing written yet

  // One undo takes the whole import back, the questions too.
  QVERIFY(table_->UndoStack().canUndo());
  table_->UndoStack().undo();
  QCOMPARE(Model().rowCount(), 3);
  QVERIFY(!Model().QuestionsChanged());
  table_->UndoStack().redo();

  // The refused cell is put right in the table, then the save writes both files.
  QVERIFY(!table_->Save());
  QVERIFY(Edit(3, 2, QStringLiteral("колючий")));
  QVERIFY(table_->Save());
  QCOMPARE(FileSize(kObjects), 5 * 606);
  QCOMPARE(ReadAll(kObjects).substr(0, 3 * 606), objects);
  storage::BaseSnapshot saved;
  QVERIFY(storage::ReadBaseSnapshot(saved).ok());
  QCOMPARE(saved.questions.Question(2).Text(), W("Цвет?"));
  // The base name came from the questions file, not the CSV, so it is still Звери.
  QCOMPARE(saved.questions.BaseName().Text(), W("Звери"));
  QCOMPARE(saved.objects[3].Attr(2).Text(), W("колючий"));
  QVERIFY(questions != ReadAll(storage::kQuestionsFileName));
}

// An export never goes over a file of the base, whatever the dialog named.
void TableWindowTest::exportOverABaseFileIsRefused() {
  const std::string objects = ReadAll(kObjects), questions = ReadAll(storage::kQuestionsFileName);
  for (const char* action : {"ExportAction", "HtmlAction"}) {
    for (const char* file : {storage::kObjectsFileName, storage::kQuestionsFileName}) {
      // The record of shown boxes is cleared each round, so Kinds() sees only this round's save
      // dialog and error.
      dialogs_.shown.clear();
      dialogs_.save_answers = {QString::fromStdString(dir_->path()) + u'/' + QString::fromUtf8(file)};
      Press(action);
      QCOMPARE(dialogs_.Kinds(), (QList<Box>{Box::kSave, Box::kError}));
      QVERIFY2(dialogs_.Texts(Box::kError)[0].contains(QStringLiteral("это файл базы знаний")),
               qPrintable(dialogs_.Texts(Box::kError)[0]));
    }
  }
  // After all four refusals both base files are unchanged.
  QCOMPARE(ReadAll(kObjects), objects);
  QCOMPARE(ReadAll(storage::kQuestionsFileName), questions);
}

void TableWindowTest::exportThenImportReplacingGivesTheSameTexts() {
  const auto before = Model().Records();
  const QString csv = QString::fromStdString(dir_->path()) + QStringLiteral("/out.csv");
  dialogs_.save_answers = {csv};
  Press("ExportAction");
  // The export asks the save dialog to confirm overwriting, and the file holds what
  // WriteObjectsCsv makes in UTF-8 from the table as it stands.
  QVERIFY(dialogs_.last_request.confirm_overwrite);
  QCOMPARE(ReadAll(csv.toStdString()),
           exchange::WriteObjectsCsv(Model().Questions(), before, exchange::Encoding::kUtf8));
  QVERIFY(Edit(0, 0, QStringLiteral("Лев")));
  dialogs_.open_answers = {csv};
  // Replacing from the exported file after an edit (Кот renamed Лев) has to restore every field's
  // text of all three rows.
  dialogs_.import_answers = {ImportOptions{true, false}};
  Press("ImportAction");
  QCOMPARE(Model().rowCount(), 3);
  for (int r = 0; r < 3; ++r)
    for (int f = 0; f < 6; ++f)
      QCOMPARE(Model().Field(r, f),
               before[static_cast<std::size_t>(r)].fields[static_cast<std::size_t>(f)].Text());
}

void TableWindowTest::importTellsWhatItDid_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<bool>("replace");
  QTest::addColumn<QList<bool>>("prompt_answers");
  // Stored as int and cast back to Box when compared.
  QTest::addColumn<int>("box");       // the one box after the file and options dialogs
  QTest::addColumn<QString>("text");  // in the last box or the status line
  QTest::addColumn<int>("rows");

  const QByteArray header = "имя;1;2;3;4;5\r\n";
  QByteArray many = header;
  for (int i = 1; i <= 33; ++i) many += "r" + QByteArray::number(i) + ";1;2;3;4;5\r\n";
  // Length 16 is given explicitly because the bytes contain zeros, which would otherwise end the
  // literal early. The file is refused and the table keeps its 3 rows.
  QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << false << QList<bool>{}
                             << int(Box::kError)
                             << QStringLiteral(
                                    "Файл не прочитан как таблица: это не таблица, которую "
                                    "можно прочитать (не .ods, не .xlsx и не текст CSV). "
                                    "Сохраните таблицу в LibreOffice или Excel как .ods, "
                                    ".xlsx или «Текст CSV».")
                             << 3;
  // Replacing with no objects would leave an empty table, so the import asks. No keeps 3 rows; Yes
  // takes 0 objects and leaves 0 rows.
  QTest::newRow("a header alone, replacing: asked, no")
      << header << true << QList<bool>{false} << int(Box::kAsk)
      << QStringLiteral("не останется объектов") << 3;
  QTest::newRow("a header alone, replacing: asked, yes")
      << header << true << QList<bool>{true} << int(Box::kAsk)
      << QStringLiteral("Из файла взято объектов: 0.") << 0;
  QTest::newRow("a header alone, adding")
      << header << false << QList<bool>{} << int(Box::kMessage)
      << QStringLiteral("в файле нет ни одной строки с объектом") << 3;
  QTest::newRow("lines ended by CR alone")
      << QByteArray("имя;1;2;3;4;5\rA;1;2;3;4;5\rB;1;;3;4;5\r") << false << QList<bool>{}
      << int(Box::kMessage) << QStringLiteral("объект №5, атрибут №2: пустая ячейка (строка 3 файла)")
      << 5;
  QTest::newRow("33 rows into a table of 3")
      << many << false << QList<bool>{} << int(Box::kMessage)
      << QStringLiteral("строки файла 29, 30, 31 и ещё 3: в базе не может быть больше 30 объектов")
      << 30;
}

void TableWindowTest::importTellsWhatItDid() {
  QFETCH(QByteArray, file);
  QFETCH(bool, replace);
  QFETCH(QList<bool>, prompt_answers);
  QFETCH(int, box);
  QFETCH(QString, text);
  QFETCH(int, rows);
  const std::string objects = ReadAll(kObjects);
  const QString csv = QString::fromStdString(dir_->path()) + QStringLiteral("/in.csv");
  WriteAll(csv.toStdString(), file.toStdString());
  dialogs_.open_answers = {csv};
  dialogs_.import_answers = {ImportOptions{replace, false}};
  dialogs_.prompt_answers = prompt_answers;
  Press("ImportAction");
  QList<Box> after = dialogs_.Kinds();
  // Only the file dialog and the preview come before the box each case is about, so those are
  // stripped and exactly one box must remain.
  while (!after.isEmpty() && (after.front() == Box::kOpen || after.front() == Box::kImportPreview))
    after.removeFirst();
  QCOMPARE(after, QList<Box>{static_cast<Box>(box)});
  // The expected text may be in the last box or in the status line, so both are searched together.
  const QString seen = dialogs_.shown.last().text + u'\n' + LabelText(table_.get(), "StatusLine");
  QVERIFY2(seen.contains(text), qPrintable(seen));
  QCOMPARE(Model().rowCount(), rows);
  // Every case either changes the row count or leaves the table as it was, so unsaved changes
  // exist exactly when the count differs from 3.
  QCOMPARE(table_->HasUnsavedChanges(), rows != 3);
  QCOMPARE(ReadAll(kObjects), objects);  // only a save writes
}

void TableWindowTest::importNamesANamelessBaseAfterItsFile() {
  // A questions record whose name is empty gives a base without a name, and the title shows empty
  // quotes.
  WriteBase(ThreeAnimals(), Records({MakeRecord({"", W("Размер?"), "q2", "q3", "q4", "q5"})}));
  table_->Reload();
  QVERIFY(table_->windowTitle().startsWith(QStringLiteral("Таблица базы знаний - \"\"")));
  const QString csv = QString::fromStdString(dir_->path()) + QStringLiteral("/птицы.csv");
  // With no header row, the only line is an object, and the base takes the file's stem, птицы, as
  // its name.
  WriteAll(csv.toStdString(), "Ёж;мал;b;c;d;e\n");
  dialogs_.open_answers = {csv};
  dialogs_.import_answers = {ImportOptions{false, false}};
  Press("ImportAction");
  QCOMPARE(LabelText(table_.get(), "StatusLine"),
           QStringLiteral("Из файла взято объектов: 1. Заголовка нет: первая строка файла — объект. "
                          "Имя базы «птицы» — по имени файла. Сохраните таблицу, чтобы записать их в "
                          "базу."));
  QVERIFY(table_->windowTitle().startsWith(QStringLiteral("Таблица базы знаний - \"птицы\"")));
  // The naming is part of the import's undo step: undo empties the title again and redo restores
  // it before the save.
  table_->UndoStack().undo();
  QVERIFY(table_->windowTitle().startsWith(QStringLiteral("Таблица базы знаний - \"\"")));
  table_->UndoStack().redo();
  QVERIFY(table_->Save());
  storage::BaseSnapshot saved;
  QVERIFY(storage::ReadBaseSnapshot(saved).ok());
  QCOMPARE(saved.questions.BaseName().Text(), W("птицы"));
  QCOMPARE(saved.questions.Question(1).Text(), W("Размер?"));
  // The saved base has the new name and its old questions, plus the one imported object after the
  // three.
  QCOMPARE(saved.objects.size(), std::size_t{4});
}

void TableWindowTest::pdfAndPrint() {
  const QString pdf = QString::fromStdString(dir_->path()) + QStringLiteral("/base.pdf");
  dialogs_.save_answers = {pdf};
  // The PDF must list three objects and fit on a single page.
  Press("PdfAction");
  const QString written = PdfText(pdf);
  QVERIFY2(written.contains(QStringLiteral("Объекты (3)")), qPrintable(written));
  QVERIFY(written.contains(QStringLiteral("стр. 1 из 1")));

  // Printing takes the table as it stands, unsaved changes too, and the
  // pages are the PDF's.
  QVERIFY(Edit(0, 0, QStringLiteral("Рысь")));
  Press("PrintAction");
  QCOMPARE(dialogs_.Kinds().last(), Box::kPrint);
  // Print hands one job to the print dialog. Its title is the base name and its page count matches
  // the PDF.
  QCOMPARE(dialogs_.jobs.size(), 1);
  const PrintJob job = dialogs_.jobs.takeFirst();
  QCOMPARE(job.title, QStringLiteral("Звери"));
  QCOMPARE(job.pages, 1);
  const QString printed = PaintedText(job);
  QVERIFY2(printed.contains(QStringLiteral("Рысь")), qPrintable(printed));
  // The printed pages match the PDF with the one edited name swapped. simplified() ignores
  // differences in spacing and line breaks.
  QCOMPARE(printed.simplified(),
           QString(written).replace(QStringLiteral("Кот"), QStringLiteral("Рысь")).simplified());
  QCOMPARE(Child<QLabel>(table_.get(), "StatusLine")->text(), QStringLiteral("Отправлено на печать."));

  // A cancelled print leaves the status line empty; it was cleared first, so any leftover text
  // would show.
  dialogs_.print_outcome = PrintOutcome::kCancelled;
  Child<QLabel>(table_.get(), "StatusLine")->clear();
  Press("PrintAction");
  QCOMPARE(Child<QLabel>(table_.get(), "StatusLine")->text(), QString());
}

void TableWindowTest::keyPreviewThenPdfOrPrint_data() {
  QTest::addColumn<PreviewChoice>("choice");
  QTest::addColumn<bool>("written");
  QTest::addColumn<QString>("status");
  // Only the PDF choice writes a file and opens a save dialog. Printing sets a status, and closing
  // sets none.
  QTest::newRow("saved as PDF") << PreviewChoice::kPdf << true << QStringLiteral("Записано в");
  QTest::newRow("printed from the preview")
      << PreviewChoice::kPrinted << false << QStringLiteral("Ключ отправлен на печать.");
  QTest::newRow("closed") << PreviewChoice::kClosed << false << QString();
}

void TableWindowTest::keyPreviewThenPdfOrPrint() {
  QFETCH(PreviewChoice, choice);
  QFETCH(bool, written);
  QFETCH(QString, status);
  QCOMPARE(Child<QAction>(table_.get(), "KeyAction")->text().remove(u'&'),
           QStringLiteral("Ключ для печати…"));

  const QString pdf = QString::fromStdString(dir_->path()) + QStringLiteral("/key.pdf");
  // The key is built from the unsaved table, so Рысь appears in it. Рысь and Пес share every
  // answer, so the key cannot tell them apart.
  QVERIFY(Edit(0, 0, QStringLiteral("Рысь")));  // the key is of the table as it stands
  dialogs_.preview_answers = {choice};
  dialogs_.save_answers = {pdf};
  Press("KeyAction");
  // The preview always comes first, and it is painted from one job whatever the choice.
  QCOMPARE(dialogs_.Kinds().first(), Box::kPreview);
  QCOMPARE(dialogs_.jobs.size(), 1);
  const QString previewed = PaintedText(dialogs_.jobs.first());
  for (const auto* text : {"Ключ для определения объектов", "Шаг 1. Размер? (вопрос 1)", "велик", "Конь",
                           "мал", "не различаются: Рысь, Пес"})
    QVERIFY2(previewed.contains(QString::fromUtf8(text)), text);

  // The save dialog opens only when PDF was chosen. Its suggested name is the base name followed
  // by "— ключ", and the written PDF's text equals the preview's.
  QCOMPARE(dialogs_.Texts(Box::kSave).size(), written ? 1 : 0);
  QCOMPARE(Exists(pdf.toStdString()), written);
  if (written) {
    QCOMPARE(dialogs_.last_request.file_name, QStringLiteral("Звери — ключ.pdf"));
    QCOMPARE(PdfText(pdf), previewed);
  }
  // An empty expected status makes startsWith true for any text, so the closed case only checks
  // that nothing failed.
  QVERIFY(Child<QLabel>(table_.get(), "StatusLine")->text().startsWith(status));
}

// A second, habitual Ctrl+S must not turn the backup into a copy of the
// saved file: it keeps the version from before the last change written.
void TableWindowTest::aSaveWithNothingToSaveKeepsTheBackup() {
  const std::string original = ReadAll(kObjects);
  QVERIFY(Edit(1, 2, QStringLiteral("бурый")));
  QVERIFY(table_->Save());
  const std::string saved = ReadAll(kObjects);
  QCOMPARE(ReadAll(kBackup), original);
  table_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(table_.get()));
  // Sent as the platform's Save key sequence, the way a user presses it, to the active window.
  QTest::keySequence(table_.get(), QKeySequence::Save);
  QCoreApplication::processEvents();
  QCOMPARE(ReadAll(kObjects), saved);
  QCOMPARE(ReadAll(kBackup), original);
  // With nothing changed, the save writes nothing, leaves the backup as it was, reports that there
  // is nothing to save in the status line, and shows no box.
  QCOMPARE(LabelText(table_.get(), "StatusLine"),
           QStringLiteral("Нечего сохранять: таблица не изменена."));
  QVERIFY(dialogs_.shown.isEmpty());
}

// Undo, redo and an import that brings questions change the base as much as
// an edit does: the findings always describe the table as it is.
void TableWindowTest::theCheckFollowsEveryChangeOfTheStack() {
  const QStringList before = Findings();
  // Pес renamed Кот gives two objects with the same name. Undo has to return the exact earlier
  // list, and redo brings the finding back.
  QVERIFY(Edit(1, 0, QStringLiteral("Кот")));  // the name of row 1 twice
  QVERIFY(!Findings().filter(QStringLiteral("одно и то же имя")).isEmpty());
  table_->UndoStack().undo();
  QCOMPARE(Findings(), before);
  table_->UndoStack().redo();
  QVERIFY(!Findings().filter(QStringLiteral("одно и то же имя")).isEmpty());
  table_->UndoStack().undo();

  // A base whose questions are empty, then questions from a file's header.
  WriteAll(storage::kQuestionsFileName, Records({MakeRecord({W("Звери"), "", "", "", "", ""})}));
  table_->Reload();
  QVERIFY(Findings().contains(QStringLiteral("Вопрос для атрибута №3 пуст")));
  const QString csv = QString::fromStdString(dir_->path()) + QStringLiteral("/q.csv");
  WriteAll(csv.toStdString(), "\xEF\xBB\xBFимя;Размер?;Цвет?;q3;q4;q5\r\nЁж;мал;x;c;d;e\r\n");
  dialogs_.open_answers = {csv};
  dialogs_.import_answers = {ImportOptions{false, true}};
  Press("ImportAction");
  // After the import takes questions from the header, no finding about an empty question is left.
  // Undoing it brings the finding back.
  QVERIFY2(Findings().filter(QStringLiteral(" пуст")).isEmpty(), qPrintable(Findings().join(u'\n')));
  table_->UndoStack().undo();
  QVERIFY(Findings().contains(QStringLiteral("Вопрос для атрибута №3 пуст")));
}

// The editor is a tool window of the main window: were it nobody's, the
// window manager would keep it above the table too.
void TableWindowTest::theEditorIsKeptAboveTheMainWindowOnly() {
  storage::KnowledgeBase base;
  TForm1 form1(base, dialogs_);
  TForm2 form2(base, dialogs_);
  ConnectWindows(form1, form2);
  TableHost host(dialogs_, form1, form2);
  form1.show();
  // The editor's native window has the main window as its transient parent, so it is kept above
  // that window only.
  form2.ShowEditor();
  QVERIFY(form2.windowHandle());
  QCOMPARE(form2.windowHandle()->transientParent(), form1.windowHandle());
  Click(&form2, "TableButton");
  TableWindow* table = host.Table();
  QVERIFY(table && table->isVisible());
  // The table has no transient parent, so it can come in front of the editor and become the active
  // window.
  QCOMPARE(table->windowHandle()->transientParent(), nullptr);
  QTRY_COMPARE(QApplication::activeWindow(), table);
}

void TableWindowTest::placeBesideAnotherWindow_data() {
  QTest::addColumn<QRect>("other");
  QTest::addColumn<QPoint>("place");
  // A 300 x 200 window on a 1000 x 800 screen.
  QTest::newRow("room on the right") << QRect(100, 100, 400, 300) << QPoint(500, 100);
  QTest::newRow("room on the left only") << QRect(650, 50, 300, 300) << QPoint(350, 50);
  // Full-width windows leave only below (from y 400, ending at 600) or above (300 to 500).
  QTest::newRow("room below only") << QRect(0, 100, 1000, 300) << QPoint(0, 400);
  QTest::newRow("room above only") << QRect(0, 500, 1000, 300) << QPoint(0, 300);
  // Placed right at x 500, top-aligned at y 700 it would end at 900, past 800, so it is moved up
  // to 600. With no room anywhere it goes to the screen's corner.
  QTest::newRow("aligned, kept on the screen") << QRect(100, 700, 400, 100) << QPoint(500, 600);
  QTest::newRow("no room") << QRect(0, 0, 1000, 800) << QPoint(0, 0);
}

void TableWindowTest::placeBesideAnotherWindow() {
  QFETCH(QRect, other);
  QFETCH(QPoint, place);
  const QPoint got = PlaceBeside(other, QSize(300, 200), QRect(0, 0, 1000, 800));
  QCOMPARE(got, place);
  // Overlap is allowed only in the no-room case, so it is the only case not checked.
  if (place != QPoint(0, 0)) QVERIFY(!QRect(got, QSize(300, 200)).intersects(other));
}

// The page is written from what the table shows, unsaved changes included,
// after the same overwrite question as every export, and the message offers
// to show it in its folder; a cancelled dialog writes nothing and a failed
// write says so.
void TableWindowTest::webPageOfTheTablesContents() {
  // The action's caption is compared without its mnemonic ampersand.
  QCOMPARE(Child<QAction>(table_.get(), "HtmlAction")->text().remove(u'&'),
           QStringLiteral("Опубликовать как веб-страницу…"));

  const std::string objects = ReadAll(kObjects);
  QVERIFY(Edit(0, 0, QStringLiteral("Лев")));
  const QString page = QString::fromStdString(dir_->path()) + QStringLiteral("/page.html");
  dialogs_.save_answers = {page};
  dialogs_.show_in_folder = true;
  // The page is written from the unsaved table, so the edit shows; the base file stays unchanged.
  Press("HtmlAction");
  // Published: the message says how large the page is, and offers the file
  // in its folder.
  QCOMPARE(dialogs_.Kinds(), (QList<Box>{Box::kSave, Box::kWritten}));
  // The size is rounded up to whole kilobytes: 1500 bytes gives (1500 + 1023) / 1024 = 2.
  QCOMPARE(dialogs_.Texts(Box::kWritten), QStringList{QStringLiteral("Записано в \"%1\" (%2 КБ).")
                                                          .arg(page)
                                                          .arg((QFileInfo(page).size() + 1023) / 1024)});
  QCOMPARE(dialogs_.shown_in_folder, QStringList{page});
  QCOMPARE(dialogs_.last_request.title, QStringLiteral("Опубликовать как веб-страницу"));
  QCOMPARE(dialogs_.last_request.file_name, QStringLiteral("Звери.html"));
  QVERIFY(dialogs_.last_request.confirm_overwrite);
  const std::string written = ReadAll(page.toStdString());
  QVERIFY(written.find("[\"Лев\",") != std::string::npos);
  QVERIFY(written.find("\"Кот\"") == std::string::npos);
  QVERIFY(written.find("<title>Звери</title>") != std::string::npos);
  QCOMPARE(ReadAll(kObjects), objects);  // the base itself is not saved by it

  // A cancelled save dialog writes nothing, so the earlier page is left untouched.
  dialogs_.save_answers = {std::nullopt};
  Press("HtmlAction");
  QCOMPARE(ReadAll(page.toStdString()), written);

  dialogs_.shown.clear();
  // A path inside a folder that does not exist fails to write, and the error says the page was not
  // written.
  dialogs_.save_answers = {QString::fromStdString(dir_->path()) + QStringLiteral("/нет/page.html")};
  Press("HtmlAction");
  QCOMPARE(dialogs_.Kinds(), (QList<Box>{Box::kSave, Box::kError}));
  QVERIFY2(dialogs_.Texts(Box::kError)[0].startsWith(QStringLiteral("Веб-страница не записана")),
           qPrintable(dialogs_.Texts(Box::kError)[0]));
}

// The base is named and asked in the window itself: each field's change is
// one step of the undo stack, and the save writes it with the objects.
void TableWindowTest::nameAndQuestionsAreEditedUndoneAndSavedWithTheTable() {
  auto* name = Child<QLineEdit>(table_.get(), "BaseNameEdit");
  auto* second = Child<QLineEdit>(table_.get(), "QuestionEdit2");
  QCOMPARE(name->text(), QStringLiteral("Звери"));
  QCOMPARE(second->text(), QStringLiteral("q2"));
  const std::string objects = ReadAll(kObjects);
  // Return commits the field. Each committed field is one undo step, so two fields give a count of
  // 2.
  const auto type = [](QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    TypeInto(field, text);
    QTest::keyClick(field, Qt::Key_Return);  // the field's text is committed
  };
  type(name, QStringLiteral("Дикие звери"));
  type(second, QStringLiteral("Покров?"));
  QCOMPARE(table_->UndoStack().count(), 2);
  QVERIFY(table_->windowTitle().contains(QStringLiteral("\"Дикие звери\"")));
  QVERIFY(Model()
              .headerData(ObjectsModel::ColumnOf(2), Qt::Horizontal, Qt::DisplayRole)
              .toString()
              .endsWith(QStringLiteral("Покров?")));
  // A character outside Windows-1251 never reaches the field.
  TypeInto(second, QStringLiteral("☃"));
  QCOMPARE(second->text(), QStringLiteral("Покров?"));

  // Undo restores the field's text, not only the model's. After two undos the stack is clean, and
  // two redos bring both texts back before the save.
  table_->UndoStack().undo();
  QCOMPARE(second->text(), QStringLiteral("q2"));
  table_->UndoStack().undo();
  QCOMPARE(name->text(), QStringLiteral("Звери"));
  QVERIFY(!table_->HasUnsavedChanges());
  table_->UndoStack().redo();
  table_->UndoStack().redo();
  QCOMPARE(second->text(), QStringLiteral("Покров?"));

  QVERIFY(table_->Save());
  storage::BaseSnapshot saved;
  QVERIFY(storage::ReadBaseSnapshot(saved).ok());
  QCOMPARE(saved.questions.BaseName().Text(), W("Дикие звери"));
  QCOMPARE(saved.questions.Question(1).Text(), W("Размер?"));
  QCOMPARE(saved.questions.Question(2).Text(), W("Покров?"));
  // Only the questions file is written. The objects file is untouched and no backup is made,
  // because only a change of objects writes one.
  QCOMPARE(ReadAll(kObjects), objects);
  // The objects did not change: their file and its backup are left alone, so
  // "вернуть предыдущую" still brings back the version before a real change.
  QVERIFY(!Exists(kBackup));
  QCOMPARE(LabelText(table_.get(), "StatusLine"), QStringLiteral("Сохранены имя базы и вопросы."));
  QCOMPARE(name->text(), QStringLiteral("Дикие звери"));
}

// Every command is in a menu, the frequent ones on the toolbar too, named
// for assistive technology by their captions, with the platform's keys.
void TableWindowTest::everyCommandIsInAMenuWithItsKeys() {
  // Every top-level entry of the menu bar has to be a menu. Actions without an object name, such
  // as separators, are skipped.
  QStringList in_menus;
  for (QAction* top : table_->menuBar()->actions()) {
    QVERIFY(top->menu());
    for (QAction* action : top->menu()->actions())
      if (!action->objectName().isEmpty()) in_menus << action->objectName();
  }
  for (const char* name :
       {"NewBaseAction", "OpenBaseAction", "SaveAction",  "RestoreAction",  "ImportAction",
        "ExportAction",  "PdfAction",      "PrintAction", "KeyAction",      "HtmlAction",
        "CloseAction",   "UndoAction",     "RedoAction",  "AddAction",      "DuplicateAction",
        "DeleteAction",  "UpAction",       "DownAction",  "EditBaseAction", "CheckAction"})
    QVERIFY2(in_menus.contains(QString::fromLatin1(name)), name);
  // Only membership is checked, so the platform may add further key sequences to each action.
  const auto keys = [&](const char* name) { return Child<QAction>(table_.get(), name)->shortcuts(); };
  QVERIFY(keys("SaveAction").contains(QKeySequence(QStringLiteral("Ctrl+S"))));
  QVERIFY(keys("OpenBaseAction").contains(QKeySequence(QStringLiteral("Ctrl+O"))));
  QVERIFY(keys("UndoAction").contains(QKeySequence(QStringLiteral("Ctrl+Z"))));
  QVERIFY(keys("RedoAction").contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
  auto* tools = Child<QToolBar>(table_.get(), "MainToolBar");
  int buttons = 0;
  // Toolbar children without a default action, such as the extension button, are not counted.
  for (auto* button : tools->findChildren<QToolButton*>()) {
    if (!button->defaultAction()) continue;
    ++buttons;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(face->role(), QAccessible::Button);
    // The accessible name must be the caption without its ampersand.
    QCOMPARE(face->text(QAccessible::Name), button->defaultAction()->text().remove(u'&'));
  }
  QVERIFY(buttons >= 6);
}

// Undo from the menu or the toolbar takes no focus: a field being typed in
// keeps its text, to be committed when it is left.
void TableWindowTest::undoKeepsTheFieldBeingTyped() {
  table_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(table_.get()));
  auto* name = Child<QLineEdit>(table_.get(), "BaseNameEdit");
  auto* second = Child<QLineEdit>(table_.get(), "QuestionEdit2");
  second->setFocus();
  second->selectAll();
  // The question field is committed with Return and becomes the one undo step. The name field is
  // then typed into but not committed.
  TypeInto(second, QStringLiteral("Покров?"));
  QTest::keyClick(second, Qt::Key_Return);
  name->setFocus();
  name->selectAll();
  TypeInto(name, QStringLiteral("Дикие"));
  // Triggering Undo does not take focus from the name field, so its uncommitted text survives and
  // is committed on Return.
  Child<QAction>(table_.get(), "UndoAction")->trigger();
  QCOMPARE(second->text(), QStringLiteral("q2"));
  QCOMPARE(name->text(), QStringLiteral("Дикие"));
  QTest::keyClick(name, Qt::Key_Return);
  QCOMPARE(Model().Questions().BaseName().Text(), W("Дикие"));
}

void TableWindowTest::aStatusAboutTheTableGoesWhenTheTableChanges() {
  dialogs_.open_answers = {Csv("имя;a;b;c;d;e\r\nЁж;мал;b;c;d;e\r\nУж;мал;b;c;d;e\r\n")};
  dialogs_.import_answers = {ImportOptions{false, false}};
  // The status line reports the import of two rows. Undoing the import clears that text, because
  // it described a table that no longer exists.
  Press("ImportAction");
  QVERIFY2(Status().startsWith(QStringLiteral("Из файла взято объектов: 2.")), qPrintable(Status()));
  table_->UndoStack().undo();
  QCOMPARE(Status(), QString());  // the import is gone, and so is what it said

  table_->UndoStack().redo();
  Press("SaveAction");
  // After the redo the save writes 3 + 2 objects, and the next edit clears the "saved" status.
  QVERIFY(Status().startsWith(QStringLiteral("Сохранено объектов: 5.")));
  QVERIFY(Edit(0, 0, QStringLiteral("Лев")));
  QCOMPARE(Status(), QString());  // the table no longer is what was saved
}

// Another copy of the program saved the base after this one read it: her
// changes go over the new version when they touch other objects, or into a
// new base; either way nothing of either is lost.
void TableWindowTest::anotherCopysSaveLeavesTwoWaysOut_data() {
  QTest::addColumn<int>("their_row");
  QTest::addColumn<bool>("reapply");
  QTest::newRow("another object changed: hers go over it") << 2 << true;
  QTest::newRow("the same object changed: hers into a new base") << 1 << false;
}

void TableWindowTest::anotherCopysSaveLeavesTwoWaysOut() {
  QFETCH(int, their_row);
  QFETCH(bool, reapply);
  // This copy renames Пес (row 1). The other copy renames either a different row (2) or the same
  // one (1).
  QVERIFY(Edit(1, 0, QStringLiteral("Волк")));
  // The other copy renames one object and adds one, and saves.
  std::vector<storage::KbRecord> theirs;
  const std::string objects = ReadAll(kObjects);
  for (int i = 0; i < 3; ++i) {
    storage::KbRecord record;
    storage::RecordBytes bytes;
    // The other copy's records are read back from this copy's file, one object is renamed and Бобр
    // is added, so the two versions differ exactly as each row of data describes.
    std::copy_n(objects.data() + i * 606, 606, bytes.begin());
    record.FromBytes(bytes);
    if (i == their_row) record.Name().Store(W("Лошадь"));
    theirs.push_back(record);
  }
  theirs.push_back(MakeRecord({W("Бобр"), "a", "b", "c", "d", "e"}));
  const std::string their_file = Records(theirs);
  ::usleep(20000);  // a new modification time, whatever the file system's resolution
  WriteAll(kObjects, their_file);

  const QString elsewhere = QString::fromStdString(dir_->path()) + QStringLiteral("/моя версия");
  QVERIFY(QDir().mkpath(elsewhere));
  // Reapply puts this copy's changes over the new file. SaveAsNew writes them into the chosen
  // folder and asks, through RecentBaseRequested, for that base to be opened.
  dialogs_.stale_choices = {reapply ? StaleChoice::kReapply : StaleChoice::kSaveAsNew};
  dialogs_.folder_answers = {elsewhere};
  QSignalSpy open(table_.get(), &TableWindow::RecentBaseRequested);
  Press("SaveAction");
  QCOMPARE(dialogs_.Texts(Box::kStale).size(), 1);
  // The stale box's text ends with "(reapply)" only when the two copies changed different objects.
  QCOMPARE(dialogs_.Texts(Box::kStale)[0].endsWith(QStringLiteral("(reapply)")), reapply);
  // Whichever choice is made, the save does not overwrite the other copy's file at this point.
  QCOMPARE(ReadAll(kObjects), their_file);  // theirs is never overwritten unseen

  if (reapply) {
    // Both changes in the table, hers awaiting a save as one undoable step.
    QCOMPARE(Model().rowCount(), 4);
    QCOMPARE(Shown(1, 0), QStringLiteral("Волк"));
    QCOMPARE(Shown(2, 0), QStringLiteral("Лошадь"));
    QCOMPARE(Shown(3, 0), QStringLiteral("Бобр"));
    QVERIFY(table_->HasUnsavedChanges());
    // The other copy's changes come into the table as one undo step, and only a second save writes
    // both copies' changes together.
    QCOMPARE(table_->UndoStack().count(), 1);
    Press("SaveAction");
    storage::BaseSnapshot saved;
    QVERIFY(storage::ReadBaseSnapshot(saved).ok());
    QCOMPARE(saved.objects.size(), std::size_t{4});
    QCOMPARE(saved.objects[1].Name().Text(), W("Волк"));
    QCOMPARE(saved.objects[2].Name().Text(), W("Лошадь"));
    QVERIFY(!table_->HasUnsavedChanges());
    QCOMPARE(open.count(), 0);
  } else {
    // Her version is a base of its own, which is opened next.
    QVERIFY(dialogs_.Texts(Box::kError).isEmpty());
    const std::string mine = ReadAll(
        (elsewhere + QStringLiteral("/") + QString::fromUtf8(storage::kObjectsFileName)).toStdString());
    QCOMPARE(mine.size(), std::size_t{3 * 606});
    // Offset 607 skips record 1's first byte, leaving the four bytes of Волк.
    QCOMPARE(mine.substr(606 + 1, 4), W("Волк"));
    QCOMPARE(ReadAll((elsewhere + QStringLiteral("/") + QString::fromUtf8(storage::kQuestionsFileName))
                         .toStdString()),
             AnimalQuestions());
    QCOMPARE(open.count(), 1);
    // The signal carries the new folder, so that base can be opened next.
    QCOMPARE(open[0][0].toString(), elsewhere);
  }
}

void TableWindowTest::aBaseWithoutQuestionsTakesTheHeadersByDefault() {
  dialogs_.open_answers = {Csv("имя;Размер?;b;c;d;e\r\nЁж;мал;b;c;d;e\r\n")};
  Press("ImportAction");
  // With questions present, the preview's default is "header". For a base without questions, the
  // next import's default (index 1, after this one) is "header+questions".
  QCOMPARE(dialogs_.Texts(Box::kImportPreview), QStringList{QStringLiteral("header")});

  WriteBase(ThreeAnimals(), Records({MakeRecord({W("Звери"), "", "", "", "", ""})}));
  table_->Reload();
  dialogs_.open_answers = {Csv("имя;Размер?;b;c;d;e\r\nЁж;мал;b;c;d;e\r\n")};
  Press("ImportAction");
  QCOMPARE(dialogs_.Texts(Box::kImportPreview)[1], QStringLiteral("header+questions"));
}

// Each column shows its header (a long question on two lines) and its
// values; the window's spare width goes to the fields.
void TableWindowTest::columnsFitTheirTextsAndShareTheWidth() {
  const QString question = QStringLiteral("Какого размера бывает взрослая птица этого вида?");
  storage::KbRecord questions = Model().Questions();
  questions.Question(1).Store(FromUi(question).value());
  WriteBase(ThreeAnimals(), Records({questions}));
  table_->resize(1300, 700);
  table_->Reload();
  auto* view = Child<QTableView>(table_.get(), "ObjectsView");
  QHeaderView* header = view->horizontalHeader();
  const QFontMetrics metrics = header->fontMetrics();
  // The first column's width must exceed the advance of the question's first half, so a long
  // question fits on two lines.
  const int half = metrics.horizontalAdvance(QStringLiteral("Какого размера бывает взрослая"));
  QVERIFY2(header->sectionSize(ObjectsModel::ColumnOf(1)) > half,
           qPrintable(QString::number(header->sectionSize(ObjectsModel::ColumnOf(1)))));
  int total = 0;
  for (int c = 0; c < ObjectsModel::kColumnCount; ++c) total += header->sectionSize(c);
  // The columns fill the viewport, allowing at most one pixel short per column for rounding.
  QVERIFY2(total >= view->viewport()->width() - ObjectsModel::kColumnCount &&
               total <= view->viewport()->width(),
           qPrintable(QStringLiteral("%1 of %2").arg(total).arg(view->viewport()->width())));
  // A wider window shares its new width.
  const int before = header->sectionSize(ObjectsModel::ColumnOf(0));
  table_->resize(1600, 700);
  // The resize is applied through events, so QTRY waits for the first column to take its share of
  // the new width.
  QTRY_VERIFY(header->sectionSize(ObjectsModel::ColumnOf(0)) > before);
}

// A teacher's .ods with her own header, through the preview: the file
// dialog offers spreadsheets, the header is guessed and its questions taken
// for a base without questions, and the status line says what came in; once
// the import is undone it says nothing of it any more.
void TableWindowTest::aTeachersSpreadsheetComesInThroughThePreview() {
  WriteBase(ThreeAnimals(), Records({MakeRecord({W("Звери"), "", "", "", "", ""})}));
  table_->Reload();
  dialogs_.open_answers = {QString::fromStdString(SourcePath("tests/exchange/data/birds.ods"))};
  dialogs_.import_answers = {ImportOptions{true, true}};
  Press("ImportAction");
  // The open dialog offers CSV, ODS and XLSX files first, and then any file.
  QCOMPARE(dialogs_.last_request.filter, QStringLiteral("Таблицы (*.csv *.ods *.xlsx);;Все файлы (*)"));
  QCOMPARE(dialogs_.Kinds(), (QList<Box>{Box::kOpen, Box::kImportPreview}));
  QCOMPARE(dialogs_.Texts(Box::kImportPreview), QStringList{QStringLiteral("header+questions")});
  QCOMPARE(dialogs_.previews[0].rows.size(), 19);
  // The first preview numbers the rows from 4, appending as found. The options then replace, so
  // the second preview numbers them from 1 and the table ends with 19 rows.
  QCOMPARE(dialogs_.previews[0].rows[0].object, 4);  // appended, as found
  QCOMPARE(dialogs_.previews[1].rows[0].object, 1);  // replacing, as answered
  QCOMPARE(Model().rowCount(), 19);
  // The cell's leading space from the spreadsheet is kept as it was.
  QCOMPARE(Shown(14, 1), QStringLiteral(" водоёмы"));
  QCOMPARE(ToUi(Model().Questions().Question(1).Text()), QStringLiteral("Где чаще всего встречается?"));
  const QString said = QStringLiteral(
      "Из файла взято объектов: 19. Первая строка файла — заголовок, вопросы взяты из него. Сохраните "
      "таблицу, чтобы записать их в базу.");
  QCOMPARE(LabelText(table_.get(), "StatusLine"), said);
  // The undo step is named after the file type. Undoing it removes the rows, the header's
  // questions and the status text together.
  QCOMPARE(table_->UndoStack().undoText(), QStringLiteral("импорт из таблицы ODS"));
  table_->UndoStack().undo();
  QCOMPARE(Model().rowCount(), 3);
  QCOMPARE(LabelText(table_.get(), "StatusLine"), QString());
  QVERIFY(Model().Questions().Question(1).Empty());
}

QTEST_MAIN(TableWindowTest)
#include "table_window_test.moc"
