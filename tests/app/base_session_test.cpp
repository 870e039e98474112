// The base as a document: the start window's choices, the recent list kept
// across runs, and switching to another base while the windows hold
// unsaved changes or a consultation.

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUndoStack>
#include <memory>

#include "app/base_session.h"
#include "app/recent_bases.h"
#include "consultation/options_group.h"
#include "storage/operations.h"
#include "support/main_form_fixture.h"
#include "table/objects_model.h"
#include "table/table_window.h"
#include "ui/start_window.h"

using namespace testing_support;

namespace {

// A base in `folder` named `name`, with one object of that name.
void MakeBase(const QString& folder, const char* name) {
  MakeNamedBase(QFile::encodeName(folder).toStdString(), name);
}

// A command of the base window, run as its menu runs it (queued).
void Press(QWidget* window, const char* action) {
  Child<QAction>(window, action)->trigger();
  QCoreApplication::processEvents();
}

}  // namespace

class BaseSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    w_ = std::make_unique<Windows>();
    root_ = QString::fromStdString(w_->dir.path());
    MakeBase(root_ + QStringLiteral("/first"), "Первая");
    MakeBase(root_ + QStringLiteral("/second"), "Вторая");
    QDir::setCurrent(root_ + QStringLiteral("/first"));
    recent_ = std::make_unique<RecentBases>(root_ + QStringLiteral("/config/kvirlon.conf"));
    tables_ = std::make_unique<TableHost>(w_->dialogs, *w_->form1, *w_->form2);
    session_ =
        std::make_unique<BaseSession>(w_->base, w_->dialogs, *w_->form1, *w_->form2, *tables_, *recent_);
    QVERIFY(w_->Start());
  }
  void cleanup() {
    if (tables_->Table()) tables_->Table()->UndoStack().clear();
    session_.reset();
    tables_.reset();
    recent_.reset();
    w_.reset();
  }

  void theActivationRemembersTheBase();
  void recentListKeptAcrossRuns();
  void switchingWithUnsavedChanges_data();
  void switchingWithUnsavedChanges();
  void switchingDuringAConsultation_data();
  void switchingDuringAConsultation();
  void ctrlOInEveryWindow();
  void openingByAFileOrItsFolder_data();
  void openingByAFileOrItsFolder();
  void openingAFolderWithoutABaseAsksFirst_data();
  void openingAFolderWithoutABaseAsksFirst();
  void newBaseByTypedName();
  void newBaseNamesRefusedOrAlreadyThere_data();
  void newBaseNamesRefusedOrAlreadyThere();
  void startWindowChoices_data();
  void startWindowChoices();
  void startWindowByKeyboard();

 private:
  QString Caption() { return w_->form1->windowTitle(); }
  TableWindow* OpenTable() {
    tables_->Open();
    return tables_->Table();
  }

  std::unique_ptr<Windows> w_;
  QString root_;
  std::unique_ptr<RecentBases> recent_;
  std::unique_ptr<TableHost> tables_;
  std::unique_ptr<BaseSession> session_;
};

void BaseSessionTest::theActivationRemembersTheBase() {
  QCOMPARE(recent_->Folders(), QStringList{root_ + QStringLiteral("/first")});
  QVERIFY(session_->OpenFolder(root_ + QStringLiteral("/second")));
  QCOMPARE(Caption(), QStringLiteral("Подключена база знаний: \"Вторая\""));
  QCOMPARE(QDir::currentPath(), root_ + QStringLiteral("/second"));
  QCOMPARE(recent_->Folders(),
           (QStringList{root_ + QStringLiteral("/second"), root_ + QStringLiteral("/first")}));
  // The base window's menu lists them with their names.
  TableWindow* table = OpenTable();
  auto* menu = table->findChild<QMenu*>(QStringLiteral("RecentMenu"));
  QVERIFY(menu && menu->isEnabled());
  QTRY_COMPARE(menu->actions().size(), 2);
  QVERIFY(menu->actions()[1]->text().contains(QStringLiteral("«Первая»")));
  menu->actions()[1]->trigger();
  QCOMPARE(Caption(), QStringLiteral("Подключена база знаний: \"Первая\""));
  QCOMPARE(table->Model().Field(0, 0), W("Первая"));
}

void BaseSessionTest::recentListKeptAcrossRuns() {
  const QString file = root_ + QStringLiteral("/other.conf");
  {
    RecentBases recent(file);
    for (int i = 0; i < 10; ++i) recent.Add(root_ + QStringLiteral("/b%1").arg(i));
    recent.Add(root_ + QStringLiteral("/first"));
    recent.Add(root_ + QStringLiteral("/b9"));  // again: to the front, once
  }
  RecentBases again(file);
  const QStringList folders = again.Folders();
  QCOMPARE(folders.size(), RecentBases::kKept);
  QCOMPARE(folders[0], root_ + QStringLiteral("/b9"));
  QCOMPARE(folders[1], root_ + QStringLiteral("/first"));
  QCOMPARE(folders.count(root_ + QStringLiteral("/b9")), 1);
  QVERIFY(!again.LastWithBase());  // b9 holds no base
  again.Add(root_ + QStringLiteral("/second"));
  QCOMPARE(again.LastWithBase(), std::optional<QString>(root_ + QStringLiteral("/second")));
  QCOMPARE(again.List()[0].name, QStringLiteral("Вторая"));

  // The base used last, opened again, leaves the file as it is (a comment
  // that a rewrite would drop stays); another base rewrites it.
  const std::string second = (root_ + QStringLiteral("/second")).toStdString();
  const std::string b9 = (root_ + QStringLiteral("/b9")).toStdString();
  const std::string by_hand = "; kept as written\n[bases]\nrecent=" + second + ", " + b9 + "\n";
  WriteAll(file.toStdString(), by_hand);
  RecentBases reread(file);
  reread.Add(root_ + QStringLiteral("/second"));
  QCOMPARE(ReadAll(file.toStdString()), by_hand);
  reread.Add(root_ + QStringLiteral("/b9"));
  QVERIFY(ReadAll(file.toStdString()).find("kept as written") == std::string::npos);
  QCOMPARE(reread.Folders().value(0), root_ + QStringLiteral("/b9"));
}

void BaseSessionTest::switchingWithUnsavedChanges_data() {
  QTest::addColumn<SaveChoice>("answer");
  QTest::addColumn<bool>("switched");
  QTest::addColumn<bool>("saved");
  QTest::newRow("save") << SaveChoice::kSave << true << true;
  QTest::newRow("don't save") << SaveChoice::kDiscard << true << false;
  QTest::newRow("cancel") << SaveChoice::kCancel << false << false;
}

void BaseSessionTest::switchingWithUnsavedChanges() {
  QFETCH(SaveChoice, answer);
  QFETCH(bool, switched);
  QFETCH(bool, saved);
  TableWindow* table = OpenTable();
  QVERIFY(table->Model().setData(table->Model().index(0, ObjectsModel::ColumnOf(1)),
                                 QStringLiteral("новое"), Qt::EditRole));
  w_->dialogs.shown.clear();
  w_->dialogs.save_choices = {answer};
  QCOMPARE(session_->OpenFolder(root_ + QStringLiteral("/second")), switched);
  QCOMPARE(w_->dialogs.Kinds().value(0), Box::kAskToSave);
  QCOMPARE(Caption().contains(QStringLiteral("Вторая")), switched);
  storage::BaseSnapshot first;
  QDir::setCurrent(root_ + QStringLiteral("/first"));
  QVERIFY(storage::ReadBaseSnapshot(first).ok());
  QCOMPARE(first.objects[0].Attr(1).Text() == W("новое"), saved);
  if (switched) {
    QCOMPARE(table->Model().Field(0, 0), W("Вторая"));
    QVERIFY(!table->HasUnsavedChanges());
  } else {
    QVERIFY(table->HasUnsavedChanges());
  }
}

void BaseSessionTest::switchingDuringAConsultation_data() {
  QTest::addColumn<bool>("save");
  QTest::newRow("result not saved") << false;
  QTest::newRow("result saved") << true;
}

// A consultation under way ends as the editor command ends it: the question
// first, the result saved in the base it came from.
void BaseSessionTest::switchingDuringAConsultation() {
  QFETCH(bool, save);
  Click(w_->form1.get(), "Button2");
  auto* group = Child<OptionsGroup>(w_->form1.get(), "RadioGroup1");
  QTest::mouseClick(group->Button(0), Qt::LeftButton);
  QVERIFY(!w_->form1->PaneLines().empty());
  w_->form2->FillQuestionFields(w_->base.QuestionSet);
  w_->dialogs.shown.clear();
  w_->dialogs.prompt_answers = {save};
  const QString result = root_ + QStringLiteral("/first/итог");
  w_->dialogs.save_answers = {result};
  QVERIFY(session_->OpenFolder(root_ + QStringLiteral("/second")));
  QCOMPARE(w_->dialogs.Texts(Box::kPrompt).value(0),
           QStringLiteral("Тест завершен. Сохранить результат?"));
  QCOMPARE(QFileInfo::exists(result + QStringLiteral(".txt")), save);
  QCOMPARE(w_->form1->QuestionNo, 0);
  QVERIFY(Child<QPushButton>(w_->form1.get(), "Button2")->isEnabled());
  QCOMPARE(Caption(), QStringLiteral("Подключена база знаний: \"Вторая\""));
  // The editor's fields are emptied for the new base, and its status lines
  // name it: its commands act on it now.
  QCOMPARE(Child<QLineEdit>(w_->form2.get(), "Edit12")->text(), QString());
  QCOMPARE(LabelText(w_->form2.get(), "Label17"), QStringLiteral("Текущая база знаний - \"Вторая\""));
}

void BaseSessionTest::ctrlOInEveryWindow() {
  TableWindow* table = OpenTable();
  w_->form2->ShowEditor();
  for (QWidget* window : {static_cast<QWidget*>(w_->form1.get()), static_cast<QWidget*>(w_->form2.get()),
                          static_cast<QWidget*>(table)}) {
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
    w_->dialogs.shown.clear();
    w_->dialogs.base_answers = {std::nullopt};  // cancelled: nothing changes
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    QCoreApplication::processEvents();  // the base window runs its commands once the key is handled
    QCOMPARE(w_->dialogs.Kinds(), QList<Box>{Box::kOpenBase});
  }
  QCOMPARE(w_->dialogs.last_folder_start, root_);  // beside the open base
  QCOMPARE(Caption(), QStringLiteral("Подключена база знаний: \"Первая\""));
}

// "Открыть базу…" shows the bases' files: a base is opened by either of its
// files or by its folder.
void BaseSessionTest::openingByAFileOrItsFolder_data() {
  QTest::addColumn<QString>("chosen");
  QTest::newRow("the questions file") << QStringLiteral("second/база вопросов.db");
  QTest::newRow("the objects file") << QStringLiteral("second/база обьектов.db");
  QTest::newRow("the folder") << QStringLiteral("second");
}

void BaseSessionTest::openingByAFileOrItsFolder() {
  QFETCH(QString, chosen);
  w_->dialogs.shown.clear();
  w_->dialogs.base_answers = {root_ + u'/' + chosen};
  session_->OpenChosen();
  QCOMPARE(w_->dialogs.Kinds(), QList<Box>{Box::kOpenBase});
  QCOMPARE(QDir::currentPath(), root_ + QStringLiteral("/second"));
  QCOMPARE(Caption(), QStringLiteral("Подключена база знаний: \"Вторая\""));
}

// "Открыть базу…" on a folder without a base says so before anything is
// made; agreed, the new base is made there, named after the folder, and
// opened without a second question.
void BaseSessionTest::openingAFolderWithoutABaseAsksFirst_data() {
  QTest::addColumn<bool>("agree");
  QTest::newRow("declined") << false;
  QTest::newRow("agreed") << true;
}

void BaseSessionTest::openingAFolderWithoutABaseAsksFirst() {
  QFETCH(bool, agree);
  const QString empty = root_ + QStringLiteral("/Птицы");
  QDir().mkpath(empty);
  w_->dialogs.shown.clear();
  w_->dialogs.base_answers = {empty};
  w_->dialogs.prompt_answers = {agree};
  session_->OpenChosen();
  QCOMPARE(w_->dialogs.Kinds(), (QList<Box>{Box::kOpenBase, Box::kAsk}));
  QVERIFY(w_->dialogs.Texts(Box::kAsk)[0].contains(QStringLiteral("нет базы знаний")));
  if (!agree) {
    QVERIFY(QDir(empty).isEmpty());
    QCOMPARE(QDir::currentPath(), root_ + QStringLiteral("/first"));
    return;
  }
  QCOMPARE(QDir::currentPath(), empty);
  QCOMPARE(storage::BaseNameAt(QFile::encodeName(empty).toStdString()), W("Птицы"));
  QCOMPARE(Caption(), QStringLiteral("Подключена база знаний: \"Птицы\""));
}

// "Новая база…" is saved as a document is: she types the base's name where
// it is to be, the folder of that name is made and the base in it takes
// the name; the activation then finds it whole and asks nothing.
void BaseSessionTest::newBaseByTypedName() {
  TableWindow* table = OpenTable();
  w_->dialogs.shown.clear();
  const QString typed = root_ + QStringLiteral("/Классы/Птицы леса");
  w_->dialogs.save_answers = {typed};
  Press(table, "NewBaseAction");
  QCOMPARE(w_->dialogs.Kinds(), QList<Box>{Box::kSave});
  QCOMPARE(w_->dialogs.last_request.file_name, QStringLiteral("Новая база"));
  QCOMPARE(w_->dialogs.last_request.folder, root_);  // beside the open base
  QVERIFY(QFileInfo::exists(typed + u'/' + QString::fromUtf8(storage::kQuestionsFileName)));
  QVERIFY(QFileInfo::exists(typed + u'/' + QString::fromUtf8(storage::kObjectsFileName)));
  QCOMPARE(QDir::currentPath(), typed);
  QCOMPARE(Caption(), QStringLiteral("Подключена база знаний: \"Птицы леса\""));
  QCOMPARE(Child<QLineEdit>(table, "BaseNameEdit")->text(), QStringLiteral("Птицы леса"));
  QCOMPARE(table->Model().rowCount(), 0);
  QCOMPARE(recent_->Folders().value(0), typed);
}

// A name that cannot be a base's is said so and typed again; a name that
// already holds a base is opened only when she agrees.
void BaseSessionTest::newBaseNamesRefusedOrAlreadyThere_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("message");  // a part of it; empty: none
  QTest::addColumn<bool>("asked");
  QTest::addColumn<QString>("opened");  // under the test's folder
  QTest::newRow("outside the code page")
      << QStringLiteral("鳥") << QStringLiteral("Windows-1251") << false << QStringLiteral("again");
  QTest::newRow("longer than 100") << QString(101, u'я') << QStringLiteral("100 знаков") << false
                                   << QStringLiteral("again");
  QTest::newRow("a file's name") << QStringLiteral("file.txt") << QStringLiteral("уже есть") << false
                                 << QStringLiteral("again");
  QTest::newRow("a base there, opened")
      << QStringLiteral("second") << QString() << true << QStringLiteral("second");
}

void BaseSessionTest::newBaseNamesRefusedOrAlreadyThere() {
  QFETCH(QString, typed);
  QFETCH(QString, message);
  QFETCH(bool, asked);
  QFETCH(QString, opened);
  WriteAll(QFile::encodeName(root_ + QStringLiteral("/file.txt")).toStdString(), "text");
  w_->dialogs.shown.clear();
  w_->dialogs.save_answers = {root_ + u'/' + typed, root_ + QStringLiteral("/again")};
  w_->dialogs.prompt_answers = {true};
  session_->CreateNew();
  QCOMPARE(w_->dialogs.Texts(Box::kMessage).value(0).contains(message), true);
  QCOMPARE(w_->dialogs.Texts(Box::kMessage).isEmpty(), message.isEmpty());
  QCOMPARE(w_->dialogs.Texts(Box::kAsk).size(), asked ? 1 : 0);
  QCOMPARE(QDir::currentPath(), root_ + u'/' + opened);
  // Nothing was made under a refused name.
  QVERIFY(!QFileInfo::exists(root_ + u'/' + typed) || typed == QLatin1String("second") ||
          typed == QLatin1String("file.txt"));
}

void BaseSessionTest::startWindowChoices_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("chosen");  // the folder answered to the chooser
  QTest::addColumn<bool>("agree");      // the answer to a question, if any
  QTest::addColumn<QString>("opened");  // relative to the test's folder; "" none
  QTest::newRow("recent") << int(StartChoice::Kind::kRecent) << QString() << false << "second";
  QTest::newRow("open a base") << int(StartChoice::Kind::kOpen) << "second" << false << "second";
  QTest::newRow("open a folder without one, agreed")
      << int(StartChoice::Kind::kOpen) << "empty" << true << "empty";
  QTest::newRow("open a folder without one, declined")
      << int(StartChoice::Kind::kOpen) << "empty" << false << "";
  QTest::newRow("new base by name") << int(StartChoice::Kind::kNew) << "Птицы" << false << "Птицы";
  QTest::newRow("new base where one is, declined")
      << int(StartChoice::Kind::kNew) << "second" << false << "";
  QTest::newRow("a folder handed over")
      << int(StartChoice::Kind::kFolder) << QString() << false << "second";
  QTest::newRow("sample") << int(StartChoice::Kind::kSample) << QString() << false
                          << "home/Documents/Квирлон — пример";
  QTest::newRow("quit") << int(StartChoice::Kind::kQuit) << QString() << false << "";
}

void BaseSessionTest::startWindowChoices() {
  QFETCH(int, kind);
  QFETCH(QString, chosen);
  QFETCH(bool, agree);
  QFETCH(QString, opened);
  QDir().mkpath(root_ + QStringLiteral("/empty"));
  // The sample comes from the data folders; the documents folder is in HOME.
  MakeBase(root_ + QStringLiteral("/data/kvirlon/examples"), "Пример");
  // With a picture, and a file beside it that is none.
  QDir().mkpath(root_ + QStringLiteral("/data/kvirlon/examples/изображения"));
  WriteAll((root_ + QStringLiteral("/data/kvirlon/examples/изображения/Волк.jpg")).toStdString(),
           "JPEG");
  WriteAll((root_ + QStringLiteral("/data/kvirlon/examples/изображения/заметки.txt")).toStdString(),
           "text");
  qputenv("XDG_DATA_DIRS", (root_ + QStringLiteral("/data")).toUtf8());
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", (root_ + QStringLiteral("/home")).toUtf8());
  recent_->Add(root_ + QStringLiteral("/second"));

  ScriptedDialogs dialogs;
  StartChoice choice;
  choice.kind = StartChoice::Kind(kind);
  choice.folder = root_ + QStringLiteral("/second");
  // A declined choice comes back to the start window, which then quits.
  dialogs.start_answers = {choice, StartChoice{}};
  if (!chosen.isEmpty()) {
    dialogs.base_answers = {root_ + u'/' + chosen};
    dialogs.save_answers = {root_ + u'/' + chosen};
  }
  dialogs.prompt_answers = {agree};
  const auto folder = ChooseStartBase(dialogs, *recent_);
  qputenv("HOME", home);
  qunsetenv("XDG_DATA_DIRS");
  QCOMPARE(folder.value_or(QString()), opened.isEmpty() ? QString() : root_ + u'/' + opened);
  QVERIFY(dialogs.Texts(Box::kStart)[0].startsWith(root_ + QStringLiteral("/second")));
  if (opened.endsWith(QStringLiteral("пример"))) {
    QCOMPARE(storage::BaseNameAt(QFile::encodeName(*folder).toStdString()), W("Пример"));
    // The objects' pictures come with the sample; nothing else of its folder.
    QCOMPARE(QDir(*folder + QStringLiteral("/изображения")).entryList(QDir::Files),
             QStringList{"Волк.jpg"});
    QCOMPARE(ReadAll((*folder + QStringLiteral("/изображения/Волк.jpg")).toStdString()),
             std::string("JPEG"));
    // Nothing was made in the home folder itself.
    QCOMPARE(QDir(root_ + QStringLiteral("/home")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Documents")});
  }
  // No base file was made in a folder the user did not agree to.
  QCOMPARE(QDir(root_ + QStringLiteral("/empty")).isEmpty(), !(opened == QLatin1String("empty")));
}

// The start window is for the keyboard: the last base chosen, Enter opens it.
void BaseSessionTest::startWindowByKeyboard() {
  StartWindow window({{root_ + QStringLiteral("/second"), QStringLiteral("Вторая")},
                      {root_ + QStringLiteral("/first"), QStringLiteral("Первая")}});
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* list = Child<QListWidget>(&window, "RecentList");
  QCOMPARE(list->currentRow(), 0);
  QVERIFY(list->hasFocus());
  QVERIFY(list->item(1)->text().contains(QStringLiteral("«Первая»")));
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  QCOMPARE(window.Choice().kind, StartChoice::Kind::kRecent);
  QCOMPARE(window.Choice().folder, root_ + QStringLiteral("/first"));

  // The first start: nothing to reopen; Enter takes the sample.
  StartWindow empty({});
  QVERIFY(!Child<QPushButton>(&empty, "OpenRecentButton")->isEnabled());
  empty.show();
  QVERIFY(QTest::qWaitForWindowActive(&empty));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(empty.Choice().kind, StartChoice::Kind::kSample);
  StartWindow again({});
  Click(&again, "NewBaseButton");
  QCOMPARE(again.Choice().kind, StartChoice::Kind::kNew);
}

QTEST_MAIN(BaseSessionTest)
#include "base_session_test.moc"
