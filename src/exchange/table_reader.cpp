/*
 * Works out what kind of table a file holds from its leading bytes and, for a ZIP archive, from
 * the members it contains, then hands the bytes to the matching reader. A compound file is refused
 * at once, as encrypted or as a legacy workbook. Anything that is not a ZIP archive goes to the
 * CSV reader. A ZIP archive is classed as .ods or .xlsx by its members, or refused, and then the
 * sheet reader parses it from the same bytes.
 */
#include "exchange/table_reader.h"

#include "exchange/csv_reader.h"
#include "exchange/sheet_table.h"
#include "exchange/spreadsheet_reader.h"
#include "exchange/zip_archive.h"

namespace exchange {
namespace {

// A ZIP archive's first local file header starts with these bytes.
constexpr std::string_view kZip = "PK\x03\x04";
// An archive with no members holds only its end-of-central-directory record, so it starts with
// this signature instead.
constexpr std::string_view kEmptyZip = "PK\x05\x06";
// A compound file: Excel 97-2003 workbooks, and the password-protected
// .xlsx files that Excel and LibreOffice write.
constexpr std::string_view kCompoundFile = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// Matched as a prefix, so any bytes after the type in the mimetype member still count as .ods.
constexpr std::string_view kOdsType = "application/vnd.oasis.opendocument.spreadsheet";

// When `s` is shorter than `head`, `substr` returns all of `s`, which cannot equal `head`, so
// short input simply fails to match.
bool StartsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

// Only `kind` and `failure` are set; `kind` names the format the refusal is about.
CsvTable Refused(TableKind kind, Problem problem) {
  CsvTable table;
  table.kind = kind;
  table.failure = Refusal{.problem = problem};
  return table;
}

// A failed sheet read passes its refusal through unchanged and builds no table. Otherwise the
// sheet's last used row becomes `lines` before the raw cells are turned into a table under the
// caller's header option.
CsvTable FromSheet(TableKind kind, const SheetRead& read, const TableReading& reading) {
  CsvTable table;
  table.kind = kind;
  if (read.failure) {
    table.failure = read.failure;
    return table;
  }
  table.lines = read.last_row;
  return BuildTable(read.raw, reading.header, std::move(table));
}

}  // namespace

// The compound-file test runs first because those files are not ZIP archives and would otherwise
// reach the CSV reader.
CsvTable ReadTable(std::string_view data, const TableReading& reading) {
  if (StartsWith(data, kCompoundFile)) {
    // The stream of an encrypted workbook is named in UTF-16 in the file's
    // directory.
    const std::string_view kEncrypted("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    // The stream name is searched for anywhere in the file, so a compound file that holds it is
    // reported as encrypted, not as a legacy workbook.
    return Refused(TableKind::kXlsx, data.find(kEncrypted) != std::string_view::npos
                                         ? Problem::kEncrypted
                                         : Problem::kLegacyExcel);
  }
  // Every input that is neither a compound file nor a ZIP archive is read as CSV, binary input
  // included.
  if (!StartsWith(data, kZip) && !StartsWith(data, kEmptyZip)) return ReadObjectsCsv(data, reading);

  TableKind kind;
  {
    // The archive lives only inside this block, so it is destroyed before the sheet reader parses
    // `data` again.
    ZipArchive archive(data);
    // This also covers the case where libzip cannot be loaded.
    if (!archive.IsOpen()) return Refused(TableKind::kOds, Problem::kDamaged);
    std::string mimetype;
    // A mimetype member that cannot be read fully, or that exceeds the unpack cap, leaves the file
    // to the .xlsx tests instead.
    if (archive.Has("mimetype") && archive.Read("mimetype", mimetype) == ZipArchive::Result::kOk &&
        StartsWith(mimetype, kOdsType)) {
      kind = TableKind::kOds;
    } else if (archive.Has("xl/workbook.xml") ||
               (archive.Has("[Content_Types].xml") && archive.Has("_rels/.rels") &&
                archive.Has("xl/styles.xml"))) {
      kind = TableKind::kXlsx;
    } else {
      return Refused(TableKind::kOds, Problem::kOtherArchive);
    }
  }
  // `kind` is assigned on every path that reaches this line; the refusal branches return before
  // it.
  return FromSheet(kind, kind == TableKind::kOds ? ReadOdsSheet(data) : ReadXlsxSheet(data), reading);
}

}  // namespace exchange
