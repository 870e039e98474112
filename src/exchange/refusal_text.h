#pragma once
// What keeps a file, a row or a cell from coming into the base, in words
// (UTF-8), for the base window's messages and the command line alike.

#include <string>
#include <vector>

#include "exchange/csv_table.h"

namespace exchange {

// The reason in words (UTF-8): "больше 100 знаков (101)".
std::string Reason(const Refusal& refusal);
// "строка 5 файла, атрибут №4: пустая ячейка"; with `with_object`, the
// object number the row takes in the table is added.
std::string Describe(const Refusal& refusal, bool with_object = false);
// One line per refusal, except that a problem met more than a few times is
// one line naming its first lines and how many more there are; in the order
// of the first line of each.
std::vector<std::string> DescribeAll(const std::vector<Refusal>& refusals, bool with_object = false);

// Why the first row was taken for a header or for an object, when nobody
// said (UTF-8): "в первой ячейке «имя»", "«серая» из столбца D есть и ниже,
// в строке 7".
std::string HeaderGuessReason(const HeaderGuess& guess);

}  // namespace exchange
