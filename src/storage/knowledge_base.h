#pragma once
// The program's knowledge base state: the two file handles with their error
// latch, the object table, the question set and the counts, and the routines
// that open and load them. The application makes one and hands it to both
// windows; tests make fresh ones.

#include <array>
#include <cstdint>
#include <functional>

#include "storage/kb_record.h"
#include "storage/record_file.h"

namespace storage {

// Relative names: resolved against the working directory at each open.
inline constexpr const char* kObjectsFileName = "база обьектов.db";
inline constexpr const char* kQuestionsFileName = "база вопросов.db";
// The objects file as it was before the last replacement or clear.
inline constexpr const char* kObjectsBackupName = "база обьектов.db.bak";

inline constexpr int MaxObjects = 30;

class KnowledgeBase {
 public:
  KnowledgeBase() = default;
  KnowledgeBase(const KnowledgeBase&) = delete;
  KnowledgeBase& operator=(const KnowledgeBase&) = delete;

  // Reads and clears the latch; when a failure was pending, closes the objects
  // file and throws IOError if that close failed (the file was not open).
  void ClosePending();
  // Binds and opens both files; failures stay in the latch.
  void OpenBase();
  // Reads the question set and at most MaxObjects objects from the open files.
  void LoadBase();
  // As LoadBase, but reads nothing when the objects file is open and empty.
  void LoadBaseForEditor();
  // Reopens the objects file, reads its objects into the table, sets WorkCount
  // and then tells ObjectsReloaded.
  void ReloadObjects();

  ErrorLatch Latch;
  RecordFile ObjectsFile{Latch};
  RecordFile QuestionsFile{Latch};

  // Slot 0 is never filled; slots 1..30 hold objects in file order.
  std::array<ObjectRecord, MaxObjects + 1> ObjectTable{};
  KbRecord QuestionSet{};
  std::int32_t ObjectCount = 0;
  std::int32_t WorkCount = 0;
  // Whole records after the first MaxObjects that the last object load left
  // out; 0 when the file held no more.
  std::int64_t LeftOutRecords = 0;

  // Called after every ReloadObjects, whatever it found: whatever was made
  // from the objects before is out of date. Whoever shows objects sets it.
  std::function<void()> ObjectsReloaded;

 private:
  // Reads the objects file from its position into slots 1..; returns the count.
  std::int32_t LoadObjects();
};

// Reads one record of `file` into `record`; a short or failed read changes
// only the bytes that arrived.
void ReadRecord(RecordFile& file, KbRecord& record);
void WriteRecord(RecordFile& file, const KbRecord& record);

}  // namespace storage
