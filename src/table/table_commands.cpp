/*
 * Undo commands over ObjectsModel. Each constructor copies from the model what its undo must put
 * back: a row, the rows, the questions or a picture. redo and undo then go only through the
 * model's Apply* functions. Because the constructors read the model's current state, each command
 * must be built before its change is made. Its redo is what makes the change.
 */
#include "table/table_commands.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// The steps' names the undo items show after their verb ("Отменить: правка
// ячейки"), in the catalogues' context "TableCommands".
class Texts {
  // Gives Texts a static tr whose context is "TableCommands", the name given in the macro, not the
  // class's own name.
  Q_DECLARE_TR_FUNCTIONS(TableCommands)
};

}  // namespace

// before_ is the whole row as it stands now, so undo also restores the other fields' marks and
// refusals.
SetFieldCommand::SetFieldCommand(ObjectsModel& model, int row, int field, std::string bytes)
    : model_(model),
      row_(row),
      field_(field),
      before_(model.Rows()[static_cast<std::size_t>(row)]),
      bytes_(std::move(bytes)) {
  setText(Texts::tr("правка ячейки"));
}

// redo always marks the field as changed and clears any refusal.
void SetFieldCommand::redo() { model_.ApplyField(row_, field_, bytes_, true, QString()); }

// The whole row comes back, bytes after the texts and marks included.
void SetFieldCommand::undo() { model_.ApplyRow(row_, before_); }

InsertRowsCommand::InsertRowsCommand(ObjectsModel& model, int row, std::vector<ObjectsModel::Row> rows,
                                     const QString& text, QUndoCommand* parent)
    : QUndoCommand(parent), model_(model), row_(row), rows_(std::move(rows)) {
  setText(text);
}

void InsertRowsCommand::redo() { model_.ApplyInsert(row_, rows_); }

// Removes as many rows at row_ as redo inserted. The stack's order guarantees they are back at
// that place.
void InsertRowsCommand::undo() { model_.ApplyRemove(row_, static_cast<int>(rows_.size())); }

RemoveRowsCommand::RemoveRowsCommand(ObjectsModel& model, std::vector<int> rows)
    : model_(model), rows_(std::move(rows)) {
  // Sorting keeps removed_[i] paired with rows_[i]. For rows {3,1}, redo removes row 3 and then
  // row 1, so the first removal does not shift the second. Undo inserts at 1 and then at 3, which
  // puts each row back at its index.
  std::sort(rows_.begin(), rows_.end());
  for (int r : rows_) removed_.push_back(model.Rows()[static_cast<std::size_t>(r)]);
  setText(Texts::tr("удаление строк"));
}

void RemoveRowsCommand::redo() {
  for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) model_.ApplyRemove(*it, 1);
}

void RemoveRowsCommand::undo() {
  for (std::size_t i = 0; i < rows_.size(); ++i) model_.ApplyInsert(rows_[i], {removed_[i]});
}

MoveRowCommand::MoveRowCommand(ObjectsModel& model, int from, int to)
    : model_(model), from_(from), to_(to) {
  setText(Texts::tr("перемещение строки"));
}

void MoveRowCommand::redo() { model_.ApplyMove(from_, to_); }

// Moving back from to_ to from_ reverses the move.
void MoveRowCommand::undo() { model_.ApplyMove(to_, from_); }

ReplaceRowsCommand::ReplaceRowsCommand(ObjectsModel& model, std::vector<ObjectsModel::Row> rows,
                                       const QString& text, QUndoCommand* parent)
    : QUndoCommand(parent), model_(model), after_(std::move(rows)), before_(model.Rows()) {
  setText(text);
}

void ReplaceRowsCommand::redo() {
  // The whole list is replaced by emptying the model and inserting the new rows. Undo does the
  // same with before_, which was copied at construction.
  model_.ApplyRemove(0, static_cast<int>(model_.Rows().size()));
  model_.ApplyInsert(0, after_);
}

void ReplaceRowsCommand::undo() {
  model_.ApplyRemove(0, static_cast<int>(model_.Rows().size()));
  model_.ApplyInsert(0, before_);
}

SetQuestionsCommand::SetQuestionsCommand(ObjectsModel& model, const storage::KbRecord& questions,
                                         QUndoCommand* parent)
    : QUndoCommand(parent),
      model_(model),
      after_(questions),
      before_(model.Questions()),
      before_changed_(model.QuestionsChanged()) {}

void SetQuestionsCommand::redo() { model_.ApplyQuestions(after_, true); }

void SetQuestionsCommand::undo() { model_.ApplyQuestions(before_, before_changed_); }

SetPictureCommand::SetPictureCommand(ObjectsModel& model, int row,
                                     std::shared_ptr<const ObjectsModel::PictureEdit> picture,
                                     const QString& text)
    : model_(model),
      row_(row),
      after_(std::move(picture)),
      before_(model.Rows()[static_cast<std::size_t>(row)].picture) {
  setText(text);
}

void SetPictureCommand::redo() { model_.ApplyPicture(row_, after_); }

void SetPictureCommand::undo() { model_.ApplyPicture(row_, before_); }
