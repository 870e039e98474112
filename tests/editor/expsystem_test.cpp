/*
 * Qt Test suite that drives the knowledge-base editor form through its widgets and checks its
 * status labels, the dialogs it raises and the bytes left in the objects and questions files. Each
 * test gets a fresh TempDir, KnowledgeBase and TForm2 in init; the form holds the base and the
 * ScriptedDialogs, which records every box shown and hands out queued prompt answers. A test
 * writes the files with WriteAll, types into fields by object name, clicks a button and then
 * compares. Where a button asks a question, prompt_answers must be set before the click.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <memory>

#include "editor/expsystem.h"
#include "storage/knowledge_base.h"
#include "support/form_test_helpers.h"
#include "support/scripted_dialogs.h"
#include "support/base_fixtures.h"
#include "support/faults.h"
#include "support/temp_dir.h"

using testing_support::Exists;
using testing_support::FileSize;
using testing_support::MakeRecord;
using testing_support::ReadAll;
using testing_support::RecordBytesOf;
using testing_support::Records;
using testing_support::W;
using testing_support::WriteAll;

namespace {

const char* kObjects = storage::kObjectsFileName;
const char* kQuestions = storage::kQuestionsFileName;

// Count label expected after exactly one object is stored, used by tests that start from an empty
// or emptied objects file.
const QString kCount1 = QStringLiteral("Всего обьектов в базе: 1 (из 30)");

}  // namespace

class ExpsystemTest : public QObject {
  Q_OBJECT

 private slots:
  // The form is built last because it is given base_ and dialogs_, and it is shown so that
  // geometry and the focus chain are those of a visible window.
  void init() {
    dir_ = std::make_unique<testing_support::TempDir>();
    base_ = std::make_unique<storage::KnowledgeBase>();
    form_ = std::make_unique<TForm2>(*base_, dialogs_);
    form_->show();
  }
  // Reset in reverse order of construction so the form goes before the base it uses; dialogs_ is
  // replaced so recorded boxes and unused answers do not leak into the next test.
  void cleanup() {
    form_.reset();
    base_.reset();
    dir_.reset();
    dialogs_ = ScriptedDialogs();
  }

  void layoutMatchesTheDesign();

  void addAcceptsAnObjectAndAppendsIt();
  void addRefusesAnEmptyField_data();
  void addRefusesAnEmptyField();
  void addCutsLongTextsToHundredCharacters();
  void addKeepsRemainsOfEarlierTextsAfterTheText();
  void addRefusesAThirtyFirstObject();
  void addToAFileEmptiedBehindTheProgramCountsFromZero();
  void addReportsAFailedWrite_data();
  void addReportsAFailedWrite();
  void addRaisesIoError103WhenAFailureIsPendingAndTheFileIsClosed();

  void saveQuestionsWritesExactlyOneRecord();
  void saveQuestionsRefusesAnEmptyField();
  void saveQuestionsKeepsTheOldFileWhenTheWriteFails();
  void saveQuestionsInAReadOnlyFolderIsRefused();

  void clearAnsweredYesLeavesAnEmptyFile();
  void clearAnsweredNoLeavesNoFile();
  void helpSaysWhatToEnter();

  void fieldsRefuseCharactersOutsideTheCodePage();

 private:
  // Edit1 takes the name and Edit2 to Edit6 the five attributes; attrs.value(i) gives an empty
  // string past the list's end, so a shorter list leaves the trailing fields empty.
  void FillObject(const QString& name, const QStringList& attrs) {
    Type(form_.get(), "Edit1", name);
    const char* fields[] = {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
    for (int i = 0; i < 5; ++i) Type(form_.get(), fields[i], attrs.value(i));
  }
  // Edit12 takes the base name and Edit7 to Edit11 the five questions, with the same
  // empty-past-the-end rule as FillObject.
  void FillQuestions(const QString& base_name, const QStringList& questions) {
    Type(form_.get(), "Edit12", base_name);
    const char* fields[] = {"Edit7", "Edit8", "Edit9", "Edit10", "Edit11"};
    for (int i = 0; i < 5; ++i) Type(form_.get(), fields[i], questions.value(i));
  }
  // Both files exist with zero length, which the form counts as an empty base.
  void EmptyBase() {
    WriteAll(kObjects, "");
    WriteAll(kQuestions, "");
  }

  ScriptedDialogs dialogs_;
  std::unique_ptr<testing_support::TempDir> dir_;
  std::unique_ptr<storage::KnowledgeBase> base_;
  std::unique_ptr<TForm2> form_;
};

void ExpsystemTest::layoutMatchesTheDesign() {
  QCOMPARE(form_->windowTitle(), QStringLiteral("Редактор базы знаний"));
  QCOMPARE(form_->size(), QSize(561, 490));
  const struct {
    const char* name;
    QRect geometry;
    const char* text;
  } kControls[] = {
      {"Button1", {104, 416, 75, 25}, "очистить "},
      {"Button2", {432, 264, 75, 25}, "добавить"},
      {"Button3", {456, 32, 75, 25}, "сохранить"},
      {"Button4", {232, 200, 75, 25}, "помощь"},
      {"Edit1", {176, 264, 249, 21}, ""},
      {"Edit6", {176, 392, 201, 21}, ""},
      {"Edit7", {176, 56, 241, 21}, ""},
      {"Edit12", {176, 32, 273, 21}, ""},
  };
  // Geometry is checked for every listed control, text only for those that cast to QPushButton, so
  // the empty text of the edits is never compared.
  for (const auto& c : kControls) {
    QWidget* w = Child(form_.get(), c.name);
    QCOMPARE(w->geometry(), c.geometry);
    if (auto* b = qobject_cast<QPushButton*>(w)) QCOMPARE(b->text(), QString::fromUtf8(c.text));
  }
  // Labels keep their place and are as wide as their text.
  QLabel* label = Child<QLabel>(form_.get(), "Label10");
  QCOMPARE(label->pos(), QPoint(24, 56));
  QCOMPARE(label->text(), QStringLiteral("вопрос для  атрибута №1"));
  // The label must be at least as wide as its drawn text, so no part of it is clipped.
  QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
  // 176 is the left edge of the field column (Edit1, Edit6, Edit7 and Edit12 all start there).
  QVERIFY(label->geometry().right() < 176);  // not under its field

  // Tab order: clear, add, name, attributes, questions, base name, save, help.
  const char* order[] = {"Button1", "Button2", "Edit1",   "Edit2",  "Edit3", "Edit4",
                         "Edit5",   "Edit6",   "Edit7",   "Edit8",  "Edit9", "Edit10",
                         "Edit11",  "Edit12",  "Button3", "Button4"};
  // Stops one short of the end so each control is compared with its successor: 16 names give 15
  // pairs.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i)
    QCOMPARE(Child(form_.get(), order[i])->nextInFocusChain()->objectName(),
             QString::fromLatin1(order[i + 1]));
}

// The file holds one whole record plus a 200-byte partial tail; the add must place the new record
// right after the whole records, so the tail is overwritten and the file ends as exactly two
// records.
void ExpsystemTest::addAcceptsAnObjectAndAppendsIt() {
  const auto first = MakeRecord({W("Пес"), "1", "2", "3", "4", "5"});
  WriteAll(kObjects, Records({first}) + std::string(200, 'T'));  // a partial tail
  WriteAll(kQuestions, "");
  FillObject(QStringLiteral("Кот"), {"мал", "шерсть", "мяу", "дом", "4"});
  Click(form_.get(), "Button2");

  // A successful add raises no dialog at all.
  QCOMPARE(dialogs_.shown.size(), 0);
  QCOMPARE(LabelText(form_.get(), "Label8"), QStringLiteral("обьект \"Кот\" добавлен в базу данных"));
  QCOMPARE(LabelText(form_.get(), "Label18"), QStringLiteral("Всего обьектов в базе: 2 (из 30)"));
  // W gives the Windows-1251 bytes of a text; the ASCII "4" needs no conversion.
  const auto added = MakeRecord({W("Кот"), W("мал"), W("шерсть"), W("мяу"), W("дом"), "4"});
  QCOMPARE(ReadAll(kObjects), Records({first, added}));  // written over the tail
  // After a successful add all six object fields are emptied.
  for (const char* f : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
    QVERIFY(Child<QLineEdit>(form_.get(), f)->text().isEmpty());
}

void ExpsystemTest::addRefusesAnEmptyField_data() {
  QTest::addColumn<int>("empty");  // 0 = name, 1..5 = attribute
  for (int i = 0; i <= 5; ++i) QTest::addRow("field %d empty", i) << i;
}

// One run per field; the warning, the status line and the empty file are checked for each.
void ExpsystemTest::addRefusesAnEmptyField() {
  QFETCH(int, empty);
  EmptyBase();
  QStringList attrs{"a", "b", "c", "d", "e"};
  QString name = QStringLiteral("Кот");
  if (empty == 0)
    name.clear();
  else
    attrs[empty - 1].clear();
  FillObject(name, attrs);
  Click(form_.get(), "Button2");

  QCOMPARE(dialogs_.Texts(Box::kWarning),
           QStringList{QStringLiteral("Неправильные параметры обьекта.")});
  // On refusal the name is shown without quotes, so an empty name leaves two spaces; on success it
  // is shown in quotes.
  const QString want = empty == 0 ? QStringLiteral("обьект  НЕ добавлен в базу данных")
                                  : QStringLiteral("обьект Кот НЕ добавлен в базу данных");
  QCOMPARE(LabelText(form_.get(), "Label8"), want);
  // Nothing is written and the count label is never set when the fields are refused.
  QCOMPARE(FileSize(kObjects), 0);
  QCOMPARE(LabelText(form_.get(), "Label18"), QString());
  for (const char* f : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
    QVERIFY(Child<QLineEdit>(form_.get(), f)->text().isEmpty());

  // A refused add followed by an accepted one counts exactly one object;
  // blanks count as text.
  FillObject(QStringLiteral(" "), {" ", " ", " ", " ", " "});
  Click(form_.get(), "Button2");
  QCOMPARE(LabelText(form_.get(), "Label18"), kCount1);
  // 606 bytes is one record: six fields, each a length byte followed by 100 text bytes (6 × 101).
  QCOMPARE(FileSize(kObjects), 606);
}

// A 150-character name and a 150-character attribute are each cut to 100; the record stays 606
// bytes.
void ExpsystemTest::addCutsLongTextsToHundredCharacters() {
  EmptyBase();
  const QString long_name = QString(150, QChar(u'Ж'));
  FillObject(long_name, {QString(150, u'a'), "b", "c", "d", "e"});
  Click(form_.get(), "Button2");
  const std::string bytes = ReadAll(kObjects);
  QCOMPARE(bytes.size(), std::size_t{606});
  // bytes[0] is the name's length byte: 100 after the cut.
  QCOMPARE(static_cast<unsigned char>(bytes[0]), 100);
  // Each Ж is one byte in the code page, so the name fills bytes 1 to 100 exactly.
  QCOMPARE(bytes.substr(1, 100), W(QString(100, QChar(u'Ж')).toUtf8().constData()));
  // Offset 101 is the first attribute's length byte, also cut from 150 to 100.
  QCOMPARE(static_cast<unsigned char>(bytes[101]), 100);
  QCOMPARE(LabelText(form_.get(), "Label8"), QStringLiteral("обьект \"") + QString(100, QChar(u'Ж')) +
                                                 QStringLiteral("\" добавлен в базу данных"));
}

// The objects file is emptied in between, so the remains checked here do not come from the file:
// only the length byte and the new text's bytes change in each 100-byte slot.
void ExpsystemTest::addKeepsRemainsOfEarlierTextsAfterTheText() {
  EmptyBase();
  FillObject(QStringLiteral("Кошка"), {"aaaa", "b", "c", "d", "e"});
  Click(form_.get(), "Button2");
  dialogs_.prompt_answers = {true};
  Click(form_.get(), "Button1");  // clear: the next object goes into slot 1 again
  FillObject(QStringLiteral("Кот"), {"x", "b", "c", "d", "e"});
  Click(form_.get(), "Button2");
  const std::string bytes = ReadAll(kObjects);
  QCOMPARE(bytes.size(), std::size_t{606});
  // Length 3, the three bytes of Кот, then the last two bytes of Кошка that were not overwritten.
  QCOMPARE(bytes.substr(0, 6), std::string("\x03") + W("Кот") + W("ка"));
  // The second field starts at offset 101: length 1, x, then what is left of aaaa.
  QCOMPARE(bytes.substr(101, 5), std::string("\x01xaaa"));
}

// Thirty records fill the base (the count label reads "из 30"); a thirty-first add must warn and
// leave the file byte for byte as it was.
void ExpsystemTest::addRefusesAThirtyFirstObject() {
  std::vector<storage::KbRecord> thirty(30, MakeRecord({"n", "1", "2", "3", "4", "5"}));
  WriteAll(kObjects, Records(thirty));
  WriteAll(kQuestions, "");
  const std::string before = ReadAll(kObjects);
  FillObject(QStringLiteral("Лишний"), {"1", "2", "3", "4", "5"});
  Click(form_.get(), "Button2");
  QCOMPARE(dialogs_.Kinds(), QList<Box>{Box::kWarning});
  QCOMPARE(LabelText(form_.get(), "Label8"), QStringLiteral("обьект Лишний НЕ добавлен в базу данных"));
  QCOMPARE(ReadAll(kObjects), before);
}

// The base is loaded with 30 objects and the file is then emptied outside the form; the add must
// count from the file as it now is, not from ObjectCount, so it is accepted as object 1.
void ExpsystemTest::addToAFileEmptiedBehindTheProgramCountsFromZero() {
  std::vector<storage::KbRecord> thirty(30, MakeRecord({"n", "1", "2", "3", "4", "5"}));
  WriteAll(kObjects, Records(thirty));
  WriteAll(kQuestions, "");
  base_->OpenBase();
  base_->LoadBase();
  QCOMPARE(base_->ObjectCount, 30);
  WriteAll(kObjects, "");  // emptied by another program
  FillObject(QStringLiteral("Кот"), {"1", "2", "3", "4", "5"});
  Click(form_.get(), "Button2");
  QCOMPARE(dialogs_.shown.size(), 0);
  QCOMPARE(LabelText(form_.get(), "Label18"), kCount1);
  QCOMPARE(FileSize(kObjects), 606);
}

// Each row names a cause of a failed write and the reason the error text must end with, after the
// closing quote and colon.
void ExpsystemTest::addReportsAFailedWrite_data() {
  QTest::addColumn<QString>("fault");
  QTest::addColumn<QString>("reason");
  // The unopened handle's code 5 and the system's EIO (also 5) read apart.
  QTest::newRow("objects file deleted by clear answered No") << "missing"
                                                             << "файл не открыт.";
  // The reason is the system's text for the error code followed by a period.
  QTest::newRow("disk full") << "full" << QString::fromLocal8Bit(std::strerror(ENOSPC)) + u'.';
  QTest::newRow("device fails") << "eio" << QString::fromLocal8Bit(std::strerror(EIO)) + u'.';
}

void ExpsystemTest::addReportsAFailedWrite() {
  QFETCH(QString, fault);
  QFETCH(QString, reason);
  WriteAll(kQuestions, "");
  std::unique_ptr<testing_support::FailingWrites> failing;
  // In every branch the objects file is first written empty; the last branch then removes it
  // through the form.
  if (fault == "full") {
    WriteAll(kObjects, "");
    failing = std::make_unique<testing_support::FailingWrites>(0, ENOSPC);
  } else if (fault == "eio") {
    WriteAll(kObjects, "");
    failing = std::make_unique<testing_support::FailingWrites>(0, EIO);
  } else {
    WriteAll(kObjects, "");
    dialogs_.prompt_answers = {false};
    Click(form_.get(), "Button1");
    QVERIFY(!Exists(kObjects));
    // Drop the clear's prompt so only the add's dialogs are counted.
    dialogs_.shown.clear();
  }
  Click(form_.get(), "Button4");  // a status line to keep: help changes nothing
  // The help box is not part of what the add must report.
  dialogs_.shown.clear();
  FillObject(QStringLiteral("Кот"), {"1", "2", "3", "4", "5"});
  Click(form_.get(), "Button2");

  QCOMPARE(LabelText(form_.get(), "Label8"), QStringLiteral("обьект Кот НЕ добавлен в базу данных"));
  QCOMPARE(LabelText(form_.get(), "Label18"), QString());
  // Exactly one box, and it is an error.
  QCOMPARE(dialogs_.Kinds(), QList<Box>{Box::kError});
  QVERIFY2(dialogs_.Texts(Box::kError)[0].startsWith(QStringLiteral("Объект не записан")),
           qPrintable(dialogs_.Texts(Box::kError)[0]));
  QVERIFY2(dialogs_.Texts(Box::kError)[0].endsWith(QStringLiteral("\": ") + reason),
           qPrintable(dialogs_.Texts(Box::kError)[0]));
  // The add does not recreate a deleted file.
  if (fault == "missing") QVERIFY(!Exists(kObjects));
  // A failed device write leaves the empty file still empty.
  if (fault == "eio") QCOMPARE(testing_support::FileSize(kObjects), 0);
}

// OpenBase is called directly with only the questions file present; the add must then show just
// "I/O error 103." and stop.
void ExpsystemTest::addRaisesIoError103WhenAFailureIsPendingAndTheFileIsClosed() {
  WriteAll(kQuestions, "");
  base_->OpenBase();  // the objects file is missing: a failure stays pending
  FillObject(QStringLiteral("Кот"), {"1", "2", "3", "4", "5"});
  Click(form_.get(), "Button2");
  QCOMPARE(dialogs_.Texts(Box::kError), QStringList{QStringLiteral("I/O error 103.")});
  // The command ended at once: nothing else happened.
  QCOMPARE(LabelText(form_.get(), "Label8"), QString());
  // The typed name stays, showing the fields were never cleared.
  QCOMPARE(Child<QLineEdit>(form_.get(), "Edit1")->text(), QStringLiteral("Кот"));
  // After the error the latch reads 0, so no failure is left pending for the next command.
  QCOMPARE(base_->Latch.Peek(), 0);
}

// The old questions file holds two records; the save must leave exactly one, with the new name and
// questions, and leave the objects file untouched.
void ExpsystemTest::saveQuestionsWritesExactlyOneRecord() {
  const auto objects = Records({MakeRecord({"a", "1", "2", "3", "4", "5"})});
  WriteAll(kObjects, objects);
  const auto old = MakeRecord({"old"});
  WriteAll(kQuestions, Records({old, old}));
  FillQuestions(QStringLiteral("Звери"), {"В1?", "В2?", "В3?", "В4?", "В5?"});
  Click(form_.get(), "Button3");
  QCOMPARE(dialogs_.shown.size(), 0);
  QCOMPARE(LabelText(form_.get(), "Label15"), QStringLiteral("База вопросов \"Звери\" обновлена "));
  QCOMPARE(LabelText(form_.get(), "Label17"), QStringLiteral("Текущая база знаний - \"Звери\""));
  // The question set was loaded from the old file first, so its remains show
  // after the shorter texts.
  auto want = old;
  // Expected bytes are built by storing into a copy of the old record, so every byte the shorter
  // texts do not cover stays as in the old file.
  want.BaseName().Store(W("Звери"));
  for (int k = 1; k <= 5; ++k) want.Question(k).Store(W(("В" + std::to_string(k) + "?").c_str()));
  QCOMPARE(ReadAll(kQuestions), RecordBytesOf(want));
  QCOMPARE(ReadAll(kObjects), objects);
  QCOMPARE(Child<QLineEdit>(form_.get(), "Edit12")->text(), QStringLiteral("Звери"));
  // No file with the .tmp suffix is left behind after the save.
  QVERIFY(!Exists(std::string(kQuestions) + ".tmp"));
}

// Indices 0 to 4 empty one question, 5 empties the base name; the same form is reused, and
// FillQuestions retypes all six fields each time.
void ExpsystemTest::saveQuestionsRefusesAnEmptyField() {
  EmptyBase();
  const auto old = Records({MakeRecord({"old"})});
  WriteAll(kQuestions, old);
  for (int empty = 0; empty < 6; ++empty) {
    QStringList questions{"1", "2", "3", "4", "5"};
    QString name = QStringLiteral("Имя");
    if (empty == 5)
      name.clear();
    else
      questions[empty].clear();
    FillQuestions(name, questions);
    Click(form_.get(), "Button3");
    // Warnings pile up over the loop, so only the last one is compared.
    QCOMPARE(dialogs_.Texts(Box::kWarning).last(), QStringLiteral("Неправильно введены вопросы"));
    QCOMPARE(LabelText(form_.get(), "Label15"), QStringLiteral("База вопросов НЕ обновлена!"));
    QCOMPARE(LabelText(form_.get(), "Label17"), QString());
    QCOMPARE(ReadAll(kQuestions), old);
    // The fields keep what was typed, including the empty one.
    QCOMPARE(Child<QLineEdit>(form_.get(), "Edit12")->text(), name);
  }
}

// The old file must survive a failed save unchanged, and no .tmp file may be left.
void ExpsystemTest::saveQuestionsKeepsTheOldFileWhenTheWriteFails() {
  EmptyBase();
  const auto old = Records({MakeRecord({"old", "1", "2", "3", "4", "5"})});
  WriteAll(kQuestions, old);
  FillQuestions(QStringLiteral("Новая"), {"1", "2", "3", "4", "5"});
  {
    // The limit lives only for the click; 100 bytes cannot hold a 606-byte record.
    testing_support::FileSizeLimit full_disk(100);
    Click(form_.get(), "Button3");
  }
  QCOMPARE(LabelText(form_.get(), "Label15"), QStringLiteral("База вопросов НЕ обновлена!"));
  QCOMPARE(LabelText(form_.get(), "Label17"), QString());
  QCOMPARE(dialogs_.Kinds(), QList<Box>{Box::kError});
  QVERIFY2(dialogs_.Texts(Box::kError)[0].contains(QStringLiteral("Вопросы не записаны")),
           qPrintable(dialogs_.Texts(Box::kError)[0]));
  QCOMPARE(ReadAll(kQuestions), old);
  QVERIFY(!Exists(std::string(kQuestions) + ".tmp"));
}

// A folder this user may not write: the base is read only, and the save
// refuses at once, saying so; the fields keep what was typed.
void ExpsystemTest::saveQuestionsInAReadOnlyFolderIsRefused() {
  // The folder is made read-only just for the click and given write permission back afterwards, so
  // the asserts and TempDir's cleanup run on a writable folder.
  EmptyBase();
  const std::string old = Records({MakeRecord({"old"}), MakeRecord({"second"})});
  WriteAll(kQuestions, old);
  FillQuestions(QStringLiteral("Новая"), {"1", "2", "3", "4", "5"});
  ::chmod(dir_->path().c_str(), 0555);
  {
    testing_support::HonourPermissions honour;
    Click(form_.get(), "Button3");
  }
  ::chmod(dir_->path().c_str(), 0755);
  // The refusal is an ordinary message box, not an error box.
  QCOMPARE(dialogs_.Kinds(), QList<Box>{Box::kMessage});
  QCOMPARE(dialogs_.Texts(Box::kMessage)[0],
           QStringLiteral("База открыта только для чтения: нет права записи в папку «") +
               QString::fromStdString(dir_->path()) + QStringLiteral("», изменения не записать"));
  QCOMPARE(LabelText(form_.get(), "Label15"), QStringLiteral("База вопросов НЕ обновлена!"));
  QCOMPARE(ReadAll(kQuestions), old);
  QCOMPARE(Child<QLineEdit>(form_.get(), "Edit12")->text(), QStringLiteral("Новая"));
}

// Clear answered Yes: the objects file exists but is empty, the count is 0 in the label and in the
// base, the object name field is emptied, and the base name field keeps its text.
void ExpsystemTest::clearAnsweredYesLeavesAnEmptyFile() {
  WriteAll(kObjects, Records({MakeRecord({"a"}), MakeRecord({"b"})}));
  WriteAll(kQuestions, "");
  FillQuestions(QStringLiteral("Имя"), {"1", "2", "3", "4", "5"});
  Type(form_.get(), "Edit1", QStringLiteral("Кот"));
  dialogs_.prompt_answers = {true};
  Click(form_.get(), "Button1");
  QCOMPARE(dialogs_.Texts(Box::kPrompt),
           QStringList{QStringLiteral("Файл базы данных очищен.Создать новую БД?")});
  QVERIFY(Exists(kObjects));
  QCOMPARE(FileSize(kObjects), 0);
  QCOMPARE(LabelText(form_.get(), "Label18"), QStringLiteral("Всего обьектов в базе: 0 (из 30)"));
  QVERIFY(Child<QLineEdit>(form_.get(), "Edit1")->text().isEmpty());
  QCOMPARE(Child<QLineEdit>(form_.get(), "Edit12")->text(), QStringLiteral("Имя"));
  QCOMPARE(base_->ObjectCount, 0);
}

// Clear answered No: the objects file is gone, the count label is never set, the typed name stays,
// and the questions file is not touched.
void ExpsystemTest::clearAnsweredNoLeavesNoFile() {
  WriteAll(kObjects, Records({MakeRecord({"a"})}));
  WriteAll(kQuestions, "");
  Type(form_.get(), "Edit1", QStringLiteral("Кот"));
  dialogs_.prompt_answers = {false};
  Click(form_.get(), "Button1");
  QVERIFY(!Exists(kObjects));
  QCOMPARE(LabelText(form_.get(), "Label18"), QString());
  QCOMPARE(Child<QLineEdit>(form_.get(), "Edit1")->text(), QStringLiteral("Кот"));
  QCOMPARE(FileSize(kQuestions), 0);
}

// Help only shows one message box.
void ExpsystemTest::helpSaysWhatToEnter() {
  Click(form_.get(), "Button4");
  QCOMPARE(dialogs_.Texts(Box::kMessage),
           QStringList{QStringLiteral(
               "Введите имя базы и 5 вопросов, которые будет задавать экспертная система")});
}

// A typed character outside the code page is dropped; a paste with any such character is refused
// whole ("ok" is not kept either); a paste that fits the code page is inserted.
void ExpsystemTest::fieldsRefuseCharactersOutsideTheCodePage() {
  QLineEdit* edit = Child<QLineEdit>(form_.get(), "Edit1");
  TypeInto(edit, QStringLiteral("Кот"));
  TypeInto(edit, QStringLiteral("日"));
  QCOMPARE(edit->text(), QStringLiteral("Кот"));
  QApplication::clipboard()->setText(QStringLiteral("✓ok"));
  edit->paste();
  QCOMPARE(edit->text(), QStringLiteral("Кот"));
  QApplication::clipboard()->setText(QStringLiteral("ёж №1"));
  edit->paste();
  QCOMPARE(edit->text(), QStringLiteral("Котёж №1"));
}

QTEST_MAIN(ExpsystemTest)
#include "expsystem_test.moc"
