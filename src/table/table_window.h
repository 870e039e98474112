#pragma once
// The base window: a view of the working folder's BaseDocument. The base's
// name and five questions, every object at once in a table, and the base
// check beside it; menus, a toolbar and a status bar give every command
// (table_actions.cpp). The window keeps the layout, the actions and the
// questions it asks the user; reading, saving and writing files are the
// document's. Opening another base is asked of whoever owns the windows
// (the signals below).

#include <QList>
#include <QMainWindow>
#include <functional>
#include <optional>

#include "exchange/import_plan.h"
#include "inference/base_check.h"
#include "storage/status.h"
#include "ui/dialogs.h"

class BaseDocument;
class Dialogs;
class ObjectsModel;
class QAction;
class QLabel;
class QLineEdit;
class QListWidgetItem;
class QMenu;
class QUndoStack;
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
  // The current object's picture: from a file chosen, pasted from the
  // clipboard (an image, or a file copied in a file manager), taken away.
  // Each is an undoable change the next save writes.
  void PictureFromFile();
  void PastePicture();
  void RemovePicture();
  // Before the base is left (closing, another base): unsaved changes are
  // saved, dropped or kept as the user answers; false to stay.
  bool MayLeaveBase();
  // The bases of the "Недавние базы" menu, the last used first.
  void SetRecentBases(const QList<RecentBase>& bases);
  // "Консультация" and "Редактор (классический)": those windows work on the
  // files, so unsaved changes are offered to be saved first; false when the
  // user went back to the table.
  bool StartConsultation();
  bool OpenClassicEditor();

  bool HasUnsavedChanges() const;
  BaseDocument& Document() { return *document_; }
  ObjectsModel& Model();
  QUndoStack& UndoStack();
  const inference::CheckReport& Report() const;

 signals:
  void NewBaseRequested();
  void OpenBaseRequested();
  void RecentBaseRequested(const QString& folder);
  // The main window on the base in the files, and the editor window.
  void ConsultationRequested();
  void ClassicEditorRequested();
  // "Справка".
  void GuideRequested();
  void AboutRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The menus, the toolbar and their actions (table_actions.cpp).
  void MakeActions();
  QAction* Action(const char* name, const QString& text, const QKeySequence& keys,
                  const std::function<void()>& run);
  void EditBaseFields();
  void CheckNow();
  void AddRow();
  void DuplicateRow();
  void DeleteRows();
  void MoveRow(int by);
  void EditField(int row, int field, const QByteArray& bytes);
  // A name or question field's text, made an undoable change when it differs
  // from the base's; a text the code page cannot hold is refused.
  void CommitQuestionField(QLineEdit* field, int index);
  void ShowQuestions();
  // What was read: the damage line, the columns, the caption.
  void ShowRead();
  void ShowFindings();
  // The columns as wide as their contents and headers (a question on at
  // most two lines), the view's spare width shared among the fields.
  void FitColumns();
  void ShowFinding(QListWidgetItem* item);
  void UpdateCaption();
  void UpdateActions();
  void SetStatus(const QString& text);
  // The current object's picture in the preview.
  void ShowPicture();
  void MakePicturePane();
  // A picture change refused (a base that may only be read) is said so;
  // false then.
  bool MayChangePicture(int row);
  void PictureFromPath(int row, const QString& path);
  // What a picture change gave: the status line, or the refusal's box.
  void TellPicture(int row, const QString& error, const QString& done);
  void CommitEdit();
  QList<QLineEdit*> QuestionFields() const;
  int CurrentRow() const;
  void SelectCell(int row, int column);
  // Asks for a file to write (named after the base, with `suffix`) and
  // writes it with `write`; a failure goes to the error box as `failure`, its
  // reason for %1. What was written is said as `said` puts it for the path
  // ("Записано в …" when not given). The path written, or nothing.
  std::optional<QString> ExportTo(const QString& title, const QString& filter, const QString& suffix,
                                  const QString& failure,
                                  const std::function<storage::Status(const QString&)>& write,
                                  const std::function<QString(const QString&)>& said = {});
  // The steps of an import; each gives nothing when the import stops there.
  std::optional<exchange::ImportPlan> PlanImport(const exchange::CsvTable& table,
                                                 const ImportOptions& options,
                                                 const std::string& default_name);
  void TellWhatWasImported(const exchange::ImportPlan& plan, const exchange::CsvTable& table,
                           const ImportOptions& options);
  // The steps of a save; each returns false when the save stops there.
  bool EveryCellStorable();
  bool MayDropWhatTheTableDoesNotShow();
  // The ways out of a save refused because the files changed meanwhile;
  // true when her version was written (as a new base).
  bool ResolveStale(const storage::Status& status);
  // Before a window that reads the files: unsaved changes saved, kept
  // unsaved, or the command given up (false).
  bool MayWorkOnFiles();
  bool SaveAsNewBase();

  Ui::TableWindow* ui;
  Dialogs& dialogs_;
  BaseDocument* document_;
  QMenu* recent_menu_ = nullptr;
  // The undo stack's index when the status line was last set: a message
  // about the table's state goes when the table changes.
  int status_index_ = 0;
  int fitted_width_ = -1;
  // A save asked for on the way out of the base: a version saved as a new
  // base is not opened then.
  bool leaving_ = false;
  QAction *add_ = nullptr, *duplicate_ = nullptr, *delete_ = nullptr, *up_ = nullptr, *down_ = nullptr,
          *picture_file_ = nullptr, *paste_picture_ = nullptr, *remove_picture_ = nullptr;
  QLabel* preview_ = nullptr;
};
