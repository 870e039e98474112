/*
 * Keeps the table's view of one knowledge base and every path between it and the disk. Reload
 * reads a snapshot into read_ and loads the model, and each edit is a command on the undo stack
 * acting on the model. Save compares the model with read_, hands storage only the parts that
 * changed, then reads again. Current builds a snapshot of what the table shows, and the check, the
 * exports and the reports all read it. Rebase merges the user's edits onto a newer version of the
 * files, three ways against read_. RunCheck runs after every model reset and every step of the
 * undo stack.
 */
#include "table/base_document.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <map>
#include <set>

#include "exchange/exchange_service.h"
#include "exchange/file_name.h"
#include "pictures/picture_image.h"
#include "report/printable_base.h"
#include "report/printable_key.h"
#include "storage/base_commit.h"
#include "storage/cp1251.h"
#include "storage/knowledge_base.h"
#include "storage/operations.h"
#include "table/objects_model.h"
#include "table/record_merge.h"
#include "table/table_commands.h"

namespace {

// Gives the path in the file system's encoding through QFile::encodeName, the byte string that
// storage's functions take.
std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

BaseDocument::BaseDocument(QObject* parent) : QObject(parent), model_(new ObjectsModel(this)) {
  // Every change is a step of the undo stack, and a read resets the model:
  // the check follows these two and nothing else.
  connect(model_, &QAbstractItemModel::modelReset, this, &BaseDocument::RunCheck);
  connect(&undo_, &QUndoStack::indexChanged, this, &BaseDocument::RunCheck);
}

BaseDocument::~BaseDocument() {
  // The stack empties itself as it goes, and its signals would run the
  // check on a document half gone.
  undo_.disconnect(this);
}

// The steps run in this order: recovery, snapshot, read-only state, then the undo stack is cleared
// before the model is loaded. The stack is cleared because its commands were made against the rows
// of the earlier read. Only the snapshot's status is returned, not the recovery's or
// MayChangeBase's.
storage::Status BaseDocument::Reload() {
  // An unfinished change of another program is finished before the read;
  // should that fail, the check names what is left.
  (void)storage::RecoverBase();
  storage::BaseSnapshot snapshot;
  const storage::Status read = storage::ReadBaseSnapshot(snapshot);
  // A base that cannot be read as one state shows nothing: rows of an
  // earlier read would be taken for this base's.
  read_ = read.ok() ? std::move(snapshot) : storage::BaseSnapshot{};
  const storage::Status may_change = storage::MayChangeBase();
  // Only a read-only refusal is kept. Any other failure of MayChangeBase (busy, no lock) leaves
  // the document editable, and the save meets that failure again.
  read_only_ = may_change.IsReadOnly() ? may_change : storage::Status::Ok();
  undo_.clear();
  model_->SetReadOnly(!read_only_.ok());
  // The pictures first: the check that follows the load reads them.
  model_->SetFilePictures(read_.pictures);
  model_->Load(read_.objects, read_.questions);
  emit Reloaded();
  return read;
}

storage::Status BaseDocument::MayChange() const { return storage::MayChangeBase(); }

bool BaseDocument::IsBaseFile(const QString& path) const { return storage::IsBaseFile(Native(path)); }

// Starts from read_, so that the stamps, counts and other snapshot fields stay those of the read.
// Only the objects, the questions and the picture list are replaced.
storage::BaseSnapshot BaseDocument::Current() const {
  storage::BaseSnapshot current = read_;
  current.objects = model_->Records();
  current.questions = model_->Questions();
  // The pictures as the save will leave them, so that the check and the
  // exports see what the table shows.
  for (const storage::PlannedPicture& planned : PlannedPictures(false)) {
    auto& files = current.pictures;
    // A planned removal drops the name. A planned write drops the name and adds it back once, so a
    // name is listed at most once whatever its contents.
    files.erase(
        std::remove_if(files.begin(), files.end(),
                       [&](const storage::PictureFile& f) { return f.name == planned.change.name; }),
        files.end());
    if (planned.change.contents) files.push_back({planned.change.name, {}});
  }
  std::sort(
      current.pictures.begin(), current.pictures.end(),
      [](const storage::PictureFile& a, const storage::PictureFile& b) { return a.name < b.name; });
  // Set when any picture remains, because the writes may make the folder. An empty list leaves the
  // flag as it was read.
  if (!current.pictures.empty()) current.pictures_folder = true;
  return current;
}

// With `contents` false, the bytes of a renamed row's files are not read, since Current needs only
// the names. `refused` may be null. Each failed picture read stores its status there, and the
// claimed-name check below fills it only while it is still ok.
std::vector<storage::PlannedPicture> BaseDocument::PlannedPictures(bool contents,
                                                                   storage::Status* refused) const {
  // The picture files as the save leaves them: each written (by name) or
  // removed; a file both removed and written is written over.
  std::map<std::string, storage::PlannedPicture> writes, removals;
  // Names of files that a row's current name matches through MatchPictures, whether or not they
  // are that row's own.
  std::set<std::string> claimed;
  const auto& rows = model_->Rows();
  const auto& files = model_->FilePictures();
  // The stamp read with the file of exactly that name, or nullopt when no file read has it.
  const auto stamp_of = [&](const std::string& name) -> std::optional<storage::FileStamp> {
    for (const auto& file : files)
      if (file.name == name) return file.stamp;
    return std::nullopt;
  };
  // A file of the same name where case does not count is written over
  // under its own name: on most disks it is the same file.
  const auto own_spelling = [&](const std::string& name) {
    for (const auto& file : files)
      if (storage::PictureKey(file.name) == storage::PictureKey(name)) return file.name;
    return name;
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r);
    const bool given = rows[r].picture != nullptr;
    // A row with neither a new picture nor a new name leaves its files alone.
    if (!given && !model_->Renamed(row)) continue;
    const std::vector<std::size_t> own = model_->FilesOf(row);
    const std::string stem = storage::PictureStem(rows[r].record.fields[0].Text());
    if (!files.empty()) {
      const storage::PictureMatch by_name = storage::MatchPictures({rows[r].record}, files);
      for (std::size_t f : by_name.of_object.front()) claimed.insert(files[f].name);
    }
    // Every file of the row's own is first planned for removal. A write of the same name cancels
    // that removal in the loop over the writes below.
    for (std::size_t f : own) removals[files[f].name] = {{files[f].name, std::nullopt}, files[f].stamp};
    if (given) {
      // A given picture with no bytes means the picture was taken away, so only the removals
      // stand.
      if (rows[r].picture->jpeg.isEmpty()) continue;
      const std::string target = own_spelling(stem + ".jpg");
      writes[target] = {{target, rows[r].picture->jpeg.toStdString()}, stamp_of(target)};
      continue;
    }
    // Renamed: its pictures take its new name, each with its ending.
    for (std::size_t f : own) {
      const std::string& name = files[f].name;
      // The ending is what follows the old stem. For example, if StemOf("Fox.jpg") is "Fox" and
      // the new stem is "Wolf", the target is "Wolf.jpg".
      const std::string target =
          own_spelling(stem + std::string(name.substr(storage::StemOf(name).size())));
      std::string bytes;
      // When the read fails, the write is still planned, with empty bytes.
      if (contents) {
        if (const storage::Status s = storage::ReadPicture(name, bytes); !s.ok() && refused)
          *refused = s;
      }
      writes[target] = {{target, std::move(bytes)}, stamp_of(target)};
    }
  }
  // A file the new name finds that is no file of this object's (another
  // object's picture, which stays) would become its picture too: the save
  // is refused instead.
  for (const std::string& name : claimed)
    if (!removals.count(name) && refused && refused->ok())
      *refused = storage::Status::System(storage::PicturePath(name), EEXIST);
  // Writes come first, in name order as the std::map keeps them, then the removals of names not
  // written.
  std::vector<storage::PlannedPicture> out;
  for (auto& [name, write] : writes) {
    removals.erase(name);
    out.push_back(std::move(write));
  }
  for (auto& [name, removal] : removals) out.push_back(std::move(removal));
  return out;
}

// One image per row. The image stays null where the row has no picture or its picture cannot be
// read. A row with several files of its own shows only the first.
std::vector<QImage> BaseDocument::Pictures(int max_side) const {
  std::vector<QImage> out(static_cast<std::size_t>(model_->rowCount()));
  const auto& rows = model_->Rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].picture) {
      if (!rows[r].picture->jpeg.isEmpty())
        out[r] = pictures::Decode(rows[r].picture->jpeg, QString(), max_side).image;
      continue;
    }
    const std::vector<std::size_t> own = model_->FilesOf(static_cast<int>(r));
    if (own.empty()) continue;
    std::string bytes;
    if (!storage::ReadPicture(model_->FilePictures()[own.front()].name, bytes).ok()) continue;
    out[r] = pictures::Decode(QByteArray::fromStdString(bytes), QString(), max_side).image;
  }
  return out;
}

// Checks run in this order: read-only, row range, preparation error. An empty `jpeg` pushes
// NoPicture, which is how TakePicture removes one. An empty return means the command was pushed.
QString BaseDocument::PushPicture(int row, const QString& error, const QByteArray& jpeg,
                                  const QImage& image, const QString& label) {
  if (!read_only_.ok()) return QString::fromStdString(read_only_.ToString());
  if (row < 0 || row >= model_->rowCount()) return tr("Не выбран объект для картинки");
  if (!error.isEmpty()) return error;
  undo_.push(new SetPictureCommand(
      *model_, row, jpeg.isEmpty() ? ObjectsModel::NoPicture() : ObjectsModel::GivenPicture(jpeg, image),
      label));
  return {};
}

QString BaseDocument::GivePicture(int row, const QByteArray& bytes, const QString& name) {
  // Checked before the picture is prepared, so a read-only base spends no work decoding it.
  if (!read_only_.ok()) return QString::fromStdString(read_only_.ToString());
  const pictures::Prepared prepared = pictures::PrepareForBase(bytes, name);
  return PushPicture(row, prepared.error, prepared.jpeg, prepared.image, tr("картинка объекта"));
}

QString BaseDocument::GivePicture(int row, const QImage& image) {
  if (!read_only_.ok()) return QString::fromStdString(read_only_.ToString());
  const pictures::Prepared prepared = pictures::PrepareForBase(image);
  return PushPicture(row, prepared.error, prepared.jpeg, prepared.image, tr("картинка объекта"));
}

QString BaseDocument::GivePictureFile(int row, const QString& path) {
  if (!read_only_.ok()) return QString::fromStdString(read_only_.ToString());
  const pictures::Prepared prepared = pictures::PrepareFileForBase(path);
  return PushPicture(row, prepared.error, prepared.jpeg, prepared.image, tr("картинка объекта"));
}

QString BaseDocument::TakePicture(int row) {
  return PushPicture(row, QString(), QByteArray(), QImage(), tr("картинка убрана"));
}

// Records the read left out, or a broken tail of the file, mean the file holds more than the
// table. ObjectsChanged then always reports a change.
bool BaseDocument::HoldsHiddenRecords() const {
  return read_.left_out_records > 0 || read_.partial_tail_bytes > 0;
}

// Compares the stamps now on disk with those of the last read. A difference in either file counts.
bool BaseDocument::IsStale() const {
  return storage::ObjectsFileStamp() != read_.stamp ||
         storage::QuestionsFileStamp() != read_.questions_stamp;
}

// The first cell, in row and then field order, that is empty or had its text refused. An empty
// cell is given with an empty reason, even if a refusal is stored for it.
std::optional<BaseDocument::Unstorable> BaseDocument::FirstUnstorableCell() const {
  const auto& rows = model_->Rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t f = 0; f < storage::kFieldCount; ++f) {
      if (!rows[r].record.fields[f].Empty() && rows[r].refused[f].isEmpty()) continue;
      return Unstorable{static_cast<int>(r), static_cast<int>(f),
                        rows[r].record.fields[f].Empty() ? QString() : rows[r].refused[f]};
    }
  }
  return std::nullopt;
}

// The objects differ from those read, byte for byte, or the file holds
// more than the table shows.
bool BaseDocument::ObjectsChanged(const std::vector<storage::ObjectRecord>& records) const {
  if (HoldsHiddenRecords() || records.size() != read_.objects.size()) return true;
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].ToBytes() != read_.objects[i].ToBytes()) return true;
  return false;
}

// A refused plan stops the save before anything is written. No change at all only marks the stack
// clean. Storage gets null for a part that stays as it is. A change that was made, unsynced or
// unfinished included, is read back, and that read's status goes in result.reread, apart from the
// save's own.
BaseDocument::SaveResult BaseDocument::Save() {
  SaveResult result;
  // What changed, and only that, as one change: a new name alone leaves the
  // objects file and its backup as they are.
  const std::vector<storage::ObjectRecord> records = model_->Records();
  result.objects = ObjectsChanged(records);
  const bool questions = model_->QuestionsChanged();
  storage::Status refused;
  const std::vector<storage::PlannedPicture> pictures = PlannedPictures(true, &refused);
  result.pictures = static_cast<int>(pictures.size());
  if (!refused.ok()) {
    result.status = refused;
    return result;
  }
  if (!result.objects && !questions && pictures.empty()) {
    undo_.setClean();
    result.kind = SaveKind::kSameAsFiles;
    return result;
  }
  result.status = storage::ReplaceObjectsAndQuestions(
      result.objects ? &records : nullptr, questions ? &model_->Questions() : nullptr, read_, pictures);
  if (result.status.Made()) result.reread = Reload();
  return result;
}

// Reloads only when the backup was put in place, even if unconfirmed. The reread's status is
// returned through `reread`.
storage::Status BaseDocument::Restore(storage::Status& reread) {
  const storage::Status status = storage::RestoreObjectsBackup();
  if (status.Made()) reread = Reload();
  return status;
}

exchange::ImportFile BaseDocument::ReadImport(const QString& path) const {
  return exchange::ReadImportFile(Native(path));
}

struct BaseDocument::Rebased {
  storage::BaseSnapshot theirs;
  std::vector<ObjectsModel::Row> rows;
  storage::KbRecord questions;
};

// A three-way merge: read_ is the base, the model is mine, and the files now on disk are theirs.
// It gives nullopt if theirs cannot be read, if either side holds hidden records, if a question
// field was changed differently by both sides, if MergeRecords finds a conflict, or if the merge
// comes to more than MaxObjects records.
std::optional<BaseDocument::Rebased> BaseDocument::Rebase() const {
  Rebased out;
  if (!storage::ReadBaseSnapshot(out.theirs).ok()) return std::nullopt;
  const storage::BaseSnapshot& theirs = out.theirs;
  // What a table cannot show cannot be merged either.
  if (HoldsHiddenRecords() || theirs.left_out_records > 0 || theirs.partial_tail_bytes > 0)
    return std::nullopt;
  // The name and the questions field by field: one side's change each.
  out.questions = theirs.questions;
  const storage::KbRecord& mine_q = model_->Questions();
  for (std::size_t f = 0; f < storage::kFieldCount; ++f) {
    const std::string base = read_.questions.fields[f].Text();
    const std::string mine = mine_q.fields[f].Text();
    const std::string other = theirs.questions.fields[f].Text();
    // Take a base field of "A". Mine "B" with theirs "A" stores "B". Mine "B" with theirs "C"
    // fails. Mine equal to the base or to theirs keeps theirs.
    if (mine == base || mine == other) continue;
    if (other != base) return std::nullopt;
    out.questions.fields[f].Store(mine);
  }
  const auto bytes = [](const std::vector<storage::ObjectRecord>& records) {
    std::vector<std::string> out_bytes;
    for (const auto& record : records) {
      const storage::RecordBytes raw = record.ToBytes();
      out_bytes.emplace_back(raw.data(), raw.size());
    }
    return out_bytes;
  };
  const std::vector<storage::ObjectRecord> mine = model_->Records();
  const auto merged = MergeRecords(bytes(read_.objects), bytes(mine), bytes(theirs.objects));
  if (!merged || merged->size() > static_cast<std::size_t>(storage::MaxObjects)) return std::nullopt;
  for (const MergedRecord& record : *merged) {
    const auto k = static_cast<std::size_t>(record.index);
    switch (record.from) {
      case MergedRecord::From::kMine:
        // Mine keeps the row whole, its picture and refused texts included.
        out.rows.push_back(model_->Rows()[k]);
        // Its row as read is in the version read before.
        out.rows.back().read_row = -1;
        break;
      case MergedRecord::From::kTheirs:
        // The row number in their version, which ReapplyOnFiles makes the new read_.
        out.rows.push_back(ObjectsModel::Row{theirs.objects[k], {}, {}});
        out.rows.back().read_row = static_cast<int>(k);
        break;
      // A record neither side changed. It is taken from the earlier read and keeps the Row's
      // default read_row.
      case MergedRecord::From::kOriginal:
        out.rows.push_back(ObjectsModel::Row{read_.objects[k], {}, {}});
        break;
    }
  }
  return out;
}

// Runs the whole merge, reading the files included, only to answer yes or no.
bool BaseDocument::CanReapplyOnFiles() const { return Rebase().has_value(); }

// Their version is loaded as the new read first, and the merged rows are then pushed as one
// command on top, so that undoing it returns to the files' version. The questions command is added
// only when the merged questions differ from theirs.
bool BaseDocument::ReapplyOnFiles() {
  std::optional<Rebased> rebased = Rebase();
  if (!rebased) return false;
  read_ = rebased->theirs;
  undo_.clear();
  // The pictures first: the check that follows the load reads them.
  model_->SetFilePictures(read_.pictures);
  model_->Load(read_.objects, read_.questions);
  emit Reloaded();
  auto* command = new QUndoCommand(tr("мои изменения поверх новой версии"));
  new ReplaceRowsCommand(*model_, rebased->rows, QString(), command);
  if (rebased->questions.ToBytes() != read_.questions.ToBytes())
    new SetQuestionsCommand(*model_, rebased->questions, command);
  undo_.push(command);
  return true;
}

// A row whose picture file cannot be read goes without one. When two rows give the same
// PictureKey, only the first row's picture is written.
storage::Status BaseDocument::SaveAsNewBase(const QString& folder) const {
  // Each object's picture as it now stands goes with it.
  std::vector<storage::PictureChange> pictures;
  std::set<std::string> taken;
  const auto& rows = model_->Rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    storage::PictureChange change;
    if (rows[r].picture) {
      if (rows[r].picture->jpeg.isEmpty()) continue;
      change = {storage::PictureStem(rows[r].record.fields[0].Text()) + ".jpg",
                rows[r].picture->jpeg.toStdString()};
    } else {
      const std::vector<std::size_t> own = model_->FilesOf(static_cast<int>(r));
      if (own.empty()) continue;
      change.name = model_->FilePictures()[own.front()].name;
      std::string bytes;
      if (!storage::ReadPicture(change.name, bytes).ok()) continue;
      change.contents = std::move(bytes);
    }
    if (taken.insert(storage::PictureKey(change.name)).second) pictures.push_back(std::move(change));
  }
  return storage::WriteNewBase(Native(folder), model_->Records(), model_->Questions(), pictures);
}

exchange::ImportPlan BaseDocument::PlanImport(const exchange::CsvTable& table,
                                              const exchange::ImportRequest& request) const {
  return exchange::PlanImport(table, model_->Records(), model_->Questions(), request);
}

// Every field of an imported row is marked changed. With `replace` the rows take the place of all
// rows, otherwise they are appended at the end. The questions are set only when the plan has them,
// and everything is one undo step.
void BaseDocument::PushImport(const exchange::ImportPlan& plan, bool replace, const QString& label) {
  std::vector<ObjectsModel::Row> rows;
  for (const auto& imported : plan.rows) {
    ObjectsModel::Row row;
    for (std::size_t f = 0; f < storage::kFieldCount; ++f) {
      row.record.fields[f].Store(imported.fields[f]);
      row.refused[f] = QString::fromStdString(imported.refused[f]);
    }
    row.changed.fill(true);
    rows.push_back(row);
  }
  auto* command = new QUndoCommand(label);
  if (replace) {
    new ReplaceRowsCommand(*model_, rows, QString(), command);
  } else {
    new InsertRowsCommand(*model_, model_->rowCount(), rows, QString(), command);
  }
  if (plan.questions) new SetQuestionsCommand(*model_, *plan.questions, command);
  undo_.push(command);
}

// Built from the base name in the questions record, converted from CP1251 to UTF-8 before the
// portable name is made.
QString BaseDocument::SuggestedFileName(const QString& suffix) const {
  return QString::fromStdString(exchange::PortableFileName(
      storage::Cp1251ToUtf8(model_->Questions().BaseName().Text()), suffix.toStdString()));
}

// Each export and report below works from Current(), the table as it stands, unsaved edits
// included.
storage::Status BaseDocument::WriteCsv(const QString& path) const {
  return exchange::WriteCsvFile(Current(), Native(path), exchange::Encoding::kUtf8);
}

storage::Status BaseDocument::WritePage(const QString& path) const {
  return exchange::WritePageFile(Current(), Native(path), exchange::Today(),
                                 pictures::ForPage(Pictures(pictures::kPageSide)));
}

storage::Status BaseDocument::WriteWorksheetPdf(const QString& path, bool pictures) const {
  // Without pictures, an empty ObjectImages is passed and no picture is read or decoded.
  return report::WriteBasePdf(Current(), path,
                              pictures ? Pictures(report::kPicturePixels) : report::ObjectImages{});
}

storage::Status BaseDocument::WriteKeyPdf(const QString& path, bool pictures) const {
  return report::WriteKeyPdf(Current(), path,
                             pictures ? Pictures(report::kPicturePixels) : report::ObjectImages{});
}

std::unique_ptr<report::PagedDocument> BaseDocument::Worksheet(bool pictures) const {
  return report::WorksheetDocument(Current(), QDate::currentDate(),
                                   pictures ? Pictures(report::kPicturePixels) : report::ObjectImages{});
}

std::unique_ptr<report::PagedDocument> BaseDocument::Key(bool pictures) const {
  return report::KeyDocument(Current(), QDate::currentDate(),
                             pictures ? Pictures(report::kPicturePixels) : report::ObjectImages{});
}

// Stops at the first row whose picture is not null.
bool BaseDocument::HasPictures() const {
  for (int r = 0; r < model_->rowCount(); ++r)
    if (!model_->Picture(r).isNull()) return true;
  return false;
}

// CheckBase sees the table through Current(). The unreadable-picture findings are added after it,
// with rows counted from 1 (r + 1) and column 0, before the model learns the check's alone_after.
void BaseDocument::RunCheck() {
  report_ = inference::CheckBase(Current());
  // A picture that cannot be read is found by reading it, which the model
  // does to show it.
  for (int r = 0; r < model_->rowCount(); ++r) {
    const QString problem = model_->PictureProblem(r);
    if (problem.isEmpty()) continue;
    report_.findings.push_back({.kind = inference::Finding::Kind::kPictureUnreadable,
                                .row = r + 1,
                                .column = 0,
                                .values = {model_->Field(r, 0), problem.toStdString()}});
  }
  model_->SetAloneAfter(report_.alone_after);
  emit Checked();
}
