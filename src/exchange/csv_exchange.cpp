/*
 * Moves the objects table between the knowledge base and CSV files. WriteObjectsCsv writes a
 * header row of the name column and five questions, then six cells per object, in Windows-1251 or
 * in UTF-8 after a byte order mark. ReadObjectsCsv rejects UTF-16, binary bytes and mixed
 * encodings, picks the encoding and separator, feeds libcsv one physical line at a time into a
 * Collector, and turns its rows into a CsvTable of stored bytes and Refusals. PlanImport merges
 * such a table with the current objects and questions, and DescribeAll words the refusals,
 * grouping frequent problems.
 */
#include "exchange/csv_exchange.h"

#include <csv.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <new>

#include "storage/cp1251.h"

namespace exchange {
namespace {

// The UTF-8 byte order mark: written before UTF-8 output, and on reading it forces UTF-8 and skips
// the UTF-16 and mixed-encoding checks.
const std::string kBom = "\xEF\xBB\xBF";
// A problem met more often than this is told as one line.
constexpr std::size_t kGroupAbove = 3;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Quotes a cell that a reader could take apart (a separator, a quote, a
// line break) or trim (a blank at either end).
std::string Cell(const std::string& text) {
  // All three separators are quoted whichever one the file uses. Example: a cell that starts with
  // a space is written inside quotes, and a cell holding a quote is quoted with that quote
  // doubled, so a"b comes out as "a""b".
  const bool quote = text.find_first_of(";,\t\"\r\n") != std::string::npos ||
                     (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back())));
  if (!quote) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

// Where the physical line starting at `from` ends, its CR, LF or CR LF
// included.
std::size_t LineEnd(std::string_view s, std::size_t from) {
  // Example: in "ab\r\ncd" from 0 the break is at 2 and CR LF ends it, giving 4; a CR not followed
  // by LF ends the line one byte after it.
  const std::size_t at = s.find_first_of("\r\n", from);
  if (at == std::string_view::npos) return s.size();
  if (s[at] == '\r' && at + 1 < s.size() && s[at + 1] == '\n') return at + 2;
  return at + 1;
}

// Line breaks in `s`: CR, LF and CR LF count one each.
int Breaks(std::string_view s) {
  // A CR counts only when no LF follows, so a CR LF pair is counted once, at its LF. Example: a CR
  // LF b CR c LF gives 3.
  int n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n' || (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n'))) ++n;
  }
  return n;
}

bool EndsWithBreak(std::string_view s) { return !s.empty() && (s.back() == '\n' || s.back() == '\r'); }

std::size_t CharCount(const std::string& text, Encoding encoding) {
  // In UTF-8 the bytes of the form 10xxxxxx continue a character, so counting the others counts
  // characters: two Cyrillic letters take four bytes and count 2; in Windows-1251 each byte is one
  // character.
  if (encoding == Encoding::kCp1251) return text.size();
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// A byte no text file holds: NUL and the control codes other than TAB, CR
// and LF (both encodings give them the same meaning).
bool IsBinaryByte(unsigned char c) {
  return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
}

// The first unquoted ";", tab or "," of the first row decides, in that order.
char Separator(std::string_view text) {
  // A quote toggles the quoted state, so a doubled quote leaves it as it was; the scan ends at the
  // first unquoted line break. The choice goes by priority, not position: a,b;c gives ';', a,b TAB
  // c gives tab, and a row with none of them gives ';'.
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

struct RawCell {
  std::string text;
  int line = 0;  // where the cell starts
};

struct RawRow {
  int line = 0;
  std::vector<RawCell> cells;  // the first seven at most: one past a base's six
  std::size_t count = 0;       // cells in the row
};

// Collects libcsv's cells and rows. The file is fed one physical line at a
// time, so a cell ends on the line being fed and starts as many lines
// earlier as it holds line breaks. Rows with no text (a spreadsheet's empty
// rows, a line of blanks) are dropped. Only the first rows are kept whole (a
// header and all a base can take); of the others only the first few lines
// and their number, so a file of a million short lines costs no more than
// a short one.
struct Collector {
  // The header and as many object rows as a base holds; later rows cost only a line number and a
  // count.
  static constexpr std::size_t kWholeRows = 1 + storage::MaxObjects;
  std::vector<RawRow> rows;
  std::vector<int> more;  // lines of the first rows with text after the whole ones
  long long more_count = 0;
  int line = 1;
  // The row being read.
  std::vector<RawCell> cells;
  int row_line = 0;
  std::size_t row_cells = 0;
  bool any_text = false;     // some cell is not empty
  bool first_blank = true;   // the first cell holds blanks only (or nothing)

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
    // Cells are stored only while whole rows are still taken, and at most seven per row, since a
    // push happens only while the row holds six or fewer.
    if (self->rows.size() < kWholeRows && self->cells.size() <= storage::kFieldCount)
      self->cells.push_back({std::string(text), start});
  }
  static void RowEnd(int, void* self_ptr) {
    auto* self = static_cast<Collector*>(self_ptr);
    // A one-cell row is empty when that cell holds only blanks, a wider row only when every cell
    // is empty. Example: a line holding one space is dropped; one holding space;space is kept.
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

std::string Trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// A Windows-1251 cell is converted to UTF-8 first, so FoldCase and the comparison see the same
// text either way; surrounding blanks are ignored.
bool IsNameHeader(const std::string& cell, Encoding encoding) {
  const std::string t = Trimmed(cell);
  const std::string utf8 = encoding == Encoding::kUtf8 ? t : storage::Cp1251ToUtf8(t);
  return storage::FoldCase(utf8) == "имя";
}

// The cell as Windows-1251 bytes, or the refusal's problem and count.
std::optional<std::string> ToCp1251(const std::string& cell, Encoding encoding, Refusal& refusal) {
  const auto refuse = [&](Problem problem, long long count = 0) -> std::optional<std::string> {
    refusal.problem = problem;
    refusal.count = count;
    return std::nullopt;
  };
  // The checks run in this order and the first failing one is the reported problem; length is
  // counted in characters, so 100 Cyrillic letters in UTF-8 (200 bytes) still fit.
  if (cell.empty()) return refuse(Problem::kEmptyCell);
  if (cell.find_first_of("\r\n") != std::string::npos) return refuse(Problem::kLineBreak);
  if (encoding == Encoding::kUtf8 && !storage::IsUtf8(cell)) return refuse(Problem::kBadUtf8);
  const std::size_t chars = CharCount(cell, encoding);
  if (chars > storage::kTextCapacity) return refuse(Problem::kTooLong, static_cast<long long>(chars));
  if (encoding == Encoding::kCp1251) {
    // Byte 0x98 is the one Windows-1251 leaves undefined, as the kUndefinedByte reason says.
    if (cell.find('\x98') != std::string::npos) return refuse(Problem::kUndefinedByte);
    return cell;
  }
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
      std::size_t n = 1;
      while (i + n < cell.size() && (static_cast<unsigned char>(cell[i + n]) & 0xC0) == 0x80) ++n;
      if (auto bytes = storage::Utf8ToCp1251(cell.substr(i, n))) kept += *bytes;
      i += n;
    }
  }
  return kept.substr(0, storage::kTextCapacity);
}

std::string Cells(long long n) {
  // Russian plural forms: 11 to 14 take the many form whatever the last digit; otherwise 1 takes
  // the singular, 2 to 4 the few form, the rest the many form. Examples: 21 ячейка, 3 ячейки, 12
  // ячеек.
  const long long last = n % 10, last_two = n % 100;
  const char* word = (last_two >= 11 && last_two <= 14) ? "ячеек"
                     : last == 1                        ? "ячейка"
                     : (last >= 2 && last <= 4)         ? "ячейки"
                                                        : "ячеек";
  return std::to_string(n) + " " + word;
}

std::string ColumnName(const Refusal& r, bool header) {
  if (header) return r.column == 0 ? "ячейка «имя»" : "вопрос для атрибута №" + std::to_string(r.column);
  return r.column == 0 ? std::string("имя") : "атрибут №" + std::to_string(r.column);
}

// The reason shared by every refusal of one problem, for a grouped line.
std::string GroupReason(Problem problem) {
  // Counts differ from row to row, so a grouped line gives the reason without one; problems not
  // listed fall back to Reason with a zero count.
  switch (problem) {
    case Problem::kTooLong:
      return "больше 100 знаков";
    case Problem::kMissingCells:
      return "меньше 6 ячеек в строке";
    case Problem::kExtraCells:
      return "больше 6 ячеек в строке";
    case Problem::kNoRoom:
      return "в базе не может быть больше 30 объектов: строки не помещаются";
    default:
      return Reason(Refusal{.problem = problem});
  }
}

}  // namespace

std::string WriteObjectsCsv(const storage::KbRecord& questions,
                            const std::vector<storage::ObjectRecord>& objects, Encoding encoding) {
  const auto text = [&](const std::string& cp1251) {
    return encoding == Encoding::kUtf8 ? storage::Cp1251ToUtf8(cp1251) : cp1251;
  };
  std::string out = encoding == Encoding::kUtf8 ? kBom : std::string();
  out += text(storage::Utf8ToCp1251("имя").value());
  for (int k = 1; k <= 5; ++k) {
    std::string question = questions.Question(k).Text();
    // An empty question is written as a numbered attribute, since ReadObjectsCsv refuses an empty
    // header cell as kEmptyCell.
    if (question.empty())
      question = storage::Utf8ToCp1251("атрибут №" + std::to_string(k)).value();
    out += ';' + Cell(text(question));
  }
  out += "\r\n";
  for (const auto& object : objects) {
    for (std::size_t f = 0; f < storage::kFieldCount; ++f) {
      if (f > 0) out += ';';
      out += Cell(text(object.fields[f].Text()));
    }
    out += "\r\n";
  }
  return out;
}

bool TakenMarked(Problem problem) {
  // True for the cell and row-width problems that ReadObjectsCsv also marks in a row's refused
  // texts; false for whole-file, header, room and empty-base problems.
  switch (problem) {
    case Problem::kEmptyCell:
    case Problem::kLineBreak:
    case Problem::kTooLong:
    case Problem::kNotInCodePage:
    case Problem::kUndefinedByte:
    case Problem::kBadUtf8:
    case Problem::kMissingCells:
    case Problem::kExtraCells:
      return true;
    default:
      return false;
  }
}

std::string Reason(const Refusal& r) {
  switch (r.problem) {
    case Problem::kNotText: {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02llX", r.count);
      return std::string("файл не текстовый: в нём байт ") + hex + ", какого в тексте не бывает";
    }
    case Problem::kUtf16:
      return "файл в кодировке UTF-16: сохраните таблицу в UTF-8 или Windows-1251";
    case Problem::kMixedEncoding:
      return "в файле смешаны кодировки: другие строки в UTF-8, а эта нет (она, похоже, в "
             "Windows-1251); сохраните таблицу целиком в одной кодировке";
    case Problem::kStrayQuote:
      return "кавычка посреди ячейки (ячейку с кавычками берут в кавычки целиком, а кавычки "
             "внутри неё удваивают; пробелов перед открывающей кавычкой не ставят)";
    case Problem::kUnclosedQuote:
      return "кавычка открыта и не закрыта до конца файла";
    case Problem::kEmptyCell:
      return "пустая ячейка";
    case Problem::kLineBreak:
      return "перевод строки внутри ячейки";
    case Problem::kTooLong:
      return "больше 100 знаков (" + std::to_string(r.count) + ")";
    case Problem::kNotInCodePage:
      return "знак, которого нет в кодировке Windows-1251";
    case Problem::kUndefinedByte:
      return "знак с кодом 0x98, которого нет в кодировке Windows-1251";
    case Problem::kBadUtf8:
      return "байты, которые не читаются как UTF-8, а файл помечен как UTF-8";
    case Problem::kMissingCells:
    case Problem::kExtraCells:
      return "в строке " + Cells(r.count) + " вместо 6";
    case Problem::kNoRoom:
      return r.count > 1 ? "в базе не может быть больше 30 объектов: не помещаются эта строка и ещё " +
                               std::to_string(r.count - 1) + " после неё"
                         : "в базе не может быть больше 30 объектов: строка не помещается";
    case Problem::kNoHeader:
      return "в файле нет заголовка («имя» и пять вопросов), а вопросы просили взять из него";
    case Problem::kNothingToImport:
      return "в файле нет ни одной строки с объектом: импортировать нечего";
    case Problem::kLeavesBaseEmpty:
      return "после импорта в базе не останется ни одного объекта";
  }
  return std::string();
}

std::string Describe(const Refusal& r, bool with_object) {
  const bool header = r.header;
  std::string where;
  // With object numbers, a row's refusal is placed by object and column and the file line follows
  // in brackets; otherwise by file line, with the header marked; a refusal with neither is the
  // reason alone.
  if (with_object && r.object > 0) {
    where = "объект №" + std::to_string(r.object);
    if (r.column >= 0) where += ", " + ColumnName(r, false);
    return where + ": " + Reason(r) + " (строка " + std::to_string(r.line) + " файла)";
  }
  if (r.line > 0) {
    where = "строка " + std::to_string(r.line) + " файла";
    if (header) where += " (заголовок)";
    if (r.column >= 0) where += ", " + ColumnName(r, header);
    return where + ": " + Reason(r);
  }
  return Reason(r);
}

std::vector<std::string> DescribeAll(const std::vector<Refusal>& refusals, bool with_object) {
  // A refusal of rows without room may stand for many.
  std::map<Problem, long long> count;
  for (const auto& r : refusals)
    if (r.row > 0) count[r.problem] += r.problem == Problem::kNoRoom ? std::max(r.count, 1LL) : 1;
  std::vector<std::string> out;
  std::map<Problem, bool> told;
  for (std::size_t i = 0; i < refusals.size(); ++i) {
    const Refusal& r = refusals[i];
    // Header and whole-file refusals, and problems met at most kGroupAbove times, get a line each.
    // Example: four empty cells make one grouped line, three make three lines.
    if (r.row == 0 || count[r.problem] <= static_cast<long long>(kGroupAbove)) {
      out.push_back(Describe(r, with_object));
      continue;
    }
    if (told[r.problem]) continue;
    told[r.problem] = true;
    const bool objects = with_object && r.object > 0;
    // The first few rows it is met in, each with the cells it is met in.
    std::vector<std::pair<int, std::string>> rows;  // number, cells
    long long listed = 0;
    int last_row = 0;
    // Up to kGroupAbove rows are listed, each with the columns where the problem falls; listed
    // counts the refusals taken in, so more is what the total holds beyond them.
    for (std::size_t j = i; j < refusals.size(); ++j) {
      const Refusal& other = refusals[j];
      if (other.problem != r.problem || other.row == 0) continue;
      if (other.row != last_row) {
        if (rows.size() == kGroupAbove) break;
        rows.emplace_back(objects ? other.object : other.line, std::string());
        last_row = other.row;
      }
      if (other.column >= 0)
        rows.back().second += (rows.back().second.empty() ? "" : ", ") + ColumnName(other, false);
      ++listed;
    }
    const auto cells = [](const std::string& names) { return names.empty() ? names : " (" + names + ")"; };
    const long long more = count[r.problem] - listed;
    std::string where;
    // One row and nothing more reads as a single place; otherwise the rows are listed and the rest
    // added as a number.
    if (rows.size() == 1 && more == 0) {
      where = (objects ? "объект №" + std::to_string(rows[0].first)
                       : "строка " + std::to_string(rows[0].first) + " файла") +
              cells(rows[0].second);
    } else {
      where = objects ? "объекты " : "строки файла ";
      for (std::size_t k = 0; k < rows.size(); ++k)
        where += (k ? ", " : "") + (objects ? "№" : std::string()) + std::to_string(rows[k].first) +
                 cells(rows[k].second);
      if (more > 0) where += " и ещё " + std::to_string(more);
    }
    out.push_back(where + ": " + GroupReason(r.problem));
  }
  return out;
}

CsvTable ReadObjectsCsv(std::string_view data) {
  CsvTable table;
  const bool bom = data.substr(0, kBom.size()) == kBom;
  if (bom) data.remove_prefix(kBom.size());
  // Example: "a\nb" has one break and an unended last line, so 2 lines; "a\n" has 1.
  table.lines = Breaks(data) + (data.empty() || EndsWithBreak(data) ? 0 : 1);
  if (!bom && (data.substr(0, 2) == "\xFF\xFE" || data.substr(0, 2) == "\xFE\xFF")) {
    table.failure = Refusal{.problem = Problem::kUtf16, .line = 1};
    return table;
  }
  // Every byte is checked before parsing; the line of the first binary byte is the breaks before
  // it plus one, and count keeps the byte.
  for (std::size_t i = 0; i < data.size(); ++i) {
    const auto c = static_cast<unsigned char>(data[i]);
    if (IsBinaryByte(c)) {
      table.failure = Refusal{.problem = Problem::kNotText,
                              .line = Breaks(data.substr(0, i)) + 1,
                              .count = c};
      return table;
    }
  }
  if (const auto mixed = bom ? std::nullopt : storage::MixedEncodingLine(data)) {
    table.failure = Refusal{.problem = Problem::kMixedEncoding, .line = static_cast<int>(*mixed)};
    return table;
  }
  // Without a mark, the file is UTF-8 only when the whole of it reads as UTF-8; otherwise it is
  // Windows-1251.
  table.encoding = bom || storage::IsUtf8(data) ? Encoding::kUtf8 : Encoding::kCp1251;
  table.separator = Separator(data);

  csv_parser parser;
  // CSV_STRICT makes a quote inside an unquoted cell a parse error and CSV_STRICT_FINI an unclosed
  // quote at the end; an init failure is taken as lack of memory.
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
  csv_set_delim(&parser, static_cast<unsigned char>(table.separator));
  // Every character is "not a space" to libcsv, so it trims nothing from cells.
  csv_set_space_func(&parser, NoBlanks);
  Collector collector;
  int line = 1;
  for (std::size_t pos = 0; pos < data.size(); ++line) {
    const std::size_t end = LineEnd(data, pos);
    collector.line = line;
    const std::size_t parsed =
        csv_parse(&parser, data.data() + pos, end - pos, Collector::Field, Collector::RowEnd, &collector);
    // Fewer bytes parsed than fed means an error: CSV_EPARSE is told as a stray quote on the fed
    // line, and any other error is thrown after the parser is freed.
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

  const std::vector<RawRow>& raw_rows = collector.rows;

  std::size_t first = 0;
  // The first kept row is a header only when its first cell, trimmed and case-folded, is the name
  // heading; that cell always exists, since the first row is stored whole.
  if (!raw_rows.empty() && IsNameHeader(raw_rows[0].cells[0].text, table.encoding)) {
    table.has_header = true;
    first = 1;
    const RawRow& header = raw_rows[0];
    const long long cells = static_cast<long long>(header.count);
    if (cells != storage::kFieldCount)
      table.header_refusals.push_back(
          {.problem = cells < 6 ? Problem::kMissingCells : Problem::kExtraCells, .line = header.line,
           .count = cells, .header = true});
    // Cell 0 is the name heading; question k comes from cell k, and questions whose cells are
    // missing stay as they were in header_questions.
    for (std::size_t k = 1; k < storage::kFieldCount && k < header.cells.size(); ++k) {
      Refusal refusal{.line = header.cells[k].line, .column = static_cast<int>(k), .header = true};
      if (auto bytes = ToCp1251(header.cells[k].text, table.encoding, refusal)) {
        table.header_questions[k - 1] = *bytes;
      } else {
        table.header_refusals.push_back(refusal);
      }
    }
  }

  for (std::size_t i = first; i < raw_rows.size(); ++i) {
    const RawRow& raw = raw_rows[i];
    if (table.rows.size() == static_cast<std::size_t>(storage::MaxObjects)) {
      table.more_rows.push_back(raw.line);
      ++table.more_count;
      continue;
    }
    const int row_number = static_cast<int>(table.rows.size()) + 1;
    ImportedRow row;
    row.line = raw.line;
    const long long cells = static_cast<long long>(raw.count);
    if (cells != storage::kFieldCount) {
      const Refusal refusal{.problem = cells < 6 ? Problem::kMissingCells : Problem::kExtraCells,
                            .line = raw.line, .count = cells, .row = row_number};
      table.refusals.push_back(refusal);
      // The row comes into the table marked where it falls short or runs over.
      for (std::size_t f = raw.cells.size(); f < storage::kFieldCount; ++f) row.refused[f] = Reason(refusal);
      if (cells > 6) row.refused[0] = Reason(refusal);
    }
    // The cells present are converted all the same; a refused cell keeps what Kept can save, and a
    // width mark already set takes precedence over its own reason.
    for (std::size_t f = 0; f < storage::kFieldCount && f < raw.cells.size(); ++f) {
      Refusal refusal{.line = raw.cells[f].line, .column = static_cast<int>(f), .row = row_number};
      if (auto bytes = ToCp1251(raw.cells[f].text, table.encoding, refusal)) {
        row.fields[f] = *bytes;
      } else {
        row.fields[f] = Kept(raw.cells[f].text, table.encoding);
        if (row.refused[f].empty()) row.refused[f] = Reason(refusal);
        // A row of the wrong width is told once; its cells are marked all the same.
        if (cells == storage::kFieldCount) table.refusals.push_back(refusal);
      }
    }
    table.rows.push_back(std::move(row));
  }
  for (int line : collector.more)
    if (table.more_rows.size() < kGroupAbove) table.more_rows.push_back(line);
  table.more_count += collector.more_count;
  std::stable_sort(table.refusals.begin(), table.refusals.end(),
                   [](const Refusal& a, const Refusal& b) { return a.line < b.line; });
  return table;
}

ImportPlan PlanImport(const CsvTable& table, const std::vector<storage::ObjectRecord>& objects,
                      const storage::KbRecord& questions, const ImportRequest& request) {
  ImportPlan plan;
  // With replace the current objects are dropped; room is what MaxObjects leaves after those kept,
  // never below zero. Example: 25 kept leaves room 5.
  if (!request.replace) plan.objects = objects;
  plan.kept = static_cast<int>(plan.objects.size());
  const int room = std::max(storage::MaxObjects - plan.kept, 0);

  storage::KbRecord q = questions;
  bool questions_changed = false;
  if (request.questions) {
    // Header questions are taken only when the header exists and had no refusal; otherwise its
    // refusals join the plan and the questions stay.
    if (!table.has_header) {
      plan.refusals.push_back({.problem = Problem::kNoHeader});
    } else if (!table.header_refusals.empty()) {
      plan.refusals.insert(plan.refusals.end(), table.header_refusals.begin(),
                           table.header_refusals.end());
    } else {
      for (int k = 1; k <= 5; ++k) q.Question(k).Store(table.header_questions[static_cast<std::size_t>(k - 1)]);
      plan.questions_from_header = questions_changed = true;
    }
  }
  if (!request.name.empty()) {
    q.BaseName().Store(request.name);
    questions_changed = true;
  } else if (q.BaseName().Empty() && !request.default_name.empty()) {
    q.BaseName().Store(request.default_name);
    plan.name_from_file = questions_changed = true;
  }
  if (questions_changed) plan.questions = q;

  std::vector<Refusal> rows;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const ImportedRow& row = table.rows[i];
    if (static_cast<int>(i) >= room) {
      rows.push_back({.problem = Problem::kNoRoom, .line = row.line, .row = static_cast<int>(i) + 1});
      continue;
    }
    plan.rows.push_back(row);
    storage::ObjectRecord record;
    for (std::size_t f = 0; f < storage::kFieldCount; ++f) record.fields[f].Store(row.fields[f]);
    plan.objects.push_back(record);
  }
  // The rows no base has room for: the first few by their lines, the rest
  // as one refusal that counts them.
  for (std::size_t j = 0; j < table.more_rows.size(); ++j) {
    // Each extra line stands for one row except the last, which carries the rest. Example:
    // more_count 10 with 3 lines gives counts 1, 1 and 8.
    const long long rest = table.more_count - static_cast<long long>(j);
    const bool last = j + 1 == table.more_rows.size();
    rows.push_back({.problem = Problem::kNoRoom, .line = table.more_rows[j],
                    .count = last ? rest : 1, .row = static_cast<int>(table.rows.size() + j) + 1});
  }
  for (const Refusal& refusal : table.refusals) {
    // A cell refusal of a row without room is dropped, since the row is refused whole; object is
    // the row's number in the new base, so 25 kept and row 2 give object 27.
    if (refusal.row > room) continue;  // the whole row is refused for want of room
    Refusal taken = refusal;
    taken.object = plan.kept + refusal.row;
    rows.push_back(taken);
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Refusal& a, const Refusal& b) { return a.line < b.line; });
  plan.refusals.insert(plan.refusals.end(), rows.begin(), rows.end());

  // An empty table, unless allowed, is refused: as leaving the base empty when no object remains,
  // or otherwise as nothing to import unless it brought header questions.
  if (table.rows.empty() && !request.allow_empty) {
    if (plan.objects.empty()) {
      plan.refusals.push_back({.problem = Problem::kLeavesBaseEmpty});
    } else if (!plan.questions_from_header) {
      plan.refusals.push_back({.problem = Problem::kNothingToImport});
    }
  }
  return plan;
}

}  // namespace exchange
