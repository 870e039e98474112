#pragma once
// The files a base is exchanged through, each written and read in one place
// for the base window and the command line alike: the CSV table, the web
// page, and the import of a table into the base in the working folder.

#include <string>

#include "exchange/csv_table.h"
#include "exchange/html_page.h"
#include "exchange/import_plan.h"
#include "storage/base_snapshot.h"
#include "storage/status.h"

namespace exchange {

// The name a standard stream goes by on the command line.
inline constexpr const char* kStandardStream = "-";

// The objects as a CSV table at `path`, replacing a file there whole
// (through a temporary file: an earlier file survives a failure).
storage::Status WriteCsvFile(const storage::BaseSnapshot& base, const std::string& path,
                             Encoding encoding);
// The consultation page at `path`, likewise.
storage::Status WritePageFile(const storage::BaseSnapshot& base, const std::string& path,
                              const Date& made, const PagePictures& pictures = {});

// A file read for an import: a CSV text, an .ods or .xlsx spreadsheet.
struct ImportFile {
  // Not ok: the file could not be read, and nothing else is filled; one
  // longer than a table can be IsTooLarge, unread past `limit` bytes.
  storage::Status read;
  std::size_t limit = 0;
  // The file's bytes, to read the table again another way.
  std::string data;
  // When read: the table, or in table.failure why it is none.
  CsvTable table;
  // The name a nameless base takes from the file: its name without the
  // extension, as far as Windows-1251 holds it (empty for standard input).
  std::string default_name;
};
// `path` is a file, or kStandardStream for standard input; its table read
// as `reading` says.
ImportFile ReadImportFile(const std::string& path, const TableReading& reading = {});
// The table of a file already read, read again as `reading` says.
CsvTable ReadImportTable(const ImportFile& file, const TableReading& reading);

// The import of `table` written into the base in the working folder: planned
// (into `plan`) on the base as read (into `read`) under the base's exclusive
// lock, and written as one change only when the plan refuses nothing. Not
// ok when the base cannot be read or written; a refused plan writes nothing
// and is ok (its refusals are in `plan`).
storage::Status ImportIntoBase(const CsvTable& table, const ImportRequest& request, ImportPlan& plan,
                               storage::BaseSnapshot& read);

}  // namespace exchange
