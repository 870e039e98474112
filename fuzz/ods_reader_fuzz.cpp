// Reads arbitrary bytes as the content.xml of an Open Document spreadsheet
// (or, when the first byte is odd, as a whole file of any kind), with the
// header guessed, taken and refused. Whatever comes in must hold together
// (fuzz/sheet_checks.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/table_reader.h"
#include "sheet_checks.h"
#include "zip_in_memory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string file =
      (data[0] & 1) ? std::string(rest)
                    : ZipInMemory({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                   {"content.xml", std::string(rest)}});
  for (auto header :
       {exchange::HeaderChoice::kAuto, exchange::HeaderChoice::kYes, exchange::HeaderChoice::kNo}) {
    const exchange::CsvTable table = exchange::ReadTable(file, {.header = header});
    if (table.kind == exchange::TableKind::kCsv) return 0;  // the CSV reader has its own target
    CheckSheetTable(table);
  }
  return 0;
}
