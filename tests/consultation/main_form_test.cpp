/*
 * Qt Test cases drive the expert system's main window (TForm1) and its editor (TForm2) through a
 * Windows object made anew before each case and dropped after it. A case writes the objects and
 * questions files, starts the windows, clicks buttons by object name, then checks widget state,
 * file bytes and the boxes recorded in w_->dialogs. Answers to prompts and save dialogs are queued
 * in dialogs.prompt_answers and dialogs.save_answers before the click that asks for them. Cases
 * clear dialogs.shown where only the boxes that come later should be checked. Decoded and Commands
 * turn bytes and button states into strings the checks can compare.
 */
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "consultation/link_label.h"
#include "consultation/options_group.h"
#include "consultation/save_result.h"
#include "support/main_form_fixture.h"
#include "ui/translations.h"

using testing_support::Exists;
using testing_support::FileSize;
using testing_support::MakeRecord;
using testing_support::ReadAll;
using testing_support::Records;
using testing_support::W;
using testing_support::WriteAll;

namespace {

// `bytes` in `charset` as UTF-8, through iconv; "<not ...>" when they are not.
std::string Decoded(const std::string& bytes, const char* charset) {
  // A failed iconv_open returns (iconv_t)-1, which is why the result is compared with that value
  // and not with null.
  const iconv_t cd = iconv_open("UTF-8", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return "<no converter>";
  // Four output bytes per input byte is as much as one UTF-8 character needs. That is enough for a
  // single-byte charset, and for UTF-8 input, which comes out unchanged in size.
  std::string out(bytes.size() * 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  char* to = out.data();
  std::size_t in_left = bytes.size(), out_left = out.size();
  // There is one call over the whole input. Bytes that are invalid or cut short, or an output that
  // runs out of room, make it return (size_t)-1.
  const std::size_t rc = iconv(cd, &in, &in_left, &to, &out_left);
  // The converter is closed before rc is checked, so both return paths below release it.
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) return std::string("<not ") + charset + ">";
  // out_left is the unused tail of the buffer; cutting it off leaves exactly the converted bytes.
  out.resize(out.size() - out_left);
  return out;
}

// These are plain file names, with no folder. They resolve against the current directory, which
// saveResultWritesTheListingBytes shows to be the folder of w_->dir.
const char* kObjects = storage::kObjectsFileName;
const char* kQuestions = storage::kQuestionsFileName;

std::string SampleObjects() { return ThreeAnimals(); }
std::string SampleQuestions() { return AnimalQuestions(); }

// Enabled state of start, next, back, stop, save as a string of E and D.
QString Commands(QWidget* form) {
  // For example, "EDDDD" means only start is enabled, and "DEDED" means next and stop are enabled
  // while start, back and save are not.
  QString out;
  for (const char* b : {"Button2", "Button5", "Button1", "Button3", "Button4"})
    out += Child<QPushButton>(form, b)->isEnabled() ? u'E' : u'D';
  return out;
}

}  // namespace

class MainFormTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs init before every test function and cleanup after it, so no case sees windows,
  // files or queued answers left over from another.
  void init() { w_ = std::make_unique<Windows>(); }
  void cleanup() { w_.reset(); }

  void layoutMatchesTheDesign();
  void startUpConnectsTheBaseAndGoesIdle();
  void activationCases_data();
  void activationCases();
  void activationTellsOnceOfObjectsBeyondThirty();
  void activationRunsOnReturnFromTheEditorOnly();
  void escapeClosesTheEditorAndReturnsToTheMainWindow();

  void editorCommandWhileIdleKeepsTheFields();
  void editorCommandDuringAConsultationEndsIt();
  void editorCommandWhileStartIsDisabled();
  void errorBoxShowsIoError103();

  void saveResultWritesTheListingBytes();
  void saveResultAsksBeforeReplacingAFile();
  void saveResultOnAFullDiskKeepsTheEarlierResult();
  void saveResultCancelledWritesNothing();
  void saveResultReportsFailures_data();
  void saveResultReportsFailures();
  void resultFileInTheUsersEncoding_data();
  void resultFileInTheUsersEncoding();

  void detailSwitchKeepsItsLaidOutSizeForAssistiveTechnology();
  void undefinedByteInTheQuestionsSurvivesTheEditor();
  void linkLabelOpensItsAddressOnTheLeftButton();

 private:
  // Writes both base files, so Start finds a complete base and asks nothing.
  void SampleBase() {
    WriteAll(kObjects, SampleObjects());
    WriteAll(kQuestions, SampleQuestions());
  }
  // Start, choose the first option of question 1: the pane lists Кот, Пес.
  void ListTwoObjects() {
    Click(w_->form1.get(), "Button2");
    auto* group = Child<OptionsGroup>(w_->form1.get(), "RadioGroup1");
    // Question 1 of the sample base offers two options. Button(1) is the second of them, and
    // choosing it narrows the pane to the two names.
    QCOMPARE(group->Count(), 2);
    QTest::mouseClick(group->Button(1), Qt::LeftButton);  // "мал" after "велик"
    QCOMPARE(group->ItemIndex(), 1);
    QCOMPARE(w_->form1->PaneText(), W("Кот") + "\r\n" + W("Пес") + "\r\n");
  }

  // This is reset to a fresh instance for each case by init, and released by cleanup.
  std::unique_ptr<Windows> w_;
};

void MainFormTest::layoutMatchesTheDesign() {
  TForm1* f = w_->form1.get();
  QCOMPARE(f->windowTitle(), QStringLiteral("Экспертная система"));
  // The window size and each control's rectangle are compared exactly, in pixels.
  QCOMPARE(f->size(), QSize(559, 488));
  const struct {
    const char* name;
    QRect geometry;
    const char* text;
  } kControls[] = {
      {"Button2", {184, 232, 73, 21}, "запуск"}, {"Button5", {344, 232, 75, 21}, "далее "},
      {"Button6", {488, 0, 73, 21}, "редактор"}, {"Button1", {104, 232, 75, 21}, "назад"},
      {"Button3", {264, 232, 75, 21}, "стоп"},   {"Button4", {0, 232, 73, 21}, "сохранить  "},
      {"Memo1", {0, 254, 561, 235}, nullptr},    {"RadioGroup1", {0, 16, 560, 217}, nullptr},
      {"Panel1", {104, 232, 315, 21}, nullptr},  {"CheckBox1", {430, 232, 137, 17}, nullptr},
  };
  for (const auto& c : kControls) {
    QWidget* widget = Child(f, c.name);
    QCOMPARE(widget->geometry(), c.geometry);
    // Only rows with a caption are push buttons, so the cast is done only when text is set.
    if (c.text) QCOMPARE(qobject_cast<QPushButton*>(widget)->text(), QString::fromUtf8(c.text));
  }
  auto* check = Child<QCheckBox>(f, "CheckBox1");
  QCOMPARE(check->text(), QStringLiteral("подробный результат"));
  // The caption fits before the window's right edge.
  QVERIFY(check->x() + 20 + check->fontMetrics().horizontalAdvance(check->text()) <= 559);
  QCOMPARE(Child<QGroupBox>(f, "RadioGroup1")->title(),
           QStringLiteral("для начала работы с экспертной системой нажмите \"далее\""));
  QCOMPARE(LabelText(f, "Label2"), QStringLiteral("Квирлон"));
  QCOMPARE(Child<QLabel>(f, "Label2")->pos(), QPoint(104, 72));
  QCOMPARE(Child<QLabel>(f, "Label3")->pos(), QPoint(280, 128));
  // The counter and the link share the top line without overlapping.
  auto* link = Child<LinkLabel>(f, "LinkLabel1");
  // 488 is the left edge of the editor button (Button6), so the link must end before that button
  // starts.
  QVERIFY(link->x() > 150 && link->geometry().right() < 488);
  QVERIFY(Child<QPlainTextEdit>(f, "Memo1")->isReadOnly());

  // Tab order: start, next, editor, pane, back, stop, options, save, detail.
  const char* order[] = {"Button2", "Button5",     "Button6", "Memo1",    "Button1",
                         "Button3", "RadioGroup1", "Button4", "CheckBox1"};
  QStringList want, chain;
  for (const char* name : order) want << QString::fromLatin1(name);
  // The walk starts at Button2 and follows the focus chain. It records each wanted name the first
  // time it is met and stops once as many names as wanted are in hand, so other widgets in the
  // chain do not count.
  for (QWidget* w = Child(f, "Button2"); chain.size() < want.size(); w = w->nextInFocusChain()) {
    if (want.contains(w->objectName()) && !chain.contains(w->objectName())) chain << w->objectName();
  }
  QCOMPARE(chain, want);
}

void MainFormTest::startUpConnectsTheBaseAndGoesIdle() {
  SampleBase();
  // With both files present, starting shows no box (checked below) and leaves only start enabled.
  QVERIFY(w_->Start());
  TForm1* f = w_->form1.get();
  QCOMPARE(f->windowTitle(), QStringLiteral("Подключена база знаний: \"Звери\""));
  QVERIFY(!Child(f, "RadioGroup1")->isVisible());
  QVERIFY(Child(f, "Label2")->isVisible());
  QVERIFY(Child(f, "Label3")->isVisible());
  QCOMPARE(Commands(f), QStringLiteral("EDDDD"));
  QVERIFY(Child(f, "Button6")->isEnabled());
  QVERIFY(Child<QPlainTextEdit>(f, "Memo1")->toPlainText().isEmpty());
  QVERIFY(!w_->form2->isVisible());
  QCOMPARE(w_->dialogs.shown.size(), 0);
  // The three records of the sample objects file are counted, and no question is in progress yet.
  QCOMPARE(w_->base.ObjectCount, 3);
  QCOMPARE(f->QuestionNo, 0);
}

void MainFormTest::activationCases_data() {
  QTest::addColumn<bool>("objects");
  QTest::addColumn<bool>("questions");
  QTest::addColumn<bool>("answer");
  QTest::addColumn<bool>("prompted");
  QTest::addColumn<bool>("editor_shown");
  QTest::addColumn<QString>("commands");
  // Sizes are in bytes after Start. A size of 0 means Start created an empty file.
  QTest::addColumn<qint64>("objects_size_after");  // -1: no file
  QTest::addColumn<qint64>("questions_size_after");

  // Both files are missing and Yes is answered. Both come out empty, the editor opens and start is
  // enabled.
  QTest::newRow("no files, Yes") << false << false << true << true << true << "EDDDD" << qint64(0)
                                 << qint64(0);
  // Declined: start off; stop and next keep the layout's state.
  QTest::newRow("no files, No") << false << false << false << true << true << "DEDED" << qint64(-1)
                                << qint64(-1);
  // Yes keeps the objects already stored: only the questions file is made.
  QTest::newRow("objects without questions, Yes")
      << true << false << true << true << false << "EDDDD" << qint64(3 * 606) << qint64(0);
  // With the questions file there is no prompt. The objects file is still not created, yet the
  // editor is shown and start stays enabled.
  QTest::newRow("questions without objects")
      << false << true << true << false << true << "EDDDD" << qint64(-1) << qint64(606);
}

void MainFormTest::activationCases() {
  QFETCH(bool, objects);
  QFETCH(bool, questions);
  QFETCH(bool, answer);
  QFETCH(bool, prompted);
  QFETCH(bool, editor_shown);
  QFETCH(QString, commands);
  QFETCH(qint64, objects_size_after);
  QFETCH(qint64, questions_size_after);
  if (objects) WriteAll(kObjects, SampleObjects());
  if (questions) WriteAll(kQuestions, SampleQuestions());
  // Only one answer is queued. A case that asks once takes it, and the case that asks nothing
  // leaves it unused.
  w_->dialogs.prompt_answers = {answer};
  QVERIFY(w_->Start());

  const QStringList prompts = w_->dialogs.Texts(Box::kPrompt);
  QCOMPARE(prompts.size(), prompted ? 1 : 0);
  if (prompted)
    QCOMPARE(prompts[0], QStringLiteral("Файл базы вопросов не найден.Создать новую базу вопросов?"));
  QCOMPARE(w_->form2->isVisible(), editor_shown);
  // QTRY_COMPARE polls until the editor becomes the active window, because activation arrives
  // through the event loop.
  if (editor_shown) QTRY_COMPARE(QApplication::activeWindow(), w_->form2.get());
  QCOMPARE(Commands(w_->form1.get()), commands);
  QCOMPARE(FileSize(kObjects), objects_size_after);
  QCOMPARE(FileSize(kQuestions), questions_size_after);
  QVERIFY(!Child(w_->form1.get(), "RadioGroup1")->isVisible());
  // When no questions file was there at start, the base has no name, so the title shows empty
  // quotes.
  if (!questions) QCOMPARE(w_->form1->windowTitle(), QStringLiteral("Подключена база знаний: \"\""));
  // No row raises an error box, including the one that answers No.
  QCOMPARE(w_->dialogs.Texts(Box::kError), QStringList());
}

void MainFormTest::activationTellsOnceOfObjectsBeyondThirty() {
  std::string objects;
  // 35 records are five more than the 30 the base holds. The message names the surplus as "(5)"
  // and ObjectCount stops at 30.
  for (int i = 0; i < 35; ++i) objects += Records({MakeRecord({"n", "1", "2", "3", "4", "5"})});
  WriteAll(kObjects, objects);
  WriteAll(kQuestions, SampleQuestions());
  QVERIFY(w_->Start());
  QCOMPARE(w_->dialogs.Texts(Box::kMessage).size(), 1);
  QVERIFY(w_->dialogs.Texts(Box::kMessage)[0].contains(QStringLiteral("(5)")));
  QCOMPARE(w_->base.ObjectCount, 30);

  Click(w_->form1.get(), "Button6");
  QVERIFY(w_->ReturnFromEditor());
  QCOMPARE(w_->dialogs.Texts(Box::kMessage).size(), 1);  // same file: not again

  // Adding one record changes the file, so the next return from the editor reports again. 36 minus
  // 30 gives "(6)".
  WriteAll(kObjects, objects + Records({MakeRecord({"n"})}));
  Click(w_->form1.get(), "Button6");
  QVERIFY(w_->ReturnFromEditor());
  QCOMPARE(w_->dialogs.Texts(Box::kMessage).size(), 2);
  QVERIFY(w_->dialogs.Texts(Box::kMessage)[1].contains(QStringLiteral("(6)")));
}

void MainFormTest::activationRunsOnReturnFromTheEditorOnly() {
  SampleBase();
  QVERIFY(w_->Start());
  TForm1* f = w_->form1.get();
  Click(f, "Button2");
  QVERIFY(Child(f, "RadioGroup1")->isVisible());

  // A modal box opened and closed over the main window: no activation, so
  // the consultation's options stay on show.
  QSignalSpy activations(f, &TForm1::Activated);
  {
    QDialog box(f);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QTRY_COMPARE(QApplication::activeWindow(), &box);
    box.close();
  }
  f->activateWindow();  // what the window manager does when a box closes
  QTRY_COMPARE(QApplication::activeWindow(), f);
  // An activation would be queued by now: run whatever is queued.
  QCoreApplication::sendPostedEvents();
  QCOMPARE(activations.count(), 0);
  QVERIFY(Child(f, "RadioGroup1")->isVisible());

  // Back from the editor: the base is connected again under its new name.
  Click(f, "Button6");
  QTRY_COMPARE(QApplication::activeWindow(), w_->form2.get());
  Type(w_->form2.get(), "Edit12", QStringLiteral("Новые звери"));
  for (const char* e : {"Edit7", "Edit8", "Edit9", "Edit10", "Edit11"})
    Type(w_->form2.get(), e, QStringLiteral("?"));
  Click(w_->form2.get(), "Button3");
  QVERIFY(w_->ReturnFromEditor());
  // One activation, for the editor return only; the box earlier added none.
  QCOMPARE(activations.count(), 1);
  QCOMPARE(f->windowTitle(), QStringLiteral("Подключена база знаний: \"Новые звери\""));
  QCOMPARE(QApplication::activeWindow(), f);

  // A box closed over the editor leaves the editor the last window in use:
  // coming to the main window afterwards is a return from the editor.
  Click(f, "Button6");
  QTRY_COMPARE(QApplication::activeWindow(), w_->form2.get());
  {
    QDialog box(w_->form2.get());
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QTRY_COMPARE(QApplication::activeWindow(), &box);
  }
  // The title is cleared first, so it can only come back if activation reconnects the base.
  f->setWindowTitle(QString());
  f->activateWindow();
  QTRY_COMPARE(f->windowTitle(), QStringLiteral("Подключена база знаний: \"Новые звери\""));
}

void MainFormTest::escapeClosesTheEditorAndReturnsToTheMainWindow() {
  SampleBase();
  QVERIFY(w_->Start());
  TForm1* f = w_->form1.get();
  Click(f, "Button6");
  QTRY_COMPARE(QApplication::activeWindow(), w_->form2.get());
  // The title is emptied so that only a reconnection on return can restore the base name checked
  // below.
  f->setWindowTitle(QString());
  QTest::keyClick(Child<QLineEdit>(w_->form2.get(), "Edit1"), Qt::Key_Escape);
  QTRY_VERIFY(!w_->form2->isVisible());
  QTRY_COMPARE(QApplication::activeWindow(), f);
  QTRY_COMPARE(f->windowTitle(), QStringLiteral("Подключена база знаний: \"Звери\""));
}

void MainFormTest::editorCommandWhileIdleKeepsTheFields() {
  SampleBase();
  QVERIFY(w_->Start());
  // The text is typed while the editor is still hidden. Opening it from the idle state must not
  // overwrite the field.
  Type(w_->form2.get(), "Edit12", QStringLiteral("набрано"));
  Click(w_->form1.get(), "Button6");
  QVERIFY(w_->form2->isVisible());
  QCOMPARE(Child<QLineEdit>(w_->form2.get(), "Edit12")->text(), QStringLiteral("набрано"));
  QCOMPARE(LabelText(w_->form2.get(), "Label17"), QStringLiteral("Текущая база знаний - \"Звери\""));
  QCOMPARE(LabelText(w_->form2.get(), "Label18"), QStringLiteral("Всего обьектов в базе: 3 (из 30)"));
  // Label15 stays empty because nothing has been saved yet.
  QCOMPARE(LabelText(w_->form2.get(), "Label15"), QString());
  QCOMPARE(w_->dialogs.shown.size(), 0);
  QCOMPARE(Commands(w_->form1.get()), QStringLiteral("EDDDD"));
}

void MainFormTest::editorCommandDuringAConsultationEndsIt() {
  SampleBase();
  QVERIFY(w_->Start());
  ListTwoObjects();
  // There is no extension in the name given to the save dialog; ".txt" is appended when the file
  // is written.
  const QString target = QString::fromStdString(w_->dir.path()) + QStringLiteral("/итог");
  w_->dialogs.prompt_answers = {true};
  w_->dialogs.save_answers = {target};
  Click(w_->form1.get(), "Button6");

  // Ending the consultation asks whether to save, opens the save dialog, then reports the saved
  // file, in that order.
  QCOMPARE(w_->dialogs.Kinds(), (QList<Box>{Box::kPrompt, Box::kSave, Box::kMessage}));
  QCOMPARE(w_->dialogs.Texts(Box::kPrompt)[0], QStringLiteral("Тест завершен. Сохранить результат?"));
  QCOMPARE(ReadAll((target + ".txt").toStdString()), W("Кот") + "\r\n" + W("Пес") + "\r\n");
  TForm2* e = w_->form2.get();
  // The editor is filled from the sample base: its name, question 1 and the text of Edit11.
  QCOMPARE(Child<QLineEdit>(e, "Edit12")->text(), QStringLiteral("Звери"));
  QCOMPARE(Child<QLineEdit>(e, "Edit7")->text(), QStringLiteral("Размер?"));
  QCOMPARE(Child<QLineEdit>(e, "Edit11")->text(), QStringLiteral("q5"));
  QVERIFY(e->isVisible());
  TForm1* f = w_->form1.get();
  // The consultation is reset: no question number, only start enabled, the options hidden and the
  // pane empty.
  QCOMPARE(f->QuestionNo, 0);
  QCOMPARE(Commands(f), QStringLiteral("EDDDD"));
  QVERIFY(!Child(f, "RadioGroup1")->isVisible());
  QVERIFY(Child(f, "Label2")->isVisible());
  QCOMPARE(LabelText(f, "Label1"), QString());
  QVERIFY(f->PaneLines().empty());
}

void MainFormTest::editorCommandWhileStartIsDisabled() {
  // Answering No to creating the base leaves no files, and start is disabled.
  w_->dialogs.prompt_answers = {false};  // no base created
  QVERIFY(w_->Start());
  QCOMPARE(Commands(w_->form1.get()), QStringLiteral("DEDED"));
  // Boxes from Start are dropped so that Kinds() lists only what the editor command shows.
  w_->dialogs.shown.clear();
  w_->dialogs.prompt_answers = {false};
  Click(w_->form1.get(), "Button6");
  // The prompt comes first; the unconnected objects file then cannot be
  // closed, which ends the command with the error box.
  QCOMPARE(w_->dialogs.Kinds(), (QList<Box>{Box::kPrompt, Box::kError}));
  QCOMPARE(w_->dialogs.Texts(Box::kPrompt)[0], QStringLiteral("Тест завершен. Сохранить результат?"));
  QCOMPARE(w_->dialogs.Texts(Box::kError)[0], QStringLiteral("I/O error 103."));
  QVERIFY(Child(w_->form1.get(), "Button2")->isEnabled());
  // The latch was cleared: the next command runs in full.
  w_->dialogs.shown.clear();
  Click(w_->form1.get(), "Button6");
  // No prompt or error appears now, because there is no consultation left to end.
  QCOMPARE(w_->dialogs.shown.size(), 0);
  QCOMPARE(LabelText(w_->form2.get(), "Label17"), QStringLiteral("база знаний не создана"));
  QCOMPARE(LabelText(w_->form2.get(), "Label18"), QStringLiteral("Всего обьектов в базе: 0 (из 30)"));
}

void MainFormTest::errorBoxShowsIoError103() {
  // Only the questions file is written. Start stays enabled, and clicking it fails on the missing
  // objects file.
  WriteAll(kQuestions, SampleQuestions());  // no objects file
  QVERIFY(w_->Start());
  QVERIFY(Child(w_->form1.get(), "Button2")->isEnabled());
  Click(w_->form1.get(), "Button2");
  QCOMPARE(w_->dialogs.Texts(Box::kError), QStringList{QStringLiteral("I/O error 103.")});
  // Text that already ends in a closing bracket or in a full stop comes back unchanged.
  QCOMPARE(ErrorBoxText(QStringLiteral("x (y)")), QStringLiteral("x (y)"));
  QCOMPARE(ErrorBoxText(QStringLiteral("ends.")), QStringLiteral("ends."));
}

void MainFormTest::saveResultWritesTheListingBytes() {
  SampleBase();
  QVERIFY(w_->Start());
  ListTwoObjects();
  const QString target = QString::fromStdString(w_->dir.path()) + QStringLiteral("/результат теста");
  w_->dialogs.save_answers = {target};
  Click(w_->form1.get(), "Button4");
  QCOMPARE(ReadAll((target + ".txt").toStdString()), W("Кот") + "\r\n" + W("Пес") + "\r\n");
  // The file is 10 bytes. The two CR LF pairs take 4, which leaves 6 for the two three-letter
  // names, one byte a letter.
  QCOMPARE(FileSize((target + ".txt").toStdString()), 10);
  QCOMPARE(
      w_->dialogs.Texts(Box::kMessage),
      QStringList{QStringLiteral("Результат работы экспертной системы сохранен ") + target + ".txt"});
  const SaveRequest& r = w_->dialogs.last_request;
  QCOMPARE(r.title, QStringLiteral("Сохранить результат?"));
  // The base's folder, not the program's (/usr/bin once installed).
  QCOMPARE(r.folder, QDir::currentPath());
  QCOMPARE(QDir(r.folder).canonicalPath(), QDir(QString::fromStdString(w_->dir.path())).canonicalPath());
  QCOMPARE(r.filter, QStringLiteral("Text files (*.txt)"));
  // The name offered is the name last used, without its folder, as the dialog returned it with no
  // extension.
  QCOMPARE(r.file_name, QStringLiteral("результат теста"));
  QVERIFY(Child(w_->form1.get(), "RadioGroup1")->isVisible());  // save changes nothing else
}

void MainFormTest::saveResultAsksBeforeReplacingAFile() {
  SampleBase();
  QVERIFY(w_->Start());
  const QString folder = QString::fromStdString(w_->dir.path());
  const QString target = folder + QStringLiteral("/a.txt");
  const std::string final_name = (target + ".txt").toStdString();
  // The name typed is "a.txt" and ".txt" is added again, so the existing file is "a.txt.txt".
  WriteAll(final_name, "old contents");
  ListTwoObjects();

  // No: nothing written, and the dialog comes back on the same folder.
  w_->dialogs.save_answers = {target, std::nullopt};
  w_->dialogs.prompt_answers = {false};
  Click(w_->form1.get(), "Button4");
  QCOMPARE(w_->dialogs.Kinds(), (QList<Box>{Box::kSave, Box::kAsk, Box::kSave}));
  QCOMPARE(w_->dialogs.Texts(Box::kAsk)[0],
           QStringLiteral("Файл \"") + target + QStringLiteral(".txt\" уже существует. Заменить его?"));
  QCOMPARE(w_->dialogs.last_request.folder, folder);
  // The second dialog opens on the folder and name typed before, so the user can pick another
  // name.
  QCOMPARE(w_->dialogs.last_request.file_name, QStringLiteral("a.txt"));
  QCOMPARE(ReadAll(final_name), std::string("old contents"));

  // Yes: replaced; "a.txt" still becomes "a.txt.txt".
  w_->dialogs.shown.clear();
  w_->dialogs.save_answers = {target};
  w_->dialogs.prompt_answers = {true};
  Click(w_->form1.get(), "Button4");
  QCOMPARE(w_->dialogs.Kinds(), (QList<Box>{Box::kSave, Box::kAsk, Box::kMessage}));
  QCOMPARE(ReadAll(final_name), W("Кот") + "\r\n" + W("Пес") + "\r\n");
  // No file named just "a.txt" is made; only the doubled name is written.
  QVERIFY(!Exists(target.toStdString()));
  QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);  // the base and the result

  // A name that is free is written without a question.
  w_->dialogs.shown.clear();
  w_->dialogs.save_answers = {folder + QStringLiteral("/b")};
  Click(w_->form1.get(), "Button4");
  QCOMPARE(w_->dialogs.Kinds(), (QList<Box>{Box::kSave, Box::kMessage}));
}

void MainFormTest::saveResultCancelledWritesNothing() {
  SampleBase();
  QVERIFY(w_->Start());
  ListTwoObjects();
  w_->dialogs.prompt_answers = {true};
  // The prompt answer is Yes, but no save answer is queued, so the save dialog that follows is
  // cancelled.
  Click(w_->form1.get(), "Button3");  // stop, Yes, then cancel the dialog
  QCOMPARE(w_->dialogs.Kinds(), (QList<Box>{Box::kPrompt, Box::kSave}));
  QCOMPARE(w_->form1->QuestionNo, 0);  // the reset stays
  QDir dir(QString::fromStdString(w_->dir.path()));
  // Only the two base files are in the folder, so the cancelled save wrote nothing.
  QCOMPARE(dir.entryList(QDir::Files).size(), 2);
}

void MainFormTest::saveResultReportsFailures_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<QString>("error");
  QTest::newRow("folder missing") << "nowhere/x"
                                  << "Cannot create file \"%1.txt\". No such file or directory.";
  QTest::newRow("disk full (a device)") << "full"
                                        << "Stream write error.";
  QTest::newRow("a folder in the file's place") << "folder"
                                                << "Cannot create file \"%1.txt\". Is a directory.";
}

void MainFormTest::saveResultReportsFailures() {
  QFETCH(QString, target);
  QFETCH(QString, error);
  SampleBase();
  QVERIFY(w_->Start());
  const QString path = QString::fromStdString(w_->dir.path()) + u'/' + target;
  QList<Box> kinds{Box::kSave, Box::kError};
  if (target == "full") {
    // Every write to /dev/full fails for lack of space. The link is made under the result's final
    // name, so that name already exists.
    QVERIFY(::symlink("/dev/full", (path + ".txt").toUtf8().constData()) == 0);
    w_->dialogs.prompt_answers = {true};  // replace the existing name
    // Because the name exists, the replace question comes between the save dialog and the error.
    kinds.insert(1, Box::kAsk);
  }
  // A directory under the final name makes creating the file fail.
  if (target == "folder") QVERIFY(::mkdir((path + ".txt").toUtf8().constData(), 0755) == 0);
  w_->dialogs.save_answers = {path};
  ListTwoObjects();
  Click(w_->form1.get(), "Button4");
  QCOMPARE(w_->dialogs.Kinds(), kinds);
  // Only messages that hold %1 get the path; the stream write error is compared as it stands.
  QCOMPARE(w_->dialogs.Texts(Box::kError)[0], error.contains("%1") ? error.arg(path) : error);
}

// The file a result is saved as: the listing alone, in Windows-1251, under
// a locale without a language; else a heading and the listing in the
// locale's encoding, as its name says when the system lacks the locale, and
// in UTF-8 when the encoding cannot hold a character of it.
void MainFormTest::resultFileInTheUsersEncoding_data() {
  QTest::addColumn<QLocale>("language");
  QTest::addColumn<QByteArray>("lc_all");
  // An empty charset means the bytes must equal the listing itself.
  QTest::addColumn<QByteArray>("charset");  // of the file; empty: the listing's bytes
  QTest::newRow("no language") << QLocale::c() << QByteArray("C.UTF-8") << QByteArray();
  QTest::newRow("Russian, UTF-8") << QLocale(QLocale::Russian) << QByteArray("ru_RU.UTF-8")
                                  << QByteArray("UTF-8");
  QTest::newRow("Russian, Windows-1251")
      << QLocale(QLocale::Russian) << QByteArray("ru_RU.CP1251") << QByteArray("CP1251");
  // KOI8-R has no « or », which the Russian heading uses, so the expected file is UTF-8.
  QTest::newRow("Russian, KOI8-R cannot hold «»")
      << QLocale(QLocale::Russian) << QByteArray("ru_RU.KOI8-R") << QByteArray("UTF-8");
  QTest::newRow("English, no codeset named")
      << QLocale(QLocale::English) << QByteArray("en_GB") << QByteArray("UTF-8");
  QTest::newRow("English, Latin-1 cannot hold it")
      << QLocale(QLocale::English) << QByteArray("en_US.ISO-8859-1") << QByteArray("UTF-8");
}

void MainFormTest::resultFileInTheUsersEncoding() {
  QFETCH(QLocale, language);
  QFETCH(QByteArray, lc_all);
  QFETCH(QByteArray, charset);
  const QByteArray old = qgetenv("LC_ALL");
  // LC_ALL and the translations are set only around the call below and put back right after it, so
  // later cases run with the previous settings.
  qputenv("LC_ALL", lc_all);
  InstallTranslations(language);
  const std::string listing = W("Кот") + "\r\n" + W("Пёс") + "\r\n";
  const ResultSummary summary{W("Звери"), {{W("Размер?"), W("мал")}}};
  // The date is given explicitly, so the expected heading does not depend on the day the test
  // runs.
  const std::string bytes = ResultFileBytes(listing, summary, QDate(2000, 2, 29));
  InstallTranslations(QLocale::c());
  qputenv("LC_ALL", old);
  if (charset.isEmpty()) {
    QCOMPARE(bytes, listing);
    return;
  }
  const QString russian = QStringLiteral(
      "База знаний: «Звери»\r\nДата: 29 февраля 2000\r\nОтветы:\r\n"
      "1. Размер? — мал\r\n\r\nКот\r\nПёс\r\n");
  const QString english = QStringLiteral(
      "Knowledge base: \"Звери\"\r\nDate: 29 February 2000\r\nAnswers:\r\n"
      "1. Размер? - мал\r\n\r\nКот\r\nПёс\r\n");
  const QString text = language.language() == QLocale::Russian ? russian : english;
  // The bytes are decoded from the expected charset and must give the same text. A decoding
  // failure yields the "<not ...>" marker, which does not match.
  QCOMPARE(QString::fromStdString(Decoded(bytes, charset.constData())), text);
  // Written in that encoding indeed, not in UTF-8 with the name only.
  QCOMPARE(bytes == text.toStdString(), charset == "UTF-8");
}

void MainFormTest::saveResultOnAFullDiskKeepsTheEarlierResult() {
  SampleBase();
  QVERIFY(w_->Start());
  ListTwoObjects();
  const QString folder = QString::fromStdString(w_->dir.path());
  const std::string earlier = (folder + QStringLiteral("/итог.txt")).toStdString();
  // There is a one-byte earlier result under the name the save will replace.
  WriteAll(earlier, "1");
  w_->dialogs.save_answers = {folder + QStringLiteral("/итог")};
  // Yes answers the replace question that the existing file raises.
  w_->dialogs.prompt_answers = {true};
  {
    // The limit holds only inside this block. It is lifted when full_disk is destroyed, before the
    // checks below read files.
    testing_support::FileSizeLimit full_disk(4);
    Click(w_->form1.get(), "Button4");
  }
  QCOMPARE(w_->dialogs.Texts(Box::kError), QStringList{QStringLiteral("Stream write error.")});
  // After the failed write, the earlier file still holds its one byte.
  QCOMPARE(ReadAll(earlier), std::string("1"));
  QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);  // no temporary file left
}

void MainFormTest::detailSwitchKeepsItsLaidOutSizeForAssistiveTechnology() {
  w_->form1->show();
  auto* check = Child<QCheckBox>(w_->form1.get(), "CheckBox1");
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(check);
  QVERIFY(face);
  const QRect rect = face->rect();
  // The reported size is the one laid out in the design (137 by 17), not a size fitted to the
  // caption.
  QCOMPARE(rect.size(), QSize(137, 17));
  QCOMPARE(rect.topLeft(), check->mapToGlobal(QPoint(0, 0)));
  // The whole control answers the mouse, as it is laid out.
  QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(134, 8));
  QVERIFY(check->isChecked());
}

void MainFormTest::undefinedByteInTheQuestionsSurvivesTheEditor() {
  std::string questions = SampleQuestions();
  // 0x98 stands where question 1 begins, and the check below shows the editor displays it as
  // U+FFFD.
  questions[1 + 101] = '\x98';  // the first byte of question 1
  WriteAll(kQuestions, questions);
  WriteAll(kObjects, SampleObjects());
  QVERIFY(w_->Start());
  Click(w_->form1.get(), "Button2");
  w_->dialogs.prompt_answers = {false};
  Click(w_->form1.get(), "Button6");  // ends the consultation and fills the fields
  QVERIFY(Child<QLineEdit>(w_->form2.get(), "Edit7")->text().startsWith(QChar(0xFFFD)));
  Click(w_->form2.get(), "Button3");
  // Saving the field unchanged writes the same bytes back, undefined byte included.
  QCOMPARE(LabelText(w_->form2.get(), "Label15"), QStringLiteral("База вопросов \"Звери\" обновлена "));
  QCOMPARE(ReadAll(kQuestions), questions);

  // Changed but still holding the sign: nothing is stored, and the box says why.
  w_->dialogs.shown.clear();
  QLineEdit* edit7 = Child<QLineEdit>(w_->form2.get(), "Edit7");
  edit7->setFocus();
  edit7->end(false);
  // A character is added at the end while the replacement sign stays in the field.
  TypeInto(edit7, QStringLiteral("!"));
  QVERIFY(edit7->text().endsWith(u'!'));
  Click(w_->form2.get(), "Button3");
  // Only the warning box is shown. Its text names Windows-1251, the label reports that nothing was
  // updated, and the file keeps its bytes.
  QCOMPARE(w_->dialogs.Kinds(), QList<Box>{Box::kWarning});
  QVERIFY(w_->dialogs.Texts(Box::kWarning)[0].contains(QStringLiteral("Windows-1251")));
  QCOMPARE(LabelText(w_->form2.get(), "Label15"), QStringLiteral("База вопросов НЕ обновлена!"));
  QCOMPARE(ReadAll(kQuestions), questions);
}

void MainFormTest::linkLabelOpensItsAddressOnTheLeftButton() {
  auto* link = Child<LinkLabel>(w_->form1.get(), "LinkLabel1");
  QList<QUrl> opened;
  // The opener is replaced by one that records each address, so no browser is started.
  link->SetOpener([&](const QUrl& url) { opened.append(url); });
  w_->form1->show();
  // A right press opens nothing; only the left press below does.
  QTest::mousePress(link, Qt::RightButton);
  QCOMPARE(opened.size(), 0);
  QTest::mousePress(link, Qt::LeftButton);
  QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("http://") + link->Target())});
  QCOMPARE(link->text(), link->Target());
}

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
