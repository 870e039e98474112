#pragma once
// Saving a result listing as a text file chosen in the save dialog.

#include <string>
#include <utility>
#include <vector>

class Dialogs;
class QDate;
class QWidget;

// What the heading of a saved result tells: the base's name and the answers
// given so far, each with its question, in order (Windows-1251 texts).
struct ResultSummary {
  std::string base_name;
  std::vector<std::pair<std::string, std::string>> answers;
};

// The file a result is saved as. Under a locale without a language, `text`
// as it is (Windows-1251 bytes, lines ending in CR LF). Under a locale with
// a language, a heading in the user's language (the base, the date, the
// answers given) and an empty line, then the lines of `text` unchanged, all
// in the user's encoding (UserCharset()), lines ending in CR LF; in UTF-8,
// which holds every character, when one of them has no code in that encoding
// (KOI8-R has no «»), so that nothing of the listing is lost.
std::string ResultFileBytes(const std::string& text, const ResultSummary& summary, const QDate& date);

// Offers the save dialog and writes the result file of `text` and `summary`
// (ResultFileBytes, dated today) to the chosen name with ".txt" appended. A
// file of that name is replaced only after the user agrees (declined, the
// dialog opens again on the same folder), and only once the new text is
// safely on disk beside it. Confirms only after the file was written; a
// failure shows only the error box.
void SaveResult(Dialogs& dialogs, QWidget* parent, const std::string& text,
                const ResultSummary& summary = {});
