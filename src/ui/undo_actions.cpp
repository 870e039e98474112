#include "ui/undo_actions.h"

#include <QAction>
#include <QCoreApplication>
#include <QUndoStack>

namespace {

// The texts of the items, in the catalogues' context "UndoActions".
class Texts {
  Q_DECLARE_TR_FUNCTIONS(UndoActions)
};

// Qt's own item puts its prefix, a blank and the step's text together, so
// no language can place the step itself; this text replaces Qt's each time
// the step changes (connected after Qt's, so it is set last).
void NameTheStep(QAction* action, QUndoStack& stack, void (QUndoStack::*changed)(const QString&),
                 const QString& text, QString (*words)(const QString&)) {
  action->setText(words(text));
  QObject::connect(&stack, changed, action,
                   [action, words](const QString& step) { action->setText(words(step)); });
}

}  // namespace

QAction* CreateUndoAction(QUndoStack& stack, QObject* parent) {
  QAction* action = stack.createUndoAction(parent);
  NameTheStep(action, stack, &QUndoStack::undoTextChanged, stack.undoText(), [](const QString& step) {
    return step.isEmpty() ? Texts::tr("&Отменить") : Texts::tr("&Отменить %1").arg(step);
  });
  return action;
}

QAction* CreateRedoAction(QUndoStack& stack, QObject* parent) {
  QAction* action = stack.createRedoAction(parent);
  NameTheStep(action, stack, &QUndoStack::redoTextChanged, stack.redoText(), [](const QString& step) {
    return step.isEmpty() ? Texts::tr("&Повторить") : Texts::tr("&Повторить %1").arg(step);
  });
  return action;
}
