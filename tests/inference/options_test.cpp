/*
 * Pins down how answer options are prepared and laid out. DistinctSorted removes duplicates and
 * orders values by their bytes. ColumnCount picks how many columns a number of options needs.
 * OptionCell places each option in a column and row, filling columns top to bottom.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inference/options.h"
#include "support/base_fixtures.h"
#include "support/temp_dir.h"

using inference::DistinctSorted;
using testing_support::W;

// Every result starts with the empty string, even for empty input, and duplicates collapse into
// one. Ordering goes byte by byte, so a prefix comes before its extensions and an ASCII byte comes
// before any higher byte. The expected orders put capital Я before small а, and Ё and ё before А.
TEST(DistinctSorted, OrdersByWindows1251Bytes) {
  const struct {
    const char* name;
    std::vector<std::string> in, want;
  } kCases[] = {
      {"duplicates and empty collapse", {W("Б"), W("А"), W("Б"), ""}, {"", W("А"), W("Б")}},
      {"nothing", {}, {""}},
      {"only empty values", {"", ""}, {""}},
      {"case differs", {W("кот"), W("Кот")}, {"", W("Кот"), W("кот")}},
      {"trailing blank differs", {"a ", "a"}, {"", "a", "a "}},
      {"capital Я before small а", {W("а"), W("Я")}, {"", W("Я"), W("а")}},
      {"Ё and ё before other Cyrillic",
       {W("А"), W("ё"), W("Ё"), W("я")},
       {"", W("Ё"), W("ё"), W("А"), W("я")}},
      {"digits and Latin first", {W("Ж"), "z", "5", "A"}, {"", "5", "A", "z", W("Ж")}},
      {"prefix first", {W("АБВ"), W("АБ")}, {"", W("АБ"), W("АБВ")}},
      {"undefined byte 0x98 kept", {"\x98", "a"}, {"", "a", "\x98"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DistinctSorted(c.in), c.want);
  }
}

TEST(ColumnLayout, ColumnCountFollowsTheNumberOfOptions) {
  // Each pair is {options, columns}: up to 5 options fit one column, up to 10 two, up to 20 three
  // and up to 30 four. Zero options still get one column.
  const int kCases[][2] = {{0, 1}, {1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {20, 3}, {21, 4}, {30, 4}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(inference::ColumnCount(c[0]), c[1]);
  }
}

TEST(ColumnLayout, OptionsFillColumnsTopToBottom) {
  const struct {
    int count, columns;
    std::vector<std::pair<int, int>> cells;  // column, row per option
  } kCases[] = {
      {3, 1, {{0, 0}, {0, 1}, {0, 2}}},
      {7, 2, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}}},
      {11, 3, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2}}},
      // ceil(21 / 4) = 6 per column, so the last column holds 3.
      {21, 4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4},
               {1, 5}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 0}, {3, 1}, {3, 2}}},
  };
  // Each column holds ceil(count / columns) rows and fills completely before the next starts. With
  // 7 options in 2 columns a column holds 4, so option 5 lands at column 5 / 4 = 1, row 5 % 4 = 1.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.count);
    for (int i = 0; i < c.count; ++i) {
      const auto cell = inference::OptionCell(i, c.count, c.columns);
      EXPECT_EQ(std::make_pair(cell.column, cell.row), c.cells[i]) << "option " << i;
    }
  }
}
