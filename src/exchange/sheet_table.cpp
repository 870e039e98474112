/*
 * Applies the base's rules to the cells any table reader found, and builds those cells for
 * spreadsheets. A spreadsheet reader calls SheetBuilder's Cell for each cell with text, EndRow
 * after each row and Merge for each merged area, with rows in any order, then calls Finish once to
 * get a RawTable. Between EndRow calls, current_ gathers the cells of one row. BuildTable then
 * takes the header as asked or as GuessHeader judges, turns every cell into Windows-1251 through
 * ToCp1251, and files each refusal, keeping what it can of a refused cell through Kept.
 */
#include "exchange/sheet_table.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "exchange/refusal_text.h"
#include "storage/cp1251.h"

namespace exchange {
namespace {

// Counts characters, not bytes: in UTF-8 every byte but a continuation byte (10xxxxxx) starts one,
// so "ёж", four bytes, counts 2; in Windows-1251 each byte is one.
std::size_t CharCount(const std::string& text, Encoding encoding) {
  if (encoding == Encoding::kCp1251) return text.size();
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Only spaces and tabs are cut, at both ends; a cell of blanks alone becomes empty.
std::string Trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string Utf8(const std::string& text, Encoding encoding) {
  return encoding == Encoding::kUtf8 ? text : storage::Cp1251ToUtf8(text);
}

// Trimmed and brought to UTF-8 before storage::FoldCase and the comparison, so surrounding blanks
// and the table's encoding make no difference.
bool IsNameHeader(const std::string& cell, Encoding encoding) {
  return storage::FoldCase(Utf8(Trimmed(cell), encoding)) == "имя";
}

// The cell as Windows-1251 bytes, or the refusal's problem and count.
std::optional<std::string> ToCp1251(const RawCell& raw, Encoding encoding, Refusal& refusal) {
  // Sets the refusal's problem and count and yields no bytes; the caller has already filled line,
  // column and row.
  const auto refuse = [&](Problem problem, long long count = 0) -> std::optional<std::string> {
    refusal.problem = problem;
    refusal.count = count;
    return std::nullopt;
  };
  const std::string& cell = raw.text;
  // The checks run in this order and only the first failure is reported: a formula without a value
  // is refused as such though its text is empty, and length is measured before conversion, so a
  // 101-character cell reports kTooLong with count 101 rather than any code page problem.
  if (raw.no_value) return refuse(Problem::kNoCachedValue);
  if (cell.empty()) return refuse(Problem::kEmptyCell);
  if (cell.find_first_of("\r\n") != std::string::npos) return refuse(Problem::kLineBreak);
  if (encoding == Encoding::kUtf8 && !storage::IsUtf8(cell)) return refuse(Problem::kBadUtf8);
  const std::size_t chars = CharCount(cell, encoding);
  if (chars > storage::kTextCapacity) return refuse(Problem::kTooLong, static_cast<long long>(chars));
  if (encoding == Encoding::kCp1251) {
    // In Windows-1251 only byte 0x98 is refused, as kUndefinedByte; every other byte passes
    // unchanged.
    if (cell.find('\x98') != std::string::npos) return refuse(Problem::kUndefinedByte);
    return cell;
  }
  // UTF-8 text converts whole or not at all: one character outside the code page refuses the cell
  // as kNotInCodePage.
  auto bytes = storage::Utf8ToCp1251(cell);
  if (!bytes) return refuse(Problem::kNotInCodePage);
  return bytes;
}

// What can be kept of a refused cell, for the author to put right.
std::string Kept(const std::string& cell, Encoding encoding) {
  std::string kept = cell;
  if (encoding == Encoding::kUtf8) {
    kept.clear();
    // Character by character: those the code page has stay.
    for (std::size_t i = 0; i < cell.size() && kept.size() < storage::kTextCapacity;) {
      // n is the length of the character at i, its lead byte plus the continuation bytes after it;
      // a character the code page lacks is dropped and the walk goes on, stopping once
      // kTextCapacity bytes are kept.
      std::size_t n = 1;
      while (i + n < cell.size() && (static_cast<unsigned char>(cell[i + n]) & 0xC0) == 0x80) ++n;
      if (auto bytes = storage::Utf8ToCp1251(cell.substr(i, n))) kept += *bytes;
      i += n;
    }
  }
  // Windows-1251 text, whose loop never runs, is kept byte for byte and cut here too.
  return kept.substr(0, storage::kTextCapacity);
}

}  // namespace

namespace {

// The cells of one row kept, and one past a base's six to tell a row that
// runs over.
constexpr std::size_t kKeptCells = 16;
// Merged areas past this many are ignored, so a file listing millions costs no more memory.
constexpr long long kMaxMerges = 10000;

// Rows counted from 0 become lines counted from 1, held at the largest int for a row beyond its
// range.
int Line(long long row) {
  return static_cast<int>(std::min<long long>(row + 1, std::numeric_limits<int>::max()));
}

}  // namespace

void SheetBuilder::Cell(long long row, long long column, std::string text, bool no_value,
                        long long columns) {
  // An empty cell that is no formula adds nothing to the counts and does not move last, so
  // trailing blanks never widen a row.
  if (text.empty() && !no_value) return;
  current_.row = row;
  columns = std::max(columns, 1LL);
  // filled and cells_ count every repetition, but only the first kKeptCells cells of a row are
  // stored; a cell repeated 4 times from column 3 counts 4 and sets last to 6.
  current_.filled += columns;
  cells_ += columns;
  for (long long k = 0; k < columns && current_.cells.size() < kKeptCells; ++k)
    current_.cells.push_back({column + k, text, no_value});
  current_.last = std::max(current_.last, column + columns - 1);
}

void SheetBuilder::EndRow(long long row, long long rows) {
  rows = std::max(rows, 1LL);
  // Empty rows still move last_row_, repetitions included.
  last_row_ = std::max(last_row_, row + rows - 1);
  if (current_.cells.empty()) {
    current_ = Row{};
    return;
  }
  // Each repetition counts its cells again.
  cells_ += current_.filled * std::min(rows - 1, kMaxCells);
  for (long long k = 0; k < rows; ++k) {
    // Copies fill rows_ up to kWholeRows, the lines of the next kGroupAbove go to more_, and the
    // remainder is added to more_count_ in one step, so a row repeated a million times loops only
    // a few times.
    if (rows_.size() < RawTable::kWholeRows) {
      Row copy = current_;
      copy.row = row + k;
      rows_.push_back(std::move(copy));
      continue;
    }
    if (more_.size() < kGroupAbove) {
      more_.push_back(Line(row + k));
      continue;
    }
    more_count_ += rows - k;
    break;
  }
  current_ = Row{};
}

void SheetBuilder::Merge(long long row, long long column, long long rows, long long columns) {
  if (rows * columns > 1 && static_cast<long long>(merges_.size()) < kMaxMerges)
    merges_.push_back({row, column, rows, columns});
}

RawTable SheetBuilder::Finish() {
  RawTable raw;
  raw.sheet = true;
  raw.encoding = Encoding::kUtf8;
  // more_ holds lines already counted in more_count_ only past the first few.
  raw.more = more_;
  raw.more_count = more_count_ + static_cast<long long>(more_.size());
  if (rows_.empty()) return raw;
  // A sheet shows its rows by their numbers, whatever order a file has them in.
  std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return a.row < b.row; });
  // The table starts at the leftmost column with text in any kept row; every grid slot below is
  // counted from it.
  long long first = std::numeric_limits<long long>::max();
  for (const Row& row : rows_)
    for (const Stored& cell : row.cells) first = std::min(first, cell.column);
  raw.first_column = static_cast<int>(std::min<long long>(first, std::numeric_limits<int>::max()));
  // Linear search over the kept rows; only a kept cell can lend its text to a merged area.
  const auto find = [&](long long row, long long column) -> const Stored* {
    for (const Row& r : rows_) {
      if (r.row != row) continue;
      for (const Stored& cell : r.cells)
        if (cell.column == column) return &cell;
    }
    return nullptr;
  };
  // The table's seven columns of each kept row, merged cells filled.
  std::vector<std::array<const Stored*, storage::kFieldCount + 1>> grid(rows_.size());
  std::vector<long long> last(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    grid[i].fill(nullptr);
    last[i] = rows_[i].last;
    for (const Stored& cell : rows_[i].cells)
      if (cell.column - first < static_cast<long long>(grid[i].size()))
        grid[i][static_cast<std::size_t>(cell.column - first)] = &cell;
  }
  for (const Area& area : merges_) {
    // An area takes the text of its top-left cell and fills nothing when that cell is empty or not
    // kept. In each kept row it spans, it fills the slots it covers from the table's first column
    // on, except those holding a cell of their own, and the row's width grows to the area's right
    // edge.
    const Stored* text = find(area.row, area.column);
    if (!text) continue;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (rows_[i].row < area.row || rows_[i].row - area.row >= area.rows) continue;
      for (long long c = std::max(area.column, first);
           c - area.column < area.columns && c - first < static_cast<long long>(grid[i].size()); ++c) {
        auto& slot = grid[i][static_cast<std::size_t>(c - first)];
        if (!slot) slot = text;
      }
      last[i] = std::max(last[i], area.column + area.columns - 1);
    }
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    RawRow row;
    row.line = Line(rows_[i].row);
    // A row narrower than six is padded to six cells; a wider one keeps its true width in count.
    // With first 2 and last 9, width 8 gives count 8, seven cells kept and later kExtraCells.
    const long long width = last[i] - first + 1;
    row.count = static_cast<std::size_t>(std::max<long long>(width, storage::kFieldCount));
    const std::size_t kept = std::min(row.count, grid[i].size());
    // A slot with no cell, own or merged, becomes a cell with empty text on the row's line.
    for (std::size_t f = 0; f < kept; ++f) {
      RawCell cell;
      cell.line = row.line;
      if (grid[i][f]) {
        cell.text = grid[i][f]->text;
        cell.no_value = grid[i][f]->no_value;
      }
      row.cells.push_back(std::move(cell));
    }
    raw.rows.push_back(std::move(row));
  }
  return raw;
}

std::string ColumnLetters(int column) {
  std::string letters;
  // Bijective base 26 from the right: for column 27, n is 28, giving 'B' from 27 % 26 and then
  // 'A', so "AB".
  for (int n = column + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

HeaderGuess GuessHeader(const RawTable& raw) {
  HeaderGuess guess;
  if (raw.rows.empty()) return guess;
  const RawRow& first = raw.rows[0];
  // The reason starts as kNameCell and each later test that decides replaces it.
  guess.why = HeaderGuess::Why::kNameCell;
  if (!first.cells.empty() && IsNameHeader(first.cells[0].text, raw.encoding)) {
    guess.header = true;
    return guess;
  }
  // A lone row has nothing below to compare with and is decided as kOnlyRow.
  if (raw.rows.size() == 1) {
    guess.why = HeaderGuess::Why::kOnlyRow;
    return guess;
  }
  const auto cell = [&](const RawRow& row, std::size_t k) {
    return k < row.cells.size() ? Trimmed(row.cells[k].text) : std::string();
  };
  // Only the first six cells are compared, trimmed; a cell missing from a row counts as empty
  // text, and blank cells match like any other text.
  const std::size_t width = std::min<std::size_t>(first.cells.size(), storage::kFieldCount);
  for (std::size_t k = 0; k < width; ++k) {
    const std::string text = cell(first, k);
    for (std::size_t j = 0; j < k; ++j) {
      if (cell(first, j) != text) continue;
      guess.why = HeaderGuess::Why::kRepeatedCell;
      guess.column = static_cast<int>(j);
      guess.other = static_cast<int>(k);
      guess.text = Utf8(text, raw.encoding);
      return guess;
    }
  }
  // Column by column, then row by row: the first text of the first row met again below in its
  // column decides, naming that line.
  for (std::size_t k = 0; k < width; ++k) {
    const std::string text = cell(first, k);
    for (std::size_t i = 1; i < raw.rows.size(); ++i) {
      if (cell(raw.rows[i], k) != text) continue;
      guess.why = HeaderGuess::Why::kMetBelow;
      guess.column = static_cast<int>(k);
      guess.line = raw.rows[i].line;
      guess.text = Utf8(text, raw.encoding);
      return guess;
    }
  }
  guess.why = HeaderGuess::Why::kAllDiffer;
  guess.header = true;
  return guess;
}

CsvTable BuildTable(const RawTable& raw, HeaderChoice header, CsvTable table) {
  const std::vector<RawRow>& raw_rows = raw.rows;
  // Marks each refusal as from a sheet or not and, for one tied to a column, gives it the sheet's
  // column, so messages can name the spreadsheet column.
  const auto place = [&](Refusal refusal) {
    refusal.sheet = raw.sheet;
    if (raw.sheet && refusal.column >= 0) refusal.sheet_column = raw.first_column + refusal.column;
    return refusal;
  };
  table.guess = GuessHeader(raw);
  if (raw.sheet) {
    if (table.guess.column >= 0) table.guess.column += raw.first_column;
    if (table.guess.other >= 0) table.guess.other += raw.first_column;
  }
  table.has_header = header == HeaderChoice::kAuto ? table.guess.header : header == HeaderChoice::kYes;
  // The first row's texts, in UTF-8, are kept whether or not it is a header.
  if (!raw_rows.empty())
    for (const RawCell& c : raw_rows[0].cells) table.first_row.push_back(Utf8(c.text, raw.encoding));

  std::size_t first = 0;
  if (!raw_rows.empty() && table.has_header) {
    first = 1;
    const RawRow& row = raw_rows[0];
    const long long cells = static_cast<long long>(row.count);
    if (cells != storage::kFieldCount)
      table.header_refusals.push_back(
          place({.problem = cells < 6 ? Problem::kMissingCells : Problem::kExtraCells,
                 .line = row.line,
                 .count = cells,
                 .header = true}));
    // The name column is skipped, so header_questions[k - 1] takes columns 1 to 5; a refused
    // header cell leaves its slot as it was.
    for (std::size_t k = 1; k < storage::kFieldCount && k < row.cells.size(); ++k) {
      Refusal refusal{.line = row.cells[k].line, .column = static_cast<int>(k), .header = true};
      if (auto bytes = ToCp1251(row.cells[k], raw.encoding, refusal)) {
        table.header_questions[k - 1] = *bytes;
      } else {
        table.header_refusals.push_back(place(refusal));
      }
    }
  }

  for (std::size_t i = first; i < raw_rows.size(); ++i) {
    const RawRow& row_in = raw_rows[i];
    // Rows past storage::MaxObjects become no objects: only their lines and number are kept.
    if (table.rows.size() == static_cast<std::size_t>(storage::MaxObjects)) {
      table.more_rows.push_back(row_in.line);
      ++table.more_count;
      continue;
    }
    // Object numbers count from 1 among object rows, the header excluded.
    const int row_number = static_cast<int>(table.rows.size()) + 1;
    ImportedRow row;
    row.line = row_in.line;
    const long long cells = static_cast<long long>(row_in.count);
    if (cells != storage::kFieldCount) {
      const Refusal refusal =
          place({.problem = cells < 6 ? Problem::kMissingCells : Problem::kExtraCells,
                 .line = row_in.line,
                 .count = cells,
                 .row = row_number});
      table.refusals.push_back(refusal);
      // The row comes into the table marked where it falls short or runs over.
      for (std::size_t f = row_in.cells.size(); f < storage::kFieldCount; ++f)
        row.refused[f] = Reason(refusal);
      // A row too wide has every field present, so only field 0 carries the width reason.
      if (cells > 6) row.refused[0] = Reason(refusal);
    }
    for (std::size_t f = 0; f < storage::kFieldCount && f < row_in.cells.size(); ++f) {
      Refusal refusal{.line = row_in.cells[f].line, .column = static_cast<int>(f), .row = row_number};
      if (auto bytes = ToCp1251(row_in.cells[f], raw.encoding, refusal)) {
        row.fields[f] = *bytes;
      } else {
        // A refused cell keeps what Kept saves of it, and its own reason unless the row's width
        // already marked the field.
        row.fields[f] = Kept(row_in.cells[f].text, raw.encoding);
        if (row.refused[f].empty()) row.refused[f] = Reason(refusal);
        // A row of the wrong width is told once; its cells are marked all the same.
        if (cells == storage::kFieldCount) table.refusals.push_back(place(refusal));
      }
    }
    table.rows.push_back(std::move(row));
  }
  // Lines the reader did not keep whole are added only while more_rows is under kGroupAbove;
  // more_count still counts them all.
  for (int more_line : raw.more)
    if (table.more_rows.size() < kGroupAbove) table.more_rows.push_back(more_line);
  table.more_count += raw.more_count;
  // Stable by line, so refusals of one line keep their column order.
  std::stable_sort(table.refusals.begin(), table.refusals.end(),
                   [](const Refusal& a, const Refusal& b) { return a.line < b.line; });
  return table;
}

}  // namespace exchange
