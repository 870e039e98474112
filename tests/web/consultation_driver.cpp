// Runs consultations in the program's own main window (both windows wired,
// on the offscreen platform, boxes answered No) over a copy of a base, and
// prints after every step what the window shows: one JSON object a line.
//
//   consultation_driver FOLDER "S C0 N C2 B D R" ...
//
// Each further argument is one consultation from a fresh window, its steps
// separated by blanks: S start, C<i> choose option i, N next, B back,
// R stop and start again, D the detail switch. For D the window is brought
// to show its listing for the same answers in the new mode, as the web page
// does at once: the window itself lists anew only at its next matching, so
// the driver makes that matching happen by the window's own commands (the
// answer chosen again, or back and next where none is chosen at the current
// question).

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <memory>

#include "consultation/options_group.h"
#include "support/main_form_fixture.h"

namespace {

struct Base {
  std::string objects;
  std::string questions;
};

class Driver {
 public:
  explicit Driver(const Base& base) {
    testing_support::WriteAll(storage::kObjectsFileName, base.objects);
    testing_support::WriteAll(storage::kQuestionsFileName, base.questions);
  }

  bool Start() { return windows_.Start(); }

  // Runs one step; false when the window could not take it.
  bool Run(const QString& step) {
    const QChar command = step.isEmpty() ? QChar() : step[0];
    if (command == u'S') return Press("Button2");
    if (command == u'N') return Press("Button5");
    if (command == u'B') return Press("Button1");
    if (command == u'R') return Press("Button3") && Press("Button2");
    if (command == u'C') {
      bool ok = false;
      const int index = step.mid(1).toInt(&ok);
      if (!ok || index < 0 || index >= Group()->Count()) return false;
      QTest::mouseClick(Group()->Button(index), Qt::LeftButton);
      return true;
    }
    if (command == u'D') {
      Child<QCheckBox>(Main(), "CheckBox1")->click();
      const int question = Main()->QuestionNo;
      const int chosen = Group()->ItemIndex();
      if (question >= 1 && question <= 5 && chosen >= 0) {
        Group()->SetItemIndex(-1);
        Group()->SetItemIndex(chosen);
        return true;
      }
      if (question >= 2) return Press("Button1") && Press("Button5");
      return true;
    }
    return false;
  }

  QJsonObject Shown() {
    QJsonObject state;
    state[QStringLiteral("question")] = Main()->QuestionNo;
    state[QStringLiteral("title")] = Group()->title();
    QJsonArray options;
    for (int i = 0; i < Group()->Count(); ++i) options.append(Group()->ItemText(i));
    state[QStringLiteral("options")] = options;
    state[QStringLiteral("checked")] = Group()->ItemIndex();
    QJsonArray lines;
    for (const auto& line : Main()->PaneLines()) lines.append(ToUi(line));
    state[QStringLiteral("lines")] = lines;
    state[QStringLiteral("next")] = Child<QPushButton>(Main(), "Button5")->isEnabled();
    state[QStringLiteral("back")] = Child<QPushButton>(Main(), "Button1")->isEnabled();
    return state;
  }

 private:
  TForm1* Main() { return windows_.form1.get(); }
  OptionsGroup* Group() { return Child<OptionsGroup>(Main(), "RadioGroup1"); }
  bool Press(const char* name) {
    auto* button = Child<QPushButton>(Main(), name);
    if (!button->isEnabled()) return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
  }

  Windows windows_;
};

void Print(const QJsonObject& object) {
  const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
  std::fputc('\n', stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: consultation_driver FOLDER STEPS...\n");
    return 2;
  }
  const std::string folder = argv[1];
  // Both files are copied as they are (an objects file that is not there
  // reads as empty: a base without objects).
  Base base;
  base.objects = testing_support::ReadAll(folder + "/" + storage::kObjectsFileName);
  base.questions = testing_support::ReadAll(folder + "/" + storage::kQuestionsFileName);
  for (int path = 2; path < argc; ++path) {
    Driver driver(base);
    if (!driver.Start()) {
      std::fprintf(stderr, "consultation_driver: the main window did not come up\n");
      return 1;
    }
    const QStringList steps = QString::fromUtf8(argv[path]).split(u' ', Qt::SkipEmptyParts);
    for (const QString& step : steps) {
      QJsonObject state;
      if (!driver.Run(step)) {
        state[QStringLiteral("refused")] = true;
      } else {
        state = driver.Shown();
      }
      state[QStringLiteral("path")] = path - 2;
      state[QStringLiteral("step")] = step;
      Print(state);
    }
  }
  return 0;
}
