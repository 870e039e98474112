// Thousands of random commands of both windows on one base, with random
// answers to every prompt and random field texts. After every step the files
// must be valid and changed only as the command allows, and no error box may
// appear unless the objects file is missing (the error it raises then is the
// program's answer to that). Set KVIRLON_SEED and KVIRLON_STEPS to replay.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <random>

#include "consultation/options_group.h"
#include "support/main_form_fixture.h"

using namespace testing_support;

namespace {

const std::string kObjects = storage::kObjectsFileName;
const std::string kQuestions = storage::kQuestionsFileName;

enum class Command {
  kStart,
  kNext,
  kBack,
  kStop,
  kSave,
  kEditor,
  kChoose,
  kDetail,
  kReturn,
  kType,
  kAdd,
  kSaveQuestions,
  kClear,
  kHelp,
  kCount
};
const char* const kCommandNames[] = {"start",  "next",   "back",
                                     "stop",   "save",   "editor",
                                     "choose", "detail", "return from editor",
                                     "type",   "add",    "save questions",
                                     "clear",  "help"};

}  // namespace

class LongUseTest : public QObject {
  Q_OBJECT

 private slots:
  // The seed falls back to a fixed value and the step count to 4000 when the environment variables
  // are unset; the seed is read as an int and then converted to unsigned, so the same variable
  // value always gives the same seed.
  void randomCommandsKeepTheBaseValid() {
    const unsigned seed = qEnvironmentVariableIsSet("KVIRLON_SEED")
                              ? qEnvironmentVariableIntValue("KVIRLON_SEED")
                              : 20261217u;
    const int steps = qEnvironmentVariableIsSet("KVIRLON_STEPS")
                          ? qEnvironmentVariableIntValue("KVIRLON_STEPS")
                          : 4000;
    // The seed and step count are logged first, so a failing run can be replayed with exactly
    // these values.
    qInfo("seed %u, %d steps", seed, steps);
    // Seeding must come before the records below are built, because Pick draws from rng_ and the
    // base's contents are part of what the seed replays.
    rng_.seed(seed);

    Windows w;
    std::vector<storage::KbRecord> objects;
    // Six object records with randomly picked attribute values, so duplicate and differing answers
    // both occur in the base.
    for (int i = 0; i < 6; ++i)
      objects.push_back(MakeRecord({W("Объект") + std::to_string(i), Pick({"a", "b"}),
                                    Pick({"x", "y", "z"}), "c", Pick({"d", "e"}), "f"}));
    WriteAll(kObjects, Records(objects));
    WriteAll(kQuestions, Records({MakeRecord({W("База"), "1?", "2?", "3?", "4?", "5?"})}));
    // Start runs only after both files are written, so the windows load this base.
    QVERIFY(w.Start());
    // Save answers name paths under results/, so the folder must exist for those saves to reach
    // the disk.
    QDir().mkdir(QStringLiteral("results"));

    // Counts only the steps where Run reports that the command acted; a disabled button or hidden
    // window counts 0.
    int ran = 0;
    for (int step = 0; step < steps; ++step) {
      // Command::kCount is excluded by the upper bound, so every step picks a real command.
      const auto command = static_cast<Command>(Uniform(0, int(Command::kCount) - 1));
      const auto objects_before = FileSize(kObjects);
      // Cleared each step, so the checks below see only the boxes that this command raised.
      w.dialogs.shown.clear();
      // Each prompt answer is a coin flip; a save either is cancelled (an empty optional) or gets
      // a per-step path, for example step 12 becomes results/r12.
      w.dialogs.prompt_answers = {Coin(), Coin(), Coin()};
      w.dialogs.save_answers = {Coin()
                                    ? std::optional<QString>()
                                    : std::optional<QString>(QStringLiteral("results/r%1").arg(step))};
      ran += Run(w, command);
      // Events are pumped twice so that events queued by the click, and any events those queue in
      // turn, run before the files are measured.
      QCoreApplication::processEvents();
      QCoreApplication::processEvents();

      const auto objects_after = FileSize(kObjects);
      const QString where = QStringLiteral("seed %1, step %2 (%3)")
                                .arg(seed)
                                .arg(step)
                                .arg(QString::fromLatin1(kCommandNames[int(command)]));
      // The questions file holds nothing or exactly one record.
      const auto questions = FileSize(kQuestions);
      // 606 is the size of one record as every size check in this loop counts it.
      QVERIFY2(questions == 0 || questions == 606, qPrintable(where));
      // The objects file: whole records, grown by one only through add,
      // emptied or removed only through clear.
      QVERIFY2(objects_after == -1 || objects_after % 606 == 0, qPrintable(where));
      // The base starts with 6 records, so this caps the growth from add at 30 records in all.
      QVERIFY2(objects_after <= 30 * 606, qPrintable(where));
      // For example, a base of 6 records is 3636; a successful add must give 4242, while any other
      // command must leave 3636.
      const bool same = objects_after == objects_before;
      const bool added = command == Command::kAdd && objects_after == objects_before + 606;
      const bool cleared = command == Command::kClear && (objects_after == 0 || objects_after == -1);
      QVERIFY2(
          same || added || cleared,
          qPrintable(where +
                     QStringLiteral(": objects file %1 -> %2").arg(objects_before).arg(objects_after)));
      // Errors come only from a missing objects file.
      for (const auto& shown : w.dialogs.shown) {
        // Both sizes are checked, so a box raised while a clear removes the file, or while the
        // file is still missing from an earlier step, is allowed.
        const bool missing = objects_before == -1 || objects_after == -1;
        QVERIFY2(shown.kind != Box::kError || missing,
                 qPrintable(where + QStringLiteral(": unexpected error: ") + shown.text));
        // Messages starting with this text fail the run even when the file is missing.
        QVERIFY2(!shown.text.startsWith(QStringLiteral("Ошибка создания")),
                 qPrintable(where + QStringLiteral(": ") + shown.text));
      }
    }
    qInfo("%d of %d steps ran a command", ran, steps);
  }

 private:
  // Both bounds are inclusive; each call advances the shared generator.
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool Coin() { return Uniform(0, 1) == 1; }
  std::string Pick(std::initializer_list<const char*> options) {
    return *(options.begin() + Uniform(0, int(options.size()) - 1));
  }
  // Kind 0 gives an empty string and kind 1 gives 101 to 150 characters; kind 2 gives 1 to 8
  // blanks, and kinds 3 to 5 give 1 to 8 random characters.
  QString RandomText() {
    static const QString kLetters = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВЁЯabcXYZ019 -");
    const int kind = Uniform(0, 5);
    int length = kind == 0 ? 0 : kind == 1 ? Uniform(101, 150) : Uniform(1, 8);
    if (kind == 2) return QString(length, u' ');  // blanks only
    QString text;
    for (int i = 0; i < length; ++i) text += kLetters[Uniform(0, int(kLetters.size()) - 1)];
    return text;
  }
  // Clicks a button when it is enabled and visible; returns whether it ran.
  static int Press(QWidget* form, const char* name) {
    auto* button = Child<QPushButton>(form, name);
    if (!button->isEnabled() || !form->isVisible()) return 0;
    QTest::mouseClick(button, Qt::LeftButton);
    return 1;
  }

  int Run(Windows& w, Command command) {
    TForm1* main = w.form1.get();
    TForm2* editor = w.form2.get();
    switch (command) {
      case Command::kStart:
        return Press(main, "Button2");
      case Command::kNext:
        return Press(main, "Button5");
      case Command::kBack:
        return Press(main, "Button1");
      case Command::kStop:
        return Press(main, "Button3");
      case Command::kSave:
        return Press(main, "Button4");
      case Command::kEditor:
        return Press(main, "Button6");
      case Command::kChoose: {
        auto* group = Child<OptionsGroup>(main, "RadioGroup1");
        // Choosing does nothing when the group is hidden or has no options; otherwise one existing
        // option index is clicked at random.
        if (!group->isVisible() || group->Count() == 0) return 0;
        QTest::mouseClick(group->Button(Uniform(0, group->Count() - 1)), Qt::LeftButton);
        return 1;
      }
      case Command::kDetail:
        // Toggling is always possible, so it always counts as run.
        Child<QCheckBox>(main, "CheckBox1")->toggle();
        return 1;
      case Command::kReturn:
        // Returning from the editor applies only while it is open.
        if (!editor->isVisible()) return 0;
        editor->close();
        return 1;
      case Command::kType: {
        static const char* const kFields[] = {"Edit1", "Edit2", "Edit3", "Edit4",  "Edit5",  "Edit6",
                                              "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"};
        // The index 0..11 covers all twelve field names in kFields.
        Child<QLineEdit>(editor, kFields[Uniform(0, 11)])->setText(RandomText());
        return 1;
      }
      case Command::kAdd:
        if (Coin()) {  // usually with every field filled
          for (const char* f : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
            Child<QLineEdit>(editor, f)->setText(QStringLiteral("v%1").arg(Uniform(0, 3)));
        }
        return Press(editor, "Button2");
      case Command::kSaveQuestions:
        return Press(editor, "Button3");
      case Command::kClear:
        return Press(editor, "Button1");
      case Command::kHelp:
        return Press(editor, "Button4");
      // Never drawn by the loop; it falls through to return 0.
      case Command::kCount:
        break;
    }
    return 0;
  }

  // A single generator feeds every random choice, so a replay matches only while the order of
  // calls is unchanged; one extra draw shifts every later step.
  std::mt19937 rng_;
};

QTEST_MAIN(LongUseTest)
#include "long_use_test.moc"
