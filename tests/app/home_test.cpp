// Started from the desktop, the base window is home: the start lands in it,
// F5 runs the main window's consultation on its base, the editor opens from
// it filled, closing it ends the program after one question for each thing
// left open, and a base another start hands over comes to it.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>
#include <memory>

#include "app/base_session.h"
#include "app/home.h"
#include "app/recent_bases.h"
#include "consultation/options_group.h"
#include "storage/operations.h"
#include "support/main_form_fixture.h"
#include "table/objects_model.h"
#include "table/table_window.h"
#include "ui/help_window.h"

using namespace testing_support;

namespace {

// A base in `folder` named `name`, with one object of that name and another.
void MakeBase(const QString& folder, const char* name) {
  MakeNamedBase(QFile::encodeName(folder).toStdString(), name, 1);
}

const QString kConsulted = QStringLiteral("Тест завершен. Сохранить результат?");

}  // namespace

class HomeTest : public QObject {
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
    home_ = std::make_unique<Home>(w_->dialogs, *w_->form1, *tables_, *session_);
    ended_ = std::make_unique<QSignalSpy>(home_.get(), &Home::Ended);
    home_->Show();
    QVERIFY(QTest::qWaitForWindowActive(Table()));
  }
  void cleanup() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (qobject_cast<HelpWindow*>(window)) delete window;
    if (Table()) Table()->UndoStack().clear();
    ended_.reset();
    home_.reset();
    session_.reset();
    tables_.reset();
    recent_.reset();
    w_.reset();
  }

  void theStartLandsInTheBaseWindow();
  void f5StartsAConsultationOnThatBase();
  void unsavedChangesAreOfferedBeforeTheConsultation_data();
  void unsavedChangesAreOfferedBeforeTheConsultation();
  void closingTheConsultationGoesBackToTheBaseWindow();
  void closingTheBaseWindowEndsTheProgramAskingOnce_data();
  void closingTheBaseWindowEndsTheProgramAskingOnce();
  void theClassicEditorOpensFilledFromTheBase();
  void aBaseHandedOverComesToTheBaseWindow();
  void aFolderWithoutABaseHandedOverIsAskedAbout();
  void helpAndAbout();

 private:
  TableWindow* Table() const { return tables_ ? tables_->Table() : nullptr; }
  // A command of the base window, by its keys, as she presses them.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Table()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Table()));
    QTest::keyClick(Table(), static_cast<Qt::Key>(key), modifiers);
    QCoreApplication::processEvents();  // commands run once the key is handled
  }
  void Change() {
    QVERIFY(Table()->Model().setData(Table()->Model().index(0, ObjectsModel::ColumnOf(1)),
                                     QStringLiteral("новое"), Qt::EditRole));
  }
  // Runs the consultation to its first answer.
  void Consult() {
    QTRY_COMPARE(w_->form1->windowTitle(), QStringLiteral("Подключена база знаний: \"Первая\""));
    Click(w_->form1.get(), "Button2");
    auto* group = Child<OptionsGroup>(w_->form1.get(), "RadioGroup1");
    QTest::mouseClick(group->Button(0), Qt::LeftButton);
  }

  std::unique_ptr<Windows> w_;
  QString root_;
  std::unique_ptr<RecentBases> recent_;
  std::unique_ptr<TableHost> tables_;
  std::unique_ptr<BaseSession> session_;
  std::unique_ptr<Home> home_;
  std::unique_ptr<QSignalSpy> ended_;
};

void HomeTest::theStartLandsInTheBaseWindow() {
  QVERIFY(Table()->isVisible());
  QVERIFY(!w_->form1->isVisible());
  QVERIFY(!w_->form2->isVisible());
  QVERIFY(Table()->windowTitle().contains(QStringLiteral("\"Первая\"")));
  QCOMPARE(Table()->Model().Field(0, 0), W("Первая"));
  QCOMPARE(recent_->Folders(), QStringList{root_ + QStringLiteral("/first")});
  // The consultation has its button on the toolbar, next to the commands.
  auto* consultation = Child<QAction>(Table(), "ConsultationAction");
  QCOMPARE(consultation->shortcut(), QKeySequence(Qt::Key_F5));
  QVERIFY(
      Table()->findChild<QToolBar*>(QStringLiteral("MainToolBar"))->actions().contains(consultation));
}

// F5 brings up the main window as it is, on the base of the base window:
// its start asks the first question of that base.
void HomeTest::f5StartsAConsultationOnThatBase() {
  Key(Qt::Key_F5);
  QVERIFY(w_->form1->isVisible());
  QVERIFY(QTest::qWaitForWindowActive(w_->form1.get()));
  Consult();
  QCOMPARE(Child<OptionsGroup>(w_->form1.get(), "RadioGroup1")->title(), QStringLiteral("q1"));
  QCOMPARE(w_->form1->PaneLines().front(), W("Первая"));
  QVERIFY(w_->dialogs.shown.isEmpty());
  // Another base opened in the base window is the consultation's next.
  QVERIFY(session_->OpenFolder(root_ + QStringLiteral("/second")));
  QCOMPARE(w_->dialogs.Texts(Box::kPrompt), QStringList{kConsulted});
  Key(Qt::Key_F5);
  QTRY_COMPARE(w_->form1->windowTitle(), QStringLiteral("Подключена база знаний: \"Вторая\""));
}

void HomeTest::unsavedChangesAreOfferedBeforeTheConsultation_data() {
  QTest::addColumn<SaveChoice>("answer");
  QTest::addColumn<bool>("consulted");
  QTest::addColumn<bool>("saved");
  QTest::newRow("saved first") << SaveChoice::kSave << true << true;
  QTest::newRow("consulted unsaved, kept in the table") << SaveChoice::kDiscard << true << false;
  QTest::newRow("back to the table") << SaveChoice::kCancel << false << false;
}

void HomeTest::unsavedChangesAreOfferedBeforeTheConsultation() {
  QFETCH(SaveChoice, answer);
  QFETCH(bool, consulted);
  QFETCH(bool, saved);
  Change();
  w_->dialogs.save_choices = {answer};
  Key(Qt::Key_F5);
  QCOMPARE(w_->dialogs.Kinds(), QList<Box>{Box::kAskToSave});
  QCOMPARE(w_->form1->isVisible(), consulted);
  QCOMPARE(Table()->HasUnsavedChanges(), !saved);
  storage::BaseSnapshot files;
  QVERIFY(storage::ReadBaseSnapshot(files).ok());
  QCOMPARE(files.objects[0].Attr(1).Text() == W("новое"), saved);
}

// The main window closes back to the base window, ending a consultation
// under way as its stop command does; the program goes on.
void HomeTest::closingTheConsultationGoesBackToTheBaseWindow() {
  Key(Qt::Key_F5);
  Consult();
  w_->dialogs.prompt_answers = {false};
  QVERIFY(w_->form1->close());
  QCOMPARE(w_->dialogs.Texts(Box::kPrompt), QStringList{kConsulted});
  QVERIFY(!w_->form1->isVisible());
  QVERIFY(Table()->isVisible());
  QCOMPARE(ended_->count(), 0);
  // Shown again, it is idle, ready for a new consultation.
  Key(Qt::Key_F5);
  QTRY_VERIFY(Child<QPushButton>(w_->form1.get(), "Button2")->isEnabled());
}

void HomeTest::closingTheBaseWindowEndsTheProgramAskingOnce_data() {
  QTest::addColumn<SaveChoice>("answer");
  QTest::addColumn<bool>("ended");
  QTest::newRow("saved") << SaveChoice::kSave << true;
  QTest::newRow("not saved") << SaveChoice::kDiscard << true;
  QTest::newRow("back to the table") << SaveChoice::kCancel << false;
}

// Unsaved changes and a consultation under way: one question each, then the
// program ends; going back to the table leaves both as they were.
void HomeTest::closingTheBaseWindowEndsTheProgramAskingOnce() {
  QFETCH(SaveChoice, answer);
  QFETCH(bool, ended);
  Key(Qt::Key_F5);
  Consult();
  Change();
  w_->dialogs.shown.clear();
  w_->dialogs.save_choices = {answer};
  w_->dialogs.prompt_answers = {false};
  QCOMPARE(Table()->close(), ended);
  QCoreApplication::processEvents();
  QCOMPARE(w_->dialogs.Texts(Box::kAskToSave).size(), 1);
  QCOMPARE(w_->dialogs.Texts(Box::kPrompt), ended ? QStringList{kConsulted} : QStringList());
  QCOMPARE(ended_->count(), ended ? 1 : 0);
  QCOMPARE(Table()->isVisible(), !ended);
  QCOMPARE(w_->form1->isVisible(), !ended);
  if (!ended) {
    QVERIFY(Table()->HasUnsavedChanges());
    QVERIFY(!Child<QPushButton>(w_->form1.get(), "Button2")->isEnabled());  // still consulting
  }
}

// The design's editor, from the base window's menu: a consultation under
// way ends first, and the fields show the base as the files hold it.
void HomeTest::theClassicEditorOpensFilledFromTheBase() {
  Key(Qt::Key_F5);
  Consult();
  w_->dialogs.shown.clear();
  w_->dialogs.prompt_answers = {false};
  Child<QAction>(Table(), "ClassicEditorAction")->trigger();
  QCoreApplication::processEvents();
  QCOMPARE(w_->dialogs.Texts(Box::kPrompt), QStringList{kConsulted});
  QVERIFY(w_->form2->isVisible());
  QCOMPARE(Child<QLineEdit>(w_->form2.get(), "Edit12")->text(), QStringLiteral("Первая"));
  QCOMPARE(Child<QLineEdit>(w_->form2.get(), "Edit7")->text(), QStringLiteral("q1"));
  QCOMPARE(LabelText(w_->form2.get(), "Label17"), QStringLiteral("Текущая база знаний - \"Первая\""));
  QCOMPARE(LabelText(w_->form2.get(), "Label18"), QStringLiteral("Всего обьектов в базе: 2 (из 30)"));
}

// Another start named a folder: the base window comes to the front on it,
// after the question about unsaved changes; its own base or none named
// only brings it to the front.
void HomeTest::aBaseHandedOverComesToTheBaseWindow() {
  home_->Receive(QString());
  home_->Receive(root_ + QStringLiteral("/first/"));
  QVERIFY(w_->dialogs.shown.isEmpty());
  QCOMPARE(QDir::currentPath(), root_ + QStringLiteral("/first"));

  Change();
  w_->dialogs.save_choices = {SaveChoice::kCancel, SaveChoice::kDiscard};
  home_->Receive(root_ + QStringLiteral("/second"));
  QCOMPARE(w_->dialogs.Kinds(), QList<Box>{Box::kAskToSave});
  QCOMPARE(QDir::currentPath(), root_ + QStringLiteral("/first"));
  home_->Receive(root_ + QStringLiteral("/second"));
  QCOMPARE(QDir::currentPath(), root_ + QStringLiteral("/second"));
  QCOMPARE(Table()->Model().Field(0, 0), W("Вторая"));
  QVERIFY(Table()->isActiveWindow());
  QCOMPARE(recent_->Folders().value(0), root_ + QStringLiteral("/second"));
}

void HomeTest::aFolderWithoutABaseHandedOverIsAskedAbout() {
  const QString empty = root_ + QStringLiteral("/Новая");
  QDir().mkpath(empty);
  w_->dialogs.prompt_answers = {false, true};
  home_->Receive(empty);
  QCOMPARE(w_->dialogs.Kinds(), QList<Box>{Box::kAsk});
  QVERIFY(QDir(empty).isEmpty());
  home_->Receive(empty);
  QCOMPARE(QDir::currentPath(), empty);
  QCOMPARE(Table()->Model().Questions().BaseName().Text(), W("Новая"));
}

void HomeTest::helpAndAbout() {
  Child<QAction>(Table(), "AboutAction")->trigger();
  QCoreApplication::processEvents();
  const QString about = w_->dialogs.Texts(Box::kAbout).value(0);
  QVERIFY2(about.contains(QStringLiteral(KVIRLON_VERSION)) &&
               about.contains(QStringLiteral("All rights reserved")),
           qPrintable(about));
  // F1: the guide in its window, one however often it is asked for.
  Key(Qt::Key_F1);
  Key(Qt::Key_F1);
  QList<HelpWindow*> shown;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* help = qobject_cast<HelpWindow*>(window); help && help->isVisible()) shown << help;
  QCOMPARE(shown.size(), 1);
  QVERIFY(shown[0]->Contents().contains(QStringLiteral("Окно базы")));
}

QTEST_MAIN(HomeTest)
#include "home_test.moc"
