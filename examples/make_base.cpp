// Writes a knowledge base from a tab-separated UTF-8 table into a folder:
// the first line holds the base name and the five questions, every further
// line an object's name and its five attribute values.
//
//   make_base animals.tsv FOLDER

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "storage/cp1251.h"
#include "storage/kb_record.h"
#include "storage/knowledge_base.h"

namespace {

bool ToRecord(const std::string& line, storage::KbRecord& record) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  if (fields.size() != storage::kFieldCount) return false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto bytes = storage::Utf8ToCp1251(fields[i]);
    if (!bytes) return false;
    record.fields[i].Store(*bytes);
  }
  return true;
}

void Append(std::ofstream& out, const storage::KbRecord& record) {
  const auto bytes = record.ToBytes();
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: make_base TABLE.tsv FOLDER\n";
    return 2;
  }
  std::ifstream table(argv[1]);
  const std::string folder = argv[2];
  std::ofstream questions(folder + "/" + storage::kQuestionsFileName, std::ios::binary);
  std::ofstream objects(folder + "/" + storage::kObjectsFileName, std::ios::binary);
  if (!table || !questions || !objects) {
    std::cerr << "make_base: cannot open the table or write into " << folder << "\n";
    return 1;
  }
  std::string line;
  int number = 0;
  while (std::getline(table, line)) {
    ++number;
    if (line.empty()) continue;
    storage::KbRecord record;
    if (!ToRecord(line, record)) {
      std::cerr << "make_base: line " << number << " needs six fields in Windows-1251\n";
      return 1;
    }
    Append(number == 1 ? questions : objects, record);
  }
  return (questions && objects) ? 0 : 1;
}
