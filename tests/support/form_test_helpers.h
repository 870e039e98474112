#pragma once
// Small helpers shared by the window tests.

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <string>

#include "ui/widget_text.h"

template <class T = QWidget>
T* Child(QWidget* form, const char* name) {
  T* child = form->findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no control named %s", name);
  return child;
}

inline void Click(QWidget* form, const char* button) {
  QPushButton* b = Child<QPushButton>(form, button);
  QVERIFY2(b->isEnabled(), button);
  QTest::mouseClick(b, Qt::LeftButton);
}

// A command of a window, as its menu item or toolbar button gives it.
inline void Trigger(QWidget* window, const char* action) {
  QAction* command = Child<QAction>(window, action);
  QVERIFY2(command->isEnabled(), action);
  command->trigger();
  QCoreApplication::processEvents();  // commands run once the trigger is over
}

inline QString LabelText(QWidget* form, const char* label) { return Child<QLabel>(form, label)->text(); }

// Types `text` key by key (QTest::keyClicks only knows Latin-1).
inline void TypeInto(QWidget* widget, const QString& text) {
  for (const QChar ch : text)
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

inline void Type(QWidget* form, const char* field, const QString& text) {
  QLineEdit* edit = Child<QLineEdit>(form, field);
  edit->clear();
  TypeInto(edit, text);
}
