// The widget boundary and the error box, without any window.

#include <QAbstractButton>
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
#include "ui/translations.h"
#include "ui/undo_actions.h"
#include "ui/widget_text.h"

class UiTest : public QObject {
  Q_OBJECT

 private slots:
  void errorBoxAddsAFullStopAfterALetterOrDigit_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "I/O error 103" << "I/O error 103.";
    QTest::newRow("Cyrillic letter") << "ошибка" << "ошибка.";
    QTest::newRow("closing parenthesis") << "x (y)" << "x (y)";
    QTest::newRow("full stop") << "ends." << "ends.";
    QTest::newRow("empty") << "" << "";
  }
  void errorBoxAddsAFullStopAfterALetterOrDigit() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
  }

  void runHandlerShowsAnEscapedErrorAndGoesOn() {
    ScriptedDialogs dialogs;
    bool after = false;
    RunHandler(dialogs, nullptr, [&] {
      throw storage::IOError(103);
      after = true;
    });
    QVERIFY(!after);
    QCOMPARE(dialogs.Kinds(), QList<Box>{Box::kError});
    QCOMPARE(dialogs.Texts(Box::kError)[0], QStringLiteral("I/O error 103."));
    RunHandler(dialogs, nullptr, [&] { after = true; });
    QVERIFY(after);
    QCOMPARE(dialogs.shown.size(), 1);
  }

  void fieldFilledFromBytesStoresThemWhileUnchanged() {
    QLineEdit field;
    field.setValidator(new Cp1251Validator(&field));
    const std::string bytes = "a\x98" "b";
    SetFieldBytes(&field, bytes);
    QCOMPARE(field.text(), QStringLiteral("a\uFFFDb"));
    QCOMPARE(FieldBytes(&field).value_or("<none>"), bytes);

    // Edited, the field can still be typed into; its sign cannot be stored.
    field.setFocus();
    field.end(false);
    QTest::keyClicks(&field, "c");
    QCOMPARE(field.text(), QStringLiteral("a\uFFFDbc"));
    QVERIFY(!FieldBytes(&field).has_value());

    // Back to the text it was filled with: the bytes again.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(FieldBytes(&field).value_or("<none>"), bytes);

    // Typed from scratch: the code page's bytes.
    field.setText(QStringLiteral("Ёж"));
    QCOMPARE(FieldBytes(&field).value_or("<none>"), std::string("\xA8\xE6"));
  }

  void validatorRefusesCharactersOutsideTheCodePage() {
    Cp1251Validator validator;
    int pos = 0;
    const struct {
      const char16_t* text;
      QValidator::State state;
    } kCases[] = {
        {u"Кот №1", QValidator::Acceptable},
        {u"€", QValidator::Acceptable},
        {u"\uFFFD", QValidator::Acceptable},
        {u"日", QValidator::Invalid},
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
    InstallTranslations(QLocale(QLocale::Russian, QLocale::Russia));
    MessageBoxDialogs dialogs;
    QStringList buttons;
    QString title;
    // Reads the open box's title and button captions, then closes it. A box
    // that never opens fails the test in seconds; whatever modal window is
    // open then is closed so that the call returns.
    int missing = 0;
    const auto look = [&] {
      auto* poll = new QTimer(qApp);
      auto* deadline = new QElapsedTimer;
      deadline->start();
      QObject::connect(poll, &QTimer::timeout, [&, poll, deadline] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box && deadline->elapsed() < 5000) return;
        if (box) {
          title = box->windowTitle();
          for (auto* b : box->findChildren<QAbstractButton*>())
            if (b->isVisible() && !b->text().isEmpty()) buttons << b->text().remove(u'&');
          box->close();
        } else {
          ++missing;
          for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isModal()) w->close();
        }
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
    const auto chosen = dialogs.SaveFileName(
        nullptr,
        SaveRequest{QStringLiteral("Сохранить результат?"), QDir::tempPath(),
                    QStringLiteral("Текстовые файлы (*.txt)"), QStringLiteral("результат теста")});
    QVERIFY(!chosen);
    QCOMPARE(missing, 0);
    QCOMPARE(title, QStringLiteral("Сохранить результат?"));
    QVERIFY2(buttons.contains(QStringLiteral("Сохранить")) && buttons.contains(QStringLiteral("Отмена")),
             qPrintable(buttons.join(u',')));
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
    QAction* undo = CreateUndoAction(stack, &stack);
    QAction* redo = CreateRedoAction(stack, &stack);
    stack.push(new QUndoCommand(QStringLiteral("правка ячейки")));
    QCOMPARE((QStringList{undo->text(), redo->text()}), texts.mid(0, 2));
    undo->trigger();
    QCOMPARE((QStringList{undo->text(), redo->text()}), texts.mid(2, 2));
    InstallTranslations(QLocale::c());
  }
};

QTEST_MAIN(UiTest)
#include "dialogs_test.moc"
