#pragma once
// A spreadsheet table as the base sees it: the rows of objects, the header's
// questions and everything that keeps a file, a row or a cell from coming
// into the base. What the readers make and the import plan takes.
//
// Lines are the file's physical lines, counted from 1: CR, LF and CR LF each
// end one, also inside a quoted cell. Columns are the base's fields: 0 the
// name, 1..5 the attributes, as the check and the table count them.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/base_snapshot.h"

namespace exchange {

enum class Encoding { kUtf8, kCp1251 };

// The byte-order mark that starts a UTF-8 file written for spreadsheets.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// A problem met more often than this is told as one line, and no more rows
// than this are named for one.
inline constexpr std::size_t kGroupAbove = 3;

// What keeps a file, a row or a cell from coming into the base.
enum class Problem {
  // The whole file.
  kNotText,        // count: the first byte no text file holds (NUL, a control byte)
  kUtf16,          // a UTF-16 byte-order mark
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

}  // namespace exchange
