// The widget boundary and the error box, without any window.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>
#include <QTranslator>
#include <QUndoStack>
#include <QAction>
#include <stdexcept>

#include "storage/record_file.h"
#include "support/scripted_dialogs.h"
#include "ui/dialogs.h"
#include "ui/import_preview_dialog.h"
#include "ui/translations.h"
#include "ui/undo_actions.h"
#include "ui/widget_text.h"

// The rows pair a raw message with the text the error box is expected to show. A full stop is
// added only after a final letter, Latin or Cyrillic, or a digit. So "x (y)" and "ends." come back
// unchanged, and an empty message stays empty.
class UiTest : public QObject {
  Q_OBJECT

 private slots:
  void errorBoxAddsAFullStopAfterALetterOrDigit_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "I/O error 103"
                            << "I/O error 103.";
    QTest::newRow("Cyrillic letter") << "ошибка"
                                     << "ошибка.";
    QTest::newRow("closing parenthesis") << "x (y)"
                                         << "x (y)";
    QTest::newRow("full stop") << "ends."
                               << "ends.";
    QTest::newRow("empty") << ""
                           << "";
  }
  void errorBoxAddsAFullStopAfterALetterOrDigit() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // ErrorBoxText is checked on its own, so no box is ever opened.
    QCOMPARE(ErrorBoxText(message), shown);
  }

  // RunHandler catches what the handler throws, reports it through the dialogs object and returns
  // normally, so the next handler still runs.
  void runHandlerShowsAnEscapedErrorAndGoesOn() {
    ScriptedDialogs dialogs;
    bool after = false;
    RunHandler(dialogs, nullptr, [&] {
      throw storage::IOError(103);
      // The throw leaves the lambda before this assignment, so `after` stays false.
      after = true;
    });
    QVERIFY(!after);
    // ScriptedDialogs records each box instead of showing it. Here it records exactly one error
    // box, whose text is the IOError's message with ErrorBoxText's full stop added.
    QCOMPARE(dialogs.Kinds(), QList<Box>{Box::kError});
    QCOMPARE(dialogs.Texts(Box::kError)[0], QStringLiteral("I/O error 103."));
    // A handler that does not throw runs to its end and adds no box, so the record still holds
    // one.
    RunHandler(dialogs, nullptr, [&] { after = true; });
    QVERIFY(after);
    QCOMPARE(dialogs.shown.size(), 1);
  }

  // A line edit filled from raw code-page bytes hands the same bytes back through FieldBytes while
  // its text matches what it was filled with. A text typed afresh is converted through the code
  // page. An edited text holding a character with no byte gives nothing.
  void fieldFilledFromBytesStoresThemWhileUnchanged() {
    QLineEdit field;
    // The validator is given the field as parent, so it is deleted with the field.
    field.setValidator(new Cp1251Validator(&field));
    // The literal is split so that the hex escape ends after two digits; written as "\x98b", the b
    // would be read as part of the escape.
    const std::string bytes =
        "a\x98"
        "b";
    SetFieldBytes(&field, bytes);
    // The middle byte is shown as U+FFFD, the replacement character, and the other two stay as
    // they are.
    QCOMPARE(field.text(), QStringLiteral("a\uFFFDb"));
    QCOMPARE(FieldBytes(&field).value_or("<none>"), bytes);

    // Edited, the field can still be typed into; its sign cannot be stored.
    field.setFocus();
    // end(false) moves the cursor to the end without selecting, so the key typed next is appended
    // and replaces nothing.
    field.end(false);
    // The validator accepts U+FFFD (see the validator test), so a text holding it still takes
    // keystrokes.
    QTest::keyClicks(&field, "c");
    QCOMPARE(field.text(), QStringLiteral("a\uFFFDbc"));
    // The replacement sign has no byte to go back to, so once the text differs from the filled one
    // FieldBytes returns empty.
    QVERIFY(!FieldBytes(&field).has_value());

    // Back to the text it was filled with: the bytes again.
    QTest::keyClick(&field, Qt::Key_Backspace);
    // Deleting the typed character restores the exact filled text, and the original bytes come
    // back, including the one that had no character.
    QCOMPARE(FieldBytes(&field).value_or("<none>"), bytes);

    // Typed from scratch: the code page's bytes.
    field.setText(QStringLiteral("Ёж"));
    // A text set without bytes is encoded through the code page: two characters give two bytes.
    QCOMPARE(FieldBytes(&field).value_or("<none>"), std::string("\xA8\xE6"));
  }

  // validate must return Acceptable when every character has a place in the code page and Invalid
  // as soon as one does not. U+FFFD is accepted here, which lets filled fields stay editable.
  void validatorRefusesCharactersOutsideTheCodePage() {
    Cp1251Validator validator;
    // pos is the cursor position passed by reference; validate may move it, and the same variable
    // is reused for every case.
    int pos = 0;
    const struct {
      const char16_t* text;
      QValidator::State state;
    } kCases[] = {
        {u"Кот №1", QValidator::Acceptable}, {u"€", QValidator::Acceptable},
        {u"\uFFFD", QValidator::Acceptable}, {u"日", QValidator::Invalid},
        {u"ok✓", QValidator::Invalid},
    };
    for (const auto& c : kCases) {
      QString text = QString::fromUtf16(c.text);
      QCOMPARE(validator.validate(text, pos), c.state);
    }
  }

  // On a Russian desktop what Qt writes is Russian, and so are the boxes'
  // titles the program's source gives in English.
  void boxesAndFileDialogsInTheUsersLanguage() {
    // Installed before any box is made, so Qt's button captions and the program's English titles
    // come out in Russian.
    InstallTranslations(QLocale(QLocale::Russian, QLocale::Russia));
    MessageBoxDialogs dialogs;
    QStringList buttons;
    QString title;
    // Reads the open box's title and button captions, then closes it. A box
    // that never opens fails the test in seconds; whatever modal window is
    // open then is closed so that the call returns.
    int missing = 0;
    // Each call arms a fresh timer on qApp that polls every 10 ms until a modal widget appears or
    // 5000 ms pass, acts once, then stops. It must be armed before the dialog call, because that
    // call blocks until the box closes.
    const auto look = [&] {
      auto* poll = new QTimer(qApp);
      auto* deadline = new QElapsedTimer;
      deadline->start();
      // poll and deadline are captured by value, and the test's locals by reference; those locals
      // outlive the timer because each dialog call blocks until its box is closed.
      QObject::connect(poll, &QTimer::timeout, [&, poll, deadline] {
        QWidget* box = QApplication::activeModalWidget();
        // Before the deadline, a tick with no modal window just waits for the next one.
        if (!box && deadline->elapsed() < 5000) return;
        if (box) {
          title = box->windowTitle();
          // Only visible buttons with a caption count, and the shortcut ampersand is removed, so
          // "&Да" compares as "Да".
          for (auto* b : box->findChildren<QAbstractButton*>())
            if (b->isVisible() && !b->text().isEmpty()) buttons << b->text().remove(u'&');
          box->close();
        } else {
          ++missing;
          // With no box found, every modal top-level window is closed so that the blocking call
          // returns and the test fails instead of hanging.
          for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isModal()) w->close();
        }
        // The deletion is deferred because the timer is still emitting the signal that runs this
        // lambda.
        poll->deleteLater();
        delete deadline;
        poll->stop();
      });
      poll->start(10);
    };
    look();
    dialogs.Prompt(nullptr, QStringLiteral("Тест завершен. Сохранить результат?"));
    QCOMPARE(title, QStringLiteral("Информация"));
    QVERIFY2(buttons.contains(QStringLiteral("Да")) && buttons.contains(QStringLiteral("Нет")),
             qPrintable(buttons.join(u',')));
    buttons.clear();
    look();
    dialogs.Ask(nullptr, QStringLiteral("Удалить строку 1?"));
    QCOMPARE(title, QStringLiteral("Квирлон"));
    buttons.clear();
    look();
    // The poller closes the save dialog without a choice, so no name comes back; its title is the
    // request's first field.
    const auto chosen = dialogs.SaveFileName(
        nullptr,
        SaveRequest{QStringLiteral("Сохранить результат?"), QDir::tempPath(),
                    QStringLiteral("Текстовые файлы (*.txt)"), QStringLiteral("результат теста")});
    QVERIFY(!chosen);
    QCOMPARE(missing, 0);
    QCOMPARE(title, QStringLiteral("Сохранить результат?"));
    QVERIFY2(buttons.contains(QStringLiteral("Сохранить")) && buttons.contains(QStringLiteral("Отмена")),
             qPrintable(buttons.join(u',')));
    // The C locale brings back the source language, so the warning's title is the English
    // "Warning", and no Russian catalogue stays installed for the later tests.
    InstallTranslations(QLocale::c());
    QCOMPARE(InstalledLanguage(), UiLanguage::kSource);
    look();
    dialogs.Warning(nullptr, QStringLiteral("Неправильно введены вопросы"));
    QCOMPARE(title, QStringLiteral("Warning"));
  }

  // The undo and redo items name the step after the verb; under a catalogue
  // the two read together in its language.
  void undoItemsNameTheStep_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("texts");  // undo, redo, with a step to undo, after undoing it
    // In the source locale the verb and the step are joined by a space, a Russian catalogue puts a
    // colon after the verb, and an English one gives Qt's English verbs with the step's text
    // untouched.
    QTest::newRow("source") << QLocale::c()
                            << QStringList{"&Отменить правка ячейки", "&Повторить", "&Отменить",
                                           "&Повторить правка ячейки"};
    QTest::newRow("Russian") << QLocale(QLocale::Russian)
                             << QStringList{"&Отменить: правка ячейки", "&Повторить", "&Отменить",
                                            "&Повторить: правка ячейки"};
    QTest::newRow("English") << QLocale(QLocale::English)
                             << QStringList{"&Undo правка ячейки", "&Redo", "&Undo",
                                            "&Redo правка ячейки"};
  }
  void undoItemsNameTheStep() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, texts);
    InstallTranslations(locale);
    QUndoStack stack;
    // Both actions are parented to the stack, so they are deleted with it.
    QAction* undo = CreateUndoAction(stack, &stack);
    QAction* redo = CreateRedoAction(stack, &stack);
    // push calls redo on the command, which does nothing for a plain QUndoCommand; the command
    // then becomes the step to undo.
    stack.push(new QUndoCommand(QStringLiteral("правка ячейки")));
    // Before undoing, the undo item names the step and redo shows the bare verb; after trigger()
    // the step's name moves to the redo item.
    QCOMPARE((QStringList{undo->text(), redo->text()}), texts.mid(0, 2));
    undo->trigger();
    QCOMPARE((QStringList{undo->text(), redo->text()}), texts.mid(2, 2));
    // The C locale is reinstalled so that no catalogue outlives the test.
    InstallTranslations(QLocale::c());
  }

  // The preview dialog shows what the preview says and hands each choice
  // back to it: the header box, the greyed questions box with its reason
  // beside it, append or replace, a CSV file's separator; refused cells are
  // marked with their reason.
  void thePreviewDialogShowsThePreviewAndPassesEveryChoice() {
    // Records every ImportOptions the dialog asks with and answers with a fixed state. Header
    // cells and questions are there only while the header is on, and a reason stands in for them
    // otherwise. Import is allowed only with ';' as separator.
    struct Preview : ImportPreview {
      QList<ImportOptions> asked;
      QString FileName() const override { return QStringLiteral("птицы.csv"); }
      ImportPreviewState Show(const ImportOptions& options) override {
        asked << options;
        ImportPreviewState state;
        state.csv = true;
        // With no separator chosen, ';' stands as the detected one.
        state.separator = options.separator.value_or(u';');
        state.found = QStringLiteral("в файле найдено: UTF-8, разделитель — точка с запятой");
        // An unset header means the guess, which here is that the first line is a header.
        state.header = options.header.value_or(true);
        state.guess = QStringLiteral("Похоже, первая строка — заголовок.");
        if (state.header) state.header_cells = QStringList{"имя", "q1", "q2", "q3", "q4", "q5"};
        state.questions_enabled = state.header;
        // Questions can be on only together with the header, whatever the options ask.
        state.questions = state.header && options.questions;
        if (!state.header) state.questions_reason = QStringLiteral("(нет заголовка)");
        state.replace = options.replace;
        // One row for object 4 whose third cell is refused as empty; the refusal list repeats it
        // in words.
        state.rows << ImportPreviewState::Row{
            4, {"Кот", "a", "", "c", "d", "e"}, {"", "", "пустая ячейка", "", "", ""}};
        state.refusals << QStringLiteral("объект №4, атрибут №2: пустая ячейка (строка 2 файла)");
        // can_import follows the separator, so choosing ',' later must disable the import button.
        state.can_import = state.separator == u';';
        return state;
      }
    } preview;
    ImportPreviewDialog dialog(preview);
    // Showing the dialog asks the preview once, with the header left unset so that the preview may
    // guess.
    dialog.show();
    QCOMPARE(preview.asked.size(), 1);
    QVERIFY(!preview.asked[0].header.has_value());
    QVERIFY(dialog.windowTitle().contains(QStringLiteral("птицы.csv")));
    QVERIFY(dialog.findChild<QWidget*>("CsvChoices")->isVisible());
    auto* header = dialog.findChild<QCheckBox*>("HeaderBox");
    auto* questions = dialog.findChild<QCheckBox*>("QuestionsBox");
    auto* reason = dialog.findChild<QLabel*>("QuestionsReason");
    auto* rows = dialog.findChild<QTableWidget*>("PreviewRows");
    QVERIFY(header->isChecked());
    QVERIFY(questions->isEnabled());
    QVERIFY(!reason->isVisible());
    QVERIFY(dialog.findChild<QTableWidget*>("HeaderCells")->isVisible());
    // The row header shows the object's number with a "№" sign, not the row's position in the
    // table.
    QCOMPARE(rows->verticalHeaderItem(0)->text(), QStringLiteral("№4"));
    QCOMPARE(rows->item(0, 0)->text(), QStringLiteral("Кот"));
    // A refused cell carries its reason both as tooltip and as accessible description; a cell with
    // no reason gets no tooltip.
    QCOMPARE(rows->item(0, 2)->toolTip(), QStringLiteral("пустая ячейка"));
    QCOMPARE(rows->item(0, 2)->data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("пустая ячейка"));
    QVERIFY(rows->item(0, 1)->toolTip().isEmpty());
    QVERIFY(dialog.findChild<QPlainTextEdit*>("RefusalsText")
                ->toPlainText()
                .contains(QStringLiteral("объект №4")));

    // By the keyboard, as a screen reader's user does.
    questions->setFocus();
    // Space toggles the focused check box, and the change is passed on at once: the last options
    // the preview got have questions on.
    QTest::keyClick(questions, Qt::Key_Space);
    QVERIFY(preview.asked.last().questions);
    // Turning the header off reaches the preview as an explicit false. The state it returns
    // disables and unchecks the questions box, shows the reason and hides the header cells.
    header->click();
    QCOMPARE(preview.asked.last().header, std::optional<bool>(false));
    QVERIFY(!questions->isEnabled());
    QVERIFY(!questions->isChecked());
    QVERIFY(reason->isVisible());
    QCOMPARE(reason->text(), QStringLiteral("(нет заголовка)"));
    QVERIFY(!dialog.findChild<QTableWidget*>("HeaderCells")->isVisible());

    dialog.findChild<QRadioButton*>("ReplaceButton")->click();
    QVERIFY(preview.asked.last().replace);
    auto* separator = dialog.findChild<QComboBox*>("SeparatorBox");
    auto* import = dialog.findChild<QPushButton*>("ImportButton");
    QVERIFY(import->isEnabled());
    // findData finds the separator by its item data, a QChar, not by its visible text. The
    // returned state then disables the import button.
    separator->setCurrentIndex(separator->findData(QChar(u',')));
    QCOMPARE(preview.asked.last().separator, std::optional<QChar>(u','));
    QVERIFY(!import->isEnabled());

    // Options() gives the dialog's current choices. cp1251 comes back as an explicit false
    // although the encoding box was never touched.
    const ImportOptions chosen = dialog.Options();
    QCOMPARE(chosen.header, std::optional<bool>(false));
    QVERIFY(chosen.replace);
    QVERIFY(!chosen.questions);
    QCOMPARE(chosen.cp1251, std::optional<bool>(false));
    // Every control has a name for assistive technology: its own, or its text.
    for (const char* name :
         {"EncodingBox", "SeparatorBox", "HeaderBox", "HeaderCells", "QuestionsBox", "AppendButton",
          "ReplaceButton", "PreviewRows", "RefusalsText", "ImportButton"}) {
      QWidget* w = dialog.findChild<QWidget*>(name);
      // A missing control fails with its object name as the message.
      QVERIFY2(w, name);
      const auto* button = qobject_cast<QAbstractButton*>(w);
      // A button may rely on its caption; any other control needs an accessible name of its own.
      QVERIFY2(!w->accessibleName().isEmpty() || (button && !button->text().isEmpty()), name);
    }
  }
};

QTEST_MAIN(UiTest)
#include "dialogs_test.moc"
