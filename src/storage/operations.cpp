#include "storage/operations.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "storage/question_store.h"

namespace storage {

void LoadForEditor(KnowledgeBase& base) {
  base.ClosePending();
  base.OpenBase();
  base.LoadBaseForEditor();
  if (base.ObjectsFile.PeekSize() == 0) base.ObjectCount = 0;
}

void ConnectBase(KnowledgeBase& base) {
  base.OpenBase();
  base.LoadBase();
}

Status AppendObject(KnowledgeBase& base, const FieldTexts& fields) {
  const int n = base.ObjectCount + 1;
  // The table has room for MaxObjects; a 31st object is never written.
  if (n > MaxObjects) return Status::Layer(kObjectsFileName, kTableFull);
  ObjectRecord& slot = base.ObjectTable[static_cast<std::size_t>(n)];
  for (std::size_t k = 0; k < kFieldCount; ++k) slot.fields[k].Store(fields[k]);

  // The write's own outcome is what counts; a failure pending from the
  // loading stays pending as before.
  const ErrorLatch pending = base.Latch;
  base.Latch.Take();
  base.ObjectsFile.Seek(base.ObjectsFile.Size());
  WriteRecord(base.ObjectsFile, slot);
  const Status written = base.Latch.TakeStatus(kObjectsFileName);
  if (pending.Peek() != 0) base.Latch = pending;
  if (written.ok()) base.ObjectCount = n;
  return written;
}

Status ReplaceQuestions(KnowledgeBase& base, const FieldTexts& fields) {
  for (std::size_t k = 0; k < kFieldCount; ++k) base.QuestionSet.fields[k].Store(fields[k]);
  return ReplaceQuestionsFile(base);
}

void EraseObjectsFile(KnowledgeBase& base) {
  base.ClosePending();
  if (base.ObjectsFile.IsOpen()) base.ObjectsFile.Close();
  base.ObjectsFile.Bind(kObjectsFileName);
  base.ObjectsFile.MoveTo(kObjectsBackupName);
  base.ObjectsFile.Open();
  base.Latch.Take();
}

Status CreateObjectsFile(KnowledgeBase& base) {
  base.ObjectsFile.Rewrite();
  return base.Latch.TakeStatus(kObjectsFileName);
}

Status ProbeObjectsFile(KnowledgeBase& base) {
  base.ObjectsFile.Bind(kObjectsFileName);
  base.ObjectsFile.Open();
  base.ObjectsFile.Seek(base.ObjectsFile.Size());
  return base.Latch.TakeStatus(kObjectsFileName);
}

Status ProbeQuestionsFile(KnowledgeBase& base) {
  base.QuestionsFile.Bind(kQuestionsFileName);
  base.QuestionsFile.Open();
  return base.Latch.TakeStatus(kQuestionsFileName);
}

Status CreateMissingBase(KnowledgeBase& base) {
  base.QuestionsFile.Rewrite();
  FileStamp stamp;
  const Status objects = StampOf(kObjectsFileName, stamp);
  if (!objects.ok() && objects.code() == ENOENT) {
    base.ObjectsFile.Rewrite();
  } else {
    base.ObjectsFile.Open();
  }
  return base.Latch.TakeStatus(kObjectsFileName);
}

std::optional<FileStamp> ObjectsFileStamp() {
  FileStamp stamp;
  if (!StampOf(kObjectsFileName, stamp).ok()) return std::nullopt;
  return stamp;
}

Status ReadBaseSnapshot(BaseSnapshot& snapshot) {
  snapshot = BaseSnapshot{};
  {
    UniqueFd fd;
    const Status opened = OpenFile(kQuestionsFileName, O_RDONLY, 0, fd);
    if (!opened.ok() && opened.code() != ENOENT) return opened;
    snapshot.questions_missing = !opened.ok();
    if (opened.ok()) {
      RecordBytes bytes{};
      std::size_t got = 0;
      if (Status s = ReadAt(fd.get(), bytes.data(), bytes.size(), 0, got, kQuestionsFileName);
          !s.ok())
        return s;
      snapshot.questions.FromBytes(bytes);
      // An empty file is a new base's; one of 1..605 bytes is short.
      snapshot.questions_short_by = got > 0 && got < kRecordSize ? static_cast<std::int64_t>(got) : 0;
    }
  }
  UniqueFd fd;
  const Status opened = OpenFile(kObjectsFileName, O_RDONLY, 0, fd);
  if (!opened.ok()) return opened.code() == ENOENT ? Status::Ok() : opened;
  FileStamp stamp;
  if (Status s = StampOf(kObjectsFileName, stamp); !s.ok()) return s;
  std::int64_t size = 0;
  if (Status s = FileSize(fd.get(), size, kObjectsFileName); !s.ok()) return s;
  const std::int64_t whole = size / static_cast<std::int64_t>(kRecordSize);
  const std::int64_t read = std::min<std::int64_t>(whole, MaxObjects);
  std::string bytes(static_cast<std::size_t>(read) * kRecordSize, '\0');
  std::size_t got = 0;
  if (Status s = ReadAt(fd.get(), bytes.data(), bytes.size(), 0, got, kObjectsFileName); !s.ok())
    return s;
  for (std::size_t i = 0; i + kRecordSize <= got; i += kRecordSize) {
    RecordBytes record;
    std::copy_n(bytes.data() + i, kRecordSize, record.begin());
    snapshot.objects.emplace_back().FromBytes(record);
  }
  snapshot.left_out_records = whole - read;
  snapshot.partial_tail_bytes = size % static_cast<std::int64_t>(kRecordSize);
  snapshot.stamp = stamp;
  return fd.Close(kObjectsFileName);
}

Status ReplaceObjects(const std::vector<ObjectRecord>& objects,
                      const std::optional<FileStamp>& expected) {
  if (ObjectsFileStamp() != expected) return Status::Layer(kObjectsFileName, kChangedOnDisk);
  std::string bytes;
  bytes.reserve(objects.size() * kRecordSize);
  for (const ObjectRecord& record : objects) {
    const RecordBytes raw = record.ToBytes();
    bytes.append(raw.data(), raw.size());
  }
  ReplaceOptions options;
  options.backup_path = kObjectsBackupName;
  return ReplaceFile(kObjectsFileName, bytes, options);
}

Status ReplaceQuestionSet(const KbRecord& questions) {
  const RecordBytes bytes = questions.ToBytes();
  return ReplaceFile(kQuestionsFileName, std::string_view(bytes.data(), bytes.size()));
}

Status ReplaceObjectsAndQuestions(const std::vector<ObjectRecord>& objects, const KbRecord* questions,
                                  const std::optional<FileStamp>& expected,
                                  bool* questions_failed) {
  if (questions_failed) *questions_failed = false;
  if (!questions) return ReplaceObjects(objects, expected);
  if (ObjectsFileStamp() != expected) return Status::Layer(kObjectsFileName, kChangedOnDisk);
  // The old questions stay under a second name until the objects are in
  // place: putting them back is a rename, which needs no room on the disk.
  const std::string kept = std::string(kQuestionsFileName) + ".prev";
  FileStamp stamp;
  const bool had = StampOf(kQuestionsFileName, stamp).ok();
  const RecordBytes bytes = questions->ToBytes();
  ReplaceOptions options;
  options.backup_path = kept;
  const Status questions_status =
      ReplaceFile(kQuestionsFileName, std::string_view(bytes.data(), bytes.size()), options);
  // Unsynced: the new questions are in place; carry on with the objects.
  if (!questions_status.ok() && !questions_status.IsUnsynced()) {
    if (questions_failed) *questions_failed = true;
    return questions_status;
  }
  const Status s = ReplaceObjects(objects, expected);
  if (!s.ok() && !s.IsUnsynced()) {
    if (had) {
      RenameFile(kept, kQuestionsFileName);
    } else {
      RemoveFile(kQuestionsFileName);
    }
    return s;
  }
  if (had) RemoveLeftover(kept);
  return s.ok() ? questions_status : s;
}

Status RestoreObjectsBackup() {
  FileStamp stamp;
  if (Status s = StampOf(kObjectsBackupName, stamp); !s.ok()) return s;
  if (!ObjectsFileStamp()) return RenameFile(kObjectsBackupName, kObjectsFileName);
  return SwapFiles(kObjectsBackupName, kObjectsFileName);
}

}  // namespace storage
