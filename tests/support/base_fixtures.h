#pragma once
// Knowledge bases for tests, built in code so that the data is visible.

#include <string>
#include <vector>

#include "storage/kb_record.h"
#include "storage/knowledge_base.h"

namespace testing_support {

// A record whose six fields hold the given texts (Windows-1251 bytes).
storage::KbRecord MakeRecord(const std::vector<std::string>& fields);
std::string RecordBytesOf(const storage::KbRecord& record);
// Concatenated records, as a file holds them.
std::string Records(const std::vector<storage::KbRecord>& records);

// Windows-1251 bytes of a UTF-8 literal (test data reads as Russian).
// Throws when a character has no Windows-1251 code: a test never goes on
// with a text it did not mean.
std::string W(const std::string& utf8);

// Three animals (name, size) and the questions of a base named "Звери".
std::string ThreeAnimals();
std::string AnimalQuestions();
// `count` distinct objects whose attributes repeat in small cycles.
std::string NumberedObjects(int count);
// The files of a base written from a tab-separated UTF-8 table (the first
// line the base name and questions, then one object a line), as
// examples/make_base writes them. Throws when the table cannot be read.
void TableBase(const std::string& tsv_path, std::string& objects, std::string& questions);
// The bundled sample base (examples/animals.tsv).
std::string SampleTablePath();
// A file of the source tree, named from its top ("tests/exchange/data/x.csv").
std::string SourcePath(const std::string& relative);
// Writes both files of a base into the working folder.
void WriteBase(const std::string& objects, const std::string& questions);
// A base in `folder` (made when missing) named `name` (UTF-8), with one
// object of that name, and `others` more objects after it.
void MakeNamedBase(const std::string& folder, const std::string& name, int others = 0);

// What a change of both files leaves when it is stopped at its commit point,
// written as the commit writes it: the new objects and questions, and the
// old objects as the coming backup, under temporary names, and the journal
// naming them, each with the state the file it replaces has now. The names
// of the temporary files, for a test that goes on from there.
struct CommitPoint {
  std::string objects, questions, backup;
};
CommitPoint LeaveCommitPoint(const std::string& new_objects, const std::string& new_questions);

}  // namespace testing_support
