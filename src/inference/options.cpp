/*
 * Builds the answer list for one question and works out how many columns and rows the options take
 * on screen.
 */
#include "inference/options.h"

#include <algorithm>

namespace inference {

std::vector<std::string> DistinctSorted(std::vector<std::string> values) {
  // std::string compares as unsigned char (char_traits<char>::lt), a prefix
  // before any longer text: exactly the order of the Windows-1251 codes.
  std::sort(values.begin(), values.end());
  // Seeding the list with the empty text makes every empty value a duplicate of entry 0, so none
  // is added. Example: {"b","","a","b"} sorts to {"","a","b","b"} and yields {"","a","b"}.
  std::vector<std::string> list{std::string()};
  for (auto& value : values) {
    if (value != list.back()) list.push_back(std::move(value));
  }
  return list;
}

std::vector<std::string> AttributeValues(const storage::KnowledgeBase& base, int k, int count) {
  std::vector<std::string> values;
  // A negative count reserves nothing and the loop below runs zero times.
  values.reserve(static_cast<std::size_t>(std::max(count, 0)));
  // Slots above storage::MaxObjects are never read, even when count is larger.
  for (int slot = 1; slot <= count && slot <= storage::MaxObjects; ++slot)
    values.push_back(base.ObjectTable[static_cast<std::size_t>(slot)].Attr(k).Text());
  return values;
}

int ColumnCount(int options) {
  if (options > 20) return 4;
  if (options > 10) return 3;
  if (options > 5) return 2;
  return 1;
}

int RowCount(int count, int columns) {
  if (count <= 0 || columns <= 0) return 0;
  // Ceiling division: 7 options in 2 columns give 4 rows.
  return (count + columns - 1) / columns;
}

Cell OptionCell(int index, int count, int columns) {
  // Clamped to 1 so the division and remainder never divide by zero. Example: index 5 of 7 in 2
  // columns gives 4 rows, so column 1, row 1.
  const int rows = std::max(RowCount(count, columns), 1);
  return Cell{index / rows, index % rows};
}

}  // namespace inference
