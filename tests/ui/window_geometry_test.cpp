// Every window and dialog of the program on a 1024×600 screen (the offscreen
// platform told so): each lies within the screen's available area with every
// button of it on show. Run beside the program, where the print module is.

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <functional>
#include <memory>

#include "support/base_fixtures.h"
#include "support/main_form_fixture.h"
#include "support/temp_dir.h"
#include "app/base_session.h"
#include "table/table_window.h"
#include "ui/dialogs.h"
#include "ui/help_window.h"
#include "ui/start_window.h"

using testing_support::TempDir;

namespace {

// Where `window` or one of its visible buttons reaches past the screen's
// available area; empty when everything is on show.
QString OutOfScreen(QWidget* window) {
  const QRect area = window->screen()->availableGeometry();
  QStringList out;
  if (!area.contains(window->frameGeometry()))
    out << QStringLiteral("%1: frame %2,%3 %4×%5 beyond %6×%7")
               .arg(window->objectName(), QString::number(window->frameGeometry().x()),
                    QString::number(window->frameGeometry().y()),
                    QString::number(window->frameGeometry().width()),
                    QString::number(window->frameGeometry().height()), QString::number(area.width()),
                    QString::number(area.height()));
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || button->text().isEmpty()) continue;
    // What of the button the window shows (a fixed layout may let a
    // control's empty edge run a few pixels past the window's).
    const QRect shown = QRect(button->mapTo(window, QPoint(0, 0)), button->size()) & window->rect();
    const QRect on_screen(window->mapToGlobal(shown.topLeft()), shown.size());
    if (shown.height() < button->height() || shown.width() < button->width() - 10 ||
        !area.contains(on_screen))
      out << QStringLiteral("button «%1» off the screen").arg(button->text());
  }
  return out.join(QStringLiteral("; "));
}

// Runs `open` (which shows a modal dialog and returns when it closes) and
// looks at the dialog once it is up.
QString LookAtModal(const std::function<void()>& open) {
  QString found = QStringLiteral("(no dialog opened)");
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    poll.stop();
    // Laid out and placed as the user sees it.
    QTest::qWait(50);
    found = OutOfScreen(modal);
    modal->close();
  });
  poll.start(20);
  open();
  return found;
}

PrintJob FourPages() {
  PrintJob job;
  job.title = QStringLiteral("ключ");
  job.pages = 4;
  job.layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                           QPageLayout::Millimeter);
  job.paint = [](QPagedPaintDevice&, const std::vector<int>&) { return true; };
  return job;
}

// The widest preview there is: a CSV file, thirty rows of cells of a
// hundred characters, a long reason by the greyed questions box and many
// refusals.
struct WidePreview : ImportPreview {
  QString FileName() const override { return QStringLiteral("очень длинное имя файла таблицы.csv"); }
  ImportPreviewState Show(const ImportOptions&) override {
    ImportPreviewState state;
    state.csv = true;
    state.found = QStringLiteral("в файле найдено: Windows-1251, разделитель — точка с запятой");
    state.header = true;
    state.guess = QStringLiteral(
        "Похоже, первая строка — объект: «очень крупная» из столбца C есть и ниже, в строке 12.");
    const QString cell = QStringLiteral("ячейка").repeated(16);
    for (int c = 0; c < 6; ++c) {
      state.header_cells << cell;
      state.header_refused << QString();
    }
    state.questions_reason = QStringLiteral("(заголовок нельзя взять в вопросы: ") + cell + u')';
    for (int r = 1; r <= 30; ++r) {
      ImportPreviewState::Row row;
      row.object = r;
      for (int c = 0; c < 6; ++c) {
        row.cells << cell;
        row.refused << (c == 2 ? QStringLiteral("пустая ячейка") : QString());
      }
      state.rows << row;
    }
    for (int i = 0; i < 12; ++i)
      state.refusals << QStringLiteral("объект №%1: пустая ячейка").arg(i + 1);
    state.summary =
        QStringLiteral("Из файла войдёт объектов: 30, всего в таблице их станет 30. ").repeated(3);
    state.can_import = true;
    return state;
  }
};

}  // namespace

class WindowGeometryTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    testing_support::WriteBase(ThreeAnimals(), AnimalQuestions());
  }
  void cleanup() { dir_.reset(); }

  void theScreenIsSmall() {
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 600));
  }

  void theWindowsFit() {
    Windows w;
    QVERIFY(w.Start());
    w.form1->setObjectName(QStringLiteral("TForm1"));
    QCOMPARE(OutOfScreen(w.form1.get()), QString());
    w.form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form2.get()));
    QCOMPARE(OutOfScreen(w.form2.get()), QString());

    ScriptedDialogs dialogs;
    TableWindow table(dialogs);
    table.setObjectName(QStringLiteral("TableWindow"));
    table.ShowTable();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QCOMPARE(OutOfScreen(&table), QString());
    table.UndoStack().clear();

    HelpWindow help(QString::fromStdString(testing_support::SourcePath("docs/руководство.md")));
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QCOMPARE(OutOfScreen(&help), QString());
  }

  void theDialogsFit_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("the key's print preview") << 0;
    QTest::newRow("the start window") << 1;
    QTest::newRow("a question") << 2;
    QTest::newRow("the save dialog") << 3;
    QTest::newRow("the import's preview") << 4;
    QTest::newRow("the base changed meanwhile") << 5;
    QTest::newRow("the folder dialog") << 6;
    QTest::newRow("the dialog that opens bases") << 7;
    QTest::newRow("a file written, shown in its folder") << 8;
    QTest::newRow("about the program") << 9;
    QTest::newRow("the start window with no recent base") << 10;
  }
  void theDialogsFit() {
    QFETCH(int, which);
    MessageBoxDialogs dialogs;
    WidePreview preview;
    const QString long_text =
        QStringLiteral("Файл изменился после того, как таблица его прочла. ").repeated(8);
    const std::function<void()> opens[] = {
        [&] { dialogs.PreviewPages(nullptr, FourPages()); },
        [&] {
          dialogs.ChooseStart({{QStringLiteral("/tmp/a"), QStringLiteral("a")}});
        },
        [&] { dialogs.Ask(nullptr, long_text); },
        [&] {
          dialogs.SaveFileName(nullptr,
                               SaveRequest{QStringLiteral("Сохранить"), QDir::currentPath(),
                                           QStringLiteral("Текст (*.txt)"), QStringLiteral("итог")});
        },
        [&] { dialogs.PreviewImport(nullptr, preview); },
        [&] { dialogs.AskStale(nullptr, long_text, true); },
        [&] { dialogs.ChooseFolder(nullptr, QStringLiteral("Папка"), QDir::currentPath()); },
        [&] { dialogs.ChooseBase(nullptr, QStringLiteral("Открыть базу знаний"), QDir::currentPath()); },
        [&] {
          dialogs.FileWritten(nullptr, long_text, QDir::currentPath() + QStringLiteral("/a.html"));
        },
        [&] { dialogs.About(nullptr, AboutText()); },
        [&] { dialogs.ChooseStart({}); },
    };
    QCOMPARE(LookAtModal(opens[which]), QString());
  }

 private:
  std::unique_ptr<TempDir> dir_;
};

QTEST_MAIN(WindowGeometryTest)
#include "window_geometry_test.moc"
