// The consultation web page as text: the data it carries, the texts of the
// base kept out of its markup, and nothing that could reach the network. How
// the page behaves is tested in a browser (tests/web).

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <optional>

#include "exchange/html_page.h"
#include "support/base_fixtures.h"

using testing_support::MakeRecord;
using testing_support::W;

namespace {

storage::BaseSnapshot Base(const std::vector<std::string>& questions,
                           const std::vector<std::vector<std::string>>& objects) {
  storage::BaseSnapshot base;
  base.questions = MakeRecord(questions);
  for (const auto& fields : objects) base.objects.push_back(MakeRecord(fields));
  return base;
}

const exchange::Date kLeapDay{2000, 2, 29};

// Sets SOURCE_DATE_EPOCH for one scope and puts the old value back.
class EpochVariable {
 public:
  explicit EpochVariable(const char* value) {
    if (const char* old = getenv("SOURCE_DATE_EPOCH")) old_ = old;
    if (value) {
      setenv("SOURCE_DATE_EPOCH", value, 1);
    } else {
      unsetenv("SOURCE_DATE_EPOCH");
    }
  }
  ~EpochVariable() {
    if (old_) {
      setenv("SOURCE_DATE_EPOCH", old_->c_str(), 1);
    } else {
      unsetenv("SOURCE_DATE_EPOCH");
    }
  }

 private:
  std::optional<std::string> old_;
};

std::string LocalToday() {
  const time_t now = time(nullptr);
  struct tm parts {};
  localtime_r(&now, &parts);
  return exchange::FormatDate({parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday});
}

}  // namespace

// Options in the order of the Windows-1251 bytes (— 0x97 before the byte
// 0x98 before « 0xAB; Я 0xDF before а 0xE0; a prefix first), values as the
// numbers of their options, empty values as 0, an attribute without values
// as a question without options, and the program's own listing lines.
TEST(HtmlPage, DataCarriesTheProgramsOptionsAndEveryValueAsItsNumber) {
  const auto base =
      Base({W("Звери"), "q1", "q2", "q3", "q4", "q5"}, {{W("Кот"), W("а"), "\x98", "", W("АБВ"), "x"},
                                                        {W("<Пес>"), W("Я"), W("«к»"), "", W("АБ"), "x"},
                                                        {"", W("а"), W("—"), "", W("аб "), "x"}});
  EXPECT_EQ(
      exchange::ConsultationData(base, kLeapDay),
      "{\"name\":\"Звери\",\"made\":\"29.02.2000\","
      "\"questions\":[\"q1\",\"q2\",\"q3\",\"q4\",\"q5\"],"
      "\"options\":[[\"Я\",\"а\"],[\"—\",\"\xEF\xBF\xBD\",\"«к»\"],[],[\"АБ\",\"АБВ\",\"аб \"],[\"x\"]],"
      "\"rows\":[2,3,0,3,1],"
      "\"objects\":[[\"Кот\",2,2,0,2,1],[\"\\u003cПес\\u003e\",1,3,0,1,1],[\"\",2,1,0,3,1]],"
      "\"separator\":\"- - - - - - - - - - - - - - -- - - - - - - - - - - - - - - - - - - - \","
      "\"closing\":\"" +
          std::string(90, '_') +
          "\","
          "\"noMatch\":\"Объекты, удовлетворяющие таким условиям не найдены!\","
          "\"texts\":{\"question\":\"Вопрос %1\",\"counter\":\"Вопрос %1 из 5\",\"dontKnow\":\"не "
          "знаю\","
          "\"noName\":\"(без имени)\",\"noValue\":\"значения нет\",\"dropped\":\"%1: %2 — %3, а выбрано "
          "«%4»\","
          "\"matched\":\"подходят: %1 из %2\",\"unmatched\":\"не подходят: %1\","
          "\"enlarge\":\"картинка крупно: %1\","
          "\"done\":\"Тест завершен: все пять вопросов пройдены. Чтобы пройти его еще раз, нажмите "
          "«начать заново».\"}}");
}

// Whatever the base holds, every "<" and ">" of the page is the page's own:
// a page of hostile texts has exactly as many as one of plain texts.
TEST(HtmlPage, TextsOfTheBaseNeverBecomeMarkup) {
  const std::vector<std::string> hostile = {"</script><script>alert(1)</script>",
                                            "<img src=x onerror=alert(1)>",
                                            "<!--",
                                            "</title><b>",
                                            "\"'&amp;\\",
                                            "\x01\x1f\x7f"};
  const std::vector<std::string> plain = {"a", "b", "c", "d", "e", "f"};
  const exchange::Date made{2026, 12, 17};
  const std::string bad = exchange::ConsultationPage(Base(hostile, {hostile, hostile}), made);
  const std::string good = exchange::ConsultationPage(Base(plain, {plain, plain}), made);
  for (char c : {'<', '>'})
    EXPECT_EQ(std::count(bad.begin(), bad.end(), c), std::count(good.begin(), good.end(), c)) << c;
  EXPECT_NE(bad.find("<title>&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;</title>"),
            std::string::npos);
  EXPECT_NE(bad.find("\\u0001\\u001f\\u007f"), std::string::npos);

  const struct {
    std::string name;
    std::string title;
  } kNames[] = {
      {"", "<title>База знаний без названия</title>"},
      {W("Ёж & <уж>"), "<title>Ёж &amp; &lt;уж&gt;</title>"},
      {"\"'", "<title>&quot;&#39;</title>"},
  };
  for (const auto& c : kNames) {
    const std::string page = exchange::ConsultationPage(Base({c.name, "", "", "", "", ""}, {}), made);
    EXPECT_NE(page.find(c.title), std::string::npos) << c.title;
  }
}

// The page allows only its own script and style, and names nothing outside
// itself that a browser could fetch.
TEST(HtmlPage, NamesNothingOutsideItself) {
  const std::string page = exchange::ConsultationPage(
      Base({W("Звери"), "q1", "q2", "q3", "q4", "q5"}, {{W("Кот"), "a", "b", "c", "d", "e"},
                                                        {W("Пёс"), "a", "x", "c", "d", "e"},
                                                        {W("Ёж"), "z", "b", "c", "d", "e"}}),
      {2026, 12, 17});
  const std::string csp =
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "script-src 'sha256-";
  ASSERT_NE(page.find(csp), std::string::npos);
  EXPECT_LT(page.find(csp), page.find("<style>"));
  EXPECT_EQ(page.find("unsafe"), std::string::npos);
  for (const char* outside : {"http:", "https:", "src=", "url(", "@import", "<link", "<img", "<iframe",
                              "fetch(", "XMLHttpRequest", "WebSocket", "import("})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  // Links lead to the page's own parts only.
  int links = 0;
  for (auto at = page.find("href="); at != std::string::npos; at = page.find("href=", at + 1), ++links) {
    const auto end = page.find('"', at + 6);
    ASSERT_EQ(page.substr(at + 5, 2), "\"#");
    const std::string id = page.substr(at + 7, end - at - 7);
    EXPECT_NE(page.find("id=\"" + id + "\""), std::string::npos) << id;
  }
  EXPECT_EQ(links, 3);  // to the listing; without scripts, from step 1 to step 2 and back
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"ru\">", 0), 0u);
}

// Each picture travels once, as a JPEG data address in a hidden image whose
// alternative text is its object's name (as text, never markup); the policy
// then allows data images and nothing else besides.
TEST(HtmlPage, PicturesTravelAsDataAddressesNamedByTheirObjects) {
  const auto base =
      Base({W("Звери"), "q1", "q2", "q3", "q4", "q5"}, {{W("Кот"), "a", "b", "c", "d", "e"},
                                                        {W("Пёс"), "a", "x", "c", "d", "e"},
                                                        {W("<Ёж> & \"уж\""), "z", "b", "c", "d", "e"},
                                                        {W("Сом"), "z", "y", "c", "d", "e"}});
  // Bytes of every length modulo 3, so every ending of base64 shows.
  exchange::PagePictures pictures(4);
  pictures[0] = {"f", 480, 360};
  pictures[2] = {std::string("foob\xff\x00", 6), 300, 480};
  pictures[3] = {"fo", 1, 1};
  const std::string page = exchange::ConsultationPage(base, kLeapDay, pictures);
  EXPECT_NE(page.find("default-src 'none'; script-src 'sha256-"), std::string::npos);
  const auto policy_end = page.find("\">", page.find("Content-Security-Policy"));
  const std::string policy = page.substr(page.find("content=\"default-src"), policy_end);
  EXPECT_NE(policy.find("; img-src data:; base-uri 'none'; form-action 'none'"), std::string::npos)
      << policy;
  EXPECT_EQ(policy.find("img-src", policy.find("img-src") + 1), std::string::npos);

  std::vector<std::string> images;
  for (auto at = page.find("<img"); at != std::string::npos; at = page.find("<img", at + 1))
    images.push_back(page.substr(at, page.find('>', at) - at + 1));
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[0],
            "<img id=\"picture-0\" alt=\"Кот\" width=\"480\" height=\"360\" loading=\"lazy\" "
            "decoding=\"async\" src=\"data:image/jpeg;base64,Zg==\">");
  EXPECT_EQ(images[1],
            "<img id=\"picture-2\" alt=\"&lt;Ёж&gt; &amp; &quot;уж&quot;\" width=\"300\" "
            "height=\"480\" loading=\"lazy\" decoding=\"async\" "
            "src=\"data:image/jpeg;base64,Zm9vYv8A\">");
  EXPECT_NE(images[2].find("src=\"data:image/jpeg;base64,Zm8=\""), std::string::npos);
  // Hidden until the script shows copies, and nothing else is a source.
  EXPECT_NE(page.find("<div id=\"pictures\" hidden>\n<img id=\"picture-0\""), std::string::npos);
  std::size_t sources = 0;
  const std::string data_source = "src=\"data:image/jpeg;base64,";
  for (auto at = page.find("src="); at != std::string::npos; at = page.find("src=", at + 1), ++sources)
    EXPECT_EQ(page.compare(at, data_source.size(), data_source), 0);
  EXPECT_EQ(sources, 3u);

  // Without a picture the page is as it always was.
  EXPECT_EQ(exchange::ConsultationPage(base, kLeapDay, exchange::PagePictures(4)),
            exchange::ConsultationPage(base, kLeapDay));
  EXPECT_EQ(exchange::ConsultationPage(base, kLeapDay).find("img-src"), std::string::npos);
}

TEST(HtmlPage, ThirtyObjectsOfLongTextsMakeASmallPage) {
  storage::BaseSnapshot base;
  base.questions = MakeRecord({W(std::string(100 / 2, 'x') + "База"), "q1", "q2", "q3", "q4", "q5"});
  for (int i = 0; i < storage::MaxObjects; ++i) {
    std::vector<std::string> fields;
    for (int f = 0; f < 6; ++f) {
      std::string text = std::to_string(i) + "-" + std::to_string(f);
      while (text.size() < 100) text += '\xE4';  // д
      fields.push_back(text);
    }
    base.objects.push_back(MakeRecord(fields));
  }
  const std::size_t size = exchange::ConsultationPage(base, kLeapDay).size();
  // The page's own part (its script, style, the picture viewer and the key
  // for a reader without scripts) is most of it; the texts are about 18 KB.
  EXPECT_LT(size, 72u * 1024u);
  EXPECT_GT(size, 30u * 6u * 100u);  // every text is there
}

TEST(HtmlPage, DateFromSourceDateEpochOrToday) {
  const struct {
    const char* epoch;
    const char* date;  // nullptr: today's local date
  } kCases[] = {
      {"0", "01.01.1970"},
      {"951782400", "29.02.2000"},
      {"1798761599", "31.12.2026"},
      {nullptr, nullptr},
      {"", nullptr},
      {"12abc", nullptr},
      {"-5", nullptr},
  };
  for (const auto& c : kCases) {
    const EpochVariable epoch(c.epoch);
    const std::string before = LocalToday();
    const std::string date = exchange::FormatDate(exchange::Today());
    if (c.date) {
      EXPECT_EQ(date, c.date) << c.epoch;
    } else {
      EXPECT_TRUE(date == before || date == LocalToday())
          << (c.epoch ? c.epoch : "unset") << " " << date;
    }
  }
}
