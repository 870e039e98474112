// The cost of every command of both windows on a base of 30 records, on a
// sparse 10 GB objects file and on one of 1,000,000 whole records. Runs on
// the offscreen platform with every box answered at once.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/wiring.h"
#include "consultation/main_form.h"
#include "consultation/options_group.h"
#include "editor/expsystem.h"
#include "storage/knowledge_base.h"
#include "support/base_fixtures.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace {

enum Size { k30Records, kSparse10GB, kMillionRecords };

// A working folder with the base of the given size, entered for the run.
struct Folder {
  explicit Folder(Size size) {
    using namespace testing_support;
    WriteBase(NumberedObjects(30), Records({MakeRecord({"bench", "question 1", "question 2",
                                                        "question 3", "question 4", "question 5"})}));
    // Both large files are sparse after the first 30 records: 1,000,000
    // whole records exactly, or 10 GB ending in a partial record.
    const long long length = size == kSparse10GB       ? 10LL * 1000 * 1000 * 1000
                             : size == kMillionRecords ? 1000000LL * 606
                                                       : 30LL * 606;
    if (::truncate(storage::kObjectsFileName, length) != 0) std::abort();
  }
  testing_support::TempDir dir;
};

struct Program {
  explicit Program(Size size) : folder(size) {
    form1 = std::make_unique<TForm1>(base, dialogs);
    form2 = std::make_unique<TForm2>(base, dialogs);
    ConnectWindows(*form1, *form2);
    form2->BuildForm();
    form1->show();
    QApplication::processEvents();
    form1->FormActivate();
  }
  template <class T = QPushButton>
  T* Control(QWidget* form, const char* name) {
    return form->findChild<T*>(QString::fromLatin1(name));
  }
  void Click(QWidget* form, const char* name) { Control(form, name)->click(); }
  OptionsGroup* Group() { return Control<OptionsGroup>(form1.get(), "RadioGroup1"); }

  Folder folder;
  storage::KnowledgeBase base;
  ScriptedDialogs dialogs;  // every box answered at once: No, or cancelled
  std::unique_ptr<TForm1> form1;
  std::unique_ptr<TForm2> form2;
};

void Activation(benchmark::State& state) {
  Program p(static_cast<Size>(state.range(0)));
  for (auto _ : state) p.form1->FormActivate();
}

void Start(benchmark::State& state) {
  Program p(static_cast<Size>(state.range(0)));
  for (auto _ : state) {
    p.Click(p.form1.get(), "Button2");
    state.PauseTiming();
    p.form1->ResetConsultation();
    state.ResumeTiming();
  }
}

void Choice(benchmark::State& state) {
  Program p(static_cast<Size>(state.range(0)));
  p.Click(p.form1.get(), "Button2");
  int option = 0;
  for (auto _ : state) {
    option = 1 - option;
    p.Group()->SetItemIndex(option);  // raises the choice as a click does
  }
}

void NextAndBack(benchmark::State& state, bool measure_next) {
  Program p(static_cast<Size>(state.range(0)));
  p.Click(p.form1.get(), "Button2");
  p.Group()->SetItemIndex(0);
  for (auto _ : state) {
    if (!measure_next) state.PauseTiming();
    p.Click(p.form1.get(), "Button5");
    if (!measure_next)
      state.ResumeTiming();
    else
      state.PauseTiming();
    p.Click(p.form1.get(), "Button1");  // back to question 1, its answer chosen again
    if (measure_next) state.ResumeTiming();
  }
}
void Next(benchmark::State& state) { NextAndBack(state, true); }
void Back(benchmark::State& state) { NextAndBack(state, false); }

void AddRefused(benchmark::State& state) {
  // Every size holds 30 objects or more, so the add is refused at the limit.
  Program p(static_cast<Size>(state.range(0)));
  for (auto _ : state) {
    for (const char* f : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
      p.Control<QLineEdit>(p.form2.get(), f)->setText(QStringLiteral("x"));
    p.Click(p.form2.get(), "Button2");
  }
}

void SaveQuestions(benchmark::State& state) {
  Program p(static_cast<Size>(state.range(0)));
  for (const char* f : {"Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"})
    p.Control<QLineEdit>(p.form2.get(), f)->setText(QStringLiteral("q"));
  for (auto _ : state) p.Click(p.form2.get(), "Button3");
}

void EditorCommand(benchmark::State& state) {
  Program p(static_cast<Size>(state.range(0)));
  for (auto _ : state) p.Click(p.form1.get(), "Button6");
}

#define SIZES ->Arg(k30Records)->Arg(kSparse10GB)->Arg(kMillionRecords)->Unit(benchmark::kMicrosecond)
BENCHMARK(Activation) SIZES;
BENCHMARK(Start) SIZES;
BENCHMARK(Choice) SIZES;
BENCHMARK(Next) SIZES;
BENCHMARK(Back) SIZES;
BENCHMARK(AddRefused) SIZES;
BENCHMARK(SaveQuestions) SIZES;
BENCHMARK(EditorCommand) SIZES;

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform warns on every raise(); keep the table readable.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtWarningMsg && type != QtDebugMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
