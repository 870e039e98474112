/*
 * Builds knowledge-base file images in memory as concatenated record bytes and writes them into
 * the working folder. Russian text is given in UTF-8 and converted to Windows-1251 by W, which
 * throws rather than let a test go on with wrong bytes. TableBase turns a tab-separated table into
 * the two files, and LeaveCommitPoint reproduces the temporary files and journal a commit leaves
 * behind.
 */
#include "support/base_fixtures.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "storage/base_commit.h"
#include "storage/cp1251.h"
#include "storage/posix_file.h"
#include "support/temp_dir.h"

namespace testing_support {

// Texts beyond kFieldCount are dropped and missing ones leave their field at its default.
storage::KbRecord MakeRecord(const std::vector<std::string>& fields) {
  storage::KbRecord record;
  for (std::size_t i = 0; i < fields.size() && i < storage::kFieldCount; ++i)
    record.fields[i].Store(fields[i]);
  return record;
}

std::string RecordBytesOf(const storage::KbRecord& record) {
  const auto bytes = record.ToBytes();
  return std::string(bytes.begin(), bytes.end());
}

std::string Records(const std::vector<storage::KbRecord>& records) {
  std::string out;
  for (const auto& r : records) out += RecordBytesOf(r);
  return out;
}

std::string W(const std::string& utf8) {
  auto bytes = storage::Utf8ToCp1251(utf8);
  // An empty result means some character has no Windows-1251 code.
  if (!bytes) throw std::runtime_error("no Windows-1251 form: " + utf8);
  return *bytes;
}

std::string ThreeAnimals() {
  return Records({MakeRecord({W("Кот"), W("мал"), "b", "c", "d", "e"}),
                  MakeRecord({W("Пес"), W("мал"), "b", "c", "d", "e"}),
                  MakeRecord({W("Конь"), W("велик"), "b", "c", "d", "e"})});
}

std::string AnimalQuestions() {
  return Records({MakeRecord({W("Звери"), W("Размер?"), "q2", "q3", "q4", "q5"})});
}

void TableBase(const std::string& tsv_path, std::string& objects, std::string& questions) {
  std::ifstream table(tsv_path);
  if (!table) throw std::runtime_error("cannot read " + tsv_path);
  objects.clear();
  questions.clear();
  std::string line;
  for (int number = 1; std::getline(table, line); ++number) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(W(field));
    (number == 1 ? questions : objects) += RecordBytesOf(MakeRecord(fields));
  }
}

std::string SampleTablePath() { return SourcePath("examples/animals.tsv"); }

// KVIRLON_SOURCE_DIR is a string literal, so it joins "/" at compile time.
std::string SourcePath(const std::string& relative) { return KVIRLON_SOURCE_DIR "/" + relative; }

void WriteBase(const std::string& objects, const std::string& questions) {
  WriteAll(storage::kObjectsFileName, objects);
  WriteAll(storage::kQuestionsFileName, questions);
}

// Other objects are named "Другой", then "Другой 2", "Другой 3" and so on, and their first
// attribute "x" differs from the named object's "a".
void MakeNamedBase(const std::string& folder, const std::string& name, int others) {
  std::filesystem::create_directories(folder);
  WriteAll(folder + "/" + storage::kQuestionsFileName,
           Records({MakeRecord({W(name), "q1", "q2", "q3", "q4", "q5"})}));
  std::vector<storage::KbRecord> objects{MakeRecord({W(name), "a", "b", "c", "d", "e"})};
  for (int i = 0; i < others; ++i)
    objects.push_back(
        MakeRecord({W(i == 0 ? "Другой" : "Другой " + std::to_string(i + 1)), "x", "b", "c", "d", "e"}));
  WriteAll(folder + "/" + storage::kObjectsFileName, Records(objects));
}

// For example, i = 7 gives "object 7", a2, b1, c0, d1, e7; only the name and the last field are
// unique.
std::string NumberedObjects(int count) {
  std::vector<storage::KbRecord> records;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    records.push_back(
        MakeRecord({"object " + n, "a" + std::to_string(i % 5), "b" + std::to_string(i % 3),
                    "c" + std::to_string(i % 7), "d" + std::to_string(i % 2), "e" + n}));
  }
  return Records(records);
}

// The steps run in order: write the new objects and questions under temporary names, copy the
// current objects as the coming backup, then write the journal. Each journal entry records a
// temporary name, that file's state, and the state of the file it will replace. Any failed Status
// throws, so a test never starts from a half-made commit point.
CommitPoint LeaveCommitPoint(const std::string& new_objects, const std::string& new_questions) {
  using storage::JournalState;
  CommitPoint left;
  const auto must = [](const storage::Status& s) {
    if (!s.ok()) throw std::runtime_error("the commit point cannot be made: " + s.ToString());
  };
  must(storage::WriteTemporary(storage::kObjectsFileName, new_objects, left.objects));
  must(storage::WriteTemporary(storage::kQuestionsFileName, new_questions, left.questions));
  must(storage::TemporaryCopyOf(storage::kObjectsFileName, storage::kObjectsBackupName, left.backup));
  WriteAll(storage::kJournalName,
           "kvirlon journal 1\nobjects=" + left.objects +
               "\nobjects-new=" + JournalState(left.objects.c_str()) + "\nobjects-was=" +
               JournalState(storage::kObjectsFileName) + "\nquestions=" + left.questions +
               "\nquestions-new=" + JournalState(left.questions.c_str()) +
               "\nquestions-was=" + JournalState(storage::kQuestionsFileName) +
               "\nbackup=" + left.backup + "\nbackup-new=" + JournalState(left.backup.c_str()) +
               "\nbackup-was=" + JournalState(storage::kObjectsBackupName) + "\nend\n");
  return left;
}

}  // namespace testing_support
