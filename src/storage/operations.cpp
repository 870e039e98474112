#include "storage/operations.h"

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
  base.ObjectsFile.Erase();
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

}  // namespace storage
