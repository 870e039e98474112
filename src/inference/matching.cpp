/*
 * Decides whether an object agrees with the answers given so far, and builds the lines a listed
 * object adds. Also gives the no-match sentence in the user's language as Windows-1251 bytes.
 */
#include "inference/matching.h"

#include "storage/cp1251.h"
#include "wording/wording.h"

namespace inference {
namespace {

// Fourteen "- ", one "-", twenty "- ": 69 characters ending in a blank.
std::string SeparatorLine() {
  std::string line;
  for (int i = 0; i < 14; ++i) line += "- ";
  line += "-";
  for (int i = 0; i < 20; ++i) line += "- ";
  return line;
}

}  // namespace

std::string NoMatchLine() {
  // kNoMatchLine as the catalogue knows it.
  const std::string line =
      wording::Tr("Matching", "Объекты, удовлетворяющие таким условиям не найдены!");
  // If the translated text cannot be converted to Windows-1251, the built-in bytes are used
  // instead.
  return storage::Utf8ToCp1251(line).value_or(kNoMatchLine);
}

bool Matches(const storage::ObjectRecord& object, const Answers& answers, int k,
             const std::string& chosen) {
  // With k equal to 1 this loop does nothing, so only attribute 1 is compared with `chosen`.
  for (int q = 1; q < k; ++q) {
    if (object.Attr(q).Text() != answers[static_cast<std::size_t>(q)]) return false;
  }
  return object.Attr(k).Text() == chosen;
}

std::vector<std::string> ListingLines(const storage::ObjectRecord& object, bool detailed) {
  if (!detailed) return {object.Name().Text()};
  // Built once on first use and shared by every later call.
  static const std::string separator = SeparatorLine();
  static const std::string underscores(90, '_');
  std::vector<std::string> lines{object.Name().Text(), separator};
  for (int k = 1; k <= 5; ++k) lines.push_back(object.Attr(k).Text());
  lines.push_back(underscores);
  return lines;
}

}  // namespace inference
