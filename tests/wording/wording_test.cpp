// The texts of the libraries below the windows: a message's arguments, and
// every text of storage, inference and exchange said through the installed
// catalogue. Links no Qt.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "exchange/csv_table.h"
#include "exchange/html_page.h"
#include "exchange/refusal_text.h"
#include "inference/base_check.h"
#include "inference/identification_key.h"
#include "inference/matching.h"
#include "storage/base_commit.h"
#include "storage/cp1251.h"
#include "storage/knowledge_base.h"
#include "storage/status.h"
#include "support/base_fixtures.h"
#include "wording/wording.h"

using testing_support::MakeRecord;

namespace {

// A catalogue of a language with no Cyrillic letter: every message becomes
// "tr" followed by the places of its arguments, so a text that was not said
// through the catalogue keeps a Cyrillic letter.
class MarkerCatalogue : public wording::Catalogue {
 public:
  std::string Translate(const char*, const char* source) const override {
    std::string out = "tr";
    for (const char* c = source; *c; ++c)
      if (c[0] == '%' && c[1] >= '1' && c[1] <= '9') out += std::string(" %") + c[1];
    return out;
  }
  std::string Language() const override { return "xx"; }
};

class WithMarkers {
 public:
  WithMarkers() { wording::Install(&catalogue_); }
  ~WithMarkers() { wording::Install(nullptr); }

 private:
  MarkerCatalogue catalogue_;
};

bool HasCyrillic(const std::string& utf8) {
  // U+0400..U+04FF are D0 80 .. D3 BF in UTF-8.
  for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xD0 && c <= 0xD3) return true;
  }
  return false;
}

// A base whose own texts are Latin: whatever Cyrillic is left is the program's.
storage::BaseSnapshot LatinBase() {
  storage::BaseSnapshot base;
  base.questions = MakeRecord({"Pets", "Size?", "Coat?", "Voice?", "Where?", "Legs?"});
  base.objects = {MakeRecord({"Cat", "small", "fur", "meow", "house", "4"}),
                  MakeRecord({"Lynx", "big", "fur", "meow", "wood", "4"}),
                  MakeRecord({"Carp", "small", "scales", "", "pond", "0"}),
                  MakeRecord({"Cat", "small", "fur", "meow", "house", "4"})};
  return base;
}

}  // namespace

TEST(Wording, ArgumentsTakeTheirPlacesOnce) {
  const struct {
    const char* pattern;
    std::vector<std::string> args;
    const char* want;
  } kCases[] = {
      {"%1 и %2", {"a", "b"}, "a и b"},
      {"%2, %1", {"a", "b"}, "b, a"},
      {"вопрос %1 ничего не сужает: %1", {"3"}, "вопрос 3 ничего не сужает: 3"},
      {"%1 (%2)", {"%2", "x"}, "%2 (x)"},  // an argument is not read again
      {"%1 %3", {"a"}, "a %3"},            // a place without its argument stays
      {"50% %q %", {}, "50% %q %"},
      {"%10", {"a"}, "a0"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pattern);
    wording::Text text(c.pattern);
    for (const auto& arg : c.args) text.Arg(arg);
    EXPECT_EQ(text.Str(), c.want);
  }
  EXPECT_EQ(wording::Text("%1 из %2").Arg(3).Arg(5LL).Str(), "3 из 5");
}

TEST(Wording, TheSourceTextWithoutACatalogue) {
  EXPECT_EQ(wording::Tr("Storage", "файл не открыт").Str(), "файл не открыт");
  EXPECT_EQ(wording::Language(), "ru");
  {
    WithMarkers markers;
    EXPECT_EQ(wording::Tr("Storage", "ошибка %1").Arg(7).Str(), "tr 7");
    EXPECT_EQ(wording::Language(), "xx");
  }
  EXPECT_EQ(storage::Status::Layer("f", storage::kNotOpen).ToString(), "f: файл не открыт");
}

// Every text the libraries make of their own goes through the catalogue.
TEST(Wording, EveryTextOfTheLibrariesIsTheCatalogues) {
  WithMarkers markers;
  for (int code :
       {storage::kWriteNotOpen, storage::kReadPastEnd, storage::kShortWrite, storage::kNotBound,
        storage::kNotOpen, storage::kTableFull, storage::kChangedOnDisk, storage::kBaseBusy,
        storage::kJournalConflict, storage::kNotRegularFile, storage::kReadOnlyBase,
        storage::kJournalDamaged, storage::kChangeDamaged, storage::kUnfinishedMix, storage::kTooLarge,
        storage::kNoLock, storage::kNoUsableFont, 999}) {
    const storage::Status status = storage::Status::Layer("file", code);
    EXPECT_FALSE(HasCyrillic(status.ToString())) << status.ToString();
    EXPECT_FALSE(HasCyrillic(storage::UnconfirmedWording("done", storage::Status::Unsynced(status))));
    EXPECT_FALSE(HasCyrillic(storage::UnconfirmedWording("done", storage::Status::Unfinished(status))));
  }
  EXPECT_FALSE(HasCyrillic(storage::Status::ReadOnly("folder").ToString()));
  storage::SetConverterFault(ENOENT);
  try {
    (void)storage::Utf8ToCp1251("x");
    ADD_FAILURE() << "no converter, and no exception";
  } catch (const storage::ConverterUnavailable& error) {
    EXPECT_FALSE(HasCyrillic(error.what())) << error.what();
  }
  storage::ClearConverterFault();

  // Of a CSV file, and of a spreadsheet's row and cell.
  for (int p = 0; p <= static_cast<int>(exchange::Problem::kLeavesBaseEmpty); ++p) {
    for (int column : {-1, 0, 3}) {
      exchange::Refusal r{.problem = static_cast<exchange::Problem>(p),
                          .line = 4,
                          .column = column,
                          .count = 2,
                          .row = 2,
                          .object = 5,
                          .sheet = column != 0,
                          .sheet_column = column < 0 ? -1 : column + 1};
      for (bool header : {false, true}) {
        r.header = header;
        const std::string text = exchange::Describe(r, true) + exchange::Describe(r, false);
        EXPECT_FALSE(HasCyrillic(text)) << text;
      }
      std::vector<exchange::Refusal> many(6, r);
      for (int i = 0; i < 6; ++i) many[i].row = many[i].line = i + 1;
      for (const auto& line : exchange::DescribeAll(many, true)) EXPECT_FALSE(HasCyrillic(line)) << line;
      for (const auto& line : exchange::DescribeAll(many, false))
        EXPECT_FALSE(HasCyrillic(line)) << line;
    }
  }

  for (int why = 0; why <= static_cast<int>(exchange::HeaderGuess::Why::kMetBelow); ++why) {
    for (const char* text : {"", "Name"}) {
      const exchange::HeaderGuess guess{.why = static_cast<exchange::HeaderGuess::Why>(why),
                                        .column = 1,
                                        .other = 2,
                                        .line = 3,
                                        .text = text};
      EXPECT_FALSE(HasCyrillic(exchange::HeaderGuessReason(guess)))
          << exchange::HeaderGuessReason(guess);
    }
  }

  // Every kind of finding on a base of Latin texts.
  storage::BaseSnapshot base = LatinBase();
  base.questions.Question(2).Store("");
  base.objects[1].Attr(4).Store(" House");
  base.objects.push_back(MakeRecord({"Cow", "big", "fur", "moo", "field", "4"}));
  base.objects.push_back(MakeRecord({"", "", "fur", "moo", "field", "\x98"}));
  base.objects.back().Attr(2).raw[0] = 120;
  base.objects.push_back(MakeRecord({"Bat", "small", "fur",
                                     "\xF1qu\xE8"
                                     "ak",
                                     "cave", "2"}));
  base.left_out_records = 2;
  base.partial_tail_bytes = 10;
  base.questions_short_by = 6;
  base.leftovers.journal = true;
  base.leftovers.temporaries = {"x.tmp"};
  std::vector<inference::Finding> findings = inference::CheckBase(base).findings;
  base.leftovers.journal_conflict = true;
  base.questions.BaseName().Store("");
  for (const auto& f : inference::CheckBase(base).findings) findings.push_back(f);
  base.objects = {MakeRecord({"Cat", "small", "fur", "meow", "house", "4"}),
                  MakeRecord({"Dog", "small", "fur", "woof", "yard", "4"})};
  for (const auto& f : inference::CheckBase(base).findings) findings.push_back(f);
  // What an unfinished change leaves, in every state.
  storage::Leftovers leftovers;
  leftovers.journal = leftovers.journal_damaged_files = leftovers.mixed = true;
  leftovers.pending = {{"x.tmp-1", "objects"}, {"y.tmp-1", "questions"}};
  for (const auto& f : inference::LeftoverFindings(leftovers)) findings.push_back(f);
  leftovers.journal_damaged = true;
  for (const auto& names : {std::vector<std::string>{}, std::vector<std::string>{"x.tmp-1"}}) {
    leftovers.temporaries = names;
    for (const auto& f : inference::LeftoverFindings(leftovers)) findings.push_back(f);
  }
  std::set<inference::Finding::Kind> kinds;
  for (const auto& f : findings) {
    kinds.insert(f.kind);
    std::string text = inference::Describe(f);
    // The stray Cyrillic letters of the mixed word are the base's own.
    if (f.kind == inference::Finding::Kind::kMixedLetters) continue;
    // The base's file names are the same in every language.
    for (const char* name :
         {storage::kObjectsBackupName, storage::kObjectsFileName, storage::kQuestionsFileName})
      for (auto at = text.find(name); at != std::string::npos; at = text.find(name))
        text.erase(at, std::strlen(name));
    EXPECT_FALSE(HasCyrillic(text)) << text;
  }
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(inference::Finding::Kind::kMixedLetters) + 1);

  // The key, in every part: its steps, the objects it cannot tell apart or
  // reach, and each object's way.
  base = LatinBase();
  base.objects.push_back(MakeRecord({"Eel", "", "scales", "", "pond", "0"}));
  base.questions.Question(4).Store("");
  for (const storage::BaseSnapshot& b : {base, storage::BaseSnapshot{}, LatinBase()}) {
    for (const auto& line :
         inference::KeyTextLines(inference::KeyDocument(inference::BuildIdentificationKey(b), b)))
      EXPECT_FALSE(HasCyrillic(storage::Cp1251ToUtf8(line))) << storage::Cp1251ToUtf8(line);
  }
  EXPECT_EQ(inference::NoMatchLine(), "tr");

  // The page: its own texts, the script's and the key's, and its language.
  const std::string page = exchange::ConsultationPage(base, {2000, 2, 29});
  EXPECT_NE(page.find("<html lang=\"xx\">"), std::string::npos);
  EXPECT_FALSE(HasCyrillic(page)) << page;
}
