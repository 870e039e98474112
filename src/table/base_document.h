#pragma once
// The base of the working folder as the base window edits it, with no
// widget: what was read from the files, the objects and questions as they
// now stand (ObjectsModel), the undo stack of every change since the read,
// and the check of the current state. It reads, saves, restores and exports;
// whoever shows it decides what to ask the user and calls these.

#include <QImage>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <memory>
#include <optional>

#include "exchange/csv_table.h"
#include "exchange/exchange_service.h"
#include "exchange/import_plan.h"
#include "inference/base_check.h"
#include "report/page_layout.h"
#include "storage/base_snapshot.h"
#include "storage/operations.h"
#include "storage/status.h"

class ObjectsModel;

class BaseDocument : public QObject {
  Q_OBJECT

 public:
  explicit BaseDocument(QObject* parent = nullptr);
  ~BaseDocument() override;

  // Reads the base from the files (an interrupted change of another program
  // is finished first); unsaved changes and the undo history go. Not ok:
  // the base cannot be read as one state, and the document holds no base
  // (no rows, nothing to save) until a read succeeds. Reloaded follows
  // either way.
  storage::Status Reload();

  // What was read, and the base as it now stands.
  const storage::BaseSnapshot& Read() const { return read_; }
  storage::BaseSnapshot Current() const;
  ObjectsModel& Model() { return *model_; }
  const ObjectsModel& Model() const { return *model_; }
  QUndoStack& UndoStack() { return undo_; }
  const inference::CheckReport& Report() const { return report_; }

  bool IsModified() const { return !undo_.isClean(); }
  // Why the base can be read but not changed (a read-only folder, file or
  // medium): a Status that IsReadOnly, taken at the last read; ok when it
  // can be changed.
  const storage::Status& ReadOnly() const { return read_only_; }
  // Whether a change may be made now (asked again before each change).
  storage::Status MayChange() const;
  // `path` is one of the base's own files: no export goes there.
  bool IsBaseFile(const QString& path) const;
  // The objects file holds what the table does not show: records after the
  // first 30, or a partial record at the end. A save removes them.
  bool HoldsHiddenRecords() const;
  // Either file is no longer as it was read (another program or window
  // changed it).
  bool IsStale() const;

  // A cell that cannot be stored as it is: empty, or refused on import.
  struct Unstorable {
    int row = 0;
    int field = 0;
    QString reason;  // empty for an empty cell
  };
  std::optional<Unstorable> FirstUnstorableCell() const;

  enum class SaveKind { kWritten, kSameAsFiles };
  struct SaveResult {
    storage::Status status;
    SaveKind kind = SaveKind::kWritten;
    bool objects = false;  // the objects file was among those written
    int pictures = 0;      // picture files written or removed
    // The read after a save that was made; not ok when it failed.
    storage::Status reread;
  };
  // Writes what changed since the read, and only that, as one change. When
  // the table equals the files nothing is written and the stack is marked
  // clean (kSameAsFiles). A change that was made is read back at once.
  SaveResult Save();

  // The changes not yet saved, made again over the base as the files now
  // hold it (another program saved meanwhile), as one undoable step that
  // awaits a save. Possible when both touched different objects and
  // different fields of the name and questions, and the result has room;
  // otherwise (or when the files cannot be read) nothing changes here.
  bool CanReapplyOnFiles() const;
  bool ReapplyOnFiles();
  // The base as it now stands written as a new base in `folder` (which
  // holds none); the document is unchanged.
  storage::Status SaveAsNewBase(const QString& folder) const;

  // Puts the previous objects file back (the current one becomes the backup)
  // and reads the base again when that was done (`reread`: how that went).
  storage::Status Restore(storage::Status& reread);

  // A table file for an import, read (`path` in the file system's encoding
  // as a QString gives it).
  exchange::ImportFile ReadImport(const QString& path) const;

  // An import planned on the base as it now stands.
  exchange::ImportPlan PlanImport(const exchange::CsvTable& table,
                                  const exchange::ImportRequest& request) const;
  // The plan's rows (cells it refused marked) and questions as one undoable
  // change named `label`, appended or replacing the objects.
  void PushImport(const exchange::ImportPlan& plan, bool replace,
                  const QString& label = tr("импорт из CSV"));

  // An object's picture given or replaced, from a file's bytes (`name`
  // names it in the error) or an image (the clipboard's), as an undoable
  // change the next save writes: at most 1024 pixels on its longer side, as
  // JPEG; the source is only read. Taken away likewise. Empty when done,
  // else why not (a base that may only be read, a file that is no picture).
  QString GivePicture(int row, const QByteArray& bytes, const QString& name);
  QString GivePicture(int row, const QImage& image);
  // From the file at `path` (pictures::PrepareFileForBase).
  QString GivePictureFile(int row, const QString& path);
  QString TakePicture(int row);
  // The picture files a save writes and removes for the pictures given and
  // taken since the read, and for the objects renamed since (their files
  // take the new name), each by the object's name as it then stands; the
  // contents of a renamed file only with `contents`. `refused` says why the
  // save may not be made: a renamed object's file would be written over
  // another object's picture, or a file to rename cannot be read.
  std::vector<storage::PlannedPicture> PlannedPictures(bool contents = true,
                                                       storage::Status* refused = nullptr) const;
  // Each object's picture as it now stands, at most `max_side` (a null
  // image where it has none or it cannot be read).
  std::vector<QImage> Pictures(int max_side) const;

  // The name a file made of the base is offered under: the base's name and
  // `suffix` (".csv", " — ключ.pdf"), portable to any file system.
  QString SuggestedFileName(const QString& suffix) const;

  // The base as it now stands, written as a file or laid out as pages.
  storage::Status WriteCsv(const QString& path) const;
  storage::Status WritePage(const QString& path) const;
  // The printed pages, with each object's thumbnail or without.
  storage::Status WriteWorksheetPdf(const QString& path, bool pictures) const;
  storage::Status WriteKeyPdf(const QString& path, bool pictures) const;
  std::unique_ptr<report::PagedDocument> Worksheet(bool pictures) const;
  std::unique_ptr<report::PagedDocument> Key(bool pictures) const;
  // Some object has a picture: the printed pages show them unless told not.
  bool HasPictures() const;

 signals:
  // The base was read from the files.
  void Reloaded();
  // The check ran over the current state (after every change).
  void Checked();

 private:
  void RunCheck();
  // The base as the files now hold it and the rows and questions of the
  // changes made over it; nothing when that cannot be.
  struct Rebased;
  std::optional<Rebased> Rebase() const;
  bool ObjectsChanged(const std::vector<storage::ObjectRecord>& records) const;
  QString PushPicture(int row, const QString& error, const QByteArray& jpeg, const QImage& image,
                      const QString& label);

  QUndoStack undo_;
  ObjectsModel* model_;
  storage::BaseSnapshot read_;
  storage::Status read_only_;
  inference::CheckReport report_;
};
