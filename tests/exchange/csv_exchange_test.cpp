#include <gtest/gtest.h>

#include "exchange/csv_exchange.h"
#include "storage/cp1251.h"
#include "support/base_fixtures.h"

using exchange::Encoding;
using exchange::ReadObjectsCsv;
using exchange::WriteObjectsCsv;
using testing_support::MakeRecord;
using testing_support::W;

namespace {

std::vector<std::string> Row(const exchange::ImportedRow& row) {
  return {row.fields.begin(), row.fields.end()};
}

std::string Refusals(const exchange::ImportResult& r) {
  std::string out;
  for (const auto& refusal : r.refusals) out += exchange::Describe(refusal) + "\n";
  return out;
}

const std::vector<std::string> kCat{W("Кот"), W("мал"), W("шерсть"), "4", W("мяу"), W("дом")};

}  // namespace

TEST(CsvWrite, HeaderRowsQuotingAndEncodings) {
  auto questions = MakeRecord({W("Звери"), W("Размер?"), "", W("Голос; громкий?"), "q4", "q5"});
  const std::vector<storage::ObjectRecord> objects{
      MakeRecord({W("Кот"), W("мал"), W("\"пушистый\""), "a;b", "x", "y"})};
  EXPECT_EQ(WriteObjectsCsv(questions, objects, Encoding::kUtf8),
            "\xEF\xBB\xBFимя;Размер?;атрибут №2;\"Голос; громкий?\";q4;q5\r\n"
            "Кот;мал;\"\"\"пушистый\"\"\";\"a;b\";x;y\r\n");
  EXPECT_EQ(WriteObjectsCsv(questions, objects, Encoding::kCp1251),
            W("имя;Размер?;атрибут №2;\"Голос; громкий?\";q4;q5\r\n"
              "Кот;мал;\"\"\"пушистый\"\"\";\"a;b\";x;y\r\n"));
}

TEST(CsvRead, RecognisesEncodingSeparatorAndHeader) {
  const struct {
    const char* name;
    std::string data;
    Encoding encoding;
    char separator;
    bool header;
  } kCases[] = {
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFимя;1;2;3;4;5\r\nКот;мал;шерсть;4;мяу;дом\r\n",
       Encoding::kUtf8, ';', true},
      {"UTF-8 without a mark, header in capitals",
       " ИМЯ ;1;2;3;4;5\nКот;мал;шерсть;4;мяу;дом\n", Encoding::kUtf8, ';', true},
      {"Windows-1251", W("Имя;1;2;3;4;5\r\nКот;мал;шерсть;4;мяу;дом\r\n"), Encoding::kCp1251, ';',
       true},
      {"commas", "Кот,мал,шерсть,4,мяу,дом\r\n", Encoding::kUtf8, ',', false},
      {"tabs", "Кот\tмал\tшерсть\t4\tмяу\tдом", Encoding::kUtf8, '\t', false},
      {"a semicolon wins over commas", "Кот;мал;шерсть;4;мяу;дом, да\r\n", Encoding::kUtf8, ';',
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto r = ReadObjectsCsv(c.data, 30);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.encoding, c.encoding);
    EXPECT_EQ(r.separator, c.separator);
    EXPECT_EQ(r.has_header, c.header);
    ASSERT_EQ(r.rows.size(), 1u);
    auto want = kCat;
    if (c.separator == ';' && !c.header && c.data.find(", да") != std::string::npos)
      want[5] = W("дом, да");
    EXPECT_EQ(Row(r.rows[0]), want);
    EXPECT_EQ(Refusals(r), "");
  }
}

TEST(CsvRead, QuotingFollowsRfc4180) {
  const auto r = ReadObjectsCsv(
      "имя;1;2;3;4;5\r\n\"Кот \"\"Барсик\"\"\";\"a;b\";\"\";x;y;z\r\n", 30);
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0].fields[0], W("Кот \"Барсик\""));
  EXPECT_EQ(r.rows[0].fields[1], "a;b");
  EXPECT_EQ(Refusals(r), "строка 2, столбец 3: пустая ячейка\n");
}

TEST(CsvRead, RefusesWhatTheBaseCannotHold) {
  const struct {
    const char* name;
    std::string row;
    const char* refusals;
  } kCases[] = {
      {"short row", "Кот;мал;шерсть;4;мяу",
       "строка 2, столбец 6: ячейки нет: в строке 5 ячеек вместо 6\n"},
      {"long row", "Кот;мал;шерсть;4;мяу;дом;лишнее",
       "строка 2: лишние ячейки: в строке 7 ячеек вместо 6\n"},
      {"empty cells", "Кот;;шерсть;4;мяу;",
       "строка 2, столбец 2: пустая ячейка\nстрока 2, столбец 6: пустая ячейка\n"},
      {"101 characters", "Кот;" + std::string(101, 'a') + ";шерсть;4;мяу;дом",
       "строка 2, столбец 2: больше 100 знаков (101)\n"},
      {"100 Cyrillic characters fit", "", ""},
      {"outside Windows-1251", "Кот;мал;日本;4;мяу;дом",
       "строка 2, столбец 3: знак, которого нет в кодировке Windows-1251\n"},
      {"line break inside quotes", "Кот;\"мал\r\nочень\";шерсть;4;мяу;дом",
       "строка 2, столбец 2: перевод строки внутри ячейки\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string row = c.row;
    if (row.empty()) {  // 100 letters of two bytes each in UTF-8
      row = "Кот;";
      for (int i = 0; i < 100; ++i) row += "я";
      row += ";1;2;3;4";
    }
    const std::string data = "имя;1;2;3;4;5\r\n" + row + "\r\n";
    const auto r = ReadObjectsCsv(data, 30);
    EXPECT_EQ(Refusals(r), c.refusals);
    ASSERT_EQ(r.rows.size(), 1u);
  }
}

TEST(CsvRead, LineNumbersCountQuotedLineBreaksAndBlankLines) {
  const auto r = ReadObjectsCsv(
      "имя;1;2;3;4;5\r\n\r\nA;\"x\ny\";1;2;3;4\r\nB;1;2;3;4;\r\n", 30);
  EXPECT_EQ(Refusals(r),
            "строка 3, столбец 2: перевод строки внутри ячейки\n"
            "строка 5, столбец 6: пустая ячейка\n");
}

TEST(CsvRead, NoMoreThanTheRoomLeft) {
  std::string data;
  for (int i = 1; i <= 31; ++i) data += "n" + std::to_string(i) + ";1;2;3;4;5\r\n";
  auto r = ReadObjectsCsv(data, 30);
  EXPECT_EQ(r.rows.size(), 30u);
  EXPECT_EQ(Refusals(r),
            "строка 31: в базе не может быть больше 30 обьектов: строка не помещается\n");
  r = ReadObjectsCsv(data, 28);  // appending to 2 objects
  EXPECT_EQ(r.rows.size(), 28u);
  EXPECT_EQ(r.refusals.size(), 3u);
}

TEST(CsvRead, AnUnclosedQuoteIsAnError) {
  const auto r = ReadObjectsCsv("Кот;\"мал;шерсть;4;мяу;дом\r\n", 30);
  EXPECT_NE(r.error, "");
}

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
    const auto r = ReadObjectsCsv(WriteObjectsCsv(q, records, encoding), 30);
    EXPECT_EQ(r.encoding, encoding);
    ASSERT_TRUE(r.has_header);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(r.header_questions[k - 1], q.Question(k).Text());
    ASSERT_EQ(r.rows.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
      for (std::size_t f = 0; f < 6; ++f) EXPECT_EQ(r.rows[i].fields[f], records[i].fields[f].Text());
    EXPECT_EQ(Refusals(r), "");
  }
}
