// Spreadsheets (.ods, .xlsx) and CSV tables as the import reads them: the
// same base from every program that writes them, cells as the spreadsheet
// shows them, refusals named as the spreadsheet names cells, files that are
// no table refused whole, and the header guessed from the first rows.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/import_plan.h"
#include "exchange/number_format.h"
#include "exchange/refusal_text.h"
#include "exchange/table_reader.h"
#include "storage/cp1251.h"
#include "support/base_fixtures.h"
#include "support/temp_dir.h"

using exchange::HeaderChoice;
using exchange::HeaderGuess;
using exchange::Problem;
using exchange::ReadTable;
using exchange::TableKind;
using testing_support::ReadAll;
using testing_support::SourcePath;
using testing_support::W;

namespace {

// Each line gets its own trailing newline, so an empty list joins to "" (the form the checks use
// for "nothing refused") and every expected refusal text below ends in "\n".
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

// Reads a checked-in file from tests/exchange/data by its path in the source tree, unlike Made,
// which reads what the suite's script wrote.
std::string Data(const std::string& name) { return ReadAll(SourcePath("tests/exchange/data/" + name)); }

// The base an import makes of `table` in an empty folder, as the bytes of its
// two files.
struct BaseBytes {
  std::string objects, questions;
  bool operator==(const BaseBytes&) const = default;
};

// Plans the import with empty second and third arguments, asking for questions and the name
// «птицы», and expects no refusal. Object records are appended in plan order, and the questions
// bytes are written only when the plan has questions. Two BaseBytes are therefore equal only when
// both files of the base match byte for byte.
BaseBytes Imported(const exchange::CsvTable& table) {
  const auto plan = exchange::PlanImport(table, {}, {}, {.questions = true, .name = W("птицы")});
  EXPECT_EQ(Lines(exchange::DescribeAll(plan.refusals)), "");
  BaseBytes base;
  for (const auto& record : plan.objects) {
    const auto bytes = record.ToBytes();
    base.objects.append(bytes.begin(), bytes.end());
  }
  if (plan.questions) {
    const auto bytes = plan.questions->ToBytes();
    base.questions.assign(bytes.begin(), bytes.end());
  }
  return base;
}

// Fields are held in Windows-1251, so each is converted back to UTF-8 to compare it with the UTF-8
// literals of the tests.
std::vector<std::string> Row(const exchange::ImportedRow& row) {
  std::vector<std::string> out;
  for (const auto& field : row.fields) out.push_back(storage::Cp1251ToUtf8(field));
  return out;
}

// The files other programs write, made once for the suite: Gnumeric's and
// openpyxl's, and the hand-made ones of tests/exchange/make_spreadsheets.py.
class Spreadsheets : public testing::Test {
 protected:
  // Runs once before the fixture's first test; every Made file depends on it. mkdtemp replaces the
  // XXXXXX in the string's own buffer, which is why pattern.data() is passed and pattern then
  // holds the created folder's name.
  static void SetUpTestSuite() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvirlon-sheets-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // Set only after mkdtemp succeeded; a failed ASSERT returns first, so folder_ stays empty and
    // TearDownTestSuite removes nothing.
    folder_ = pattern;
    // Debian's Python, which has Debian's openpyxl.
    const std::string command = "/usr/bin/python3 '" +
                                SourcePath("tests/exchange/make_spreadsheets.py") + "' '" +
                                SourcePath("tests/exchange/data") + "' '" + folder_ + "'";
    // std::system returns 0 only when the shell ran the script and it exited with 0; the command
    // is printed on failure.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void TearDownTestSuite() {
    // remove_all removes links, never what they point to.
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  static std::string Made(const std::string& name) { return ReadAll(folder_ + "/" + name); }

  static std::string folder_;
};

// The static member needs this one definition outside the class.
std::string Spreadsheets::folder_;

}  // namespace

// The reference base comes from birds_a.csv. Checking its size, 19 records of 606 bytes, or 11514
// bytes, keeps a short or empty reference from letting every comparison below pass.
TEST_F(Spreadsheets, EveryProgramsFileOfTheBirdsGivesTheSameBase) {
  const BaseBytes want = Imported(ReadTable(Data("birds_a.csv")));
  ASSERT_EQ(want.objects.size(), 19u * 606);
  const struct {
    const char* name;
    // true: the file is one the script wrote into folder_; false: it is checked in under
    // tests/exchange/data.
    bool made;
    TableKind kind;
  } kFiles[] = {
      {"birds.ods", false, TableKind::kOds},
      {"birds.xlsx", false, TableKind::kXlsx},
      {"birds_a_allquoted.csv", false, TableKind::kCsv},
      {"birds_b.csv", false, TableKind::kCsv},
      {"birds_b_allquoted.csv", false, TableKind::kCsv},
      {"birds_c.csv", false, TableKind::kCsv},
      {"birds_c_allquoted.csv", false, TableKind::kCsv},
      {"gnumeric.ods", true, TableKind::kOds},
      {"gnumeric.xlsx", true, TableKind::kXlsx},
  };
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.name);
    const auto table = ReadTable(f.made ? Made(f.name) : Data(f.name));
    // The streamed message is evaluated only when the assertion fails, that is when failure holds
    // a value, so dereferencing it there is valid.
    ASSERT_FALSE(table.failure.has_value()) << exchange::Describe(*table.failure);
    EXPECT_EQ(table.kind, f.kind);
    EXPECT_TRUE(table.has_header);
    EXPECT_TRUE(Imported(table) == want);
  }
}

TEST_F(Spreadsheets, OpenpyxlsWorkbookComesInAsTheSpreadsheetShowsIt) {
  // Inline and shared strings (one in two runs), whole and fractional
  // numbers, dates under their formats, formulas by their saved values, and
  // the empty third row left out.
  const auto table = ReadTable(Made("openpyxl.xlsx"));
  ASSERT_FALSE(table.failure.has_value());
  // Spreadsheet row 1 is the header and row 3 is empty and left out, so the three rows carry the
  // sheet's own row numbers 2, 4 and 5, not their positions.
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.rows[0].line, 2);
  EXPECT_EQ(table.rows[1].line, 4);
  EXPECT_EQ(table.rows[2].line, 5);
  // The same cells typed as UTF-8 CSV text, with the decimal comma and the dates in the forms the
  // spreadsheet shows. Equal import bytes prove each cell reached the base as its shown text.
  const auto same = ReadTable(
      "имя;Сколько лап?;Когда видели?;Сколько глаз?;Цвет?;Где живёт?\n"
      "Кот;4;01.03.2024;2;рыжий;дом\n"
      "Паук;8;31.12.2023;8;чёрный;угол\n"
      "Улитка;0,5;2024-01-02;2;бурый;сад\n");
  EXPECT_TRUE(Imported(table) == Imported(same));

  // As openpyxl leaves it, every formula lacks its value: refused by name.
  const auto uncached = ReadTable(Made("openpyxl_uncached.xlsx"));
  // Only rows 2, 4 and 5 are named: the empty row 3 holds no formula.
  EXPECT_EQ(Lines(exchange::DescribeAll(uncached.refusals)),
            "ячейка D2 (атрибут №3): формула сохранена без значения (так пишут таблицы программы, а не "
            "LibreOffice и Excel): откройте таблицу в LibreOffice или Excel и сохраните её\n"
            "ячейка D4 (атрибут №3): формула сохранена без значения (так пишут таблицы программы, а не "
            "LibreOffice и Excel): откройте таблицу в LibreOffice или Excel и сохраните её\n"
            "ячейка D5 (атрибут №3): формула сохранена без значения (так пишут таблицы программы, а не "
            "LibreOffice и Excel): откройте таблицу в LibreOffice или Excel и сохраните её\n");
}

TEST_F(Spreadsheets, OpenDocumentCellsAsTheSpreadsheetShowsThem) {
  const auto table = ReadTable(Made("cases.ods"));
  ASSERT_FALSE(table.failure.has_value());
  EXPECT_TRUE(table.has_header);
  ASSERT_EQ(table.rows.size(), 3u);
  // From column B; the merged "мал" in the cell below too; the shown
  // number and date; two blanks kept by <text:s>, a run of blanks as one,
  // the comment left out; a number without its shown text; repeated cells.
  EXPECT_EQ(Row(table.rows[0]),
            (std::vector<std::string>{"Кот", "мал", "1,50", "01.03.24", "  a b c", "да"}));
  EXPECT_EQ(Row(table.rows[1]), (std::vector<std::string>{"Ёж", "мал", "7", "x", "x", "нет"}));
  // The sixth field is the empty cell that the refusal below reports.
  EXPECT_EQ(Row(table.rows[2]), (std::vector<std::string>{"Уж", "a", "b", "c", "d", ""}));
  EXPECT_EQ(table.rows[2].line, 7);
  // The table starts at column B, so B holds the name and C to G attributes 1 to 5; the empty
  // sixth cell of row 7 is therefore G7 and attribute №5.
  EXPECT_EQ(Lines(exchange::DescribeAll(table.refusals)), "ячейка G7 (атрибут №5): пустая ячейка\n");
}

TEST_F(Spreadsheets, RefusalsNameTheCellAsTheSpreadsheetDoes) {
  const auto table = ReadTable(Made("refused.ods"));
  ASSERT_FALSE(table.failure.has_value());
  // Here column A holds the name, so B2 is attribute 1 of the first object and C3 attribute 2 of
  // the second. With the header on row 1, rows 2 to 31 fill the 30 objects, and rows 32, 33 and 34
  // are each refused whole.
  const auto plan = exchange::PlanImport(table, {}, {}, {});
  EXPECT_EQ(Lines(exchange::DescribeAll(plan.refusals)),
            "ячейка B2 (атрибут №1): больше 100 знаков (101)\n"
            "ячейка C3 (атрибут №2): знак, которого нет в кодировке Windows-1251\n"
            "строка 32 таблицы: в базе не может быть больше 30 объектов: строка не помещается\n"
            "строка 33 таблицы: в базе не может быть больше 30 объектов: строка не помещается\n"
            "строка 34 таблицы: в базе не может быть больше 30 объектов: строка не помещается\n");
  // With true, a refusal tied to a cell is named by object and attribute, with the cell in
  // parentheses; refusals of whole rows keep the row form.
  EXPECT_EQ(Lines(exchange::DescribeAll(plan.refusals, true)),
            "объект №1, атрибут №1: больше 100 знаков (101) (ячейка B2)\n"
            "объект №2, атрибут №2: знак, которого нет в кодировке Windows-1251 (ячейка C3)\n"
            "строка 32 таблицы: в базе не может быть больше 30 объектов: строка не помещается\n"
            "строка 33 таблицы: в базе не может быть больше 30 объектов: строка не помещается\n"
            "строка 34 таблицы: в базе не может быть больше 30 объектов: строка не помещается\n");
}

TEST_F(Spreadsheets, FilesThatAreNoTableAreRefusedWholeWithWhatToDo) {
  // Most expected texts are checked as substrings with find, so kSaveAs only has to appear
  // somewhere in what Describe says.
  const std::string kSaveAs =
      "Сохраните таблицу в LibreOffice или Excel как .ods, .xlsx или «Текст CSV»";
  const struct {
    const char* name;
    Problem problem;
    std::string says;
  } kFiles[] = {
      {"old.xls", Problem::kLegacyExcel,
       "файл в старом формате Excel (.xls), его прочитать нельзя. " + kSaveAs},
      {"letter.docx", Problem::kOtherArchive, kSaveAs},
      {"locked.xlsx", Problem::kEncrypted, "таблица защищена паролем"},
      {"encrypted.ods", Problem::kEncrypted, "таблица защищена паролем"},
      {"zipcrypto.xlsx", Problem::kEncrypted, "таблица защищена паролем"},
      {"cut.xlsx", Problem::kDamaged, "файл таблицы повреждён"},
      {"damaged.xlsx", Problem::kDamaged, "файл таблицы повреждён"},
      {"doctype.ods", Problem::kDamaged, "файл таблицы повреждён"},
      {"bomb.ods", Problem::kTooBig, "в архиве таблицы больше 64 МБ данных"},
      {"many_cells.ods", Problem::kTooManyCells, "на первом листе больше 100000 заполненных ячеек"},
  };
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.name);
    const auto table = ReadTable(Made(f.name));
    ASSERT_TRUE(table.failure.has_value());
    EXPECT_EQ(table.failure->problem, f.problem);
    const std::string said = exchange::Describe(*table.failure);
    EXPECT_NE(said.find(f.says), std::string::npos) << said;
    // No raw byte value may reach the text shown to the user.
    EXPECT_EQ(said.find("0x"), std::string::npos) << said;
    // A refused file yields no rows at all, not a partial table.
    EXPECT_TRUE(table.rows.empty());
  }
  // A picture: no byte value, what to do instead.
  const auto png = ReadTable(std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
  ASSERT_TRUE(png.failure.has_value());
  EXPECT_EQ(exchange::Describe(*png.failure),
            "это не таблица, которую можно прочитать (не .ods, не .xlsx и не текст CSV). " + kSaveAs);
}

// Each reason names what decided the guess. In the "no header" case, «мелкая» from column B of row
// 1 appears again in row 3 (Галка), so row 1 is taken as data. In the blanks case, " мелкая "
// still matches "мелкая" in row 2, so blanks around a cell are ignored when comparing.
TEST(HeaderGuess, FromTheFirstRows) {
  const struct {
    const char* name;
    std::string csv;
    bool header;
    HeaderGuess::Why why;
    const char* reason;
  } kCases[] = {
      {"the teacher's header",
       "Птица;Размер;Окраска;Клюв;Где живёт;Зимует ли\n"
       "Воробей;мелкая;серая;короткий;город;да\n"
       "Грач;крупная;чёрная;длинный;поле;нет\n"
       "Сорока;крупная;чёрно-белая;длинный;город;да\n",
       true, HeaderGuess::Why::kAllDiffer,
       "ни одна её ячейка не повторяется ни в ней самой, ни ниже в своём столбце"},
      {"«имя» and questions", "имя;мелкая;q2;q3;q4;q5\nВоробей;мелкая;серая;a;b;c\n", true,
       HeaderGuess::Why::kNameCell, "в первой ячейке «имя»"},
      {"no header",
       "Воробей;мелкая;серая;короткий;город;да\n"
       "Грач;крупная;чёрная;длинный;поле;нет\n"
       "Галка;мелкая;чёрная;короткий;город;да\n",
       false, HeaderGuess::Why::kMetBelow, "«мелкая» из столбца B есть и ниже, в строке 3"},
      {"a header with a repeated cell",
       "Птица;Вопрос;Вопрос;Клюв;Где;Зима\n"
       "Воробей;мелкая;серая;короткий;город;да\n"
       "Грач;крупная;чёрная;длинный;поле;нет\n",
       false, HeaderGuess::Why::kRepeatedCell, "в ней дважды «Вопрос» (столбцы B и C)"},
      {"a header with blanks around a cell met below",
       "Птица; мелкая ;Окраска;Клюв;Где;Зима\n"
       "Воробей;мелкая;серая;короткий;город;да\n",
       false, HeaderGuess::Why::kMetBelow, "«мелкая» из столбца B есть и ниже, в строке 2"},
      {"a first object that happens to be all distinct",
       "Страус;огромная;чёрно-белая;широкий;Африка;нет\n"
       "Воробей;мелкая;серая;короткий;город;да\n"
       "Грач;крупная;чёрная;длинный;поле;да\n",
       true, HeaderGuess::Why::kAllDiffer,
       "ни одна её ячейка не повторяется ни в ней самой, ни ниже в своём столбце"},
      {"one row only", "Воробей;мелкая;серая;короткий;город;да\n", false, HeaderGuess::Why::kOnlyRow,
       "в файле одна строка, сравнить её не с чем"},
      {"two empty cells", "Птица;Размер;;;Где;Зима\nВоробей;мелкая;серая;короткий;город;да\n", false,
       HeaderGuess::Why::kRepeatedCell, "в ней две пустые ячейки (столбцы C и D)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto table = ReadTable(c.csv);
    ASSERT_FALSE(table.failure.has_value());
    EXPECT_EQ(table.guess.header, c.header);
    EXPECT_EQ(table.has_header, c.header);
    EXPECT_EQ(table.guess.why, c.why);
    EXPECT_EQ(exchange::HeaderGuessReason(table.guess), c.reason);
    // Told otherwise, the table follows; the guess still says what it saw.
    const auto other = ReadTable(c.csv, {.header = c.header ? HeaderChoice::kNo : HeaderChoice::kYes});
    EXPECT_EQ(other.has_header, !c.header);
    EXPECT_EQ(other.guess.header, c.header);
    EXPECT_EQ(other.rows.size() + (other.has_header ? 1 : 0),
              table.rows.size() + (table.has_header ? 1 : 0));
  }
}

// With ';' found, the header has six cells. With ',' forced, it splits only at the comma into
// "имя;a" and "b;c;d;e;f", hence 2 cells instead of 6.
TEST(CsvRead, AnEncodingOrSeparatorToldOverridesTheOneFound) {
  const std::string utf8 = "имя;a,b;c;d;e;f\nКот;мал;шерсть;4;мяу;дом\n";
  const auto as_found = ReadTable(utf8);
  EXPECT_EQ(as_found.separator, ';');
  EXPECT_EQ(as_found.rows.size(), 1u);
  const auto commas = ReadTable(utf8, {.separator = ','});
  EXPECT_EQ(commas.separator, ',');
  EXPECT_EQ(Lines(exchange::DescribeAll(commas.header_refusals)),
            "строка 1 файла (заголовок): в строке 2 ячейки вместо 6\n");
  const auto cp1251 = ReadTable(utf8, {.encoding = exchange::Encoding::kCp1251});
  EXPECT_EQ(cp1251.encoding, exchange::Encoding::kCp1251);
  // UTF-8 read as Windows-1251 gives twice the letters, as the preview shows.
  EXPECT_EQ(cp1251.rows[0].fields[0], "Кот");
}

// Values use the decimal comma and a no-break space between thousands. Dates are serial days:
// 45352 shows as 01.03.2024, its fraction .75 as 18:00, and serials 60 and 61 as 29.02.1900 and
// 01.03.1900. A code of three sections picks by sign, so 0 takes the third, "ноль", and -3 the
// second, "(3)".
TEST(NumberFormat, NumbersAndDatesAsARussianSpreadsheetShowsThem) {
  const struct {
    double value;
    const char* code;
    const char* shown;
  } kCases[] = {
      {4, "", "4"},
      {0.5, "General", "0,5"},
      {0.1 + 0.2, "", "0,3"},
      {-12.25, "", "-12,25"},
      {1e20, "", "1E+20"},
      {1.5, "0.00", "1,50"},
      {1234567.891, "#,##0.00", "1\u00A0234\u00A0567,89"},
      {0.256, "0%", "26%"},
      {0.256, "0.0%", "25,6%"},
      {7, "000", "007"},
      {-3, "0;(0)", "(3)"},
      {0, "0;-0;\"ноль\"", "ноль"},
      {12.5, "0.00\" р.\"", "12,50 р."},
      {45352, "dd.mm.yyyy", "01.03.2024"},
      {45352, "DD.MM.YY", "01.03.24"},
      {45352, "yyyy-mm-dd", "2024-03-01"},
      {45352, "d mmmm yyyy", "1 март 2024"},
      {45352.75, "dd.mm.yyyy hh:mm", "01.03.2024 18:00"},
      {0.5, "h:mm AM/PM", "12:00 PM"},
      {60, "dd.mm.yyyy", "29.02.1900"},
      {61, "dd.mm.yyyy", "01.03.1900"},
      {1, "[$-419]dd.mm.yyyy", "01.01.1900"},
      {0, "mm:ss", "00:00"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(exchange::FormatNumber(c.value, c.code), c.shown);
  }
  // The third argument switches to the 1904 date system, in which serial 0 is 01.01.1904.
  EXPECT_EQ(exchange::FormatNumber(0, "dd.mm.yyyy", true), "01.01.1904");
  // The built-in format number 14 gives a code that shows 45352 as the same 01.03.2024 as
  // "dd.mm.yyyy" does.
  EXPECT_EQ(exchange::FormatNumber(45352, exchange::BuiltinNumberFormat(14)), "01.03.2024");
}
