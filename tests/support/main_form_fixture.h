#pragma once
// Both windows over a temporary working folder, wired as the program wires
// them, with scripted dialogs.

#include <QApplication>
#include <QTest>
#include <memory>

#include "app/wiring.h"
#include "consultation/main_form.h"
#include "editor/expsystem.h"
#include "storage/knowledge_base.h"
#include "support/form_test_helpers.h"
#include "support/scripted_dialogs.h"
#include "support/base_fixtures.h"
#include "support/faults.h"
#include "support/temp_dir.h"

using testing_support::AnimalQuestions;
using testing_support::ThreeAnimals;

struct Windows {
  Windows() {
    form1 = std::make_unique<TForm1>(base, dialogs);
    form2 = std::make_unique<TForm2>(base, dialogs);
    ConnectWindows(*form1, *form2);
    // Tests type into the hidden editor, which a person cannot.
    form2->BuildForm();
  }
  ~Windows() {
    form1.reset();
    form2.reset();
  }

  // Shows the main window and waits for its first activation to finish.
  bool Start() {
    form1->show();
    form1->activateWindow();
    return QTest::qWaitFor([&] { return form1->windowTitle().startsWith(QStringLiteral("Подключена")); },
                           5000);
  }
  // Brings the main window back as a user does after working in the editor.
  bool ReturnFromEditor() {
    const QString before = form1->windowTitle();
    form1->setWindowTitle(QString());
    form2->close();
    const bool ok = QTest::qWaitFor([&] { return !form1->windowTitle().isEmpty(); }, 5000);
    if (!ok) form1->setWindowTitle(before);
    return ok;
  }

  testing_support::TempDir dir;
  storage::KnowledgeBase base;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form1;
  std::unique_ptr<TForm2> form2;
};
