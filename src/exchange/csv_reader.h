#pragma once
// A CSV file as spreadsheet programs write it, read as a table of objects:
// the encoding (a byte-order mark, else UTF-8 when the bytes are UTF-8, else
// Windows-1251) and the separator (";", tab or ",") are recognised, every
// blank kept, every row and cell checked.

#include <string_view>

#include "exchange/csv_table.h"

namespace exchange {

// Reads `data` (a whole file) as a table of objects.
CsvTable ReadObjectsCsv(std::string_view data);
CsvTable ReadObjectsCsv(std::string_view data, const TableReading& reading);

}  // namespace exchange
