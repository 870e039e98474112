#pragma once
// The base window: the base's name and five questions, every object at once
// in a table, and the base check beside it; changes are undoable until the
// base is saved, which writes both files as one change. Menus, a toolbar
// and a status bar give every command; opening another base is asked of
// whoever owns the windows (the signals below).

#include <QList>
#include <QMainWindow>
#include <QUndoStack>
#include <functional>
#include <optional>

#include "exchange/csv_exchange.h"
#include "inference/base_check.h"
#include "storage/operations.h"
#include "ui/dialogs.h"

class Dialogs;
class ObjectsModel;
class QAction;
class QLineEdit;
class QListWidgetItem;
class QMenu;
namespace Ui {
class TableWindow;
}

class TableWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit TableWindow(Dialogs& dialogs, QWidget* parent = nullptr);
  ~TableWindow() override;

  // Shows the window in front, reading the base first unless it holds
  // unsaved changes.
  void ShowTable();
  // Reads the base from the files; unsaved changes are dropped.
  void Reload();
  // Writes the table, the name and the questions; false when nothing was
  // written that needed writing.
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
  // Before the base is left (closing, another base): unsaved changes are
  // saved, dropped or kept as the user answers; false to stay.
  bool MayLeaveBase();
  // The bases of the "Недавние базы" menu, the last used first.
  void SetRecentBases(const QList<RecentBase>& bases);

  bool HasUnsavedChanges() const { return !undo_.isClean(); }
  ObjectsModel& Model() { return *model_; }
  QUndoStack& UndoStack() { return undo_; }
  const inference::CheckReport& Report() const { return report_; }

 signals:
  void NewBaseRequested();
  void OpenBaseRequested();
  void RecentBaseRequested(const QString& folder);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void MakeActions();
  QAction* Action(const char* name, const QString& text, const QKeySequence& keys,
                  const std::function<void()>& run);
  void AddRow();
  void DuplicateRow();
  void DeleteRows();
  void MoveRow(int by);
  void EditField(int row, int field, const QByteArray& bytes);
  // A name or question field's text, made an undoable change when it differs
  // from the base's; a text the code page cannot hold is refused.
  void CommitQuestionField(QLineEdit* field, int index);
  void ShowQuestions();
  void RunCheck();
  void ShowFinding(QListWidgetItem* item);
  void UpdateCaption();
  void UpdateActions();
  void SetStatus(const QString& text);
  void CommitEdit();
  int CurrentRow() const;
  void SelectCell(int row, int column);
  // Asks for a file to write (named after the base, with `suffix`) and
  // writes it with `write`; a failure goes to the error box after `failure`.
  void ExportTo(const QString& title, const QString& filter, const QString& suffix,
                const QString& failure, const std::function<storage::Status(const QString&)>& write);
  // The steps of an import; each gives nothing when the import stops there.
  std::optional<exchange::CsvTable> ReadCsvFile(const QString& path);
  std::optional<exchange::ImportPlan> PlanImport(const exchange::CsvTable& table,
                                                 const ImportOptions& options, const QString& path);
  void PushImport(const exchange::ImportPlan& plan, bool replace);
  void TellWhatWasImported(const exchange::ImportPlan& plan, const ImportOptions& options);
  // The steps of a save; each returns false when the save stops there.
  bool NothingToSave();
  bool EveryCellStorable();
  bool MayDropWhatTheTableDoesNotShow();
  bool ObjectsChanged(const std::vector<storage::ObjectRecord>& records) const;
  void TellHowTheSaveWent(const storage::Status& status, bool objects);
  // The base as the table now shows it.
  storage::BaseSnapshot Current() const;
  QList<QLineEdit*> QuestionFields() const;

  Ui::TableWindow* ui;
  Dialogs& dialogs_;
  QUndoStack undo_;
  ObjectsModel* model_;
  QMenu* recent_menu_ = nullptr;
  QAction *add_, *duplicate_, *delete_, *up_, *down_;
  // What was read: the questions, the damage, and the objects file's state.
  storage::BaseSnapshot snapshot_;
  inference::CheckReport report_;
};
