/*
 * Google Test suite for CSV exchange of a knowledge base. WriteObjectsCsv turns a questions record
 * and object records into CSV text in UTF-8 (with a byte-order mark) or Windows-1251.
 * ReadObjectsCsv finds the encoding, separator and header, splits rows and gathers per-cell
 * refusals, or a whole-file failure, into a CsvTable. PlanImport combines such a table with an
 * existing base, its questions record and an ImportRequest into the objects and questions to
 * store, plus refusals of its own. Describe and DescribeAll turn refusals and failures into
 * Russian lines, which the local helpers join into strings for comparison; the round-trip tests
 * chain all three steps.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <random>

#include "exchange/csv_reader.h"
#include "exchange/csv_writer.h"
#include "exchange/import_plan.h"
#include "exchange/refusal_text.h"
#include "storage/cp1251.h"
#include "support/base_fixtures.h"
#include "support/temp_dir.h"

using exchange::Encoding;
using exchange::ImportRequest;
using exchange::PlanImport;
using exchange::Problem;
using exchange::ReadObjectsCsv;
using exchange::WriteObjectsCsv;
using testing_support::MakeRecord;
using testing_support::W;

namespace {

// Copies a row's fields into a vector so a whole row can be compared in one EXPECT_EQ.
std::vector<std::string> Row(const exchange::ImportedRow& row) {
  return {row.fields.begin(), row.fields.end()};
}

// Each line is followed by a newline; an empty list gives "", so "" means no refusals.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

std::string Refusals(const exchange::CsvTable& t) { return Lines(exchange::DescribeAll(t.refusals)); }

// with_object numbers refusals by the object a row would become instead of by file line.
std::string Refusals(const exchange::ImportPlan& p, bool with_object = false) {
  return Lines(exchange::DescribeAll(p.refusals, with_object));
}

// "" when there is no failure, so comparing with "" checks the table was read.
std::string Failure(const exchange::CsvTable& t) {
  return t.failure ? exchange::Describe(*t.failure) : std::string();
}

// Cells come back as Windows-1251 bytes whatever the file's encoding, so the expected cat row is
// built with W even for UTF-8 input.
const std::vector<std::string> kCat{W("Кот"), W("мал"), W("шерсть"), "4", W("мяу"), W("дом")};

// Question 2 is "Цвет?", checked later against questions taken from a header.
storage::KbRecord Questions(const std::string& name = W("Звери")) {
  return MakeRecord({name, W("Размер?"), W("Цвет?"), "q3", "q4", "q5"});
}

// Records named n1 to nN with attributes 1 to 5.
std::vector<storage::ObjectRecord> Numbered(int count) {
  std::vector<storage::ObjectRecord> out;
  for (int i = 1; i <= count; ++i)
    out.push_back(MakeRecord({"n" + std::to_string(i), "1", "2", "3", "4", "5"}));
  return out;
}

// Header plus rows r<from> to r<to>; row ri sits on file line i + 1, and from > to gives a header
// alone, as in RowsCsv(1, 0).
std::string RowsCsv(int from, int to) {
  std::string out = "имя;1;2;3;4;5\r\n";
  for (int i = from; i <= to; ++i) out += "r" + std::to_string(i) + ";1;2;3;4;5\r\n";
  return out;
}

// Compares records by their stored bytes, so text remains after a field's length count are
// compared too.
bool SameBytes(const std::vector<storage::ObjectRecord>& a,
               const std::vector<storage::ObjectRecord>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].ToBytes() != b[i].ToBytes()) return false;
  return true;
}

}  // namespace

// The empty third field becomes the placeholder "атрибут №2". A cell is quoted when it holds a
// semicolon, comma, tab, quote or a blank at either end; inner blanks alone do not need quotes,
// and quotes are doubled. Lines end in CR LF; only the UTF-8 text starts with the byte-order mark.
TEST(CsvWrite, HeaderRowsQuotingAndEncodings) {
  auto questions = MakeRecord({W("Звери"), W("Размер?"), "", W("Голос; громкий?"), "q4", "q5"});
  const std::vector<storage::ObjectRecord> objects{
      MakeRecord({W("Кот"), W("мал"), W("\"пушистый\""), "a;b", "x,y", "t\tu"}),
      MakeRecord({W(" водоёмы"), W("перелётная "), " ", "\t", W("в середине пробел"), "-"})};
  EXPECT_EQ(WriteObjectsCsv(questions, objects, Encoding::kUtf8),
            "\xEF\xBB\xBFимя;Размер?;атрибут №2;\"Голос; громкий?\";q4;q5\r\n"
            "Кот;мал;\"\"\"пушистый\"\"\";\"a;b\";\"x,y\";\"t\tu\"\r\n"
            "\" водоёмы\";\"перелётная \";\" \";\"\t\";в середине пробел;-\r\n");
  EXPECT_EQ(WriteObjectsCsv(questions, objects, Encoding::kCp1251),
            W("имя;Размер?;атрибут №2;\"Голос; громкий?\";q4;q5\r\n"
              "Кот;мал;\"\"\"пушистый\"\"\";\"a;b\";\"x,y\";\"t\tu\"\r\n"
              "\" водоёмы\";\"перелётная \";\" \";\"\t\";в середине пробел;-\r\n"));
}

// Each case holds a file with one object row and the encoding, separator, header flag and last
// cell the reader must find.
TEST(CsvRead, RecognisesEncodingSeparatorAndHeader) {
  const struct {
    const char* name;
    std::string data;
    Encoding encoding;
    char separator;
    bool header;
    std::string last_cell;
  } kCases[] = {
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFимя;1;2;3;4;5\r\nКот;мал;шерсть;4;мяу;дом\r\n",
       Encoding::kUtf8, ';', true, W("дом")},
      {"UTF-8 without a mark, header in capitals", "ИМЯ;1;2;3;4;5\nКот;мал;шерсть;4;мяу;дом\n",
       Encoding::kUtf8, ';', true, W("дом")},
      {"Windows-1251", W("Имя;1;2;3;4;5\r\nКот;мал;шерсть;4;мяу;дом\r\n"), Encoding::kCp1251, ';', true,
       W("дом")},
      {"commas", "Кот,мал,шерсть,4,мяу,дом\r\n", Encoding::kUtf8, ',', false, W("дом")},
      {"tabs", "Кот\tмал\tшерсть\t4\tмяу\tдом", Encoding::kUtf8, '\t', false, W("дом")},
      {"a semicolon wins over commas", "Кот;мал;шерсть;4;мяу;дом, да\r\n", Encoding::kUtf8, ';', false,
       W("дом, да")},
      {"a semicolon inside quotes does not decide",
       "имя,\"Где; когда?\",2,3,4,5\r\nКот,мал,шерсть,4,мяу,\"дом; сад\"\r\n", Encoding::kUtf8, ',',
       true, W("дом; сад")},
      {"an overlong UTF-8 form is no UTF-8: Windows-1251", "Кот;мал;шерсть;4;мяу;\xC0\xAF\r\n",
       Encoding::kCp1251, ';', false, "\xC0\xAF"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto r = ReadObjectsCsv(c.data);
    ASSERT_EQ(Failure(r), "");
    EXPECT_EQ(r.encoding, c.encoding);
    EXPECT_EQ(r.separator, c.separator);
    EXPECT_EQ(r.has_header, c.header);
    ASSERT_EQ(r.rows.size(), 1u);
    // For Windows-1251 input only the last cell is compared.
    if (c.encoding == Encoding::kUtf8) {
      auto want = kCat;
      want[5] = c.last_cell;
      EXPECT_EQ(Row(r.rows[0]), want);
    } else {
      EXPECT_EQ(r.rows[0].fields[5], c.last_cell);
    }
    EXPECT_EQ(Refusals(r), "");
  }
}

// Doubled quotes give one quote, a quoted separator is text, and a quoted empty cell is still
// refused as empty.
TEST(CsvRead, QuotingFollowsRfc4180) {
  const auto r = ReadObjectsCsv("имя;1;2;3;4;5\r\n\"Кот \"\"Барсик\"\"\";\"a;b\";\"\";x;y;z\r\n");
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0].fields[0], W("Кот \"Барсик\""));
  EXPECT_EQ(r.rows[0].fields[1], "a;b");
  EXPECT_EQ(Refusals(r), "строка 2 файла, атрибут №2: пустая ячейка\n");
}

// Blanks and tabs are kept as they are, at either end or alone, quoted or not.
TEST(CsvRead, KeepsEveryBlankQuotedOrNot) {
  const auto r = ReadObjectsCsv(
      "имя;1;2;3;4;5\n"
      "Серая цапля; водоёмы;очень крупная;серая;рыба;перелётная \n"
      "x4;1;2;3;x; \n"
      "\" a \";\" \";\"\t\"; b;c\t;  d  \n");
  EXPECT_EQ(Refusals(r), "");
  ASSERT_EQ(r.rows.size(), 3u);
  EXPECT_EQ(Row(r.rows[0]),
            (std::vector<std::string>{W("Серая цапля"), W(" водоёмы"), W("очень крупная"), W("серая"),
                                      W("рыба"), W("перелётная ")}));
  EXPECT_EQ(Row(r.rows[1]), (std::vector<std::string>{"x4", "1", "2", "3", "x", " "}));
  EXPECT_EQ(Row(r.rows[2]), (std::vector<std::string>{" a ", " ", "\t", " b", "c\t", "  d  "}));
}

// Rows of only separators, only blanks or nothing are dropped without a refusal, but the kept rows
// still carry their physical line numbers, 3 and 6.
TEST(CsvRead, LeavesOutTheRowsASpreadsheetWritesForEmptyRows) {
  const auto r =
      ReadObjectsCsv("имя;1;2;3;4;5\r\n;;;;;\r\nA;1;2;3;4;5\r\n   \r\n\r\nB;1;2;3;4;5\r\n;;\r\n");
  EXPECT_EQ(Refusals(r), "");
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0].line, 3);
  EXPECT_EQ(r.rows[1].line, 6);
}

// Each case is one data row after a header. A refused row is still returned, with its refusal, so
// rows.size() is 1 in every case.
TEST(CsvRead, RefusesWhatTheBaseCannotHold) {
  std::string hundred_letters = "Кот;";
  // 100 Cyrillic letters take 200 bytes in UTF-8 yet fit, so the limit counts characters.
  for (int i = 0; i < 100; ++i) hundred_letters += "я";
  hundred_letters += ";1;2;3;4";
  const struct {
    const char* name;
    std::string row;
    const char* refusals;
  } kCases[] = {
      {"short row", "Кот;мал;шерсть;4;мяу", "строка 2 файла: в строке 5 ячеек вместо 6\n"},
      {"one cell", "Кот", "строка 2 файла: в строке 1 ячейка вместо 6\n"},
      {"long row", "Кот;мал;шерсть;4;мяу;дом;лишнее", "строка 2 файла: в строке 7 ячеек вместо 6\n"},
      {"empty cells", "Кот;;шерсть;4;мяу;",
       "строка 2 файла, атрибут №1: пустая ячейка\nстрока 2 файла, атрибут №5: пустая ячейка\n"},
      {"101 characters", "Кот;" + std::string(101, 'a') + ";шерсть;4;мяу;дом",
       "строка 2 файла, атрибут №1: больше 100 знаков (101)\n"},
      {"100 Cyrillic characters fit", hundred_letters, ""},
      {"outside Windows-1251", "Кот;мал;日本;4;мяу;дом",
       "строка 2 файла, атрибут №2: знак, которого нет в кодировке Windows-1251\n"},
      {"line break inside quotes", "Кот;\"мал\r\nочень\";шерсть;4;мяу;дом",
       "строка 2 файла, атрибут №1: перевод строки внутри ячейки\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto r = ReadObjectsCsv("имя;1;2;3;4;5\r\n" + c.row + "\r\n");
    EXPECT_EQ(Failure(r), "");
    EXPECT_EQ(Refusals(r), c.refusals);
    ASSERT_EQ(r.rows.size(), 1u);
  }
  // A file marked as UTF-8 that is not, and a Windows-1251 byte without a character.
  EXPECT_EQ(
      Refusals(ReadObjectsCsv("\xEF\xBB\xBF"
                              "A;\xC0\xAF;2;3;4;5")),
      "строка 1 файла, атрибут №1: байты, которые не читаются как UTF-8, а файл помечен как UTF-8\n");
  EXPECT_EQ(Refusals(ReadObjectsCsv("\xC0;\x98;2;3;4;5")),
            "строка 1 файла, атрибут №1: знак с кодом 0x98, которого нет в кодировке Windows-1251\n");
}

TEST(CsvRead, RefusedCellsComeWithWhatCanBeKeptAndTheirReason) {
  const auto r = ReadObjectsCsv("Кот;мал☃ый;;4;мяу");
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(Row(r.rows[0]), (std::vector<std::string>{W("Кот"), W("малый"), "", "4", W("мяу"), ""}));
  EXPECT_EQ(r.rows[0].refused[0], "");
  EXPECT_EQ(r.rows[0].refused[1], "знак, которого нет в кодировке Windows-1251");
  EXPECT_EQ(r.rows[0].refused[2], "пустая ячейка");
  EXPECT_EQ(r.rows[0].refused[5], "в строке 5 ячеек вместо 6");
}

// Physical lines: CR, LF and CR LF end one line each, inside quotes too.
TEST(CsvRead, NumbersThePhysicalLinesOfTheFile) {
  const struct {
    const char* name;
    std::string data;
    int lines;
    const char* refusals;
  } kCases[] = {
      {"LF", "имя;1;2;3;4;5\nA;1;2;3;4;\nB;;2;3;4;5\n", 3,
       "строка 2 файла, атрибут №5: пустая ячейка\nстрока 3 файла, атрибут №1: пустая ячейка\n"},
      {"CR alone", "имя;1;2;3;4;5\rA;1;2;3;4;\rB;;2;3;4;5\r", 3,
       "строка 2 файла, атрибут №5: пустая ячейка\nстрока 3 файла, атрибут №1: пустая ячейка\n"},
      {"CR LF, no break after the last line", "имя;1;2;3;4;5\r\nA;1;2;3;4;\r\nB;;2;3;4;5", 3,
       "строка 2 файла, атрибут №5: пустая ячейка\nстрока 3 файла, атрибут №1: пустая ячейка\n"},
      {"blank lines of every kind", "имя;1;2;3;4;5\r\n\r\rA;1;2;3;4;\n\nB;;2;3;4;5", 6,
       "строка 4 файла, атрибут №5: пустая ячейка\nстрока 6 файла, атрибут №1: пустая ячейка\n"},
      {"a quoted CR LF", "имя;1;2;3;4;5\r\nA;\"x\r\ny\";1;2;3;\r\nB;;2;3;4;5\r\n", 4,
       "строка 2 файла, атрибут №1: перевод строки внутри ячейки\n"
       "строка 3 файла, атрибут №5: пустая ячейка\n"
       "строка 4 файла, атрибут №1: пустая ячейка\n"},
      {"a quoted CR alone", "A;\"x\ry\";1;2;3;5\rB;;2;3;4;5\r", 3,
       "строка 1 файла, атрибут №1: перевод строки внутри ячейки\n"
       "строка 3 файла, атрибут №1: пустая ячейка\n"},
      {"a byte-order mark is no line", "\xEF\xBB\xBFимя;1;2;3;4;5\nA;1;2;3;4;\n", 2,
       "строка 2 файла, атрибут №5: пустая ячейка\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto r = ReadObjectsCsv(c.data);
    EXPECT_EQ(Failure(r), "");
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_EQ(Refusals(r), c.refusals);
  }
}

// Failures stop the whole read: no rows are returned, and text is compared only where the case
// gives one.
TEST(CsvRead, AFileThatIsNoTableIsRefusedWhole) {
  const struct {
    const char* name;
    std::string data;
    Problem problem;
    int line;
    const char* text;  // nullptr: not compared
  } kCases[] = {
      {"a PNG picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), Problem::kNotText, 2,
       "это не таблица, которую можно прочитать (не .ods, не .xlsx и не текст CSV). Сохраните таблицу "
       "в LibreOffice или Excel как .ods, .xlsx или «Текст CSV»"},
      {"the start of a program",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0",
                   9),
       Problem::kNotText, 1, nullptr},
      {"a NUL on line 3", std::string("a;b\nc;d\re\0f", 11), Problem::kNotText, 3, nullptr},
      {"UTF-16",
       std::string("\xFF\xFE"
                   "a\0;\0",
                   6),
       Problem::kUtf16, 1,
       "строка 1 файла: файл в кодировке UTF-16: сохраните таблицу в UTF-8 или Windows-1251"},
      // One encoding for the file would turn the other lines into garbage.
      {"a Windows-1251 line in a UTF-8 file",
       "имя;1;2;3;4;5\r\nКот;мал;шерсть;4;мяу;дом\r\n" + W("Пёс;мал;шерсть;4;гав;будка\r\n"),
       Problem::kMixedEncoding, 3,
       "строка 3 файла: в файле смешаны кодировки: другие строки в UTF-8, а эта нет (она, похоже, "
       "в Windows-1251); сохраните таблицу целиком в одной кодировке"},
      {"a UTF-8 line in a Windows-1251 file",
       W("Кот;мал;шерсть;4;мяу;дом\n") + "Пёс;мал;шерсть;4;гав;будка\n", Problem::kMixedEncoding, 1,
       nullptr},
      {"lines ended by CR",
       "имя;1;2;3;4;5\rКот;мал;шерсть;4;мяу;дом\r\n\r" + W("Пёс;мал;шерсть;4;гав;будка\r"),
       Problem::kMixedEncoding, 4, nullptr},
      {"a quote inside an unquoted cell", "имя;1;2;3;4;5\r\nA;b\"c;1;2;3;4\r\n", Problem::kStrayQuote, 2,
       nullptr},
      {"a blank before the opening quote", "имя;1;2;3;4;5\nA;1;2;3;4;5\nA; \"b\";1;2;3;4\n",
       Problem::kStrayQuote, 3, nullptr},
      {"text after the closing quote", "A;\"b\"c;1;2;3;4\n", Problem::kStrayQuote, 1, nullptr},
      {"an unclosed quote over several lines", "имя;1;2;3;4;5\rA;1;2;3;4;5\nB;\"b\r\nc;1;2;3;4\n",
       Problem::kUnclosedQuote, 3, "строка 3 файла: кавычка открыта и не закрыта до конца файла"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto r = ReadObjectsCsv(c.data);
    ASSERT_TRUE(r.failure.has_value());
    EXPECT_EQ(r.failure->problem, c.problem);
    EXPECT_EQ(r.failure->line, c.line);
    if (c.text) {
      EXPECT_EQ(Failure(r), c.text);
    }
    EXPECT_TRUE(r.rows.empty());
  }
}

// name[6] is the letter after "birds_": b files are Windows-1251, c files use commas. Every file
// must give the same header and rows as the first.
TEST(CsvRead, SpreadsheetsSavedByLibreOfficeComeInAlike) {
  const char* const kFiles[] = {"birds_a.csv", "birds_a_allquoted.csv",
                                "birds_b.csv", "birds_b_allquoted.csv",
                                "birds_c.csv", "birds_c_allquoted.csv"};
  exchange::CsvTable first;
  for (const char* name : kFiles) {
    SCOPED_TRACE(name);
    const auto r = ReadObjectsCsv(testing_support::ReadAll(
        testing_support::SourcePath(std::string("tests/exchange/data/") + name)));
    ASSERT_EQ(Failure(r), "");
    EXPECT_EQ(Refusals(r), "");
    EXPECT_TRUE(r.has_header);
    EXPECT_EQ(r.encoding, name[6] == 'b' ? Encoding::kCp1251 : Encoding::kUtf8);
    EXPECT_EQ(r.separator, name[6] == 'c' ? ',' : ';');
    ASSERT_EQ(r.rows.size(), 19u);
    EXPECT_EQ(r.rows[14].fields[1], W(" водоёмы"));
    EXPECT_EQ(r.rows[15].fields[5], W("перелётная "));
    EXPECT_EQ(r.rows[11].fields[0], W("Ласточка \"касатка\""));
    EXPECT_EQ(r.rows[6].fields[4], W("насекомые; зимой — семена"));
    // Pointer comparison, true only on the first pass since name walks kFiles itself.
    if (name == kFiles[0]) {
      first = r;
      continue;
    }
    EXPECT_EQ(r.header_questions, first.header_questions);
    for (std::size_t i = 0; i < r.rows.size(); ++i) EXPECT_EQ(Row(r.rows[i]), Row(first.rows[i]));
  }
}

// Each case is planned with PlanImport and checked by the object count and the refusal text.
TEST(CsvImportPlan, RoomNamesHeaderAndEmptyBases) {
  const auto twenty = Numbered(20);
  const auto nameless = Questions("");
  const struct {
    const char* name;
    std::string data;
    std::vector<storage::ObjectRecord> base;
    storage::KbRecord questions;
    ImportRequest request;
    std::size_t objects;
    const char* refusals;
  } kCases[] = {
      {"30 rows into a base of 20",
       RowsCsv(1, 30),
       twenty,
       Questions(),
       {},
       30,
       "строки файла 12, 13, 14 и ещё 17: в базе не может быть больше 30 объектов: строки не "
       "помещаются\n"},
      {"3 rows into a base of 29",
       RowsCsv(1, 3),
       Numbered(29),
       Questions(),
       {},
       30,
       "строка 3 файла: в базе не может быть больше 30 объектов: строка не помещается\n"
       "строка 4 файла: в базе не может быть больше 30 объектов: строка не помещается\n"},
      {"30 rows replacing 20", RowsCsv(1, 30), twenty, Questions(), {.replace = true}, 30, ""},
      {"a header alone, replacing",
       RowsCsv(1, 0),
       twenty,
       Questions(),
       {.replace = true},
       0,
       "после импорта в базе не останется ни одного объекта\n"},
      {"a header alone, replacing, emptying allowed",
       RowsCsv(1, 0),
       twenty,
       Questions(),
       {.replace = true, .allow_empty = true},
       0,
       ""},
      {"a header alone, adding",
       RowsCsv(1, 0),
       twenty,
       Questions(),
       {},
       20,
       "в файле нет ни одной строки с объектом: импортировать нечего\n"},
      {"a header alone, adding, for its questions",
       RowsCsv(1, 0),
       twenty,
       Questions(),
       {.questions = true},
       20,
       ""},
      {"an empty file into an empty base",
       "",
       {},
       Questions(),
       {},
       0,
       "после импорта в базе не останется ни одного объекта\n"},
      {"questions from a file without a header",
       "A;1;2;3;4;5\n",
       twenty,
       Questions(),
       {.questions = true},
       21,
       "в файле нет заголовка («имя» и пять вопросов), а вопросы просили взять из него\n"},
      {"questions from a header with an empty cell",
       "имя;;2;3;4\nA;1;2;3;4;5\n",
       twenty,
       Questions(),
       {.questions = true},
       21,
       "строка 1 файла (заголовок): в строке 5 ячеек вместо 6\n"
       "строка 1 файла (заголовок), вопрос для атрибута №1: пустая ячейка\n"},
      {"the same header, its questions not asked for",
       "имя;;2;3;4\nA;1;2;3;4;5\n",
       twenty,
       Questions(),
       {},
       21,
       ""},
      {"a name for a nameless base from the file",
       "A;1;2;3;4;5\n",
       {},
       nameless,
       {.default_name = W("птицы")},
       1,
       ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto plan = PlanImport(ReadObjectsCsv(c.data), c.base, c.questions, c.request);
    EXPECT_EQ(plan.objects.size(), c.objects);
    EXPECT_EQ(Refusals(plan), c.refusals);
  }
}

// A huge table costs what a base can hold: the rows past 30 are counted, a
// row's cells past the seventh too.
TEST(CsvRead, RowsNoBaseHasRoomForAreCountedNotKept) {
  std::string data = "имя;1;2;3;4;5\n";
  for (int i = 1; i <= 200000; ++i) data += "n;1;2;3;4;5\n";
  data += "x" + std::string(100000, ';') + "\n";
  const auto r = ReadObjectsCsv(data);
  EXPECT_EQ(r.rows.size(), 30u);
  EXPECT_EQ(r.more_count, 200000 - 30 + 1);
  EXPECT_EQ(r.more_rows, (std::vector<int>{32, 33, 34}));
  const auto plan = PlanImport(r, Numbered(28), Questions(), {});
  EXPECT_LE(plan.refusals.size(), 28u + 3u);
  EXPECT_EQ(Refusals(plan),
            "строки файла 4, 5, 6 и ещё 199996: в базе не может быть больше 30 "
            "объектов: строки не помещаются\n");
  // "x" followed by 100000 separators is 100001 cells.
  const auto wide = ReadObjectsCsv("x" + std::string(100000, ';'));
  EXPECT_EQ(Refusals(wide), "строка 1 файла: в строке 100001 ячейка вместо 6\n");
}

// Existing objects stay first and unchanged, the rows that fit follow in file order, and no
// questions record is produced when none was asked for.
TEST(CsvImportPlan, KeepsThoseItAddsToAndTheRowsThatFit) {
  const auto plan = PlanImport(ReadObjectsCsv(RowsCsv(1, 12)), Numbered(20), Questions(), {});
  ASSERT_EQ(plan.objects.size(), 30u);
  EXPECT_EQ(plan.kept, 20);
  EXPECT_EQ(plan.rows.size(), 10u);
  EXPECT_TRUE(SameBytes({plan.objects.begin(), plan.objects.begin() + 20}, Numbered(20)));
  EXPECT_EQ(plan.objects[20].Name().Text(), "r1");
  EXPECT_EQ(plan.objects[29].Name().Text(), "r10");
  EXPECT_FALSE(plan.questions.has_value());
}

// base_name "" means no questions record is expected; question 2 tells whether the questions came
// from the header or from the base.
TEST(CsvImportPlan, QuestionsAndTheBaseName) {
  const std::string header = "имя;Где?;Что ест?;Какой?;Покров?;Зимой?\nA;1;2;3;4;5\n";
  const struct {
    const char* name;
    storage::KbRecord questions;
    ImportRequest request;
    std::string base_name;  // "" for no questions record
    bool from_header, from_file;
  } kCases[] = {
      {"a named base keeps its name", Questions(), {.default_name = W("птицы")}, "", false, false},
      {"a nameless base takes the file's",
       Questions(""),
       {.default_name = W("птицы")},
       W("птицы"),
       false,
       true},
      {"a name given replaces the base's", Questions(), {.name = W("Новая")}, W("Новая"), false, false},
      {"questions from the header keep the name",
       Questions(),
       {.questions = true},
       W("Звери"),
       true,
       false},
      {"both", Questions(""), {.questions = true, .default_name = W("птицы")}, W("птицы"), true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto plan = PlanImport(ReadObjectsCsv(header), {}, c.questions, c.request);
    EXPECT_EQ(Refusals(plan), "");
    EXPECT_EQ(plan.questions_from_header, c.from_header);
    EXPECT_EQ(plan.name_from_file, c.from_file);
    if (c.base_name.empty()) {
      EXPECT_FALSE(plan.questions.has_value());
      continue;
    }
    ASSERT_TRUE(plan.questions.has_value());
    EXPECT_EQ(plan.questions->BaseName().Text(), c.base_name);
    EXPECT_EQ(plan.questions->Question(2).Text(), c.from_header ? W("Что ест?") : W("Цвет?"));
  }
}

// The second data row becomes object 20 + 2 = №22; refused[2] is attribute №2, since index 0 is
// the name.
TEST(CsvImportPlan, RefusalsNameTheFileLineAndTheObjectTheRowBecomes) {
  const auto plan = PlanImport(ReadObjectsCsv("имя;1;2;3;4;5\nA;1;2;3;4;5\nB;1;;3;4;5\n"), Numbered(20),
                               Questions(), {});
  EXPECT_EQ(Refusals(plan), "строка 3 файла, атрибут №2: пустая ячейка\n");
  EXPECT_EQ(Refusals(plan, true), "объект №22, атрибут №2: пустая ячейка (строка 3 файла)\n");
  ASSERT_EQ(plan.rows.size(), 2u);
  EXPECT_EQ(plan.rows[1].refused[2], "пустая ячейка");
}

// A problem met more than three times is merged into one line naming each row once, at most three
// rows, then "и ещё N"; with exactly three, each gets its own line.
TEST(CsvRefusals, AProblemMetMoreThanThreeTimesIsOneLine) {
  // In one row or several: each row once, with its cells.
  EXPECT_EQ(Refusals(ReadObjectsCsv("имя;1;2;3;4;5\nA;;;;4;5\nB;;2;3;4;5\n")),
            "строки файла 2 (атрибут №1, атрибут №2, атрибут №3), 3 (атрибут №1): пустая ячейка\n");
  EXPECT_EQ(Refusals(ReadObjectsCsv("имя;1;2;3;4;5\nA;;;;;5\n")),
            "строка 2 файла (атрибут №1, атрибут №2, атрибут №3, атрибут №4): пустая ячейка\n");
  const auto r = ReadObjectsCsv(
      "имя;1;2;3;4;5\n;1;2;3;4;5\nB;;2;3;4;5\nC;1;;3;4;5\nD;1;2;;4;5\nE;1;2;3;;5\nF;1;2;3\n");
  EXPECT_EQ(Refusals(r),
            "строки файла 2 (имя), 3 (атрибут №1), 4 (атрибут №2) и ещё 2: пустая ячейка\n"
            "строка 7 файла: в строке 4 ячейки вместо 6\n");
  const auto three = ReadObjectsCsv("имя;1;2;3;4;5\n;1;2;3;4;5\nB;;2;3;4;5\nC;1;;3;4;5\n");
  EXPECT_EQ(exchange::DescribeAll(three.refusals).size(), 3u);
  const auto plan = PlanImport(r, Numbered(2), Questions(), {});
  EXPECT_EQ(exchange::DescribeAll(plan.refusals, true)[0],
            "объекты №3 (имя), №4 (атрибут №1), №5 (атрибут №2) и ещё 2: пустая ячейка");
}

// The sample base is cut into 606-byte records; the questions record is its first 606 bytes.
TEST(CsvRoundTrip, TheSampleBaseComesBackTheSame) {
  std::string objects, questions;
  testing_support::TableBase(testing_support::SampleTablePath(), objects, questions);
  std::vector<storage::ObjectRecord> records;
  for (std::size_t i = 0; i < objects.size(); i += 606) {
    storage::RecordBytes bytes;
    std::copy_n(objects.data() + i, 606, bytes.begin());
    records.emplace_back().FromBytes(bytes);
  }
  storage::KbRecord q;
  storage::RecordBytes qbytes;
  std::copy_n(questions.data(), 606, qbytes.begin());
  q.FromBytes(qbytes);
  for (Encoding encoding : {Encoding::kUtf8, Encoding::kCp1251}) {
    SCOPED_TRACE(encoding == Encoding::kUtf8 ? "UTF-8" : "Windows-1251");
    const auto r = ReadObjectsCsv(WriteObjectsCsv(q, records, encoding));
    EXPECT_EQ(r.encoding, encoding);
    ASSERT_TRUE(r.has_header);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(r.header_questions[k - 1], q.Question(k).Text());
    ASSERT_EQ(r.rows.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
      for (std::size_t f = 0; f < 6; ++f) EXPECT_EQ(r.rows[i].fields[f], records[i].fields[f].Text());
    EXPECT_EQ(Refusals(r), "");
  }
}

// Bases of random texts (every byte of the code page that a keyboard gives,
// blanks at either end, blank-only texts, quotes and separators favoured)
// written in both encodings and read back: the same objects and questions,
// byte for byte.
TEST(CsvRoundTrip, EveryBaseTheFormatCanHoldComesBackByteForByte) {
  // A fixed seed makes every run draw the same bases, so a failure can be repeated.
  std::mt19937 random(20261217);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::string specials = " \t\";,";
  const auto text = [&]() {
    std::string out;
    switch (pick(8)) {
      case 0:  // blanks only
        for (int n = 1 + pick(3); n > 0; --n) out += pick(4) ? ' ' : '\t';
        return out;
      case 1:  // one special character
        return std::string(1, specials[static_cast<std::size_t>(pick(5))]);
      default:
        break;
    }
    // One text in ten is 91 to 101 characters long, near the 100-character limit; the rest are 1
    // to 20.
    const int length = 1 + (pick(10) == 0 ? 90 + pick(11) : pick(20));
    for (int i = 0; i < length; ++i) {
      char c;
      if (pick(4) == 0) {
        c = specials[static_cast<std::size_t>(pick(5))];
      } else {
        // 0x20..0xFF without DEL and 0x98, which no text file of the code page holds.
        do c = static_cast<char>(0x20 + pick(0xE0));
        while (c == '\x7F' || c == '\x98');
      }
      out += c;
    }
    return out;
  };
  // Counters only feed the summary line, showing how many cells fell into each case.
  int bases = 0, cells = 0, blank_ends = 0, blank_only = 0, quotes = 0, separators = 0, full = 0;
  for (; bases < 1000; ++bases) {
    storage::KbRecord questions;
    for (std::size_t f = 0; f < 6; ++f) questions.fields[f].Store(text());
    std::vector<storage::ObjectRecord> objects(static_cast<std::size_t>(1 + pick(30)));
    full += objects.size() == 30;
    for (auto& object : objects) {
      for (auto& field : object.fields) {
        const std::string t = text();
        field.Store(t);
        ++cells;
        blank_ends += t.front() == ' ' || t.front() == '\t' || t.back() == ' ' || t.back() == '\t';
        blank_only += t.find_first_not_of(" \t") == std::string::npos;
        quotes += t.find('"') != std::string::npos;
        separators += t.find_first_of(";,") != std::string::npos;
      }
    }
    for (Encoding encoding : {Encoding::kUtf8, Encoding::kCp1251}) {
      const std::string csv = WriteObjectsCsv(questions, objects, encoding);
      const auto table = ReadObjectsCsv(csv);
      ASSERT_EQ(Failure(table), "") << "base " << bases;
      ASSERT_EQ(Refusals(table), "") << "base " << bases;
      ASSERT_TRUE(table.has_header);
      for (int k = 1; k <= 5; ++k)
        ASSERT_EQ(table.header_questions[static_cast<std::size_t>(k - 1)], questions.Question(k).Text());
      // Into an empty base, replacing, with questions from the header, so the plan must give back
      // exactly the written base.
      const auto plan = PlanImport(table, {}, questions, {.replace = true, .questions = true});
      ASSERT_EQ(Refusals(plan), "");
      ASSERT_TRUE(SameBytes(plan.objects, objects)) << "base " << bases << "\n" << csv;
      ASSERT_EQ(plan.questions->ToBytes(), questions.ToBytes());
    }
  }
  // The summary shows the drawn bases covered each case they were drawn for.
  std::cout << "  round trip: " << bases << " bases (" << full << " of 30 objects), " << cells
            << " cells, each written and read in UTF-8 and Windows-1251; " << blank_ends
            << " with a blank at an end, " << blank_only << " of blanks only, " << quotes
            << " with a quote, " << separators << " with \";\" or \",\"\n";
}
