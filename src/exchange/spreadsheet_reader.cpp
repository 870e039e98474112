/*
 * Reads the first sheet of an .ods or .xlsx file, held whole in memory, into a RawTable, or into a
 * failure refusal. Each reader opens the ZIP archive and streams the XML members it needs through
 * an XmlReader whose start, end and text callbacks drive a state struct, OdsSheet or XlsxSheet.
 * That struct turns elements into SheetBuilder Cell, EndRow and Merge calls and stops the parse
 * once the builder holds too many cells. An .xlsx file needs its relationships, workbook, shared
 * strings and styles read before the sheet, because the sheet's cells point into the last two by
 * index. Every member goes through ReadXml, whose archive or XML failure ends the read at once.
 */
#include "exchange/spreadsheet_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "exchange/number_format.h"
#include "exchange/xml_reader.h"
#include "exchange/zip_archive.h"

namespace exchange {
namespace {

// No sheet has more rows or columns than these; a repetition past them is
// cut to them, so counts stay within range whatever a file says.
constexpr long long kMaxRows = 1LL << 20;
constexpr long long kMaxColumns = 1LL << 14;

using Attributes = XmlReader::Attributes;

// The text must be a whole positive integer: empty text, trailing characters, zero, negatives and
// overflow give fallback, and larger values are held at high, so "5000000" with kMaxRows gives
// 1048576.
long long Number(std::string_view text, long long fallback, long long high) {
  long long n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < 1) return fallback;
  return std::min(n, high);
}

// A count from 0 ("0", "17"); -1 when it is none.
long long Index(std::string_view text) {
  long long n = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < 0) return -1;
  return n;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

SheetRead Failed(Problem problem, long long count = 0) {
  SheetRead read;
  read.failure = Refusal{.problem = problem, .count = count};
  return read;
}

// Any result other than encryption or size reads as a damaged file; kTooBig carries the archive's
// unpacked size.
SheetRead ArchiveFailure(ZipArchive::Result result, const ZipArchive& archive) {
  switch (result) {
    case ZipArchive::Result::kEncrypted:
      return Failed(Problem::kEncrypted);
    case ZipArchive::Result::kTooBig:
      return Failed(Problem::kTooBig, archive.Unpacked());
    default:
      return Failed(Problem::kDamaged);
  }
}

// Reads member `name` of `archive` through `xml`; a failure, or nothing.
std::optional<SheetRead> ReadXml(ZipArchive& archive, const std::string& name, XmlReader& xml) {
  bool well_formed = true;
  // Each piece goes to the XML reader as it is unpacked; a false from Feed also tells Stream to
  // stop.
  const ZipArchive::Result result = archive.Stream(name, [&](std::string_view piece) {
    well_formed = xml.Feed(piece);
    return well_formed;
  });
  // Archive errors are reported before XML ones.
  if (result != ZipArchive::Result::kOk) return ArchiveFailure(result, archive);
  // The last call, with the end flag, tells the XML reader the input is over; its answer counts
  // like any piece's.
  if (well_formed) well_formed = xml.Feed({}, true);
  // A parse ended by Stop from a callback is no damage: the sheets stop when their table ends or
  // cells run over.
  if (!well_formed && !xml.Stopped()) return Failed(Problem::kDamaged);
  // Nothing means success, which is why callers write if (auto failure = ReadXml(...)).
  return std::nullopt;
}

// A number as a Russian spreadsheet shows it without a format.
std::string Shown(std::string_view value) {
  char* end = nullptr;
  const std::string text(value);
  const double number = std::strtod(text.c_str(), &end);
  // Only text that strtod reads whole is formatted, with an empty format code; anything else,
  // empty text included, comes back as it is.
  if (end == text.c_str() || *end != '\0') return text;
  return FormatNumber(number, "");
}

// ---- Open Document -------------------------------------------------------

constexpr std::string_view kTableNs = "urn:oasis:names:tc:opendocument:xmlns:table:1.0|";
constexpr std::string_view kTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0|";
constexpr std::string_view kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0|";
constexpr std::string_view kDrawNs = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0|";

// Names arrive as the namespace, a '|' and the local name, hence the '|' ending each namespace
// constant; both parts must match exactly.
bool Is(std::string_view name, std::string_view ns, std::string_view local) {
  return name.size() == ns.size() + local.size() && name.substr(0, ns.size()) == ns &&
         name.substr(ns.size()) == local;
}

// The first matching attribute; a missing one and an empty one both give empty text.
std::string Attr(const Attributes& attributes, std::string_view ns, std::string_view local) {
  for (const auto& [key, value] : attributes)
    if (Is(key, ns, local)) return std::string(value);
  return std::string();
}

// The reader of content.xml: the first table's rows and cells.
struct OdsSheet {
  SheetBuilder builder;
  XmlReader* xml = nullptr;
  bool too_many = false;
  int state = 0;    // 0 before the first table, 1 in it, 2 after it
  int nesting = 0;  // tables inside a cell of the first one
  long long row = 0, column = 0, row_repeat = 1;
  // The cell being read.
  bool in_cell = false;
  long long cell_repeat = 1, rows_spanned = 1, columns_spanned = 1;
  std::string value_type, value, formula;
  std::string text;
  // Counts top-level paragraphs in the cell; from the second on each is set off by a line break.
  int paragraphs = 0;
  int in_paragraph = 0;      // depth of text:p
  int skipping = 0;          // depth inside annotations and drawings
  bool blank_before = true;  // the last character of the paragraph is a blank (or none yet)

  void Start(std::string_view name, const Attributes& a) {
    if (state == 0) {
      // Nothing before the first table:table element is read.
      if (Is(name, kTableNs, "table")) state = 1;
      return;
    }
    if (state != 1) return;
    if (in_cell) {
      // A table inside a cell, an annotation or any drawing element opens a region counted by
      // skipping; every element inside only deepens it, so none of its text reaches the cell.
      if (Is(name, kTableNs, "table")) ++nesting;
      if (skipping > 0 || nesting > 0 || Is(name, kOfficeNs, "annotation") ||
          name.substr(0, kDrawNs.size()) == kDrawNs) {
        ++skipping;
        return;
      }
      if (Is(name, kTextNs, "p") || Is(name, kTextNs, "h")) {
        // Only a top-level paragraph adds the separator and resets blank_before; two paragraphs
        // give a cell containing '\n', which ToCp1251 refuses.
        if (in_paragraph == 0 && paragraphs++ > 0) text += '\n';
        if (in_paragraph == 0) blank_before = true;
        ++in_paragraph;
      } else if (in_paragraph > 0 && Is(name, kTextNs, "s")) {
        // text:s stands for c spaces: 1 when c is missing or bad, at most 1000.
        text.append(static_cast<std::size_t>(Number(Attr(a, kTextNs, "c"), 1, 1000)), ' ');
        blank_before = false;
      } else if (in_paragraph > 0 && Is(name, kTextNs, "tab")) {
        text += '\t';
        blank_before = false;
      } else if (in_paragraph > 0 && Is(name, kTextNs, "line-break")) {
        // After a line break, leading blanks are dropped again as at a paragraph's start.
        text += '\n';
        blank_before = true;
      }
      return;
    }
    if (Is(name, kTableNs, "table-row")) {
      // The row's repetition is applied when it ends.
      row_repeat = Number(Attr(a, kTableNs, "number-rows-repeated"), 1, kMaxRows);
      column = 0;
    } else if (Is(name, kTableNs, "table-cell") || Is(name, kTableNs, "covered-table-cell")) {
      in_cell = true;
      cell_repeat = Number(Attr(a, kTableNs, "number-columns-repeated"), 1, kMaxColumns);
      rows_spanned = Number(Attr(a, kTableNs, "number-rows-spanned"), 1, kMaxRows);
      columns_spanned = Number(Attr(a, kTableNs, "number-columns-spanned"), 1, kMaxColumns);
      value_type = Attr(a, kOfficeNs, "value-type");
      // The value attribute is chosen by the cell's type; EndCell uses it only when the cell has
      // no paragraph.
      value = value_type == "date"      ? Attr(a, kOfficeNs, "date-value")
              : value_type == "time"    ? Attr(a, kOfficeNs, "time-value")
              : value_type == "boolean" ? Attr(a, kOfficeNs, "boolean-value")
              : value_type == "string"  ? Attr(a, kOfficeNs, "string-value")
                                        : Attr(a, kOfficeNs, "value");
      formula = Attr(a, kTableNs, "formula");
      text.clear();
      paragraphs = 0;
    }
  }

  void End(std::string_view name) {
    if (state != 1) return;
    // Inside a skipped region only a nested table's end changes nesting; each end leaves one
    // level.
    if (in_cell && skipping > 0) {
      if (Is(name, kTableNs, "table")) --nesting;
      --skipping;
      return;
    }
    if (in_cell && in_paragraph > 0 && (Is(name, kTextNs, "p") || Is(name, kTextNs, "h"))) {
      --in_paragraph;
      return;
    }
    if (Is(name, kTableNs, "table-cell") || Is(name, kTableNs, "covered-table-cell")) {
      in_cell = false;
      EndCell();
    } else if (Is(name, kTableNs, "table-row")) {
      // The row goes to the builder with its repetition, then the row number skips the repeats;
      // the cap keeps it in range however many repeated rows a file lists.
      builder.EndRow(row, row_repeat);
      row = std::min(row + row_repeat, kMaxRows * 16);
      // Checked here too, since EndRow counts repeated rows' cells again.
      if (builder.TooManyCells()) {
        too_many = true;
        xml->Stop();
      }
    } else if (Is(name, kTableNs, "table")) {
      // After the first table, state 2 ignores everything and Stop ends the parse, which ReadXml
      // does not count as damage.
      state = 2;
      xml->Stop();
    }
  }

  void EndCell() {
    // The shown text is the cell's own; the value only when a writer left
    // the text out.
    bool no_value = false;
    if (paragraphs == 0) {
      if (value_type == "float" || value_type == "percentage" || value_type == "currency") {
        text = Shown(value);
      } else if (value_type == "date" && value.size() >= 10 && value[4] == '-' && value[7] == '-') {
        text = value.substr(8, 2) + "." + value.substr(5, 2) + "." + value.substr(0, 4);
      } else if (value_type == "boolean") {
        text = value == "true" ? "ИСТИНА" : "ЛОЖЬ";
      } else if (!value.empty()) {
        text = value;
      } else if (!formula.empty()) {
        // A formula with neither text nor value is refused later as kNoCachedValue.
        no_value = true;
      }
    }
    // A repeated cell goes to the builder once with its count; its merge is recorded at its first
    // column only, and Merge drops one-cell spans.
    builder.Cell(row, column, text, no_value, cell_repeat);
    builder.Merge(row, column, rows_spanned, columns_spanned);
    column = std::min(column + cell_repeat, kMaxColumns * 16);
    if (builder.TooManyCells()) {
      too_many = true;
      xml->Stop();
    }
  }

  // ODF's white space: tabs and line ends are blanks, a run of blanks is
  // one, and blanks at a paragraph's start are none (<text:s/> keeps them).
  void Text(std::string_view data) {
    // Only text inside a paragraph of a first-table cell counts; skipped regions and text between
    // paragraphs are dropped.
    if (state != 1 || !in_cell || skipping > 0 || in_paragraph == 0) return;
    for (char c : data) {
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        // A run of spaces, tabs and line ends becomes one space, none at the paragraph's start; a
        // blank at its end stays.
        if (!blank_before) text += ' ';
        blank_before = true;
      } else {
        text += c;
        blank_before = false;
      }
    }
  }
};

// ---- Office Open XML -----------------------------------------------------

std::string_view Local(std::string_view name) { return XmlReader::Local(name); }

// An attribute by its local name, in no namespace or (with `any_ns`) any.
std::string LocalAttr(const Attributes& a, std::string_view local, bool any_ns = false) {
  // namespaced tells whether the attribute's name carried a namespace, and it must equal any_ns:
  // without it only attributes in no namespace match, with it only namespaced ones, as for the
  // workbook's sheet id.
  for (const auto& [key, value] : a) {
    const bool namespaced = key.find('|') != std::string_view::npos;
    if (Local(key) == local && (namespaced == any_ns)) return std::string(value);
  }
  return std::string();
}

// "_x000D_" in a text stands for the character U+000D.
std::string Unescaped(const std::string& text) {
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Exactly four hex digits between "_x" and "_" are taken and written as UTF-8 in one to three
    // bytes: "_x000D_" gives one byte, "_x00E9_" gives 0xC3 0xA9. Anything else, such as "_x12_",
    // is copied as plain text.
    if (text.compare(i, 2, "_x") == 0 && i + 6 < text.size() && text[i + 6] == '_') {
      unsigned code = 0;
      const auto [end, error] = std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
      if (error == std::errc() && end == text.data() + i + 6) {
        if (code < 0x80) {
          out += static_cast<char>(code);
        } else if (code < 0x800) {
          out += static_cast<char>(0xC0 | (code >> 6));
          out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
          out += static_cast<char>(0xE0 | (code >> 12));
          out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          out += static_cast<char>(0x80 | (code & 0x3F));
        }
        // Moves i to the closing '_'; the loop's increment passes it.
        i += 6;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// The folder of a member ("xl/" for "xl/workbook.xml").
std::string Folder(const std::string& member) {
  // Empty for a member at the archive's root or for an empty name.
  const std::size_t slash = member.rfind('/');
  return slash == std::string::npos ? std::string() : member.substr(0, slash + 1);
}

// A relationship's target as a member name: from the root when it starts
// with "/", else from `folder`; "../" steps up.
std::string Resolve(const std::string& folder, const std::string& target) {
  // Parts are split on '/', empty ones and "." dropped, and ".." removes the part before it, or
  // nothing at the root. From "xl/worksheets/", "../media/a.png" gives "xl/media/a.png";
  // "/xl/styles.xml" gives "xl/styles.xml".
  std::string path = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Running up to start == size takes the last part even after a trailing slash.
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, slash - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : "/") + part;
  return out;
}

struct Relationship {
  std::string type, target;
};

// The relationships of member `of` by their ids; a failure, or nothing.
std::optional<SheetRead> ReadRelationships(ZipArchive& archive, const std::string& of,
                                           std::map<std::string, Relationship>& out) {
  // "xl/workbook.xml" has its relationships in "xl/_rels/workbook.xml.rels"; the package's, asked
  // for with an empty name, are in "_rels/.rels". Targets are resolved from the folder of `of`,
  // and a repeated id keeps the last.
  const std::string name = Folder(of) + "_rels/" + of.substr(Folder(of).size()) + ".rels";
  XmlReader xml({.start = [&](std::string_view element, const Attributes& a) {
    if (Local(element) == "Relationship")
      out[LocalAttr(a, "Id")] = {LocalAttr(a, "Type"), Resolve(Folder(of), LocalAttr(a, "Target"))};
  }});
  return ReadXml(archive, name, xml);
}

// "BC12": column 54 and row 11 (from 0); false when it is no reference.
bool ParseReference(std::string_view ref, long long& row, long long& column) {
  // At most four letters are read, in either case; | 0x20 lowers an ASCII capital. "BC12" gives
  // 2·26 + 3 = 55, so column 54. The digits must run to the end and be at least 1, so "$A$1", "A0"
  // and "A1x" are no references.
  std::size_t i = 0;
  long long c = 0;
  while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z')) &&
         i < 4) {
    c = c * 26 + ((ref[i] | 0x20) - 'a' + 1);
    ++i;
  }
  if (i == 0) return false;
  const long long r = Number(ref.substr(i), 0, kMaxRows);
  if (r == 0) return false;
  row = r - 1;
  // Number has already held the row within kMaxRows; the column is held here.
  column = std::min(c - 1, kMaxColumns);
  return true;
}

struct XlsxSheet {
  SheetBuilder builder;
  XmlReader* xml = nullptr;
  // Shared strings and formats belong to ReadXlsxSheet and must outlive the parse.
  const std::vector<std::string>* strings = nullptr;
  const std::vector<std::string>* formats = nullptr;  // by style index
  bool date1904 = false;
  bool too_many = false;
  // -1 before the first row and before each row's first cell, so a cell without a reference lands
  // at 0.
  long long row = -1, column = -1;
  bool in_row = false;
  // The cell being read.
  bool in_cell = false;
  std::string type, style, value, inline_text;
  bool has_formula = false, has_value = false;
  // Nesting depths: text is gathered only inside v, or inside t within is, and never inside rPh.
  int in_v = 0, in_is = 0, in_t = 0, in_phonetic = 0;

  void Start(std::string_view name, const Attributes& a) {
    const std::string_view local = Local(name);
    if (local == "row") {
      in_row = true;
      const long long r = Number(LocalAttr(a, "r"), 0, kMaxRows);
      // A row without a valid r follows the one before, the first being 0.
      row = r > 0 ? r - 1 : row + 1;
      column = -1;
    } else if (in_row && local == "c") {
      in_cell = true;
      long long r = row, c = column + 1;
      // A cell's reference is followed only when it names the current row; otherwise the cell
      // takes the next column.
      if (ParseReference(LocalAttr(a, "r"), r, c) && r == row)
        column = c;
      else
        column = column + 1;
      type = LocalAttr(a, "t");
      style = LocalAttr(a, "s");
      value.clear();
      inline_text.clear();
      has_formula = has_value = false;
    } else if (in_cell && local == "v") {
      ++in_v;
      has_value = true;
    } else if (in_cell && local == "f") {
      // Only the formula's presence matters; its text is not gathered.
      has_formula = true;
    } else if (in_cell && local == "is") {
      ++in_is;
    } else if (in_is > 0 && local == "rPh") {
      ++in_phonetic;
    } else if (in_is > 0 && local == "t") {
      ++in_t;
    } else if (local == "mergeCell") {
      // A merge runs from its top-left to its bottom-right reference; a range without a colon or
      // running backwards is ignored.
      const std::string ref = LocalAttr(a, "ref");
      const std::size_t colon = ref.find(':');
      long long r0, c0, r1, c1;
      if (colon != std::string::npos && ParseReference(std::string_view(ref).substr(0, colon), r0, c0) &&
          ParseReference(std::string_view(ref).substr(colon + 1), r1, c1) && r1 >= r0 && c1 >= c0)
        builder.Merge(r0, c0, r1 - r0 + 1, c1 - c0 + 1);
    }
  }

  void End(std::string_view name) {
    const std::string_view local = Local(name);
    if (local == "row" && in_row) {
      in_row = false;
      // An .xlsx row comes once, so EndRow adds no repeated cells.
      builder.EndRow(row);
    } else if (local == "c" && in_cell) {
      in_cell = false;
      EndCell();
    } else if (local == "v" && in_v > 0) {
      --in_v;
    } else if (local == "is" && in_is > 0) {
      --in_is;
    } else if (local == "rPh" && in_phonetic > 0) {
      --in_phonetic;
    } else if (local == "t" && in_t > 0) {
      --in_t;
    }
  }

  void Text(std::string_view data) {
    if (in_v > 0) value += data;
    if (in_t > 0 && in_phonetic == 0) inline_text += data;
  }

  void EndCell() {
    std::string text;
    bool no_value = false;
    // The type decides the source: an inline string, a shared string by index (empty when out of
    // range), a cached string, error or date as written, a boolean in Russian words, or a number
    // shown through its style's format.
    if (type == "inlineStr") {
      text = Unescaped(inline_text);
    } else if (type == "s") {
      const long long index = Index(value);
      if (index >= 0 && index < static_cast<long long>(strings->size()))
        text = (*strings)[static_cast<std::size_t>(index)];
    } else if (type == "str" || type == "e" || type == "d") {
      text = Unescaped(value);
    } else if (type == "b") {
      text = value.empty() ? std::string() : value == "1" || value == "true" ? "ИСТИНА" : "ЛОЖЬ";
    } else if (!value.empty()) {
      char* end = nullptr;
      const double number = std::strtod(value.c_str(), &end);
      // A number takes the format of its style index, or none when the style is missing or out of
      // range; text strtod cannot read whole is kept as it is.
      if (end != value.c_str() && *end == '\0') {
        const long long index = Index(style);
        text = FormatNumber(number,
                            index >= 0 && index < static_cast<long long>(formats->size())
                                ? (*formats)[static_cast<std::size_t>(index)]
                                : std::string(),
                            date1904);
      } else {
        text = value;
      }
    }
    // Empty text from a formula with no cached value, or an empty one, is marked to be refused; an
    // inline string never is.
    if (text.empty() && has_formula && (!has_value || value.empty()) && type != "inlineStr")
      no_value = true;
    builder.Cell(row, column, text, no_value);
    // Checked per cell, since each .xlsx cell is counted once.
    if (builder.TooManyCells()) {
      too_many = true;
      xml->Stop();
    }
  }
};

}  // namespace

SheetRead ReadOdsSheet(std::string_view data) {
  ZipArchive archive(data);
  if (!archive.IsOpen()) return Failed(Problem::kDamaged);
  std::string manifest;
  const ZipArchive::Result manifest_read = archive.Read("META-INF/manifest.xml", manifest);
  // A missing manifest is accepted; any other read failure ends the read.
  if (manifest_read != ZipArchive::Result::kOk && manifest_read != ZipArchive::Result::kMissing)
    return ArchiveFailure(manifest_read, archive);
  // Any mention of encryption-data in the manifest refuses the file before content.xml is touched.
  if (manifest.find("encryption-data") != std::string::npos) return Failed(Problem::kEncrypted);

  OdsSheet sheet;
  XmlReader xml({.start = [&](std::string_view n, const Attributes& a) { sheet.Start(n, a); },
                 .end = [&](std::string_view n) { sheet.End(n); },
                 .text = [&](std::string_view t) { sheet.Text(t); }});
  sheet.xml = &xml;
  // content.xml is streamed, never held whole; the parse stops at the first table's end or when
  // cells run over.
  if (auto failure = ReadXml(archive, "content.xml", xml)) return *failure;
  // Too many cells wins over any other outcome, with the count reached when the parse stopped.
  if (sheet.too_many) return Failed(Problem::kTooManyCells, sheet.builder.Cells());
  // No table element at all means no sheet.
  if (sheet.state == 0) return Failed(Problem::kNoSheet);
  SheetRead read;
  read.raw = sheet.builder.Finish();
  // LastRow counts from 0; the line is one more, held within int.
  read.last_row = static_cast<int>(
      std::min<long long>(sheet.builder.LastRow() + 1, std::numeric_limits<int>::max()));
  return read;
}

SheetRead ReadXlsxSheet(std::string_view data) {
  ZipArchive archive(data);
  if (!archive.IsOpen()) return Failed(Problem::kDamaged);

  std::map<std::string, Relationship> root;
  // The package relationships name the workbook by a type ending in /officeDocument; without one,
  // "xl/workbook.xml" is tried.
  if (auto failure = ReadRelationships(archive, "", root)) return *failure;
  std::string workbook = "xl/workbook.xml";
  for (const auto& [id, rel] : root)
    if (EndsWith(rel.type, "/officeDocument")) workbook = rel.target;

  std::string first_sheet;
  bool date1904 = false;
  {
    bool found = false;
    // Only the first sheet element is taken, by its namespaced id; workbookPr tells whether dates
    // count from 1904.
    XmlReader xml({.start = [&](std::string_view n, const Attributes& a) {
      if (Local(n) == "workbookPr") {
        const std::string v = LocalAttr(a, "date1904");
        date1904 = v == "1" || v == "true";
      } else if (Local(n) == "sheet" && !found) {
        found = true;
        first_sheet = LocalAttr(a, "id", true);
      }
    }});
    if (auto failure = ReadXml(archive, workbook, xml)) return *failure;
    if (!found) return Failed(Problem::kNoSheet);
  }
  std::map<std::string, Relationship> rels;
  if (auto failure = ReadRelationships(archive, workbook, rels)) return *failure;
  const auto sheet_rel = rels.find(first_sheet);
  // A sheet id with no relationship leaves nothing to read.
  if (sheet_rel == rels.end()) return Failed(Problem::kDamaged);
  std::string strings_part, styles_part;
  for (const auto& [id, rel] : rels) {
    // Shared strings and styles are optional; for each type the last relationship in id order
    // wins.
    if (EndsWith(rel.type, "/sharedStrings")) strings_part = rel.target;
    if (EndsWith(rel.type, "/styles")) styles_part = rel.target;
  }

  std::vector<std::string> strings;
  // Without shared strings every string cell reads as empty, its index being out of range.
  if (!strings_part.empty() && archive.Has(strings_part)) {
    int in_si = 0, in_t = 0, in_phonetic = 0;
    std::string text;
    // Each si element gives one string, its t runs joined with phonetic runs left out, so rich
    // text reads as plain; a string's index is its position.
    XmlReader xml({.start =
                       [&](std::string_view n, const Attributes&) {
                         const auto l = Local(n);
                         if (l == "si")
                           ++in_si, text.clear();
                         else if (l == "rPh" && in_si)
                           ++in_phonetic;
                         else if (l == "t" && in_si)
                           ++in_t;
                       },
                   .end =
                       [&](std::string_view n) {
                         const auto l = Local(n);
                         if (l == "si" && in_si)
                           --in_si, strings.push_back(Unescaped(text));
                         else if (l == "rPh" && in_phonetic)
                           --in_phonetic;
                         else if (l == "t" && in_t)
                           --in_t;
                       },
                   .text =
                       [&](std::string_view t) {
                         if (in_t > 0 && in_phonetic == 0) text += t;
                       }});
    if (auto failure = ReadXml(archive, strings_part, xml)) return *failure;
  }

  // The number format of each cell style.
  std::vector<std::string> formats;
  if (!styles_part.empty() && archive.Has(styles_part)) {
    std::map<long long, std::string> custom;
    std::vector<long long> ids;
    bool in_xfs = false;
    // numFmt elements give custom format codes by id; each xf inside cellXfs gives, in order, the
    // format id of the style whose index is its position, the index a cell's s attribute uses.
    XmlReader xml({.start =
                       [&](std::string_view n, const Attributes& a) {
                         const auto l = Local(n);
                         if (l == "numFmt")
                           custom[Index(LocalAttr(a, "numFmtId"))] = LocalAttr(a, "formatCode");
                         else if (l == "cellXfs")
                           in_xfs = true;
                         else if (l == "xf" && in_xfs)
                           ids.push_back(Index(LocalAttr(a, "numFmtId")));
                       },
                   .end =
                       [&](std::string_view n) {
                         if (Local(n) == "cellXfs") in_xfs = false;
                       }});
    if (auto failure = ReadXml(archive, styles_part, xml)) return *failure;
    // A custom code wins over a built-in one with the same id; other ids, held at 1000 to fit an
    // int, go to BuiltinNumberFormat.
    for (long long id : ids) {
      const auto c = custom.find(id);
      formats.push_back(c != custom.end() ? c->second
                                          : BuiltinNumberFormat(static_cast<int>(std::min(id, 1000LL))));
    }
  }

  XlsxSheet sheet;
  sheet.strings = &strings;
  sheet.formats = &formats;
  sheet.date1904 = date1904;
  XmlReader xml({.start = [&](std::string_view n, const Attributes& a) { sheet.Start(n, a); },
                 .end = [&](std::string_view n) { sheet.End(n); },
                 .text = [&](std::string_view t) { sheet.Text(t); }});
  sheet.xml = &xml;
  // The sheet's member is read last, once everything its cells point into is known.
  if (auto failure = ReadXml(archive, sheet_rel->second.target, xml)) return *failure;
  if (sheet.too_many) return Failed(Problem::kTooManyCells, sheet.builder.Cells());
  SheetRead read;
  read.raw = sheet.builder.Finish();
  read.last_row = static_cast<int>(
      std::min<long long>(sheet.builder.LastRow() + 1, std::numeric_limits<int>::max()));
  return read;
}

}  // namespace exchange
