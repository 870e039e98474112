#pragma once
// The undoable changes of the base table. Each keeps what it needs to take
// itself back exactly, change marks included.

#include <QUndoCommand>
#include <vector>

#include "table/objects_model.h"

class SetFieldCommand : public QUndoCommand {
 public:
  SetFieldCommand(ObjectsModel& model, int row, int field, std::string bytes);
  void redo() override;
  void undo() override;

 private:
  ObjectsModel& model_;
  int row_, field_;
  ObjectsModel::Row before_;
  std::string bytes_;
};

// Rows put in at `row` (added, duplicated or imported).
class InsertRowsCommand : public QUndoCommand {
 public:
  InsertRowsCommand(ObjectsModel& model, int row, std::vector<ObjectsModel::Row> rows,
                    const QString& text, QUndoCommand* parent = nullptr);
  void redo() override;
  void undo() override;

 private:
  ObjectsModel& model_;
  int row_;
  std::vector<ObjectsModel::Row> rows_;
};

// Rows taken out, anywhere in the table.
class RemoveRowsCommand : public QUndoCommand {
 public:
  RemoveRowsCommand(ObjectsModel& model, std::vector<int> rows);
  void redo() override;
  void undo() override;

 private:
  ObjectsModel& model_;
  std::vector<int> rows_;  // ascending
  std::vector<ObjectsModel::Row> removed_;
};

class MoveRowCommand : public QUndoCommand {
 public:
  MoveRowCommand(ObjectsModel& model, int from, int to);
  void redo() override;
  void undo() override;

 private:
  ObjectsModel& model_;
  int from_, to_;
};

// Everything replaced at once (an import that replaces the objects).
class ReplaceRowsCommand : public QUndoCommand {
 public:
  ReplaceRowsCommand(ObjectsModel& model, std::vector<ObjectsModel::Row> rows, const QString& text,
                     QUndoCommand* parent = nullptr);
  void redo() override;
  void undo() override;

 private:
  ObjectsModel& model_;
  std::vector<ObjectsModel::Row> after_, before_;
};

// The base name and the questions: typed in their fields, or taken from an
// imported file's header.
class SetQuestionsCommand : public QUndoCommand {
 public:
  SetQuestionsCommand(ObjectsModel& model, const storage::KbRecord& questions,
                      QUndoCommand* parent = nullptr);
  void redo() override;
  void undo() override;

 private:
  ObjectsModel& model_;
  storage::KbRecord after_, before_;
  bool before_changed_;
};

// An object's picture given, replaced or taken away.
class SetPictureCommand : public QUndoCommand {
 public:
  SetPictureCommand(ObjectsModel& model, int row,
                    std::shared_ptr<const ObjectsModel::PictureEdit> picture, const QString& text);
  void redo() override;
  void undo() override;

 private:
  ObjectsModel& model_;
  int row_;
  std::shared_ptr<const ObjectsModel::PictureEdit> after_, before_;
};
