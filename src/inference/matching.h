#pragma once
// Which objects agree with the answers given, and how a listed object reads.

#include <array>
#include <string>
#include <vector>

#include "storage/kb_record.h"

namespace inference {

// "Объекты, удовлетворяющие таким условиям не найдены!" in Windows-1251.
inline constexpr const char* kNoMatchLine =
    "\xCE\xE1\xFA\xE5\xEA\xF2\xFB, \xF3\xE4\xEE\xE2\xEB\xE5\xF2\xE2\xEE\xF0\xFF\xFE\xF9\xE8\xE5 "
    "\xF2\xE0\xEA\xE8\xEC \xF3\xF1\xEB\xEE\xE2\xE8\xFF\xEC \xED\xE5 \xED\xE0\xE9\xE4\xE5\xED\xFB!";

// The no-match line in the user's language, Windows-1251: kNoMatchLine
// through the catalogue.
std::string NoMatchLine();

// Answers 1..5 at indices 1..5; index 0 is unused.
using Answers = std::array<std::string, 6>;

// True when attributes 1..k-1 equal answers 1..k-1 and attribute k equals
// `chosen`, byte for byte.
bool Matches(const storage::ObjectRecord& object, const Answers& answers, int k,
             const std::string& chosen);

// The lines one listed object adds: its name, or in detail the name, the
// separator, the five attributes and the line of underscores.
std::vector<std::string> ListingLines(const storage::ObjectRecord& object, bool detailed);

}  // namespace inference
