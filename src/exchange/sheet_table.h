#pragma once
// The cells a reader found in a table file (CSV, .ods or .xlsx), before the
// base's rules, and the one place those rules are applied to them: the
// header (as asked or as guessed), the texts in Windows-1251, every refused
// cell and row. Every reader ends here, so a table reads alike whatever file
// it came in.

#include <cstddef>
#include <string>
#include <vector>

#include "exchange/csv_table.h"
#include "storage/knowledge_base.h"

namespace exchange {

struct RawCell {
  std::string text;  // in the table's encoding
  int line = 0;      // where the cell starts (a CSV line, or the sheet's row)
  // A formula saved without its value: refused, whatever the text.
  bool no_value = false;
};

struct RawRow {
  int line = 0;
  std::vector<RawCell> cells;  // the first seven at most: one past a base's six
  std::size_t count = 0;       // cells in the row
};

// The rows with text of a table file: only the first ones whole (a header and
// all a base can take); of the others the lines of the first few and their
// number, so a file of a million rows costs no more than a short one.
struct RawTable {
  static constexpr std::size_t kWholeRows = 1 + storage::MaxObjects;
  Encoding encoding = Encoding::kUtf8;
  // From a spreadsheet: lines are the sheet's rows, and the table's first
  // column is the sheet's `first_column` (0: A).
  bool sheet = false;
  int first_column = 0;
  std::vector<RawRow> rows;
  std::vector<int> more;
  long long more_count = 0;
};

// At most this many filled cells are read from a sheet (a base has 186).
inline constexpr long long kMaxCells = 100000;

// Collects the cells of a spreadsheet's sheet as its reader meets them, row
// by row and left to right (rows and columns counted from 0), into a
// RawTable: rows without text left out, the table's columns from the first
// one with text, every row six cells wide unless text runs past the sixth,
// and a merged cell's text in every cell it covers, as the sheet shows it.
// Repeated rows and cells (as .ods files write them) cost no more than one.
class SheetBuilder {
 public:
  // A cell with text (UTF-8), `columns` times side by side.
  void Cell(long long row, long long column, std::string text, bool no_value = false,
            long long columns = 1);
  // The row ends, and comes `rows` times.
  void EndRow(long long row, long long rows = 1);
  // Cells merged into one: `rows` × `columns` from (row, column).
  void Merge(long long row, long long column, long long rows, long long columns);
  // Over kMaxCells filled cells so far: the reader stops.
  bool TooManyCells() const { return cells_ > kMaxCells; }
  long long Cells() const { return cells_; }
  // The last row the sheet uses, counted from 0.
  long long LastRow() const { return last_row_; }
  RawTable Finish();

 private:
  struct Stored {
    long long column;
    std::string text;
    bool no_value;
  };
  struct Row {
    long long row;
    std::vector<Stored> cells;  // the first few, by column
    long long last = -1;        // the last column with text
    long long filled = 0;       // cells with text
  };
  struct Area {
    long long row, column, rows, columns;
  };
  std::vector<Row> rows_;
  std::vector<int> more_;
  long long more_count_ = 0;
  std::vector<Area> merges_;
  Row current_{};
  long long cells_ = 0;
  long long last_row_ = 0;
};

// Whether the first row is a header when nobody said: its first cell is
// «имя», or it has two rows or more and none of its cells is repeated in it
// or met again below it in its column (blanks at either end not counted).
HeaderGuess GuessHeader(const RawTable& raw);

// `table` (its kind, encoding, separator and lines set by the reader) filled
// from `raw`: the header as `header` says, the object rows and every
// refusal.
CsvTable BuildTable(const RawTable& raw, HeaderChoice header, CsvTable table);

// A spreadsheet's name of a column: 0 "A", 25 "Z", 26 "AA".
std::string ColumnLetters(int column);

}  // namespace exchange
