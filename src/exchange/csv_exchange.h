#pragma once
// The objects of a base as a spreadsheet table (CSV, RFC 4180): a header row
// ("имя" and the five questions), then one row per object in file order.
// Written with ";" between cells and CR LF after each row, in UTF-8 with a
// byte-order mark or in Windows-1251. Read from what spreadsheet programs
// write: the encoding and the separator are recognised, every row checked.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "storage/kb_record.h"
#include "storage/operations.h"

namespace exchange {

enum class Encoding { kUtf8, kCp1251 };

std::string WriteObjectsCsv(const storage::KbRecord& questions,
                            const std::vector<storage::ObjectRecord>& objects, Encoding encoding);

// One refused cell (column 1..6) or row (column 0), with its line in the
// file (1-based, where the row starts) and the reason in words (UTF-8).
struct Refusal {
  int line = 0;
  int column = 0;
  std::string reason;
};

struct ImportedRow {
  int line = 0;
  // Windows-1251 texts; a refused cell holds what could be kept of it.
  storage::FieldTexts fields{};
  // Reason per cell that cannot be stored as it is (empty: none).
  std::array<std::string, storage::kFieldCount> refused{};
};

struct ImportResult {
  Encoding encoding = Encoding::kUtf8;
  char separator = ';';
  bool has_header = false;
  // The header's question cells (Windows-1251); usable only when
  // header_refused is empty.
  std::array<std::string, 5> header_questions{};
  std::vector<Refusal> header_refused;
  // The rows the table can take (at most `room`), refused cells marked.
  std::vector<ImportedRow> rows;
  // Every refusal, rows beyond the room included, in line order.
  std::vector<Refusal> refusals;
  // The file itself could not be read as CSV (an unclosed quote): the reason.
  std::string error;
};

// Reads `data` as a table of objects. `room` is how many objects the base can
// still take (30, or 30 less the objects kept when appending).
ImportResult ReadObjectsCsv(std::string_view data, int room);

// "строка 3, столбец 2: пустая ячейка"
std::string Describe(const Refusal& refusal);

}  // namespace exchange
