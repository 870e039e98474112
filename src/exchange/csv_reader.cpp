#include "exchange/csv_reader.h"

#include <csv.h>

#include <algorithm>
#include <new>

#include "exchange/sheet_table.h"
#include "storage/cp1251.h"
#include "storage/knowledge_base.h"

namespace exchange {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where the physical line starting at `from` ends, its CR, LF or CR LF
// included.
std::size_t LineEnd(std::string_view s, std::size_t from) {
  const std::size_t at = s.find_first_of("\r\n", from);
  if (at == std::string_view::npos) return s.size();
  if (s[at] == '\r' && at + 1 < s.size() && s[at + 1] == '\n') return at + 2;
  return at + 1;
}

// Line breaks in `s`: CR, LF and CR LF count one each.
int Breaks(std::string_view s) {
  int n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n' || (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n'))) ++n;
  }
  return n;
}

bool EndsWithBreak(std::string_view s) { return !s.empty() && (s.back() == '\n' || s.back() == '\r'); }

// A byte no text file holds: NUL and the control codes other than TAB, CR
// and LF (both encodings give them the same meaning).
bool IsBinaryByte(unsigned char c) {
  return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
}

// The first unquoted ";", tab or "," of the first row decides, in that order.
char Separator(std::string_view text) {
  bool quoted = false;
  bool seen[3] = {false, false, false};
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\r' || c == '\n') break;
    if (c == ';') seen[0] = true;
    if (c == '\t') seen[1] = true;
    if (c == ',') seen[2] = true;
  }
  return seen[0] ? ';' : seen[1] ? '\t' : seen[2] ? ',' : ';';
}

// Collects libcsv's cells and rows. The file is fed one physical line at a
// time, so a cell ends on the line being fed and starts as many lines
// earlier as it holds line breaks. Rows with no text (a spreadsheet's empty
// rows, a line of blanks) are dropped. Only the first rows are kept whole (a
// header and all a base can take); of the others only the first few lines
// and their number, so a file of a million short lines costs no more than
// a short one.
struct Collector {
  static constexpr std::size_t kWholeRows = RawTable::kWholeRows;
  std::vector<RawRow> rows;
  std::vector<int> more;  // lines of the first rows with text after the whole ones
  long long more_count = 0;
  int line = 1;
  // The row being read.
  std::vector<RawCell> cells;
  int row_line = 0;
  std::size_t row_cells = 0;
  bool any_text = false;    // some cell is not empty
  bool first_blank = true;  // the first cell holds blanks only (or nothing)

  static void Field(void* data, std::size_t size, void* self_ptr) {
    auto* self = static_cast<Collector*>(self_ptr);
    const std::string_view text(data ? static_cast<const char*>(data) : "", data ? size : 0);
    const int start = self->line - Breaks(text);
    if (self->row_cells == 0) {
      self->row_line = start;
      self->first_blank = std::all_of(text.begin(), text.end(), IsBlank);
    }
    ++self->row_cells;
    self->any_text = self->any_text || !text.empty();
    if (self->rows.size() < kWholeRows && self->cells.size() <= storage::kFieldCount)
      self->cells.push_back({std::string(text), start});
  }
  static void RowEnd(int, void* self_ptr) {
    auto* self = static_cast<Collector*>(self_ptr);
    const bool empty = self->row_cells == 1 ? self->first_blank : !self->any_text;
    if (self->row_cells > 0 && !empty) {
      if (self->rows.size() < kWholeRows) {
        self->rows.push_back({self->row_line, std::move(self->cells), self->row_cells});
      } else {
        if (self->more.size() < kGroupAbove) self->more.push_back(self->row_line);
        ++self->more_count;
      }
    }
    self->cells.clear();
    self->row_cells = 0;
    self->any_text = false;
  }
};

// Blanks are text: the parser keeps every one, inside and outside quotes.
int NoBlanks(unsigned char) { return 0; }

}  // namespace

CsvTable ReadObjectsCsv(std::string_view data) { return ReadObjectsCsv(data, TableReading{}); }

CsvTable ReadObjectsCsv(std::string_view data, const TableReading& reading) {
  CsvTable table;
  const bool bom = data.substr(0, kUtf8Bom.size()) == kUtf8Bom;
  if (bom) data.remove_prefix(kUtf8Bom.size());
  table.lines = Breaks(data) + (data.empty() || EndsWithBreak(data) ? 0 : 1);
  if (!bom && (data.substr(0, 2) == "\xFF\xFE" || data.substr(0, 2) == "\xFE\xFF")) {
    table.failure = Refusal{.problem = Problem::kUtf16, .line = 1};
    return table;
  }
  for (std::size_t i = 0; i < data.size(); ++i) {
    const auto c = static_cast<unsigned char>(data[i]);
    if (IsBinaryByte(c)) {
      table.failure =
          Refusal{.problem = Problem::kNotText, .line = Breaks(data.substr(0, i)) + 1, .count = c};
      return table;
    }
  }
  if (const auto mixed = bom ? std::nullopt : storage::MixedEncodingLine(data)) {
    table.failure = Refusal{.problem = Problem::kMixedEncoding, .line = static_cast<int>(*mixed)};
    return table;
  }
  table.encoding = bom || storage::IsUtf8(data) ? Encoding::kUtf8 : Encoding::kCp1251;
  table.separator = Separator(data);
  if (reading.encoding) table.encoding = *reading.encoding;
  if (reading.separator) table.separator = *reading.separator;

  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
  csv_set_delim(&parser, static_cast<unsigned char>(table.separator));
  csv_set_space_func(&parser, NoBlanks);
  Collector collector;
  int line = 1;
  for (std::size_t pos = 0; pos < data.size(); ++line) {
    const std::size_t end = LineEnd(data, pos);
    collector.line = line;
    const std::size_t parsed = csv_parse(&parser, data.data() + pos, end - pos, Collector::Field,
                                         Collector::RowEnd, &collector);
    if (parsed != end - pos) {
      if (csv_error(&parser) != CSV_EPARSE) {
        csv_free(&parser);
        throw std::bad_alloc();
      }
      table.failure = Refusal{.problem = Problem::kStrayQuote, .line = line};
      break;
    }
    pos = end;
  }
  if (!table.failure) {
    collector.line = std::max(table.lines, 1);
    if (csv_fini(&parser, Collector::Field, Collector::RowEnd, &collector) != 0) {
      if (csv_error(&parser) != CSV_EPARSE) {
        csv_free(&parser);
        throw std::bad_alloc();
      }
      // The open cell runs from its quote to the end: it starts as many
      // lines before the end as it holds line breaks.
      const std::string_view open(reinterpret_cast<const char*>(parser.entry_buf), parser.entry_pos);
      const int end_line = table.lines + (EndsWithBreak(data) ? 1 : 0);
      table.failure = Refusal{.problem = Problem::kUnclosedQuote, .line = end_line - Breaks(open)};
    }
  }
  csv_free(&parser);
  if (table.failure) return table;

  RawTable raw;
  raw.encoding = table.encoding;
  raw.rows = std::move(collector.rows);
  raw.more = std::move(collector.more);
  raw.more_count = collector.more_count;
  return BuildTable(raw, reading.header, std::move(table));
}

}  // namespace exchange
