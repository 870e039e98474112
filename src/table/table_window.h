#pragma once
// The base table: every object of the base at once, to change one field,
// add, duplicate, delete or move rows, with undo until the table is saved,
// and the base check beside it. The table reads and writes the objects file
// through storage; the file on disk wins over the table.

#include <QUndoStack>
#include <QWidget>
#include <functional>
#include <optional>

#include "inference/base_check.h"
#include "storage/operations.h"

class Dialogs;
class ObjectsModel;
class QListWidgetItem;
namespace Ui {
class TableWindow;
}

class TableWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TableWindow(Dialogs& dialogs, QWidget* parent = nullptr);
  ~TableWindow() override;

  // Shows the window in front, reading the base first unless it holds
  // unsaved changes.
  void ShowTable();
  // Reads the base from the files; unsaved changes are dropped.
  void Reload();
  // Writes the table as the objects file; false when it was not written.
  bool Save();
  // Puts the previous objects file back (the current one becomes the backup).
  void RestorePrevious();
  // Rows from a CSV file come in as unsaved, undoable changes, the cells that
  // cannot be stored as they are marked.
  void ImportCsv();
  void ExportCsv();
  void ExportPdf();
  // The consultation of the table's base as one web page.
  void ExportHtml();
  void Print();
  // The identification key in a preview, from which it is printed or
  // written as a PDF file.
  void PrintKey();
  bool HasUnsavedChanges() const { return !undo_.isClean(); }
  ObjectsModel& Model() { return *model_; }
  QUndoStack& UndoStack() { return undo_; }
  const inference::CheckReport& Report() const { return report_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void AddRow();
  void DuplicateRow();
  void DeleteRows();
  void MoveRow(int by);
  void RunCheck();
  void ShowFinding(QListWidgetItem* item);
  void UpdateCaption();
  void UpdateButtons();
  void SetStatus(const QString& text);
  void CommitEdit();
  int CurrentRow() const;
  void SelectCell(int row, int column);
  // Asks for a file to write (named after the base, with `suffix`) and
  // writes it with `write`; a failure goes to the error box after `failure`.
  void ExportTo(const QString& title, const QString& filter, const QString& suffix,
                const QString& failure, const std::function<storage::Status(const QString&)>& write);
  // The base as the table now shows it.
  storage::BaseSnapshot Current() const;

  Ui::TableWindow* ui;
  Dialogs& dialogs_;
  QUndoStack undo_;
  ObjectsModel* model_;
  // What was read: the questions, the damage, and the objects file's state.
  storage::BaseSnapshot snapshot_;
  inference::CheckReport report_;
};
