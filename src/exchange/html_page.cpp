/*
 * Builds a self-contained consultation web page from a base. ConsultationPage writes the head,
 * whose Content-Security-Policy admits the embedded style and script by hash and data: images only
 * when some picture is given. It then writes a no-script identification key from KeyPart, the
 * translated markup from Body, the hidden pictures, and the base as JSON from ConsultationData.
 * Base texts are Windows-1251 and become UTF-8 before escaping: Html escapes for markup,
 * JsonString for the JSON.
 */
#include "exchange/html_page.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "exchange/html_page_assets.h"
#include "inference/identification_key.h"
#include "inference/matching.h"
#include "inference/options.h"
#include "storage/cp1251.h"
#include "wording/wording.h"

namespace exchange {
namespace {

using wording::Tr;

// A JSON string of UTF-8 text that can stand inside a <script> element: "<",
// ">" and "&" are escaped so that no "</script" or "<!--" can appear, and so
// are U+2028 and U+2029, which older script parsers take as line ends.
std::string JsonString(const std::string& utf8) {
  // Bytes are walked one at a time. Multibyte UTF-8 sequences are copied as they are, except the
  // three-byte forms of U+2028 and U+2029.
  std::string out = "\"";
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    switch (c) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '<':
        out += "\\u003c";
        continue;
      case '>':
        out += "\\u003e";
        continue;
      case '&':
        out += "\\u0026";
        continue;
      default:
        break;
    }
    if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
      continue;
    }
    // U+2028 and U+2029 are E2 80 A8 and E2 80 A9.
    if (c == 0xE2 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ||
         static_cast<unsigned char>(utf8[i + 2]) == 0xA9)) {
      out += static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      // Skips the two bytes just consumed.
      i += 2;
      continue;
    }
    out += static_cast<char>(c);
  }
  return out + '"';
}

std::string Json(const std::string& cp1251) { return JsonString(storage::Cp1251ToUtf8(cp1251)); }

// Text for an HTML element's content or a quoted attribute.
std::string Html(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      // The apostrophe is escaped as well, so the result can stand in a single-quoted attribute
      // too.
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// One question's options as the program builds them: the distinct non-empty
// values in its order, and for each object the number of its value among
// them (1-based; 0 for an empty value).
struct Question {
  std::vector<std::string> options;
  std::vector<int> value_of;
};

// Builds the options with DistinctSorted, whose entry 0 is the empty text. The search starts past
// that entry, so an empty value maps to 0 and any other value to its place. Erasing entry 0
// afterwards makes these 1-based indices into `options`. Example: values "b", "", "a" give "",
// "a", "b", then value_of 2, 0, 1, and the options become "a", "b".
Question BuildQuestion(const std::vector<storage::ObjectRecord>& objects, int k) {
  std::vector<std::string> values;
  values.reserve(objects.size());
  for (const auto& object : objects) values.push_back(object.Attr(k).Text());
  Question question;
  question.options = inference::DistinctSorted(values);  // entry 0 is the empty text
  for (const auto& value : values) {
    const auto at = std::lower_bound(question.options.begin() + 1, question.options.end(), value);
    question.value_of.push_back(at != question.options.end() && *at == value
                                    ? static_cast<int>(at - question.options.begin())
                                    : 0);
  }
  question.options.erase(question.options.begin());
  return question;
}

// The identification key as the page's part for a browser without scripts:
// the printed key's texts, each step an anchor, each answer that leads on a
// link to its step, and a link back to the step before.
std::string KeyPart(const storage::BaseSnapshot& base) {
  using Kind = inference::KeyLine::Kind;
  const auto key = inference::BuildIdentificationKey(base);
  const auto link = [](int step, const std::string& text) {
    return "<a href=\"#k" + std::to_string(step) + "\">" + text + "</a>";
  };
  std::string html = "<noscript>\n<section class=\"key\" aria-labelledby=\"key-title\">\n";
  std::string open;  // what ends the step or part being written
  // `open` holds the closing markup of the step or heading section being written. It is written
  // out before any line that is not an option or an entry, so a new step, heading or text first
  // closes the previous section.
  const auto lines = inference::KeyDocument(key, base);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& line = lines[i];
    // Each object's way, and its heading: the steps tell it already.
    if (line.kind == Kind::kWay || (i + 1 < lines.size() && lines[i + 1].kind == Kind::kWay)) continue;
    const std::string text = Html(storage::Cp1251ToUtf8(line.text));
    if (line.kind != Kind::kOption && line.kind != Kind::kEntry)
      html += std::exchange(open, std::string());
    switch (line.kind) {
      case Kind::kTitle:
        html += "<h2 id=\"key-title\">" + text + "</h2>\n<p class=\"note\">" +
                Html(Tr("WebPage",
                        "Чтобы страница задавала вопросы по одному, включите в браузере JavaScript. "
                        "Без него определяйте объект по этому ключу.")) +
                "</p>\n";
        break;
      case Kind::kText:
        html += "<p>" + text + "</p>\n";
        break;
      case Kind::kStep: {
        // Step numbers in the lines count from 1, while key.steps counts from 0. `from` is the
        // step this one was reached from; 0 gives no back link.
        const int from = key.steps[static_cast<std::size_t>(line.step - 1)].from;
        html += "<section id=\"k" + std::to_string(line.step) + "\">\n<h3>" + text + "</h3>\n<ul>\n";
        open = "</ul>\n";
        if (from > 0)
          open += "<p>" + link(from, Html(Tr("WebPage", "назад к шагу %1").Arg(from))) + "</p>\n";
        open += "</section>\n";
        break;
      }
      case Kind::kHeading:
        html += "<section>\n<h3>" + text + "</h3>\n<ul>\n";
        open = "</ul>\n</section>\n";
        break;
      case Kind::kOption: {
        const std::string target = Html(storage::Cp1251ToUtf8(line.target));
        html += "<li>" + text + " — " +
                (line.step > 0 ? link(line.step, target) : "<b>" + target + "</b>") + "</li>\n";
        break;
      }
      case Kind::kEntry:
        html += "<li>" + text + "</li>\n";
        break;
      case Kind::kWay:
      case Kind::kGap:
        break;
    }
  }
  // The last section's closing tags are still in `open` and are written here.
  return html + open + "</section>\n</noscript>\n";
}

// RFC 4648 base64, as a data address carries it.
std::string Base64(const std::string& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Each 3 input bytes become 4 characters, rounded up: 4 bytes give 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k)
      group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // Only the first n + 1 sextets carry data, and the rest become '='. For "M" (n = 1), 0x4D0000
    // gives "TQ==".
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

bool AnyPicture(const PagePictures& pictures) {
  return std::any_of(pictures.begin(), pictures.end(),
                     [](const PagePicture& p) { return !p.jpeg.empty(); });
}

// The pictures, hidden: the script shows copies of them. Object i's is
// "picture-i" (from 0).
std::string PicturePart(const storage::BaseSnapshot& base, const PagePictures& pictures) {
  std::string html = "<div id=\"pictures\" hidden>\n";
  // Pictures pair with objects by index, and the shorter list bounds the loop. An object with no
  // JPEG bytes gets no img, so some "picture-i" ids may not exist.
  for (std::size_t i = 0; i < base.objects.size() && i < pictures.size(); ++i) {
    const PagePicture& picture = pictures[i];
    if (picture.jpeg.empty()) continue;
    const std::string name = storage::Cp1251ToUtf8(base.objects[i].Name().Text());
    // The width and height are given in advance, and an object without a name gets the translated
    // no-name text as its alt.
    html += "<img id=\"picture-" + std::to_string(i) + "\" alt=\"" +
            Html(name.empty() ? Tr("WebPage", "(без имени)").Str() : name) + "\" width=\"" +
            std::to_string(picture.width) + "\" height=\"" + std::to_string(picture.height) +
            "\" loading=\"lazy\" decoding=\"async\" src=\"data:image/jpeg;base64," +
            Base64(picture.jpeg) + "\">\n";
  }
  return html + "</div>\n";
}

// The page's markup with its texts in the page's language: each of them
// stands in html_page_body.html between two tags, as written here.
std::string Body() {
  static const char* const kBodyTexts[] = {
      KVIRLON_TEXT("WebPage", "Ваши ответы"),
      KVIRLON_TEXT("WebPage",
                   "У этого вопроса нет вариантов ответа: ни у одного объекта не указано это "
                   "значение. Выберите «не знаю», вернитесь назад или начните заново."),
      KVIRLON_TEXT("WebPage", "не знаю"),
      KVIRLON_TEXT("WebPage", "далее"),
      KVIRLON_TEXT("WebPage", "назад"),
      KVIRLON_TEXT("WebPage", "начать заново"),
      KVIRLON_TEXT("WebPage", " подробный результат"),
      KVIRLON_TEXT("WebPage", "Результат"),
      KVIRLON_TEXT("WebPage", "Выберите ответ: здесь появятся объекты, которые ему подходят."),
      KVIRLON_TEXT("WebPage", "закрыть"),
  };
  std::string body(page_assets::kBody);
  for (const char* source : kBodyTexts) {
    const std::string text = Tr("WebPage", source);
    // An untranslated text is left as the body already holds it.
    if (text == source) continue;
    // Only a text standing whole between two tags (">text<") is replaced, escaped with Html.
    // Searching again from at + 1 finds each later occurrence.
    const std::string from = std::string(">") + source + "<";
    for (auto at = body.find(from); at != std::string::npos; at = body.find(from, at + 1))
      body.replace(at + 1, from.size() - 2, Html(text));
  }
  return body;
}

}  // namespace

std::string FormatDate(const Date& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
  return text;
}

// Uses SOURCE_DATE_EPOCH only when the whole value parses as a non-negative decimal count of
// seconds ("12x" or "-5" are ignored), and then reads it in UTC. Otherwise it takes the current
// time in local time. A failed conversion gives a default Date.
Date Today() {
  time_t now = time(nullptr);
  bool utc = false;
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
    const char* end = epoch + std::strlen(epoch);
    long long seconds = -1;
    const auto [stop, error] = std::from_chars(epoch, end, seconds);
    if (error == std::errc() && stop == end && seconds >= 0) {
      now = static_cast<time_t>(seconds);
      utc = true;
    }
  }
  struct tm parts {};
  if ((utc ? gmtime_r(&now, &parts) : localtime_r(&now, &parts)) == nullptr) return Date{};
  // struct tm counts years from 1900 and months from 0, hence the additions.
  return Date{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

// The JSON carries the base's name, the date, the five questions, each question's options, and the
// rows of each option grid. Each object appears as its name followed by five option numbers. It
// also carries the listing's separator and closing lines, the no-match line and the script's own
// texts. The option lists are 0-based arrays, while an object's number for an option is 1-based,
// with 0 for no value.
std::string ConsultationData(const storage::BaseSnapshot& base, const Date& made) {
  std::array<Question, 5> questions;
  for (int k = 1; k <= 5; ++k)
    questions[static_cast<std::size_t>(k - 1)] = BuildQuestion(base.objects, k);
  // The detailed listing's lines around the values, as the program lists them.
  const auto detailed = inference::ListingLines(storage::ObjectRecord{}, true);

  std::string json = "{\"name\":";
  json += Json(base.questions.BaseName().Text());
  json += ",\"made\":";
  json += JsonString(FormatDate(made));
  json += ",\"questions\":[";
  for (int k = 1; k <= 5; ++k) {
    if (k > 1) json += ',';
    json += Json(base.questions.Question(k).Text());
  }
  json += "],\"options\":[";
  for (std::size_t q = 0; q < questions.size(); ++q) {
    json += q > 0 ? ",[" : "[";
    for (std::size_t i = 0; i < questions[q].options.size(); ++i) {
      if (i > 0) json += ',';
      json += Json(questions[q].options[i]);
    }
    json += "]";
  }
  // Rows of the options' columns: they fill top to bottom, then left to right.
  json += "],\"rows\":[";
  for (std::size_t q = 0; q < questions.size(); ++q) {
    const int count = static_cast<int>(questions[q].options.size());
    if (q > 0) json += ',';
    // The rows come from the same column count the program uses for the same number of options.
    json += std::to_string(inference::RowCount(count, inference::ColumnCount(count)));
  }
  json += "],\"objects\":[";
  for (std::size_t i = 0; i < base.objects.size(); ++i) {
    json += i > 0 ? ",[" : "[";
    json += Json(base.objects[i].Name().Text());
    for (const auto& question : questions) {
      json += ",";
      // 0 means the object has no value for this question; any other number n means options[n -
      // 1].
      json += std::to_string(question.value_of[i]);
    }
    json += "]";
  }
  json += "],\"separator\":";
  json += Json(detailed[1]);
  json += ",\"closing\":";
  json += Json(detailed.back());
  json += ",\"noMatch\":";
  json += Json(inference::NoMatchLine());
  // What the script says itself, in the page's language.
  const struct {
    const char* name;
    const char* text;
  } kScriptTexts[] = {
      {"question", KVIRLON_TEXT("WebPage", "Вопрос %1")},
      {"counter", KVIRLON_TEXT("WebPage", "Вопрос %1 из 5")},
      {"dontKnow", KVIRLON_TEXT("WebPage", "не знаю")},
      {"noName", KVIRLON_TEXT("WebPage", "(без имени)")},
      {"noValue", KVIRLON_TEXT("WebPage", "значения нет")},
      // An object left out: its name, the question, its value, the answer chosen.
      {"dropped", KVIRLON_TEXT("WebPage", "%1: %2 — %3, а выбрано «%4»")},
      {"matched", KVIRLON_TEXT("WebPage", "подходят: %1 из %2")},
      {"unmatched", KVIRLON_TEXT("WebPage", "не подходят: %1")},
      // The name of the button that shows an object's picture large.
      {"enlarge", KVIRLON_TEXT("WebPage", "картинка крупно: %1")},
      {"done", KVIRLON_TEXT("WebPage",
                            "Тест завершен: все пять вопросов пройдены. Чтобы пройти его еще раз, "
                            "нажмите «начать заново».")},
  };
  json += ",\"texts\":{";
  for (const auto& [name, text] : kScriptTexts) {
    // A comma goes before every entry but the first, which is recognised by the text still ending
    // in '{'.
    if (json.back() != '{') json += ',';
    json += '"';
    json += name;
    json += "\":";
    json += JsonString(Tr("WebPage", text));
  }
  // Closes the texts object, then the outer one.
  return json + "}}";
}

std::string ConsultationPage(const storage::BaseSnapshot& base, const Date& made,
                             const PagePictures& pictures) {
  const bool with_pictures = AnyPicture(pictures);
  const std::string name = storage::Cp1251ToUtf8(base.questions.BaseName().Text());
  const std::string shown_name = name.empty() ? Tr("WebPage", "База знаний без названия").Str() : name;
  std::string page;
  std::size_t picture_bytes = 0;
  // Estimates each picture's size in the page: base64 grows the bytes by 4/3, plus 256 for the img
  // tag around them.
  for (const PagePicture& picture : pictures) picture_bytes += picture.jpeg.size() * 4 / 3 + 256;
  page.reserve(16384 + base.objects.size() * 1024 + picture_bytes);
  page +=
      "<!DOCTYPE html>\n<html lang=\"" + wording::Language() + "\">\n<head>\n<meta charset=\"utf-8\">\n";
  // default-src 'none' blocks everything not named after it. Scripts and styles are admitted only
  // by the hashes page_assets gives.
  page += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src '";
  page += page_assets::kScriptHash;
  page += "'; style-src '";
  page += page_assets::kStyleHash;
  // data: images are admitted only when some picture will be written, so a page without pictures
  // loads no image at all.
  page += with_pictures ? "'; img-src data:" : "'";
  page += "; base-uri 'none'; form-action 'none'\">\n";
  page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  page += "<meta name=\"referrer\" content=\"no-referrer\">\n";
  page += "<title>" + Html(shown_name) + "</title>\n<style>";
  page += page_assets::kStyle;
  page += "</style>\n</head>\n<body>\n<header>\n<h1 id=\"base-name\">" + Html(shown_name) + "</h1>\n";
  page += "<p class=\"made\">" +
          Html(Tr("WebPage",
                  "Консультация по базе знаний, сделанной в программе Квирлон. Страница создана %1.")
                   .Arg(FormatDate(made))) +
          "</p>\n</header>\n";
  page += "<main>\n" + KeyPart(base);
  page += Body();
  page += "</main>\n";
  if (with_pictures) page += PicturePart(base, pictures);
  // The data sits in an application/json script, which a browser does not run. JsonString's
  // escaping keeps "</script" out of it.
  page += "<script type=\"application/json\" id=\"base-data\">" + ConsultationData(base, made) +
          "</script>\n<script>";
  page += page_assets::kScript;
  page += "</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace exchange
