#pragma once
// The undo and redo items of a window's menu and toolbar, made from its
// stack, that name the step they undo or redo: "&Отменить правка ячейки"
// (the command's own text after the verb). Under a catalogue the verb and
// the step read together in the user's language ("Отменить: правка
// ячейки", "Undo cell edit"); a step's text is a noun phrase that reads
// right after the verb.

class QAction;
class QObject;
class QUndoStack;

QAction* CreateUndoAction(QUndoStack& stack, QObject* parent);
QAction* CreateRedoAction(QUndoStack& stack, QObject* parent);
