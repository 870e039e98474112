#include "table/base_document.h"

#include <QFile>

#include "exchange/exchange_service.h"
#include "exchange/file_name.h"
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
  read_only_ = may_change.IsReadOnly() ? may_change : storage::Status::Ok();
  undo_.clear();
  model_->SetReadOnly(!read_only_.ok());
  model_->Load(read_.objects, read_.questions);
  emit Reloaded();
  return read;
}

storage::Status BaseDocument::MayChange() const { return storage::MayChangeBase(); }

bool BaseDocument::IsBaseFile(const QString& path) const { return storage::IsBaseFile(Native(path)); }

storage::BaseSnapshot BaseDocument::Current() const {
  storage::BaseSnapshot current = read_;
  current.objects = model_->Records();
  current.questions = model_->Questions();
  return current;
}

bool BaseDocument::HoldsHiddenRecords() const {
  return read_.left_out_records > 0 || read_.partial_tail_bytes > 0;
}

bool BaseDocument::IsStale() const {
  return storage::ObjectsFileStamp() != read_.stamp ||
         storage::QuestionsFileStamp() != read_.questions_stamp;
}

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

BaseDocument::SaveResult BaseDocument::Save() {
  SaveResult result;
  // What changed, and only that, as one change: a new name alone leaves the
  // objects file and its backup as they are.
  const std::vector<storage::ObjectRecord> records = model_->Records();
  result.objects = ObjectsChanged(records);
  const bool questions = model_->QuestionsChanged();
  if (!result.objects && !questions) {
    undo_.setClean();
    result.kind = SaveKind::kSameAsFiles;
    return result;
  }
  result.status = storage::ReplaceObjectsAndQuestions(result.objects ? &records : nullptr,
                                                      questions ? &model_->Questions() : nullptr, read_);
  if (result.status.Made()) result.reread = Reload();
  return result;
}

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
        out.rows.push_back(model_->Rows()[k]);
        break;
      case MergedRecord::From::kTheirs:
        out.rows.push_back(ObjectsModel::Row{theirs.objects[k], {}, {}});
        break;
      case MergedRecord::From::kOriginal:
        out.rows.push_back(ObjectsModel::Row{read_.objects[k], {}, {}});
        break;
    }
  }
  return out;
}

bool BaseDocument::CanReapplyOnFiles() const { return Rebase().has_value(); }

bool BaseDocument::ReapplyOnFiles() {
  std::optional<Rebased> rebased = Rebase();
  if (!rebased) return false;
  read_ = rebased->theirs;
  undo_.clear();
  model_->Load(read_.objects, read_.questions);
  emit Reloaded();
  auto* command = new QUndoCommand(tr("мои изменения поверх новой версии"));
  new ReplaceRowsCommand(*model_, rebased->rows, QString(), command);
  if (rebased->questions.ToBytes() != read_.questions.ToBytes())
    new SetQuestionsCommand(*model_, rebased->questions, command);
  undo_.push(command);
  return true;
}

storage::Status BaseDocument::SaveAsNewBase(const QString& folder) const {
  return storage::WriteNewBase(Native(folder), model_->Records(), model_->Questions());
}

exchange::ImportPlan BaseDocument::PlanImport(const exchange::CsvTable& table,
                                              const exchange::ImportRequest& request) const {
  return exchange::PlanImport(table, model_->Records(), model_->Questions(), request);
}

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

QString BaseDocument::SuggestedFileName(const QString& suffix) const {
  return QString::fromStdString(exchange::PortableFileName(
      storage::Cp1251ToUtf8(model_->Questions().BaseName().Text()), suffix.toStdString()));
}

storage::Status BaseDocument::WriteCsv(const QString& path) const {
  return exchange::WriteCsvFile(Current(), Native(path), exchange::Encoding::kUtf8);
}

storage::Status BaseDocument::WritePage(const QString& path) const {
  return exchange::WritePageFile(Current(), Native(path), exchange::Today());
}

storage::Status BaseDocument::WriteWorksheetPdf(const QString& path) const {
  return report::WriteBasePdf(Current(), path);
}

storage::Status BaseDocument::WriteKeyPdf(const QString& path) const {
  return report::WriteKeyPdf(Current(), path);
}

std::unique_ptr<report::PagedDocument> BaseDocument::Worksheet() const {
  return report::WorksheetDocument(Current());
}

std::unique_ptr<report::PagedDocument> BaseDocument::Key() const {
  return report::KeyDocument(Current());
}

void BaseDocument::RunCheck() {
  report_ = inference::CheckBase(Current());
  model_->SetAloneAfter(report_.alone_after);
  emit Checked();
}
