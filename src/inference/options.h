#pragma once
// The answer options of one question: the distinct non-empty values an
// attribute takes, in ascending order of their Windows-1251 bytes.

#include <string>
#include <vector>

#include "storage/knowledge_base.h"

namespace inference {

// Entry 0 is always the empty text; entries 1.. are the distinct non-empty
// values of `values` in unsigned byte order, a prefix before a longer text.
std::vector<std::string> DistinctSorted(std::vector<std::string> values);

// Attribute k (1..5) of table slots 1..count, in slot order.
std::vector<std::string> AttributeValues(const storage::KnowledgeBase& base, int k, int count);

// Columns for m options shown: 0..5 -> 1, 6..10 -> 2, 11..20 -> 3, 21+ -> 4.
int ColumnCount(int options);

struct Cell {
  int column;
  int row;
};
// Where option i of `count` goes with `columns` columns: columns fill top to
// bottom, then left to right, each but the last holding ceil(count / columns).
Cell OptionCell(int index, int count, int columns);
// Rows in the tallest column.
int RowCount(int count, int columns);

}  // namespace inference
