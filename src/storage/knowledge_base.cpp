#include "storage/knowledge_base.h"

#include <algorithm>
#include <cstring>

namespace storage {

void ReadRecord(RecordFile& file, KbRecord& record) {
  RecordBytes bytes = record.ToBytes();
  file.Read(bytes);
  record.FromBytes(bytes);
}

void WriteRecord(RecordFile& file, const KbRecord& record) { file.Write(record.ToBytes()); }

void KnowledgeBase::ClosePending() {
  if (Latch.Take() == 0) return;
  ObjectsFile.Close();
  if (Latch.Peek() != 0) throw IOError(Latch.Take());
}

void KnowledgeBase::OpenBase() {
  ObjectsFile.Bind(kObjectsFileName);
  ObjectsFile.Open();
  QuestionsFile.Bind(kQuestionsFileName);
  QuestionsFile.Open();
}

std::int32_t KnowledgeBase::LoadObjects() {
  std::int32_t count = 0;
  LeftOutRecords = 0;
  // The whole records ahead, as many as the table holds, come in one read;
  // the record-by-record loop below then finds the end at once (or picks up
  // whatever changed under it).
  if (!ObjectsFile.Eof()) {
    const std::int64_t ahead =
        ObjectsFile.PeekSize() - ObjectsFile.position() / static_cast<std::int64_t>(kRecordSize);
    const std::int64_t want = std::min<std::int64_t>(ahead, MaxObjects);
    if (want > 0) {
      std::array<char, MaxObjects * kRecordSize> block;
      const std::int64_t got = ObjectsFile.ReadWhole(block.data(), want);
      for (std::int64_t i = 0; i < got; ++i) {
        RecordBytes bytes;
        std::memcpy(bytes.data(), block.data() + i * static_cast<std::int64_t>(kRecordSize),
                    kRecordSize);
        ObjectTable[static_cast<std::size_t>(++count)].FromBytes(bytes);
      }
    }
  }
  while (!ObjectsFile.Eof()) {
    if (count == MaxObjects) {
      const std::int64_t next = ObjectsFile.position() / static_cast<std::int64_t>(kRecordSize);
      const std::int64_t size = ObjectsFile.PeekSize();
      LeftOutRecords = size > next ? size - next : 0;
      break;
    }
    ++count;
    const std::int64_t before = ObjectsFile.position();
    ReadRecord(ObjectsFile, ObjectTable[static_cast<std::size_t>(count)]);
    // A read the system refused leaves the position where it was; stop there
    // rather than ask for the same record for ever.
    if (ObjectsFile.position() == before) {
      --count;
      break;
    }
  }
  return count;
}

void KnowledgeBase::LoadBase() {
  ObjectCount = 0;
  ReadRecord(QuestionsFile, QuestionSet);
  ObjectCount = LoadObjects();
}

void KnowledgeBase::LoadBaseForEditor() {
  if (ObjectsFile.Size() == 0) return;
  LoadBase();
}

void KnowledgeBase::ReloadObjects() {
  ObjectsFile.Bind(kObjectsFileName);
  ObjectsFile.Open();
  WorkCount = 0;
  WorkCount = LoadObjects();
  if (ObjectsReloaded) ObjectsReloaded();
}

}  // namespace storage
