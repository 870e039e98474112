#pragma once
// A table file of any kind the import takes, told by its content rather than
// its name: a spreadsheet (.ods, .xlsx), a CSV text, or something else, which
// is refused with what to do instead.

#include <string_view>

#include "exchange/csv_table.h"

namespace exchange {

// Reads `data` (a whole file) as a table of objects.
CsvTable ReadTable(std::string_view data, const TableReading& reading = {});

}  // namespace exchange
