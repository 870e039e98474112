// Reads arbitrary bytes as the parts of an Office Open XML workbook: the
// sheet, the shared strings and the styles, split at NUL bytes (or, when the
// first byte is odd, as a whole file of any kind). Whatever comes in must
// hold together (fuzz/sheet_checks.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/table_reader.h"
#include "sheet_checks.h"
#include "zip_in_memory.h"

namespace {

// Package relationships that point at the workbook part.
constexpr const char* kRels =
    "<?xml version=\"1.0\"?><Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
// A workbook with one sheet, reached through relationship rId1 in the workbook's own
// relationships.
constexpr const char* kWorkbook =
    "<?xml version=\"1.0\"?><workbook "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"a\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
// Links the workbook to its sheet, shared strings and styles parts, the three parts filled from
// the fuzzer's input.
constexpr const char* kWorkbookRels =
    "<?xml version=\"1.0\"?><Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "sharedStrings\" Target=\"sharedStrings.xml\"/>"
    "<Relationship Id=\"rId3\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "styles\" Target=\"styles.xml\"/></Relationships>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string file;
  // An odd first byte passes the rest through as the whole file, so the reader also sees broken
  // archives and non-archives.
  if (data[0] & 1) {
    file = std::string(rest);
  } else {
    // Splits the rest at NUL bytes into three parts; once the third part is reached, further NULs
    // stay as ordinary characters. For example, "a\0b\0c\0d" gives sheet "a", shared strings "b"
    // and styles "c\0d".
    std::vector<std::string> parts(3);
    std::size_t part = 0;
    for (char c : rest) {
      if (c == '\0' && part + 1 < parts.size()) {
        ++part;
        continue;
      }
      parts[part] += c;
    }
    // The surrounding parts are fixed, so the input reaches the reader only through the sheet,
    // shared strings and styles.
    file = ZipInMemory({{"[Content_Types].xml", "<Types/>"},
                        {"_rels/.rels", kRels},
                        {"xl/workbook.xml", kWorkbook},
                        {"xl/_rels/workbook.xml.rels", kWorkbookRels},
                        {"xl/worksheets/sheet1.xml", parts[0]},
                        {"xl/sharedStrings.xml", parts[1]},
                        {"xl/styles.xml", parts[2]}});
  }
  for (auto header : {exchange::HeaderChoice::kAuto, exchange::HeaderChoice::kNo}) {
    const exchange::CsvTable table = exchange::ReadTable(file, {.header = header});
    // Input that the reader takes as CSV ends the run without sheet checks.
    if (table.kind == exchange::TableKind::kCsv) return 0;
    CheckSheetTable(table);
  }
  return 0;
}
