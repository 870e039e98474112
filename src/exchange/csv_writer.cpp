/*
 * Turns a base's questions and objects into CSV text. WriteObjectsCsv builds a header row and one
 * row per object. Every Windows-1251 text is first put into the chosen encoding, then passed
 * through Cell. Cell quotes a text only when a separator, a quote, a line break or a blank at
 * either end would change how a reader splits or trims it.
 */
#include "exchange/csv_writer.h"

#include "storage/cp1251.h"

namespace exchange {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Quotes a cell that a reader could take apart (a separator, a quote, a
// line break) or trim (a blank at either end).
std::string Cell(const std::string& text) {
  // All three separators a reader may recognise are quoted, not just the ";" written here, so the
  // cell reads back whole whichever separator is taken.
  const bool quote = text.find_first_of(";,\t\"\r\n") != std::string::npos ||
                     (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back())));
  if (!quote) return text;
  std::string out = "\"";
  for (char c : text) {
    // An inner quote is doubled: a"b is written as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

}  // namespace

std::string WriteObjectsCsv(const storage::KbRecord& questions,
                            const std::vector<storage::ObjectRecord>& objects, Encoding encoding) {
  const auto text = [&](const std::string& cp1251) {
    return encoding == Encoding::kUtf8 ? storage::Cp1251ToUtf8(cp1251) : cp1251;
  };
  std::string out = encoding == Encoding::kUtf8 ? std::string(kUtf8Bom) : std::string();
  out += text(storage::Utf8ToCp1251("имя").value());
  for (int k = 1; k <= 5; ++k) {
    std::string question = questions.Question(k).Text();
    // An empty question is written as a numbered placeholder, the third as «атрибут №3», so no
    // header cell is left empty.
    if (question.empty()) question = storage::Utf8ToCp1251("атрибут №" + std::to_string(k)).value();
    out += ';' + Cell(text(question));
  }
  out += "\r\n";
  for (const auto& object : objects) {
    for (std::size_t f = 0; f < storage::kFieldCount; ++f) {
      if (f > 0) out += ';';
      out += Cell(text(object.fields[f].Text()));
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace exchange
