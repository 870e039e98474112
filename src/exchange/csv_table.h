#pragma once
// A spreadsheet table as the base sees it: the rows of objects, the header's
// questions and everything that keeps a file, a row or a cell from coming
// into the base. What the readers (CSV, .ods, .xlsx) make and the import
// plan takes.
//
// In a CSV file, lines are the file's physical lines, counted from 1: CR, LF
// and CR LF each end one, also inside a quoted cell. In a spreadsheet (.ods,
// .xlsx) they are the rows of its first sheet, as the spreadsheet numbers
// them. Columns are the base's fields: 0 the name, 1..5 the attributes, as
// the check and the table count them.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/base_snapshot.h"

namespace exchange {

enum class Encoding { kUtf8, kCp1251 };

// What kind of file a table came from (by its content, not its name).
enum class TableKind { kCsv, kOds, kXlsx };

// Whether the first row of the file is its header.
enum class HeaderChoice { kAuto, kYes, kNo };

// How to read a table file: whether its first row is the header, and for a
// CSV file the encoding and separator when not those found.
struct TableReading {
  HeaderChoice header = HeaderChoice::kAuto;
  std::optional<Encoding> encoding = std::nullopt;
  std::optional<char> separator = std::nullopt;
};

// The byte-order mark that starts a UTF-8 file written for spreadsheets.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// The largest CSV file read: a table of 30 rows of six cells of 100
// characters and its header, every character three bytes and quoted, many
// times over. A longer file is refused unread.
inline constexpr std::size_t kMaxCsvBytes = 1 << 20;
// The largest spreadsheet file (.ods, .xlsx) read: room for pictures and
// styles a teacher's workbook may carry beside its 30 rows.
inline constexpr std::size_t kMaxSpreadsheetBytes = 16 << 20;

// A problem met more often than this is told as one line, and no more rows
// than this are named for one.
inline constexpr std::size_t kGroupAbove = 3;

// What keeps a file, a row or a cell from coming into the base.
enum class Problem {
  // The whole file.
  kNotText,        // count: the first byte no text file holds (NUL, a control byte)
  kUtf16,          // a UTF-16 byte-order mark
  kMixedEncoding,  // line: the first line not in the UTF-8 of other lines
  kStrayQuote,     // a quote inside a cell not enclosed in quotes, or after one
  kUnclosedQuote,  // a quoted cell runs to the end of the file
  kLegacyExcel,    // a workbook of Excel 97-2003 (.xls) or another compound file
  kOtherArchive,   // a ZIP archive that is no spreadsheet (.docx, .odt, …)
  kDamaged,        // a spreadsheet archive that cannot be read
  kEncrypted,      // a spreadsheet kept under a password
  kTooBig,         // count: the bytes the archive unpacks to, past the cap
  kTooManyCells,   // count: the filled cells of the sheet, past the cap
  kNoSheet,        // a workbook with no sheet
  // One cell.
  kEmptyCell,
  kLineBreak,
  kTooLong,  // count: characters
  kNotInCodePage,
  kUndefinedByte,  // 0x98 in a Windows-1251 file
  kBadUtf8,        // a file marked as UTF-8 that is not
  kNoCachedValue,  // a formula saved without its value (written by a script)
  // One row.
  kMissingCells,  // count: cells in the row
  kExtraCells,    // count: cells in the row
  kNoRoom,        // past the 30 objects of a base
  // The import as a whole.
  kNoHeader,  // the questions were asked for and the file has no header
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
  // From a spreadsheet: `line` is the sheet's row, and a cell is named as
  // the spreadsheet names it ("B7") by its column there (0: A).
  bool sheet = false;
  int sheet_column = -1;
};

// Why the first row was or was not taken for a header, when nobody said.
struct HeaderGuess {
  enum class Why {
    kNoRows,        // no row at all
    kNameCell,      // the first cell is «имя», as the program writes it
    kOnlyRow,       // nothing below it to compare with
    kAllDiffer,     // no cell repeated in it or met again below it in its column
    kRepeatedCell,  // `text` is twice in the row (columns `column` and `other`)
    kMetBelow,      // `text` (column `column`) is met again below, in row `line`
  };
  bool header = false;
  Why why = Why::kNoRows;
  int column = -1;
  int other = -1;
  int line = 0;
  std::string text;  // UTF-8
};

struct ImportedRow {
  int line = 0;
  // Windows-1251 texts; a refused cell holds what could be kept of it.
  storage::FieldTexts fields{};
  // The reason per cell that cannot be stored as it is (empty: none).
  std::array<std::string, storage::kFieldCount> refused{};
};

// A table file (CSV, .ods or .xlsx) as the base sees it.
struct CsvTable {
  TableKind kind = TableKind::kCsv;
  // For a CSV file: as found, or as the reader was told.
  Encoding encoding = Encoding::kUtf8;
  char separator = ';';
  // Physical lines in a CSV file; the last row a spreadsheet's sheet uses.
  int lines = 0;
  // The file cannot be read as a table at all; nothing else is filled.
  std::optional<Refusal> failure;
  // The first row is taken for the header: as asked, or as guessed.
  bool has_header = false;
  HeaderGuess guess;
  // The first row's cells as the file has them (UTF-8), for a preview.
  std::vector<std::string> first_row;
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
