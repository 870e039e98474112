#include "exchange/csv_exchange.h"

#include <csv.h>

#include <algorithm>
#include <optional>

#include "storage/cp1251.h"

namespace exchange {
namespace {

const std::string kBom = "\xEF\xBB\xBF";

// Quotes a cell only when it holds the separator, a quote or a line break.
std::string Cell(const std::string& text) {
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2
                        : (c & 0xF8) == 0xF0 ? 3 : 9;
    if (n == 9 || i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

std::size_t CharCount(const std::string& text, Encoding encoding) {
  if (encoding == Encoding::kCp1251) return text.size();
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

struct RawRow {
  int line = 0;
  std::vector<std::string> cells;
};

// Collects rows through libcsv's callbacks, with the line each row starts on.
struct Collector {
  std::vector<RawRow> rows;
  std::vector<std::string> cells;
  int line = 1;        // the line the parser is on
  int row_line = 0;    // where the current row started; 0 before its first cell
  int newlines_in_cells = 0;

  static void Field(void* data, std::size_t size, void* self_ptr) {
    auto* self = static_cast<Collector*>(self_ptr);
    if (self->row_line == 0) self->row_line = self->line;
    std::string cell(static_cast<const char*>(data), size);
    self->newlines_in_cells += static_cast<int>(std::count(cell.begin(), cell.end(), '\n'));
    self->cells.push_back(std::move(cell));
  }
  static void RowEnd(int c, void* self_ptr) {
    auto* self = static_cast<Collector*>(self_ptr);
    if (!self->cells.empty()) {
      self->rows.push_back({self->row_line, std::move(self->cells)});
      self->cells.clear();
      self->line += self->newlines_in_cells;
    }
    self->row_line = 0;
    self->newlines_in_cells = 0;
    if (c == '\n') ++self->line;
  }
};

char Separator(std::string_view text) {
  const std::string_view first = text.substr(0, text.find_first_of("\r\n"));
  if (first.find(';') != std::string_view::npos) return ';';
  if (first.find('\t') != std::string_view::npos) return '\t';
  if (first.find(',') != std::string_view::npos) return ',';
  return ';';
}

std::string Trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

bool IsNameHeader(const std::string& cell, Encoding encoding) {
  const std::string t = Trimmed(cell);
  const std::string utf8 = encoding == Encoding::kUtf8 ? t : storage::Cp1251ToUtf8(t);
  return storage::FoldCase(utf8) == "имя";
}

// The cell as Windows-1251 bytes, or the reason it cannot be stored.
std::optional<std::string> ToCp1251(const std::string& cell, Encoding encoding, std::string& reason) {
  if (cell.empty()) {
    reason = "пустая ячейка";
    return std::nullopt;
  }
  if (cell.find_first_of("\r\n") != std::string::npos) {
    reason = "перевод строки внутри ячейки";
    return std::nullopt;
  }
  if (CharCount(cell, encoding) > storage::kTextCapacity) {
    reason = "больше 100 знаков (" + std::to_string(CharCount(cell, encoding)) + ")";
    return std::nullopt;
  }
  if (encoding == Encoding::kCp1251) {
    if (cell.find('\x98') != std::string::npos) {
      reason = "знак с кодом 0x98, которого нет в кодировке Windows-1251";
      return std::nullopt;
    }
    return cell;
  }
  auto bytes = storage::Utf8ToCp1251(cell);
  if (!bytes) reason = "знак, которого нет в кодировке Windows-1251";
  return bytes;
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

ImportResult ReadObjectsCsv(std::string_view data, int room) {
  ImportResult result;
  if (data.substr(0, kBom.size()) == kBom) {
    data.remove_prefix(kBom.size());
    result.encoding = Encoding::kUtf8;
  } else {
    result.encoding = IsValidUtf8(data) ? Encoding::kUtf8 : Encoding::kCp1251;
  }
  result.separator = Separator(data);

  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
    result.error = "не удалось начать чтение CSV";
    return result;
  }
  csv_set_delim(&parser, static_cast<unsigned char>(result.separator));
  Collector collector;
  const std::size_t parsed = csv_parse(&parser, data.data(), data.size(), Collector::Field,
                                       Collector::RowEnd, &collector);
  if (parsed != data.size() || csv_fini(&parser, Collector::Field, Collector::RowEnd, &collector) != 0)
    result.error = std::string("файл не прочитан как CSV: ") + csv_strerror(csv_error(&parser));
  csv_free(&parser);
  if (!result.error.empty()) return result;

  std::size_t first = 0;
  if (!collector.rows.empty() && IsNameHeader(collector.rows[0].cells[0], result.encoding)) {
    result.has_header = true;
    first = 1;
    const RawRow& header = collector.rows[0];
    if (header.cells.size() != storage::kFieldCount) {
      result.header_refused.push_back({header.line, 0,
                                       "в заголовке " + std::to_string(header.cells.size()) +
                                           " ячеек вместо 6"});
    }
    for (std::size_t k = 1; k < storage::kFieldCount && k < header.cells.size(); ++k) {
      std::string reason;
      auto bytes = ToCp1251(header.cells[k], result.encoding, reason);
      if (bytes) {
        result.header_questions[k - 1] = *bytes;
      } else {
        result.header_refused.push_back({header.line, static_cast<int>(k) + 1, reason});
      }
    }
  }

  for (std::size_t i = first; i < collector.rows.size(); ++i) {
    const RawRow& raw = collector.rows[i];
    if (static_cast<int>(result.rows.size()) >= room) {
      result.refusals.push_back({raw.line, 0,
                                 "в базе не может быть больше 30 обьектов: строка не помещается"});
      continue;
    }
    ImportedRow row;
    row.line = raw.line;
    for (std::size_t f = 0; f < storage::kFieldCount; ++f) {
      if (f >= raw.cells.size()) {
        row.refused[f] = "ячейки нет: в строке " + std::to_string(raw.cells.size()) +
                         " ячеек вместо 6";
        result.refusals.push_back({raw.line, static_cast<int>(f) + 1, row.refused[f]});
        continue;
      }
      std::string reason;
      auto bytes = ToCp1251(raw.cells[f], result.encoding, reason);
      if (bytes) {
        row.fields[f] = *bytes;
      } else {
        row.refused[f] = reason;
        // What can be kept of the cell is shown, for the author to put right.
        const auto kept = result.encoding == Encoding::kCp1251
                              ? raw.cells[f]
                              : storage::Utf8ToCp1251(raw.cells[f]).value_or(std::string());
        row.fields[f] = kept.substr(0, storage::kTextCapacity);
        result.refusals.push_back({raw.line, static_cast<int>(f) + 1, reason});
      }
    }
    if (raw.cells.size() > storage::kFieldCount) {
      const std::string reason =
          "лишние ячейки: в строке " + std::to_string(raw.cells.size()) + " ячеек вместо 6";
      row.refused[0] = row.refused[0].empty() ? reason : row.refused[0];
      result.refusals.push_back({raw.line, 0, reason});
    }
    result.rows.push_back(std::move(row));
  }
  std::stable_sort(result.refusals.begin(), result.refusals.end(),
                   [](const Refusal& a, const Refusal& b) { return a.line < b.line; });
  return result;
}

std::string Describe(const Refusal& refusal) {
  std::string out = "строка " + std::to_string(refusal.line);
  if (refusal.column > 0) out += ", столбец " + std::to_string(refusal.column);
  return out + ": " + refusal.reason;
}

}  // namespace exchange
