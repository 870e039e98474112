// The windows' writes of a base, one command a run, without a window: the
// same storage calls in the same order, so that a test can stop one of them
// at any system call (strace) or run two at once.
//
//   base_driver [--wait] COMMAND [FILE...]    in the base's folder
//
//   table-save OBJECTS [QUESTIONS]  the table window's save: the snapshot it
//                                   read, then the objects (and questions)
//                                   from FILEs of 606-byte records
//   editor-add RECORD               the editor's add: load, then append
//   editor-save-questions RECORD    the editor's save of the questions
//   editor-clear                    the editor's clear, answered Yes
//   restore                         the table window's restore of the backup
//   consult                         the main window's activation and reading:
//                                   the questions record, then each object's
//                                   record, on standard output; or why the
//                                   base is not read
//
// With --wait the command prints "read" once it has read the base and waits
// for a line on standard input before it writes: a test makes another
// program's change come exactly between the read and the write.
//
// Exit status as the command line's: 0 done, 2 not done (nothing written),
// 3 done but not confirmed on the disk; what happened on standard error.

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "storage/base_commit.h"
#include "storage/knowledge_base.h"
#include "storage/operations.h"
#include "storage/posix_file.h"

namespace {

using storage::Status;

constexpr int kDone = 0;
constexpr int kNotDone = 2;
constexpr int kUnsynced = 3;

bool wait_between = false;

int Report(const Status& status, const std::string& what) {
  if (status.ok()) return kDone;
  std::cerr << "base_driver: " << what
            << (status.IsUnsynced() ? ": не подтверждено: " : ": не сделано: ") << status.ToString()
            << "\n";
  return status.IsUnsynced() ? kUnsynced : kNotDone;
}

// Between the read and the write: the test's moment.
void Pause() {
  if (!wait_between) return;
  std::cout << "read" << std::endl;
  std::string line;
  std::getline(std::cin, line);
}

bool ReadRecords(const std::string& path, std::vector<storage::KbRecord>& records) {
  std::string bytes;
  if (const Status s = storage::ReadFile(path, bytes); !s.ok() || bytes.size() % storage::kRecordSize) {
    std::cerr << "base_driver: " << path << ": not a file of whole records\n";
    return false;
  }
  for (std::size_t at = 0; at < bytes.size(); at += storage::kRecordSize) {
    storage::RecordBytes raw;
    bytes.copy(raw.data(), raw.size(), at);
    records.emplace_back().FromBytes(raw);
  }
  return true;
}

bool ReadFields(const std::string& path, storage::FieldTexts& fields) {
  std::vector<storage::KbRecord> records;
  if (!ReadRecords(path, records) || records.size() != 1) return false;
  for (std::size_t k = 0; k < storage::kFieldCount; ++k) fields[k] = records[0].fields[k].Text();
  return true;
}

int TableSave(const std::vector<std::string>& files) {
  std::vector<storage::KbRecord> objects, questions;
  if (files.empty() || files.size() > 2 || !ReadRecords(files[0], objects)) return kNotDone;
  if (files.size() == 2 && (!ReadRecords(files[1], questions) || questions.size() != 1)) return kNotDone;
  // As the window's reload: an interrupted change is finished first.
  (void)storage::RecoverBase();
  storage::BaseSnapshot snapshot;
  if (const Status s = storage::ReadBaseSnapshot(snapshot); !s.ok()) return Report(s, "чтение");
  Pause();
  return Report(storage::ReplaceObjectsAndQuestions(
                    &objects, questions.empty() ? nullptr : &questions[0], snapshot),
                "сохранение таблицы");
}

// The editor's commands load the base first; a failure pending from the
// load is thrown as the window's error box would show it.
bool Load(storage::KnowledgeBase& base) {
  try {
    storage::LoadForEditor(base);
    return true;
  } catch (const storage::IOError& error) {
    std::cerr << "base_driver: загрузка: не сделано: " << error.what() << "\n";
    return false;
  }
}

int EditorAdd(const std::vector<std::string>& files) {
  storage::FieldTexts fields;
  if (files.size() != 1 || !ReadFields(files[0], fields)) return kNotDone;
  storage::KnowledgeBase base;
  if (!Load(base)) return kNotDone;
  Pause();
  return Report(storage::AppendObject(base, fields), "добавление объекта");
}

int EditorSaveQuestions(const std::vector<std::string>& files) {
  storage::FieldTexts fields;
  if (files.size() != 1 || !ReadFields(files[0], fields)) return kNotDone;
  storage::KnowledgeBase base;
  if (!Load(base)) return kNotDone;
  Pause();
  return Report(storage::ReplaceQuestions(base, fields), "запись вопросов");
}

int EditorClear() {
  storage::KnowledgeBase base;
  try {
    // Refused (the base busy or read-only): the window's error box.
    if (const storage::Status s = storage::EraseObjectsFile(base); !s.ok()) {
      std::cerr << "base_driver: очистка: не сделано: " << s.ToString() << "\n";
      return kNotDone;
    }
  } catch (const std::runtime_error& error) {  // IOError: the window's error box
    std::cerr << "base_driver: очистка: не сделано: " << error.what() << "\n";
    return kNotDone;
  }
  Pause();
  return Report(storage::CreateObjectsFile(base), "создание файла объектов");
}

int Restore() {
  Pause();
  return Report(storage::RestoreObjectsBackup(), "возврат резервной копии");
}

int Consult() {
  // As the activation: an unfinished change finished first if it can be,
  // then the base read as one state, or not at all.
  (void)storage::RecoverBase();
  if (const Status s = storage::MayReadBase(); !s.ok()) return Report(s, "чтение базы");
  storage::KnowledgeBase base;
  storage::ConnectBase(base);
  // A read that failed on the way (the windows' next command reports it).
  if (const Status s = base.Latch.TakeStatus("база"); !s.ok()) return Report(s, "чтение базы");
  std::string out;
  const auto texts = [&](const storage::KbRecord& record) {
    for (std::size_t k = 0; k < storage::kFieldCount; ++k) out += record.fields[k].Text() + "\t";
    out += "\n";
  };
  texts(base.QuestionSet);
  for (int slot = 1; slot <= base.ObjectCount; ++slot)
    texts(base.ObjectTable[static_cast<std::size_t>(slot)]);
  std::cout << out << std::flush;
  return kDone;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--wait") {
    wait_between = true;
    args.erase(args.begin());
  }
  if (args.empty()) {
    std::cerr << "usage: base_driver [--wait] COMMAND [FILE...]\n";
    return kNotDone;
  }
  const std::string command = args[0];
  const std::vector<std::string> files(args.begin() + 1, args.end());
  if (command == "table-save") return TableSave(files);
  if (command == "editor-add") return EditorAdd(files);
  if (command == "editor-save-questions") return EditorSaveQuestions(files);
  if (command == "editor-clear" && files.empty()) return EditorClear();
  if (command == "restore" && files.empty()) return Restore();
  if (command == "consult" && files.empty()) return Consult();
  std::cerr << "base_driver: unknown command " << command << "\n";
  return kNotDone;
}
