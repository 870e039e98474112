#pragma once
// A number of an .xlsx sheet as the spreadsheet shows it, under the cell's
// number format, the way a Russian LibreOffice or Excel shows it: a decimal
// comma, a no-break space between thousands, dates as day.month.year unless
// the format says otherwise. An .ods file holds the shown text itself.

#include <string>
#include <string_view>

namespace exchange {

// The format code of a built-in number format (ECMA-376 numFmtId), as a
// Russian Excel shows it; empty for "General" and the ids it does not know.
std::string BuiltinNumberFormat(int id);

// `value` under the format code `code` (empty: General); dates count days
// from 1900 (the 1900 system, with its 29 February 1900) or from 1904.
std::string FormatNumber(double value, std::string_view code, bool date1904 = false);

}  // namespace exchange
