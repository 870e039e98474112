#pragma once
// The objects of a base as a spreadsheet table (CSV, RFC 4180): a header row
// ("имя" and the five questions), then one row per object in file order.
// Written with ";" between cells and CR LF after each row, in UTF-8 with a
// byte-order mark or in Windows-1251. Read from what spreadsheet programs
// write: the encoding and the separator are recognised, every row checked.
// Every text a text file can carry (no line break, no control character
// but the tab, no byte 0x98) comes back byte for byte: the writer quotes
// whatever a reader could take apart or trim, the reader keeps every blank.
//
// Lines are the file's physical lines, counted from 1: CR, LF and CR LF each
// end one, also inside a quoted cell. Columns are the base's fields: 0 the
// name, 1..5 the attributes, as the check and the table count them.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/kb_record.h"
#include "storage/operations.h"

namespace exchange {

enum class Encoding { kUtf8, kCp1251 };

// The largest CSV file read: a table of 30 rows of six cells of 100
// characters and its header, every character three bytes and quoted, many
// times over. A longer file is refused unread.
inline constexpr std::size_t kMaxCsvBytes = 1 << 20;

std::string WriteObjectsCsv(const storage::KbRecord& questions,
                            const std::vector<storage::ObjectRecord>& objects, Encoding encoding);

// What keeps a file, a row or a cell from coming into the base.
enum class Problem {
  // The whole file.
  kNotText,        // count: the first byte no text file holds (NUL, a control byte)
  kUtf16,          // a UTF-16 byte-order mark
  kMixedEncoding,  // line: the first line not in the UTF-8 of other lines
  kStrayQuote,     // a quote inside a cell not enclosed in quotes, or after one
  kUnclosedQuote,  // a quoted cell runs to the end of the file
  // One cell.
  kEmptyCell,
  kLineBreak,
  kTooLong,        // count: characters
  kNotInCodePage,
  kUndefinedByte,  // 0x98 in a Windows-1251 file
  kBadUtf8,        // a file marked as UTF-8 that is not
  // One row.
  kMissingCells,   // count: cells in the row
  kExtraCells,     // count: cells in the row
  kNoRoom,         // past the 30 objects of a base
  // The import as a whole.
  kNoHeader,       // the questions were asked for and the file has no header
  kNothingToImport,
  kLeavesBaseEmpty,
};

// One refusal. `line` is 0 when it concerns no line, `column` -1 when it
// concerns no one cell. `row` counts the file's object rows from 1 (0: the
// header, or the import as a whole); `object` is the number the row has in
// the base once it comes in (0: it does not).
struct Refusal {
  Problem problem = Problem::kEmptyCell;
  int line = 0;
  int column = -1;
  // Characters, cells or bytes, as the problem says; for kNoRoom, the rows
  // the refusal stands for (this one and those after it).
  long long count = 0;
  int row = 0;
  int object = 0;
  bool header = false;
};

// The reason in words (UTF-8): "больше 100 знаков (101)".
std::string Reason(const Refusal& refusal);
// "строка 5 файла, атрибут №4: пустая ячейка"; with `with_object`, the
// object number the row takes in the table is added.
std::string Describe(const Refusal& refusal, bool with_object = false);
// One line per refusal, except that a problem met more than a few times is
// one line naming its first lines and how many more there are; in the order
// of the first line of each.
std::vector<std::string> DescribeAll(const std::vector<Refusal>& refusals, bool with_object = false);

struct ImportedRow {
  int line = 0;
  // Windows-1251 texts; a refused cell holds what could be kept of it.
  storage::FieldTexts fields{};
  // The reason per cell that cannot be stored as it is (empty: none).
  std::array<std::string, storage::kFieldCount> refused{};
};

// A CSV file as the base sees it.
struct CsvTable {
  Encoding encoding = Encoding::kUtf8;
  char separator = ';';
  // Physical lines in the file.
  int lines = 0;
  // The file cannot be read as a table at all; nothing else is filled.
  std::optional<Refusal> failure;
  bool has_header = false;
  // The header's question cells (Windows-1251); usable only when
  // header_refusals is empty.
  std::array<std::string, 5> header_questions{};
  std::vector<Refusal> header_refusals;
  // The object rows in file order, as many as a base can hold (rows with no
  // text in any cell, as a spreadsheet writes for an empty row, are left out).
  std::vector<ImportedRow> rows;
  // The object rows after those, which no base has room for: how many, and
  // the lines of the first three.
  long long more_count = 0;
  std::vector<int> more_rows;
  // The refused cells and rows among them, in line order.
  std::vector<Refusal> refusals;
};

// Reads `data` (a whole file) as a table of objects.
CsvTable ReadObjectsCsv(std::string_view data);

// What the user asks of an import.
struct ImportRequest {
  bool replace = false;      // the file's objects replace the base's (else they are added)
  bool questions = false;    // the header's questions replace the base's
  bool allow_empty = false;  // the base may end up with no objects
  // The base name to store (Windows-1251); empty: the base keeps its own.
  std::string name = {};
  // The name a base without one gets (Windows-1251; the file's name without
  // its extension); empty: none.
  std::string default_name = {};
};

// An import worked out against the base it goes into.
struct ImportPlan {
  // The base's objects after the import: those kept, then the rows that come in.
  std::vector<storage::ObjectRecord> objects;
  // The rows that come in (as many as there is room for), cells marked.
  std::vector<ImportedRow> rows;
  int kept = 0;
  // The questions record to store, when anything in it changes.
  std::optional<storage::KbRecord> questions;
  bool questions_from_header = false;
  bool name_from_file = false;
  // Everything that keeps the import from being written as it is, in line
  // order. The cell refusals' rows are in `rows` (the base table takes them
  // marked); the other refusals' rows are not.
  std::vector<Refusal> refusals;
};

// `objects` and `questions` are the base as it is now.
ImportPlan PlanImport(const CsvTable& table, const std::vector<storage::ObjectRecord>& objects,
                      const storage::KbRecord& questions, const ImportRequest& request);

// True for the problems of one cell (the base table takes such a row marked).
bool IsCellProblem(Problem problem);

}  // namespace exchange
