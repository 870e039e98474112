/*
 * Tests KnowledgeBase against real files named kObjectsFileName and kQuestionsFileName, written by
 * WriteAll inside a temporary directory. OpenBase opens both files, and LoadBase or
 * LoadBaseForEditor then fills ObjectTable from slot 1 and reads QuestionSet. Failures are stored
 * in Latch rather than thrown: Take reads the code and resets it, while Peek only reads it.
 * ClosePending acts on a latched failure, and ReloadObjects recounts into WorkCount. The
 * arithmetic in the tests treats a record as 606 bytes and stores at most 30 objects.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "storage/knowledge_base.h"
#include "support/base_fixtures.h"
#include "support/temp_dir.h"

using namespace storage;
using testing_support::MakeRecord;
using testing_support::Records;
using testing_support::TempDir;
using testing_support::WriteAll;

namespace {

// Builds n six-field records named prefix1 to prefixn, so slot contents can be checked by name.
std::vector<KbRecord> Objects(int n, const std::string& prefix = "obj") {
  std::vector<KbRecord> out;
  for (int i = 1; i <= n; ++i) {
    const std::string s = prefix + std::to_string(i);
    out.push_back(MakeRecord({s, s + "a", s + "b", s + "c", s + "d", s + "e"}));
  }
  return out;
}

class KnowledgeBaseTest : public ::testing::Test {
 protected:
  void WriteBase(const std::vector<KbRecord>& objects, const std::string& questions) {
    WriteAll(kObjectsFileName, Records(objects));
    WriteAll(kQuestionsFileName, questions);
  }
  // Members are destroyed in reverse order, so base_ goes before dir_.
  TempDir dir_;
  KnowledgeBase base_;
};

// A single question record whose first field comes back as BaseName() "base".
const std::string kQuestions = Records({MakeRecord({"base", "q1", "q2", "q3", "q4", "q5"})});

}  // namespace

TEST_F(KnowledgeBaseTest, ClosePendingWithNothingPendingChangesNothing) {
  WriteBase(Objects(1), kQuestions);
  base_.OpenBase();
  EXPECT_NO_THROW(base_.ClosePending());
  EXPECT_TRUE(base_.ObjectsFile.IsOpen());
  EXPECT_TRUE(base_.QuestionsFile.IsOpen());
}

TEST_F(KnowledgeBaseTest, ClosePendingClosesOnlyTheObjectsFile) {
  WriteBase(Objects(1), kQuestions);
  base_.OpenBase();
  // A latched kReadPastEnd makes ClosePending close the objects file and reset the latch to 0,
  // while the questions file stays open.
  base_.Latch.Fail(kReadPastEnd);
  EXPECT_NO_THROW(base_.ClosePending());
  EXPECT_FALSE(base_.ObjectsFile.IsOpen());
  EXPECT_TRUE(base_.QuestionsFile.IsOpen());
  EXPECT_EQ(base_.Latch.Peek(), 0);
}

TEST_F(KnowledgeBaseTest, ClosePendingRaises103WhenTheObjectsFileIsNotOpen) {
  WriteAll(kQuestionsFileName, kQuestions);
  base_.OpenBase();  // the objects file is missing
  try {
    base_.ClosePending();
    FAIL() << "no error raised";
  } catch (const IOError& e) {
    EXPECT_STREQ(e.what(), "I/O error 103");
    EXPECT_EQ(e.code(), 103);
  }
  EXPECT_EQ(base_.Latch.Peek(), 0);
  // The latch is 0 after the throw, and a second call raises nothing.
  EXPECT_NO_THROW(base_.ClosePending());
}

TEST_F(KnowledgeBaseTest, OpenBaseKeepsTheQuestionsFileCodeWhenBothFail) {
  base_.OpenBase();
  // With neither file present, ENOENT is latched; Take resets the latch so the second open's code
  // is seen alone.
  EXPECT_EQ(base_.Latch.Take(), ENOENT);
  WriteAll(kQuestionsFileName, kQuestions);
  base_.OpenBase();
  EXPECT_EQ(base_.Latch.Take(), ENOENT);  // the objects file's failure survives
}

TEST_F(KnowledgeBaseTest, LoadBaseCountsAndFillsSlotsInFileOrder) {
  const struct {
    const char* name;
    int records;
    int trailing_bytes;
    // Bytes short of a full record are never counted: 605 trailing bytes give 0 objects and 0 left
    // out.
    int want_count;
  } kCases[] = {
      {"empty", 0, 0, 0},          {"one", 1, 0, 1}, {"partial tail", 3, 200, 3}, {"thirty", 30, 0, 30},
      {"partial only", 0, 605, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto objects = Objects(c.records);
    WriteAll(kObjectsFileName, Records(objects) + std::string(c.trailing_bytes, 'T'));
    WriteAll(kQuestionsFileName, kQuestions);
    KnowledgeBase base;
    base.OpenBase();
    base.LoadBase();
    EXPECT_EQ(base.ObjectCount, c.want_count);
    for (int i = 0; i < c.want_count; ++i)
      EXPECT_EQ(base.ObjectTable[i + 1].ToBytes(), objects[i].ToBytes());
    // Slot 0 stays a default record, because loading starts at slot 1.
    EXPECT_EQ(base.ObjectTable[0].ToBytes(), KbRecord().ToBytes());
    EXPECT_EQ(base.QuestionSet.BaseName().Text(), "base");
    EXPECT_EQ(base.LeftOutRecords, 0);
    EXPECT_EQ(base.Latch.Take(), 0);
  }
}

TEST_F(KnowledgeBaseTest, ShorterLoadLeavesHigherSlotsAlone) {
  WriteBase(Objects(5, "old"), kQuestions);
  base_.OpenBase();
  base_.LoadBase();
  WriteBase(Objects(3, "new"), kQuestions);
  base_.OpenBase();
  base_.LoadBase();
  EXPECT_EQ(base_.ObjectCount, 3);
  EXPECT_EQ(base_.ObjectTable[3].Name().Text(), "new3");
  // Slots above the new count keep old data, so readers must stop at ObjectCount.
  EXPECT_EQ(base_.ObjectTable[4].Name().Text(), "old4");
  EXPECT_EQ(base_.ObjectTable[5].Name().Text(), "old5");
}

TEST_F(KnowledgeBaseTest, QuestionsFileShorterThanARecord) {
  base_.QuestionSet = MakeRecord({"earlier", "e1", "e2", "e3", "e4", "e5"});
  const KbRecord earlier = base_.QuestionSet;
  // Empty: the question set is unchanged and nothing is reported.
  WriteBase(Objects(4), "");
  base_.OpenBase();
  base_.LoadBase();
  EXPECT_EQ(base_.ObjectCount, 4);
  EXPECT_EQ(base_.QuestionSet.ToBytes(), earlier.ToBytes());
  // An empty questions file leaves QuestionSet untouched but still latches kReadPastEnd.
  EXPECT_EQ(base_.Latch.Take(), kReadPastEnd);

  // 1..605 bytes overwrite only the front.
  for (int n : {1, 300, 605}) {
    SCOPED_TRACE(n);
    base_.QuestionSet = earlier;
    WriteBase(Objects(4), std::string(static_cast<std::size_t>(n), '\x03'));
    base_.OpenBase();
    base_.LoadBase();
    const auto bytes = base_.QuestionSet.ToBytes();
    const auto before = earlier.ToBytes();
    EXPECT_EQ(std::string(bytes.data(), n), std::string(static_cast<std::size_t>(n), '\x03'));
    // Only the first n of 606 bytes are replaced; for n = 300, bytes 300 to 605 still hold the
    // earlier record.
    EXPECT_EQ(std::string(bytes.data() + n, 606 - n), std::string(before.data() + n, 606 - n));
    EXPECT_EQ(base_.Latch.Take(), kReadPastEnd);
  }
}

TEST_F(KnowledgeBaseTest, MissingObjectsFileLoadsNothing) {
  base_.ObjectTable[1] = MakeRecord({"kept"});
  WriteAll(kQuestionsFileName, kQuestions);
  base_.OpenBase();
  // Takes the code latched by OpenBase, so that the kNotOpen checked below comes from LoadBase.
  base_.Latch.Take();
  base_.LoadBase();
  EXPECT_EQ(base_.ObjectCount, 0);
  EXPECT_EQ(base_.ObjectTable[1].Name().Text(), "kept");
  // With no objects file, the count drops to 0, the table is not touched, and kNotOpen is latched.
  EXPECT_EQ(base_.Latch.Take(), kNotOpen);
}

TEST_F(KnowledgeBaseTest, LoaderStopsAtThirtyAndCountsTheRest) {
  WriteBase(Objects(35), kQuestions);
  base_.OpenBase();
  base_.LoadBase();
  EXPECT_EQ(base_.ObjectCount, 30);
  EXPECT_EQ(base_.ObjectTable[30].Name().Text(), "obj30");
  // Of 35 records, 30 fill slots 1 to 30 and the other 5 are counted but not stored.
  EXPECT_EQ(base_.LeftOutRecords, 5);
  EXPECT_EQ(base_.Latch.Take(), 0);

  base_.ReloadObjects();
  EXPECT_EQ(base_.WorkCount, 30);
  // ReloadObjects applies the same limit of 30 to WorkCount and gives the same left-out count.
  EXPECT_EQ(base_.LeftOutRecords, 5);
}

TEST_F(KnowledgeBaseTest, SparseTenGigabyteFileLoadsThirty) {
  WriteBase(Objects(30), kQuestions);
  // The LL suffix keeps 10^10 from overflowing int; truncate extends the file without writing its
  // bytes.
  ASSERT_EQ(::truncate(kObjectsFileName, 10LL * 1000 * 1000 * 1000), 0);
  base_.OpenBase();
  base_.LoadBase();
  EXPECT_EQ(base_.ObjectCount, 30);
  // 10^10 / 606 = 16501650 whole records, minus the 30 loaded, gives 16501620 left out.
  EXPECT_EQ(base_.LeftOutRecords, 10LL * 1000 * 1000 * 1000 / 606 - 30);
}

TEST_F(KnowledgeBaseTest, LoadBaseForEditorReadsNothingFromAnEmptyObjectsFile) {
  base_.ObjectCount = 7;
  WriteBase({}, kQuestions);
  base_.ClosePending();
  base_.OpenBase();
  base_.LoadBaseForEditor();
  // With an empty objects file, LoadBaseForEditor keeps the previous count and does not read the
  // questions.
  EXPECT_EQ(base_.ObjectCount, 7);
  EXPECT_EQ(base_.QuestionSet.BaseName().Text(), "");  // not loaded

  WriteBase(Objects(2), kQuestions);
  base_.OpenBase();
  base_.LoadBaseForEditor();
  EXPECT_EQ(base_.ObjectCount, 2);
  EXPECT_EQ(base_.QuestionSet.BaseName().Text(), "base");
}

TEST_F(KnowledgeBaseTest, ReloadObjectsTellsItsListenerEvenWhenTheFileIsMissing) {
  int cleared = 0;
  base_.ObjectsReloaded = [&] { ++cleared; };
  base_.ObjectCount = 4;
  base_.ObjectTable[1] = MakeRecord({"kept"});
  base_.ReloadObjects();
  EXPECT_EQ(base_.WorkCount, 0);
  // ReloadObjects writes only WorkCount, leaving ObjectCount and the table as they were, and it
  // calls ObjectsReloaded even when the file is missing.
  EXPECT_EQ(base_.ObjectCount, 4);
  EXPECT_EQ(base_.ObjectTable[1].Name().Text(), "kept");
  EXPECT_EQ(cleared, 1);

  WriteBase(Objects(2), kQuestions);
  base_.ReloadObjects();
  EXPECT_EQ(base_.WorkCount, 2);
  EXPECT_EQ(base_.ObjectCount, 4);
  EXPECT_EQ(cleared, 2);
}

TEST_F(KnowledgeBaseTest, FileNamesAreExact) {
  // The hard sign in place of the soft sign is another file.
  WriteAll("база объектов.db", Records(Objects(2)));
  WriteAll(kQuestionsFileName, kQuestions);
  base_.OpenBase();
  base_.LoadBase();
  // The correctly named objects file does not exist, so nothing loads.
  EXPECT_EQ(base_.ObjectCount, 0);
}
