#pragma once
// The objects of a base as a spreadsheet table (CSV, RFC 4180): a header row
// ("имя" and the five questions), then one row per object in file order,
// with ";" between cells and CR LF after each row, in UTF-8 with a
// byte-order mark or in Windows-1251. Every text a text file can carry (no
// line break, no control character but the tab, no byte 0x98) comes back
// from the reader byte for byte: the writer quotes whatever a reader could
// take apart or trim.

#include <string>
#include <vector>

#include "exchange/csv_table.h"
#include "storage/kb_record.h"

namespace exchange {

std::string WriteObjectsCsv(const storage::KbRecord& questions,
                            const std::vector<storage::ObjectRecord>& objects, Encoding encoding);

}  // namespace exchange
