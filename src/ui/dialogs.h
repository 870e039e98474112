#pragma once
// Every modal box and the save dialog go through Dialogs, so that tests can
// script the answers. The program uses MessageBoxDialogs.

#include <QPageLayout>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "storage/status.h"
#include "ui/import_preview.h"

class QPagedPaintDevice;
class QWidget;

// The application title, in the user's language: the title of every message
// and of the error box.
QString AppTitle();

struct SaveRequest {
  QString title;
  QString folder;
  QString filter;     // "Label (*.ext)"
  QString file_name;  // preset name
  // Ask before an existing file is replaced (the result save asks itself).
  bool confirm_overwrite = false;
};

// Pages laid out once, to print or preview: `paint` paints the pages asked
// for (1-based; none: every page) on a printer, setting its page layout
// itself, and returns false when the printer cannot be painted on.
struct PrintJob {
  QString title;  // the document's name in the print queue
  int pages = 0;
  QPageLayout layout;  // what the pages are laid out for, shown in the print dialog
  std::function<bool(QPagedPaintDevice& device, const std::vector<int>& pages)> paint;
  // Pages that may be laid out with the objects' pictures or without: the
  // preview shows "с картинками", checked as `pictures` says, and lays the
  // pages out again through `relay` when it is changed.
  std::optional<bool> pictures;
  std::function<PrintJob(bool pictures)> relay;
};

// kFailed: the printer (or the print module) failed; the error box has said so.
enum class PrintOutcome { kCancelled, kPrinted, kFailed };
// How the preview was left: closed, printed from it, asking for a PDF file,
// or failed (the error box has said so).
enum class PreviewChoice { kClosed, kPrinted, kPdf, kFailed };

// The answer to "save the changes?": save, throw them away, or go back.
enum class SaveChoice { kSave, kDiscard, kCancel };

// The ways out when another program changed the base since the table read
// it: the user's changes over the new version, her version as a new base,
// the new version read (her changes dropped), or back to the table.
enum class StaleChoice { kReapply, kSaveAsNew, kReload, kCancel };

// A base the user opened before: its folder, and its name when it has one.
struct RecentBase {
  QString folder;
  QString name;
};

// What the start window was asked: a recent base, or one of the ways to
// another base, or nothing (the program ends); or a folder another start of
// the program handed over meanwhile.
struct StartChoice {
  enum class Kind { kRecent, kOpen, kNew, kSample, kQuit, kFolder };
  Kind kind = Kind::kQuit;
  QString folder;  // for kRecent and kFolder
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // "Information", information icon, Yes (default) and No; true only for Yes.
  virtual bool Prompt(QWidget* parent, const QString& text) = 0;
  // A question of the program's own: the application title, question icon,
  // Yes (default) and No; true only for Yes.
  virtual bool Ask(QWidget* parent, const QString& text) = 0;
  // The application title, no icon, one OK button.
  virtual void Message(QWidget* parent, const QString& text) = 0;
  // "Warning", warning icon, one OK button.
  virtual void Warning(QWidget* parent, const QString& text) = 0;
  // The application title, error icon, one OK button; shows `text` as given.
  virtual void Error(QWidget* parent, const QString& text) = 0;
  // The chosen path, or nothing when the dialog was cancelled.
  virtual std::optional<QString> SaveFileName(QWidget* parent, const SaveRequest& request) = 0;
  // The application title, question icon, "Сохранить", "Не сохранять" and
  // "Отмена" (the default and Escape); kCancel unless one of the first two.
  virtual SaveChoice AskToSave(QWidget* parent, const QString& text) = 0;
  // The application title, warning icon, "Наложить мои изменения на новую
  // версию" (only when `can_reapply`), "Сохранить как новую базу…",
  // "Прочитать заново" and "Отмена" (the default and Escape).
  virtual StaleChoice AskStale(QWidget* parent, const QString& text, bool can_reapply) = 0;
  // A file to read: the chosen path, or nothing when cancelled.
  virtual std::optional<QString> OpenFileName(QWidget* parent, const SaveRequest& request) = 0;
  // The import's preview: the rows as the table will get them for the
  // choices made (the header, the questions, append or replace, a CSV
  // file's encoding and separator), "Импортировать" and "Отмена"; the
  // choices, or nothing when cancelled.
  virtual std::optional<ImportOptions> PreviewImport(QWidget* parent, ImportPreview& preview) = 0;
  // The system's print dialog; prints the job's pages when the user agrees.
  virtual PrintOutcome PrintPages(QWidget* parent, const PrintJob& job) = 0;
  // The job's pages on screen, with "в PDF…", "печать…" (the print dialog,
  // then printing) and "закрыть".
  virtual PreviewChoice PreviewPages(QWidget* parent, const PrintJob& job) = 0;
  // A folder, chosen or made in the folder dialog (it can make folders);
  // nothing when cancelled.
  virtual std::optional<QString> ChooseFolder(QWidget* parent, const QString& title,
                                              const QString& start) = 0;
  // The start window: the recent bases (the first selected) and the ways to
  // another base.
  virtual StartChoice ChooseStart(const QList<RecentBase>& recent) = 0;
  // A base to open, in the file dialog that shows the bases: one of its
  // files, or a folder that holds one; nothing when cancelled.
  virtual std::optional<QString> ChooseBase(QWidget* parent, const QString& title,
                                            const QString& start) = 0;
  // A file written: the application title, information icon, `text`,
  // "Показать в папке" and OK (the default); the first shows `file` in the
  // file manager.
  virtual void FileWritten(QWidget* parent, const QString& text, const QString& file) = 0;
  // "О программе": that title, the program's icon, `text` and OK.
  virtual void About(QWidget* parent, const QString& text) = 0;
};

class MessageBoxDialogs : public Dialogs {
 public:
  bool Prompt(QWidget* parent, const QString& text) override;
  bool Ask(QWidget* parent, const QString& text) override;
  void Message(QWidget* parent, const QString& text) override;
  void Warning(QWidget* parent, const QString& text) override;
  void Error(QWidget* parent, const QString& text) override;
  std::optional<QString> SaveFileName(QWidget* parent, const SaveRequest& request) override;
  SaveChoice AskToSave(QWidget* parent, const QString& text) override;
  StaleChoice AskStale(QWidget* parent, const QString& text, bool can_reapply) override;
  std::optional<QString> OpenFileName(QWidget* parent, const SaveRequest& request) override;
  std::optional<ImportOptions> PreviewImport(QWidget* parent, ImportPreview& preview) override;
  PrintOutcome PrintPages(QWidget* parent, const PrintJob& job) override;
  PreviewChoice PreviewPages(QWidget* parent, const PrintJob& job) override;
  std::optional<QString> ChooseFolder(QWidget* parent, const QString& title,
                                      const QString& start) override;
  StartChoice ChooseStart(const QList<RecentBase>& recent) override;
  std::optional<QString> ChooseBase(QWidget* parent, const QString& title,
                                    const QString& start) override;
  void FileWritten(QWidget* parent, const QString& text, const QString& file) override;
  void About(QWidget* parent, const QString& text) override;
};

// The error box's text: a full stop is added when the last character's code
// is above that of the full stop.
QString ErrorBoxText(const QString& message);
void ShowErrorBox(Dialogs& dialogs, QWidget* parent, const QString& message);

// The error box for a change that is made (`done`, for example "Результат
// записан в файл …") but not confirmed on the disk (a folder sync after the
// rename failed), or committed but not finished (the next open finishes it):
// `status` IsUnsynced.
void ShowUnsyncedBox(Dialogs& dialogs, QWidget* parent, const QString& done,
                     const storage::Status& status);

// Runs one event handler. An error that escapes it ends the handler and is
// shown in the error box; the program goes on.
void RunHandler(Dialogs& dialogs, QWidget* parent, const std::function<void()>& handler);
