/*
 * Checks two inference helpers. Matches tells whether one object record agrees with the answers
 * given so far plus the current choice. ListingLines turns a record into the lines shown for it,
 * either brief or detailed.
 */
#include <gtest/gtest.h>

#include "inference/matching.h"
#include "support/base_fixtures.h"
#include "support/temp_dir.h"

using inference::Answers;
using inference::ListingLines;
using inference::Matches;
using testing_support::MakeRecord;

// Matches compares answers 1 to k-1 with the record's attributes and the chosen text with
// attribute k, byte for byte. answers[0] stays empty yet cases still pass, so the name slot is not
// compared. For k = 3 with "meow", the values small, fur and meow must all agree.
TEST(Matches, ComparesEarlierAnswersAndTheChosenTextExactly) {
  const auto cat = MakeRecord({"cat", "small", "fur", "meow", "home", "4"});
  Answers answers{"", "small", "fur", "meow", "home", "4"};
  const struct {
    const char* name;
    int k;
    std::string chosen;
    bool want;
  } kCases[] = {
      {"question 1 equal", 1, "small", true},
      {"question 1 differs in case", 1, "Small", false},
      {"question 1 trailing blank", 1, "small ", false},
      {"question 3 all equal", 3, "meow", true},
      {"question 5 all equal", 5, "4", true},
      {"question 3 chosen differs", 3, "bark", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Matches(cat, answers, c.k, c.chosen), c.want);
  }
  answers[1] = "big";  // an earlier answer that differs excludes the object
  EXPECT_FALSE(Matches(cat, answers, 2, "fur"));
  // With k = 1 no earlier answer is compared, so the changed answers[1] does not matter.
  EXPECT_TRUE(Matches(cat, answers, 1, "small"));
}

TEST(ListingLines, BriefAndDetailed) {
  const auto cat = MakeRecord({"cat", "a", "", "c", "d", "e"});
  EXPECT_EQ(ListingLines(cat, false), std::vector<std::string>{"cat"});
  const auto lines = ListingLines(cat, true);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "cat");
  EXPECT_EQ(lines[1], "- - - - - - - - - - - - - - -- - - - - - - - - - - - - - - - - - - - ");
  EXPECT_EQ(lines[1].size(), 69u);
  EXPECT_EQ(lines[3], "");  // an empty value is an empty line
  EXPECT_EQ(lines[6], "e");
  EXPECT_EQ(lines[7], std::string(90, '_'));
}
