/*
 * Drives the main form through whole consultations over a small animal base and checks what it
 * shows after each command. `init` writes the base files before `Windows::Start`, and a test may
 * rewrite the objects file afterwards, because the start command (`Button2`) reads the base anew.
 * Commands are clicks on buttons by object name. Answers are picked in the `OptionsGroup` named
 * `RadioGroup1`. Any prompt or save dialog a click raises is answered from
 * `w_->dialogs.prompt_answers` and `save_answers`, filled just before that click. The tests then
 * compare `QuestionNo`, `Answer`, the pane text, button states, focus and layout with fixed
 * expectations.
 */
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "consultation/options_group.h"
#include "support/main_form_fixture.h"

using testing_support::MakeRecord;
using testing_support::ReadAll;
using testing_support::Records;
using testing_support::W;
using testing_support::WriteAll;

namespace {

// Name, size, cover, voice, home, legs.
const char* const kZoo[][6] = {
    {"Кот", "мал", "шерсть", "мяу", "дом", "4"},        {"Пес", "мал", "шерсть", "гав", "дом", "4"},
    {"Конь", "велик", "шерсть", "иго-го", "поле", "4"}, {"Курица", "мал", "перья", "ко-ко", "двор", "2"},
    {"Карп", "мал", "чешуя", "", "пруд", "0"},          {"Рысь", "мал", "шерсть", "мяу", "лес", "4"},
};

// Writes one record per `kZoo` row, name first and then five answers, so each answer column
// becomes one question of the consultation.
void WriteZoo() {
  std::vector<storage::KbRecord> objects;
  for (const auto& row : kZoo)
    objects.push_back(MakeRecord({W(row[0]), W(row[1]), W(row[2]), W(row[3]), W(row[4]), W(row[5])}));
  WriteAll(storage::kObjectsFileName, Records(objects));
  // The single questions record holds the base title first and then one question per answer
  // column; five questions give the "из 5" shown in `Label1`.
  WriteAll(storage::kQuestionsFileName, Records({MakeRecord({W("Зоопарк"), W("Размер?"), W("Покров?"),
                                                             W("Голос?"), W("Где?"), W("Лап?")})}));
}

// Builds the pane text a test expects: each line passed through `W` and ended by CRLF, so
// `Lines({"Кот", "Пес"})` gives `W("Кот") + "\r\n" + W("Пес") + "\r\n"`.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* line : lines) out += W(line) + "\r\n";
  return out;
}

// The exact line the detailed listing puts right after an object's name.
const char* const kSeparator = "- - - - - - - - - - - - - - -- - - - - - - - - - - - - - - - - - - - ";
// The line of 90 underscores that closes each object's block in the detailed listing.
const std::string kUnderscores(90, '_');

}  // namespace

// Each test gets a fresh `Windows` over the zoo base; nothing carries over between tests.
class ConsultationTest : public QObject {
  Q_OBJECT

 private slots:
  // The base files are written after `Windows` is built and before `Start`, so the started form
  // finds them.
  void init() {
    w_ = std::make_unique<Windows>();
    WriteZoo();
    QVERIFY(w_->Start());
  }
  void cleanup() { w_.reset(); }

  void wholeConsultationNarrowsTheListing();
  void detailedListing();
  void answersThatMatchNothingShowTheNoMatchLine();
  void backReselectsTheEarlierAnswer_data();
  void backReselectsTheEarlierAnswer();
  void backFromQuestionOneTakesTwoPresses();
  void nextPastTheLastQuestion();
  void stopSavesTheListingFromBeforeTheReset();
  void choiceAfterTheLastQuestionOnlyEnablesNext();
  void questionNumberTransitions_data();
  void questionNumberTransitions();
  void optionsFillColumnsTopToBottom();
  void undefinedByteIsOfferedShownAndMatched();
  void optionsGroupRaisesChoiceOnlyForANewSelection();
  void paneGainsScrollBarsWithItsFirstLine();
  void tabTakesTheOptionsAsOneStop_data();
  void tabTakesTheOptionsAsOneStop();
  void arrowKeysMoveBetweenOptions();
  void resultWithAnUndefinedByteSavesThatByte();
  void longAnswersAreCutButNeverLost_data();
  void longAnswersAreCutButNeverLost();
  void commandsRebuildOptionsThatHoldTheFocus_data();
  void commandsRebuildOptionsThatHoldTheFocus();

 private:
  // The main form, owned by `w_`, so the pointer is only valid until `cleanup`.
  TForm1* Main() { return w_->form1.get(); }
  // The options of the current question live in the child named `RadioGroup1`.
  OptionsGroup* Group() { return Child<OptionsGroup>(Main(), "RadioGroup1"); }
  // Option captions in the group's own order, which the tests compare against sorted value lists.
  QStringList Options() {
    QStringList out;
    for (int i = 0; i < Group()->Count(); ++i) out << Group()->ItemText(i);
    return out;
  }
  // Picks an option by its full text with a real mouse click and checks that the click selected
  // it; a missing text fails with that text as the message.
  void Choose(const QString& text) {
    const int i = Options().indexOf(text);
    QVERIFY2(i >= 0, qPrintable(text));
    QTest::mouseClick(Group()->Button(i), Qt::LeftButton);
    QCOMPARE(Group()->ItemIndex(), i);
  }
  // Start, and answer all five questions: the pane lists Кот.
  void AnswerAllFive() {
    // Start, then choose and press next for questions 1 to 4; the fifth answer is chosen without
    // next, so `QuestionNo` stays at 5.
    Click(Main(), "Button2");
    for (const char* answer : {"мал", "шерсть", "мяу", "дом"}) {
      Choose(QString::fromUtf8(answer));
      Click(Main(), "Button5");
    }
    Choose(QStringLiteral("4"));
  }
  // Looks the button up by object name on every call, so it sees the current state.
  bool Enabled(const char* button) { return Child<QPushButton>(Main(), button)->isEnabled(); }
  // Runs one command of a transition script; returns false when it could not.
  void Run(QChar command) {
    // S starts, N presses next, B back, T stop, E the editor button, C changes the choice. N, T
    // and E queue one declined prompt first, so an end-of-test question never saves or restarts.
    switch (command.unicode()) {
      case 'S':
        Click(Main(), "Button2");
        break;
      case 'N':
        w_->dialogs.prompt_answers = {false};
        Click(Main(), "Button5");
        break;
      case 'B':
        Click(Main(), "Button1");
        break;
      case 'T':
        w_->dialogs.prompt_answers = {false};
        Click(Main(), "Button3");
        break;
      case 'E':
        w_->dialogs.prompt_answers = {false};
        Click(Main(), "Button6");
        break;
      case 'C': {  // choose an option other than the selected one
        // Clicks the last option when the first is selected and the first otherwise, so with two
        // or more options the selection always changes. With nothing selected (-1) it clicks
        // option 0.
        const int i = Group()->ItemIndex() == 0 ? Group()->Count() - 1 : 0;
        QTest::mouseClick(Group()->Button(i), Qt::LeftButton);
        break;
      }
    }
  }

  // Where the keyboard focus is: a control's name, or "option k".
  QString FocusName() {
    // A radio button inside the group reports as "option k" rather than by its object name, and no
    // focus at all reports as "none".
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return QStringLiteral("none");
    for (int i = 0; i < Group()->Count(); ++i)
      if (Group()->Button(i) == focus) return QStringLiteral("option %1").arg(i);
    return focus->objectName();
  }
  // The focus after each of `steps` presses of Tab (or Shift+Tab).
  QStringList TabChain(bool forward, int steps) {
    // Each press goes to whatever widget holds the focus at that moment, so the chain follows the
    // form's real tab order.
    QStringList chain;
    for (int i = 0; i < steps; ++i) {
      QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
      chain << FocusName();
    }
    return chain;
  }

  // Rebuilt in `init` and dropped in `cleanup`.
  std::unique_ptr<Windows> w_;
};

// The expected options of each step are the distinct non-empty values of one column, in sorted
// order rather than object order. Size offers велик before мал although Кот comes first, and
// Карп's empty voice is not offered.
void ConsultationTest::wholeConsultationNarrowsTheListing() {
  Click(Main(), "Button2");
  const struct {
    QStringList options;
    const char* question;
    const char* choice;
    std::string listing;
  } kSteps[] = {
      {{"велик", "мал"}, "Размер?", "мал", Lines({"Кот", "Пес", "Курица", "Карп", "Рысь"})},
      {{"перья", "чешуя", "шерсть"}, "Покров?", "шерсть", Lines({"Кот", "Пес", "Рысь"})},
      {{"гав", "иго-го", "ко-ко", "мяу"}, "Голос?", "мяу", Lines({"Кот", "Рысь"})},
      {{"двор", "дом", "лес", "поле", "пруд"}, "Где?", "дом", Lines({"Кот"})},
      {{"0", "2", "4"}, "Лап?", "4", Lines({"Кот"})},
  };
  // `k` counts questions from 1, which is also how `QuestionNo`, `Label1` and `Answer` number
  // them.
  int k = 0;
  for (const auto& step : kSteps) {
    ++k;
    if (k > 1) {
      const std::string before = Main()->PaneText();
      Click(Main(), "Button5");
      QCOMPARE(Main()->PaneText(), before);  // next keeps the listing
    }
    QCOMPARE(Main()->QuestionNo, k);
    QCOMPARE(Options(), step.options);
    QCOMPARE(Group()->title(), QString::fromUtf8(step.question));
    QCOMPARE(LabelText(Main(), "Label1"), QStringLiteral("( %1 вопрос из 5)").arg(k));
    QCOMPARE(Group()->ItemIndex(), -1);
    QVERIFY(!Enabled("Button5"));
    QVERIFY(Enabled("Button1") && Enabled("Button3") && Enabled("Button4") && !Enabled("Button2"));
    Choose(QString::fromUtf8(step.choice));
    QVERIFY(Enabled("Button5"));
    QCOMPARE(Main()->PaneText(), step.listing);
    QCOMPARE(Main()->Answer[k], W(step.choice));
  }
  // This is checked at question 5, whose column holds three distinct values: 0, 2 and 4.
  QCOMPARE(Main()->OptionCount, 4);  // entry 0 and three options
  QVERIFY(!Child(Main(), "Label2")->isVisible());
  QVERIFY(!w_->form2->isVisible());
}

// With the switch on, each match takes 8 lines: name, separator, five values, underscores.
void ConsultationTest::detailedListing() {
  Child<QCheckBox>(Main(), "CheckBox1")->setChecked(true);
  Click(Main(), "Button2");
  Choose(QStringLiteral("велик"));
  QCOMPARE(Main()->PaneText(), Lines({"Конь", kSeparator, "велик", "шерсть", "иго-го", "поле", "4"}) +
                                   kUnderscores + "\r\n");
  Choose(QStringLiteral("мал"));
  // Five small animals match мал, at 8 lines each.
  QCOMPARE(Main()->PaneLines().size(), 5u * 8u);
  // Рысь is the fifth match, so its name is at 4 × 8.
  QCOMPARE(Main()->PaneLines()[32], W("Рысь"));
  // An empty value is an empty line.
  QCOMPARE(Main()->PaneLines()[24], W("Карп"));
  QCOMPARE(Main()->PaneLines()[28], std::string());
  // Toggling the switch takes effect at the next choice only.
  Child<QCheckBox>(Main(), "CheckBox1")->setChecked(false);
  // Unchecking the switch does not redraw the pane; it is still 40 lines.
  QCOMPARE(Main()->PaneLines().size(), 40u);
  Choose(QStringLiteral("велик"));
  QCOMPARE(Main()->PaneText(), Lines({"Конь"}));
}

// мал and шерсть leave Кот, Пес and Рысь, none of which clucks, so the listing is empty. The
// answer is still recorded and next stays enabled.
void ConsultationTest::answersThatMatchNothingShowTheNoMatchLine() {
  Click(Main(), "Button2");
  Choose(QStringLiteral("мал"));
  Click(Main(), "Button5");
  Choose(QStringLiteral("шерсть"));
  Click(Main(), "Button5");
  Choose(QStringLiteral("ко-ко"));  // only the hen clucks, and she has feathers
  QCOMPARE(Main()->PaneText(), Lines({"Объекты, удовлетворяющие таким условиям не найдены!"}));
  QVERIFY(Enabled("Button5"));
  QCOMPARE(Main()->Answer[3], W("ко-ко"));
  Click(Main(), "Button5");  // the consultation goes on
  QCOMPARE(Main()->QuestionNo, 4);
}

// `index` is where the second answer sits among the sorted covers перья, чешуя, шерсть. `listing`
// is the comma-separated names matching мал plus that cover.
void ConsultationTest::backReselectsTheEarlierAnswer_data() {
  QTest::addColumn<QString>("second_answer");
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("listing");
  QTest::newRow("last option") << "шерсть" << 2 << "Кот,Пес,Рысь";
  QTest::newRow("first option") << "перья" << 0 << "Курица";
}

// After back from question 3, question 2 shows its options again with the earlier answer
// reselected. The pane then lists the matches for answers 1 and 2 only.
void ConsultationTest::backReselectsTheEarlierAnswer() {
  QFETCH(QString, second_answer);
  QFETCH(int, index);
  QFETCH(QString, listing);
  Click(Main(), "Button2");
  Choose(QStringLiteral("мал"));
  Click(Main(), "Button5");
  Choose(second_answer);
  Click(Main(), "Button5");
  QCOMPARE(Main()->QuestionNo, 3);
  Click(Main(), "Button1");
  QCOMPARE(Main()->QuestionNo, 2);
  QCOMPARE(Options(), (QStringList{"перья", "чешуя", "шерсть"}));
  QCOMPARE(Group()->ItemIndex(), index);
  QCOMPARE(LabelText(Main(), "Label1"), QStringLiteral("( 2 вопрос из 5)"));
  std::string want;
  // Builds the same CRLF text as `Lines` from the comma-separated row data.
  for (const QString& name : listing.split(u',')) want += W(name.toStdString()) + "\r\n";
  QCOMPARE(Main()->PaneText(), want);
  QVERIFY(Enabled("Button5"));
}

// Back from question 1 goes to 0 and leaves the first question's options on show.
void ConsultationTest::backFromQuestionOneTakesTwoPresses() {
  Click(Main(), "Button2");
  Choose(QStringLiteral("мал"));
  const std::string listing = Main()->PaneText();
  Click(Main(), "Button1");
  QCOMPARE(Main()->QuestionNo, 0);
  QCOMPARE(Options(), (QStringList{"велик", "мал"}));  // still on show
  // At 0 a choice neither filters nor records an answer; it only enables next and back.
  Choose(QStringLiteral("велик"));                     // only enables next
  QCOMPARE(Main()->PaneText(), listing);
  QVERIFY(Enabled("Button5"));
  QVERIFY(Enabled("Button1"));
  // The second back returns to question 1 with back disabled. Choosing мал again reproduces the
  // earlier listing.
  Click(Main(), "Button1");
  QCOMPARE(Main()->QuestionNo, 1);
  QVERIFY(!Enabled("Button1"));
  Choose(QStringLiteral("мал"));
  QCOMPARE(Main()->PaneText(), listing);
  QCOMPARE(Main()->Answer[1], W("мал"));
}

// Next at question 5 asks whether to save and restart. Declining moves to 6, which keeps question
// 5's options, listing and selection ("4" is index 2 among 0, 2, 4). A second declined next moves
// to 7, and two backs return to 5.
void ConsultationTest::nextPastTheLastQuestion() {
  AnswerAllFive();
  const std::string listing = Main()->PaneText();

  w_->dialogs.prompt_answers = {false};
  Click(Main(), "Button5");
  QCOMPARE(w_->dialogs.Texts(Box::kPrompt),
           QStringList{QStringLiteral("Тест завершен. Сохранить результат и начать заново?")});
  QCOMPARE(Main()->QuestionNo, 6);
  QVERIFY(Enabled("Button5"));
  QCOMPARE(Main()->PaneText(), listing);
  QCOMPARE(Group()->ItemIndex(), 2);

  w_->dialogs.prompt_answers = {false};
  Click(Main(), "Button5");
  QCOMPARE(Main()->QuestionNo, 7);
  Click(Main(), "Button1");
  QCOMPARE(Main()->QuestionNo, 6);
  Click(Main(), "Button1");
  QCOMPARE(Main()->QuestionNo, 5);
  QCOMPARE(Group()->ItemText(Group()->ItemIndex()), QStringLiteral("4"));

  const QString target = QString::fromStdString(w_->dir.path()) + QStringLiteral("/итог");
  // Accepting the prompt saves to the queued path and resets to idle. Only start is enabled, the
  // options are cleared and hidden, and the pane is empty.
  w_->dialogs.prompt_answers = {true};
  w_->dialogs.save_answers = {target};
  Click(Main(), "Button5");
  QCOMPARE(Main()->QuestionNo, 0);
  QVERIFY(Enabled("Button2"));
  QVERIFY(!Enabled("Button5") && !Enabled("Button1") && !Enabled("Button3") && !Enabled("Button4"));
  QVERIFY(!Group()->isVisible());
  QCOMPARE(Group()->Count(), 0);
  QVERIFY(Child(Main(), "Label2")->isVisible());
  QCOMPARE(LabelText(Main(), "Label1"), QString());
  QVERIFY(Main()->PaneLines().empty());
  // The saved file is the chosen path plus ".txt", holding the listing exactly as the pane had it.
  QCOMPARE(ReadAll((target + ".txt").toStdString()), listing);
}

// Stop asks only whether to save. The file gets the listing for мал and шерсть, although the pane
// is empty right after.
void ConsultationTest::stopSavesTheListingFromBeforeTheReset() {
  Click(Main(), "Button2");
  Choose(QStringLiteral("мал"));
  Click(Main(), "Button5");
  Choose(QStringLiteral("шерсть"));
  const QString target = QString::fromStdString(w_->dir.path()) + QStringLiteral("/стоп");
  w_->dialogs.prompt_answers = {true};
  w_->dialogs.save_answers = {target};
  Click(Main(), "Button3");
  QCOMPARE(w_->dialogs.Texts(Box::kPrompt),
           QStringList{QStringLiteral("Тест завершен. Сохранить результат?")});
  QCOMPARE(ReadAll((target + ".txt").toStdString()), Lines({"Кот", "Пес", "Рысь"}));
  QVERIFY(Main()->PaneLines().empty());
  QCOMPARE(Main()->QuestionNo, 0);
}

// At question 6 the options of question 5 are still clickable, but a choice neither refilters nor
// changes `Answer[5]`.
void ConsultationTest::choiceAfterTheLastQuestionOnlyEnablesNext() {
  AnswerAllFive();
  w_->dialogs.prompt_answers = {false};
  Click(Main(), "Button5");
  QCOMPARE(Main()->QuestionNo, 6);
  const std::string listing = Main()->PaneText();
  Choose(QStringLiteral("2"));
  QVERIFY(Enabled("Button5"));
  QCOMPARE(Main()->PaneText(), listing);
  QCOMPARE(Main()->Answer[5], W("4"));
}

// Each command yields one `QuestionNo`. For example "SBCN" gives 1, 0, 0, 1: back from 1 goes to
// 0, a choice keeps 0, and next from 0 goes to 1.
void ConsultationTest::questionNumberTransitions_data() {
  // Commands: S start, C choose, N next (end prompt declined), B back,
  // T stop (declined), E editor (declined). One QuestionNo per command.
  QTest::addColumn<QString>("commands");
  QTest::addColumn<QList<int>>("numbers");
  QTest::newRow("start") << "S" << QList<int>{1};
  QTest::newRow("next through the questions") << "SCNCNCNCN" << QList<int>{1, 1, 2, 2, 3, 3, 4, 4, 5};
  QTest::newRow("past the last, declined")
      << "SCNCNCNCNCNN" << QList<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 7};
  QTest::newRow("back from 7 and 6")
      << "SCNCNCNCNCNNBB" << QList<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 7, 6, 5};
  QTest::newRow("back from 2") << "SCNB" << QList<int>{1, 1, 2, 1};
  QTest::newRow("back from 1, twice") << "SBB" << QList<int>{1, 0, 1};
  QTest::newRow("next from 0") << "SBCN" << QList<int>{1, 0, 0, 1};
  QTest::newRow("start after stop") << "SCNTS" << QList<int>{1, 1, 2, 0, 1};
  QTest::newRow("stop") << "SCNT" << QList<int>{1, 1, 2, 0};
  QTest::newRow("editor during a consultation") << "SCNE" << QList<int>{1, 1, 2, 0};
  QTest::newRow("editor while idle") << "E" << QList<int>{0};
}

void ConsultationTest::questionNumberTransitions() {
  QFETCH(QString, commands);
  QFETCH(QList<int>, numbers);
  // The two lists must be the same length, or the loop below would index past `numbers`.
  QCOMPARE(commands.size(), numbers.size());
  for (int i = 0; i < commands.size(); ++i) {
    Run(commands[i]);
    QCOMPARE(Main()->QuestionNo, numbers[i]);
  }
}

// Eleven objects with sizes a to k give eleven options for question 1; all their other columns are
// "x".
void ConsultationTest::optionsFillColumnsTopToBottom() {
  std::vector<storage::KbRecord> objects;
  for (int i = 0; i < 11; ++i)
    objects.push_back(MakeRecord({"n", std::string(1, static_cast<char>('a' + i)), "x", "x", "x", "x"}));
  WriteAll(storage::kObjectsFileName, Records(objects));
  Click(Main(), "Button2");
  QCOMPARE(Group()->Count(), 11);
  QCOMPARE(Group()->Columns(), 3);
  // ceil(11 / 3) = 4 per column: a b c d | e f g h | i j k
  auto pos = [&](int i) { return Group()->Button(i)->pos(); };
  // Options 1 to 3 stack below option 0 in the same column, and options 4 and 8 start new columns
  // at the top.
  for (int i = 1; i < 4; ++i) QVERIFY(pos(i).y() > pos(i - 1).y() && pos(i).x() == pos(0).x());
  QCOMPARE(pos(4).y(), pos(0).y());
  QVERIFY(pos(4).x() > pos(0).x());
  QCOMPARE(pos(8).y(), pos(0).y());
  QVERIFY(pos(8).x() > pos(4).x());
  QCOMPARE(Group()->ItemText(8), QStringLiteral("i"));
  // Every option lies wholly inside the group's rectangle.
  for (int i = 0; i < 11; ++i) QVERIFY(Group()->rect().contains(Group()->Button(i)->geometry()));
  // Next question: one value, one column.
  Choose(QStringLiteral("a"));
  // Question 2 offers only "x", and one option takes one column.
  Click(Main(), "Button5");
  QCOMPARE(Group()->Columns(), 1);
}

// The raw byte 0x98 is shown as U+FFFD in its caption and sorts after plain "a". Choosing it
// matches only Странный, and `Answer` keeps the raw byte, not the replacement.
void ConsultationTest::undefinedByteIsOfferedShownAndMatched() {
  WriteAll(storage::kObjectsFileName, Records({MakeRecord({W("Странный"), "a\x98", "x", "x", "x", "x"}),
                                               MakeRecord({W("Обычный"), "a", "x", "x", "x", "x"})}));
  Click(Main(), "Button2");
  QCOMPARE(Options(), (QStringList{"a", QStringLiteral("a\uFFFD")}));
  QTest::mouseClick(Group()->Button(1), Qt::LeftButton);
  QCOMPARE(Main()->PaneText(), Lines({"Странный"}));
  QCOMPARE(Main()->Answer[1], std::string("a\x98"));
}

// The group is tested alone, outside the form. `Chosen` carries the new index and is raised only
// when the selection actually changes, whether by `SetItemIndex` or by a click.
void ConsultationTest::optionsGroupRaisesChoiceOnlyForANewSelection() {
  OptionsGroup group;
  group.show();
  QSignalSpy chosen(&group, &OptionsGroup::Chosen);
  for (const char* t : {"one", "two", "three"}) group.Append(QString::fromLatin1(t));
  QCOMPARE(group.ItemIndex(), -1);
  group.SetItemIndex(1);
  QCOMPARE(chosen.size(), 1);
  QCOMPARE(chosen.takeFirst().at(0).toInt(), 1);
  group.SetItemIndex(1);                               // already selected
  QTest::mouseClick(group.Button(1), Qt::LeftButton);  // click on the selected one
  QCOMPARE(chosen.size(), 0);
  QTest::mouseClick(group.Button(2), Qt::LeftButton);
  QCOMPARE(chosen.size(), 1);
  // Index -1 unchecks every button.
  group.SetItemIndex(-1);
  QCOMPARE(group.ItemIndex(), -1);
  QVERIFY(!group.Button(2)->isChecked());
  group.Append(QStringLiteral("four"));  // appending keeps the selection
  group.SetItemIndex(0);
  group.Append(QStringLiteral("five"));
  QCOMPARE(group.ItemIndex(), 0);
  chosen.clear();
  // `Clear` empties the group and resets the index to -1 without raising `Chosen`.
  group.Clear();
  QCOMPARE(group.Count(), 0);
  QCOMPARE(group.ItemIndex(), -1);
  QCOMPARE(chosen.size(), 0);
}

// The pane starts without scroll bars and gets both once it holds a line. Its cursor stays at the
// top, and its plain text joins lines with "\n" while `PaneText` ends each one with CRLF.
void ConsultationTest::paneGainsScrollBarsWithItsFirstLine() {
  auto* memo = Child<QPlainTextEdit>(Main(), "Memo1");
  QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  Click(Main(), "Button2");
  Choose(QStringLiteral("мал"));
  QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(memo->textCursor().position(), 0);
  QCOMPARE(memo->toPlainText(), QStringLiteral("Кот\nПес\nКурица\nКарп\nРысь"));
}

// Covers one option and sixteen, each with nothing selected and with one option selected.
void ConsultationTest::tabTakesTheOptionsAsOneStop_data() {
  QTest::addColumn<int>("options");
  QTest::addColumn<int>("selected");  // -1: none
  QTest::newRow("one option, none selected") << 1 << -1;
  QTest::newRow("one option, selected") << 1 << 0;
  QTest::newRow("16 options, none selected") << 16 << -1;
  QTest::newRow("16 options, the 11th selected") << 16 << 10;
}

// At question 1 the Tab chain runs as laid out: start (disabled), next
// (enabled once an option is chosen), editor, pane, back, stop, the options
// as one stop, save, detail switch; Shift+Tab runs it backwards.
void ConsultationTest::tabTakesTheOptionsAsOneStop() {
  // The values v100, v101, … are distinct, so each object adds one option to question 1.
  QFETCH(int, options);
  QFETCH(int, selected);
  std::vector<storage::KbRecord> objects;
  for (int i = 0; i < options; ++i)
    objects.push_back(MakeRecord({"n", "v" + std::to_string(100 + i), "x", "x", "x", "x"}));
  WriteAll(storage::kObjectsFileName, Records(objects));
  Click(Main(), "Button2");
  QCOMPARE(Group()->Count(), options);
  if (selected >= 0) QTest::mouseClick(Group()->Button(selected), Qt::LeftButton);
  // Keys go to the active window only, so the test waits until the form is active.
  QTRY_COMPARE(QApplication::activeWindow(), Main());

  // The options take their Tab stop at the selected option, or at option 0 when none is selected.
  const QString entry = QStringLiteral("option %1").arg(std::max(selected, 0));
  QStringList loop{QStringLiteral("Button6"),
                   QStringLiteral("Memo1"),
                   QStringLiteral("Button1"),
                   QStringLiteral("Button3"),
                   entry,
                   QStringLiteral("Button4"),
                   QStringLiteral("CheckBox1")};
  // Next is disabled until a choice is made, and a disabled button is not in the chain.
  if (selected >= 0) loop.prepend(QStringLiteral("Button5"));

  // Tab from stop lands first on the options. With nothing selected the expected run is: option 0,
  // Button4, CheckBox1, Button6, Memo1, Button1, Button3. It ends back on stop after one full
  // turn.
  Child(Main(), "Button3")->setFocus(Qt::TabFocusReason);
  QStringList forward = loop.mid(loop.indexOf(entry)) + loop.mid(0, loop.indexOf(entry));
  QCOMPARE(TabChain(true, static_cast<int>(loop.size())), forward);
  QCOMPARE(FocusName(), QStringLiteral("Button3"));

  Child(Main(), "Button4")->setFocus(Qt::TabFocusReason);
  QStringList backward;
  // Starting from the save command, Shift+Tab walks the loop backwards from the entry just before
  // it, wrapping with the modulo. After `loop.size()` presses the focus is back on Button4.
  for (qsizetype i = loop.indexOf(QStringLiteral("Button4")) - 1, n = 0; n < loop.size(); ++n, --i)
    backward << loop[(i + loop.size()) % loop.size()];
  QCOMPARE(TabChain(false, static_cast<int>(loop.size())), backward);
  // Nothing was chosen on the way.
  QCOMPARE(Group()->ItemIndex(), selected);
}

// Tab from stop enters the options at option 0. Down only moves the focus, and Space selects the
// focused option.
void ConsultationTest::arrowKeysMoveBetweenOptions() {
  Click(Main(), "Button2");  // мал, велик: two options
  QTRY_COMPARE(QApplication::activeWindow(), Main());
  Child(Main(), "Button3")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(FocusName(), QStringLiteral("option 0"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QCOMPARE(FocusName(), QStringLiteral("option 1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QCOMPARE(Group()->ItemIndex(), 1);
  QCOMPARE(Main()->PaneText(), Lines({"Кот", "Пес", "Курица", "Карп", "Рысь"}));
  // From a selected option an arrow chooses its neighbour, as a click would.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QCOMPARE(FocusName(), QStringLiteral("option 0"));
  QCOMPARE(Group()->ItemIndex(), 0);
  QCOMPARE(Main()->PaneText(), Lines({"Конь"}));
  // Tab leaves the group for the save command.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(FocusName(), QStringLiteral("Button4"));
}

// The name holds a raw byte between two Cyrillic parts. Saving writes it back byte for byte; no
// prompt is queued, since the save command only asks for a path.
void ConsultationTest::resultWithAnUndefinedByteSavesThatByte() {
  WriteAll(storage::kObjectsFileName,
           Records({MakeRecord({W("Стран") + "\x98" + W("ный"), "a", "x", "x", "x", "x"})}));
  Click(Main(), "Button2");
  Choose(QStringLiteral("a"));
  const QString target = QString::fromStdString(w_->dir.path()) + QStringLiteral("/итог");
  w_->dialogs.save_answers = {target};
  Click(Main(), "Button4");
  QCOMPARE(ReadAll((target + ".txt").toStdString()), W("Стран") + "\x98" + W("ный") + "\r\n");
}

// The test runner and moc output come before the last definitions; those slots are already
// declared in the class, so the order does not matter.
QTEST_MAIN(ConsultationTest)
#include "consultation_test.moc"

void ConsultationTest::commandsRebuildOptionsThatHoldTheFocus_data() {
  // `options_after` says whether the command leaves options on show: next and back rebuild them,
  // while stop and editor leave the group empty.
  QTest::addColumn<QString>("button");
  QTest::addColumn<bool>("options_after");
  QTest::newRow("next") << QStringLiteral("Button5") << true;
  QTest::newRow("back") << QStringLiteral("Button1") << true;
  QTest::newRow("stop") << QStringLiteral("Button3") << false;
  QTest::newRow("editor") << QStringLiteral("Button6") << false;
}

// A screen reader presses a button through its action, which leaves the
// keyboard focus on the option last clicked; the command then destroys that
// option while it holds the focus.
void ConsultationTest::commandsRebuildOptionsThatHoldTheFocus() {
  // 21 objects share "x" in column 2 but differ in columns 3 and 4. Question 2 thus has 21
  // options, and v120 sorts last at index 20.
  QFETCH(QString, button);
  QFETCH(bool, options_after);
  // Many options at questions 2 and 3, as in a real base.
  std::vector<storage::KbRecord> objects;
  for (int i = 0; i < 21; ++i)
    objects.push_back(MakeRecord({"n" + std::to_string(i), "x", "v" + std::to_string(100 + i),
                                  "w" + std::to_string(100 + i), "y", "z"}));
  WriteAll(storage::kObjectsFileName, Records(objects));
  Click(Main(), "Button2");
  Choose(QStringLiteral("x"));
  Click(Main(), "Button5");
  QTRY_COMPARE(QApplication::activeWindow(), Main());
  Choose(QStringLiteral("v120"));
  // Puts the focus on the chosen option as a click would, so the command below destroys the very
  // widget holding the focus.
  Group()->Button(20)->setFocus(Qt::MouseFocusReason);
  QCOMPARE(FocusName(), QStringLiteral("option 20"));

  w_->dialogs.prompt_answers = {false};
  // `QPushButton::click` presses the button without moving the focus, unlike a mouse click. Any
  // prompt the command raises is declined.
  Child<QPushButton>(Main(), qPrintable(button))->click();

  QCOMPARE(Group()->Count() > 0, options_after);
  // The focus is on a living control of the window, and the options that
  // were rebuilt are still one Tab stop.
  QWidget* focus = QApplication::focusWidget();
  // The focus may be nowhere, but never on a widget outside the two forms.
  QVERIFY(focus == nullptr || Main()->isAncestorOf(focus) || focus == Main() ||
          w_->form2->isAncestorOf(focus) || focus == w_->form2.get());
  // Counting options with `StrongFocus` gives exactly one Tab stop among rebuilt options and none
  // once they are gone.
  int stops = 0;
  for (int i = 0; i < Group()->Count(); ++i)
    stops += Group()->Button(i)->focusPolicy() == Qt::StrongFocus ? 1 : 0;
  QCOMPARE(stops, options_after ? 1 : 0);
  // Rebuilt options take the focus back, so the keyboard stays on them.
  if (options_after) QVERIFY(FocusName().startsWith(QStringLiteral("option ")));
}

// 1, 4, 16 and 30 options give the group different column counts.
void ConsultationTest::longAnswersAreCutButNeverLost_data() {
  QTest::addColumn<int>("options");
  for (int n : {1, 4, 16, 30}) QTest::newRow(qPrintable(QString::number(n))) << n;
}

// The longest values the format holds, in every column count: an option
// that does not fit shows its start and "…", and keeps its whole text for the
// tooltip, for assistive technology and for the listing.
void ConsultationTest::longAnswersAreCutButNeverLost() {
  QFETCH(int, options);
  // The Cyrillic phrase is repeated three times so every value is cut off at 100 characters below.
  const QString tail = QStringLiteral("жёлтая грудка, чёрный «галстук», белые щёки; ").repeated(3);
  QStringList values;
  std::vector<storage::KbRecord> objects;
  for (int i = 0; i < options; ++i) {
    // The two-digit prefixes 10, 11, … make the values distinct, and their sorted order equals
    // `i`, so `ItemText(i)` must equal `values[i]`.
    const QString value = (QStringLiteral("%1 ").arg(10 + i) + tail).left(100);
    values << value;
    objects.push_back(MakeRecord({"n" + std::to_string(i), *FromUi(value), "x", "x", "x", "x"}));
  }
  WriteAll(storage::kObjectsFileName, Records(objects));
  Child<QCheckBox>(Main(), "CheckBox1")->setChecked(true);
  Click(Main(), "Button2");
  QCOMPARE(Group()->Count(), options);
  const int columns = Group()->Columns();
  // The widest a button may be: the group's contents width less 12, split evenly between the
  // columns.
  const int cell = (Group()->contentsRect().width() - 12) / columns;
  int cut = 0;
  for (int i = 0; i < options; ++i) {
    QRadioButton* button = Group()->Button(i);
    const QString& whole = values[i];
    QCOMPARE(Group()->ItemText(i), whole);
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), whole);
    // The caption is drawn whole within its column: nothing is cut silently.
    QVERIFY(button->width() <= cell);
    QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
    // A caption shown whole carries no tooltip.
    if (button->text() == whole) {
      QVERIFY(button->toolTip().isEmpty());
      continue;
    }
    ++cut;
    QVERIFY2(button->text().endsWith(u'…'), qPrintable(button->text()));
    // Without its trailing "…", the shown caption is a prefix of the whole value.
    QVERIFY(whole.startsWith(button->text().chopped(1)));
    QCOMPARE(button->toolTip(), whole);
  }
  QCOMPARE(cut, options);  // 100 characters fit no column of this window
  QTest::mouseClick(Group()->Button(options - 1), Qt::LeftButton);
  QCOMPARE(Main()->PaneLines()[2], *FromUi(values[options - 1]));
}
