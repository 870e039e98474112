#pragma once
// The first sheet of an Open Document spreadsheet (.ods) or an Office Open
// XML workbook (.xlsx), read from the file's bytes as the spreadsheet shows
// it: each cell's text as shown (an .ods file holds it; an .xlsx number is
// shown under its number format, a date as text), a formula by the value it
// was saved with, a merged cell's text in every cell it covers. Damaged,
// encrypted and oversized files are refused whole (in `failure`).

#include <string_view>

#include "exchange/csv_table.h"
#include "exchange/sheet_table.h"

namespace exchange {

// The sheet's cells; on failure `failure` is set and `raw` says nothing.
struct SheetRead {
  std::optional<Refusal> failure;
  RawTable raw;
  int last_row = 0;  // the last row the sheet uses, from 1
};

SheetRead ReadOdsSheet(std::string_view data);
SheetRead ReadXlsxSheet(std::string_view data);

}  // namespace exchange
