#pragma once
// Where a Russian word may be broken at the end of a line: the patterns of
// the system's Russian hyphenation dictionary (libhyphen, hyph_ru_RU.dic).

#include <QString>
#include <vector>

namespace report {

// Positions i (0 < i < word.size()) after which `word` may be broken with a
// hyphen added: hyphenation points of each run of letters, at least two
// letters from either end of the run. Empty when the dictionary cannot be
// loaded (the caller then cuts where it must).
std::vector<int> HyphenationPoints(const QString& word);

// True when the dictionary was found and loaded.
bool HyphenationAvailable();

}  // namespace report
