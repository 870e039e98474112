// A change of both base files as one: whole before, whole after, and what an
// interrupted change leaves is finished or removed by the next open.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "storage/base_commit.h"
#include "storage/base_lock.h"
#include "storage/knowledge_base.h"
#include "storage/operations.h"
#include "support/base_fixtures.h"
#include "support/faults.h"
#include "support/temp_dir.h"

using namespace storage;
using testing_support::CommitPoint;
using testing_support::Exists;
using testing_support::LeaveCommitPoint;
using testing_support::ReadAll;
using testing_support::WriteAll;

namespace {

std::set<std::string> Files() {
  std::set<std::string> out;
  DIR* dir = ::opendir(".");
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") out.insert(name);
  }
  ::closedir(dir);
  return out;
}

const std::set<std::string> kBase{kObjectsFileName, kQuestionsFileName};
const std::set<std::string> kBaseWithBackup{kObjectsFileName, kQuestionsFileName, kObjectsBackupName};

class BaseCommitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteAll(kObjectsFileName, "old objects");
    WriteAll(kQuestionsFileName, "old questions");
  }
  static BaseChange Both() {
    BaseChange change;
    change.objects = "new objects";
    change.questions = "new questions";
    change.keep_objects_backup = true;
    return change;
  }
  // The state a commit leaves at its commit point: both new files under
  // temporary names and the journal naming them.
  static void LeaveJournal(bool questions_renamed) {
    const CommitPoint left = LeaveCommitPoint("new objects", "new questions");
    if (questions_renamed) {
      ASSERT_EQ(::rename(left.questions.c_str(), kQuestionsFileName), 0);
    }
  }
  void ExpectNew() {
    EXPECT_EQ(ReadAll(kObjectsFileName), "new objects");
    EXPECT_EQ(ReadAll(kQuestionsFileName), "new questions");
    EXPECT_EQ(ReadAll(kObjectsBackupName), "old objects");
    EXPECT_EQ(Files(), kBaseWithBackup);
  }
  void ExpectOld() {
    EXPECT_EQ(ReadAll(kObjectsFileName), "old objects");
    EXPECT_EQ(ReadAll(kQuestionsFileName), "old questions");
  }

  testing_support::TempDir dir_;
};

TEST_F(BaseCommitTest, WritesBothFilesAndKeepsTheBackup) {
  ASSERT_TRUE(CommitBase(Both()).ok());
  ExpectNew();
}

// A failure before the commit point leaves the old base and nothing else.
TEST_F(BaseCommitTest, AFailureBeforeTheCommitPointChangesNothing) {
  WriteAll(kObjectsBackupName, "older objects");
  for (std::size_t after : {std::size_t{0}, std::size_t{5}, std::size_t{13}, std::size_t{24}}) {
    SCOPED_TRACE(after);
    Status s;
    {
      testing_support::FailingWrites failing(after, ENOSPC);
      s = CommitBase(Both());
    }
    EXPECT_EQ(s.code(), ENOSPC);
    EXPECT_FALSE(s.IsUnsynced());
    ExpectOld();
    // The backup still holds the version before the last change written.
    EXPECT_EQ(ReadAll(kObjectsBackupName), "older objects");
    EXPECT_EQ(Files(), kBaseWithBackup);
  }
  // A backup that cannot be replaced stops the change before it is made.
  ::unlink(kObjectsBackupName);
  ASSERT_EQ(::mkdir(kObjectsBackupName, 0755), 0);
  EXPECT_EQ(CommitBase(Both()).code(), EISDIR);
  ExpectOld();
}

TEST_F(BaseCommitTest, TheNextOpenFinishesAnInterruptedChange) {
  for (bool questions_renamed : {false, true}) {
    SCOPED_TRACE(questions_renamed);
    SetUp();
    ::unlink(kObjectsBackupName);
    LeaveJournal(questions_renamed);
    EXPECT_TRUE(FindLeftovers().journal);
    Recovery recovery;
    ASSERT_TRUE(RecoverBase(&recovery).ok());
    EXPECT_TRUE(recovery.finished);
    ExpectNew();
    // Finishing it again changes nothing, even should the journal come back.
    WriteAll(kJournalName, "kvirlon journal 1\nobjects=" + std::string(kObjectsFileName) +
                               ".tmp-1-2-3\nbackup=" + kObjectsBackupName + ".tmp-1-2-4\nend\n");
    ASSERT_TRUE(RecoverBase().ok());
    ExpectNew();
  }
}

TEST_F(BaseCommitTest, TheNextOpenRemovesWhatAnUnfinishedChangeLeft) {
  std::string objects, journal;
  ASSERT_TRUE(WriteTemporary(kObjectsFileName, "new objects", objects).ok());
  ASSERT_TRUE(WriteTemporary(kJournalName, "kvirlon journal 1\n", journal).ok());
  WriteAll(std::string(kObjectsBackupName) + ".tmp-77-0-1", "");
  WriteAll("база обьектов.db.tmp-notours", "someone's");  // not a name we make
  EXPECT_EQ(FindLeftovers().temporaries.size(), 3u);
  Recovery recovery;
  ASSERT_TRUE(RecoverBase(&recovery).ok());
  EXPECT_FALSE(recovery.finished);
  EXPECT_EQ(recovery.removed_leftovers, 3);
  ExpectOld();
  EXPECT_EQ(Files(), (std::set<std::string>{kObjectsFileName, kQuestionsFileName,
                                            "база обьектов.db.tmp-notours"}));
}

// A program that knows no journal changed the questions after the journal
// was written: finishing it would overwrite that change.
TEST_F(BaseCommitTest, AFileChangedAfterTheJournalIsNotOverwritten) {
  LeaveJournal(false);
  // Put back from elsewhere with its old time, as a restore or "mv" does: the
  // file is another one all the same.
  WriteAll("restored", "newer questions");
  struct stat st;
  ASSERT_EQ(::stat(kQuestionsFileName, &st), 0);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, "restored", times, 0), 0);
  ASSERT_EQ(::rename("restored", kQuestionsFileName), 0);
  EXPECT_TRUE(FindLeftovers().journal_conflict);
  const Status s = RecoverBase();
  EXPECT_EQ(s.code(), kJournalConflict);
  EXPECT_EQ(ReadAll(kQuestionsFileName), "newer questions");
  EXPECT_EQ(ReadAll(kObjectsFileName), "old objects");
  EXPECT_TRUE(FindLeftovers().journal);
  // A change refuses to go on over it.
  EXPECT_EQ(CommitBase(Both()).code(), kJournalConflict);
}

// A journal renames only temporary files of the base's own files, in the
// base's folder; anything else is not a journal of ours.
TEST_F(BaseCommitTest, AJournalNamingOtherFilesIsNotFollowed) {
  testing_support::TempDir elsewhere;
  WriteAll("victim", "keep");
  const std::string victim = elsewhere.path() + "/victim";
  ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
  for (const std::string& name : {victim, std::string("../victim"), std::string("victim"),
                                  std::string(kObjectsFileName) + ".tmp-1-2-3/../../victim"}) {
    SCOPED_TRACE(name);
    WriteAll(kJournalName, "kvirlon journal 1\nobjects=" + name + "\nend\n");
    ASSERT_TRUE(RecoverBase().ok());
    ExpectOld();
    EXPECT_EQ(ReadAll(victim), "keep");
    EXPECT_EQ(Files(), kBase);
  }
}

// A failing sync of the folder before the journal is written stops the
// change there: the journal never names files the disk may not have.
TEST_F(BaseCommitTest, TheNewFilesReachTheDiskBeforeTheCommitPoint) {
  SetFolderSyncFault(EIO);
  const Status s = CommitBase(Both());
  SetFolderSyncFault(0);
  EXPECT_EQ(s.code(), EIO);
  EXPECT_FALSE(s.IsUnsynced());
  ExpectOld();
  EXPECT_EQ(Files(), kBase);
}

// Every change of one file finishes a change left at its commit point
// before its own: it never writes between that change's steps, where the
// journal would then be refused for ever (a file no longer as it recorded)
// and the base stay a mix.
TEST_F(BaseCommitTest, AChangeOfOneFileFinishesAnInterruptedChangeFirst) {
  using testing_support::MakeRecord;
  using testing_support::Records;
  const std::string older = Records({MakeRecord({"older"})});
  const std::string old_objects = Records({MakeRecord({"old"})});
  const std::string new_objects = Records({MakeRecord({"new 1"}), MakeRecord({"new 2"})});
  const std::string new_questions = Records({MakeRecord({"new base", "1?", "2?", "3?", "4?", "5?"})});
  const FieldTexts added{"added", "1", "2", "3", "4", "5"};
  const FieldTexts saved{"saved base", "a?", "b?", "c?", "d?", "e?"};
  struct Case {
    const char* name;
    std::function<void(KnowledgeBase&)> change;
    // objects, questions, backup afterwards ("" for none)
    std::function<std::string()> objects, questions, backup;
  };
  const auto record = [](const FieldTexts& f) {
    return Records({MakeRecord({f[0], f[1], f[2], f[3], f[4], f[5]})});
  };
  const Case cases[] = {
      // The objects file the editor loaded is the backup now: the add is
      // refused rather than written there.
      {"add an object", [&](KnowledgeBase& base) { EXPECT_TRUE(AppendObject(base, added).IsChangedOnDisk()); },
       [&] { return new_objects; }, [&] { return new_questions; }, [&] { return old_objects; }},
      {"save the questions", [&](KnowledgeBase& base) { ASSERT_TRUE(ReplaceQuestions(base, saved).ok()); },
       [&] { return new_objects; }, [&] { return record(saved); }, [&] { return old_objects; }},
      {"restore the backup", [](KnowledgeBase&) { ASSERT_TRUE(RestoreObjectsBackup().ok()); },
       [&] { return old_objects; }, [&] { return new_questions; }, [&] { return new_objects; }},
      {"clear", [](KnowledgeBase& base) { EraseObjectsFile(base); },
       [] { return std::string(); }, [&] { return new_questions; }, [&] { return new_objects; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : Files()) ::unlink(name.c_str());
    WriteAll(kObjectsFileName, old_objects);
    WriteAll(kQuestionsFileName, Records({MakeRecord({"old base", "1?", "2?", "3?", "4?", "5?"})}));
    WriteAll(kObjectsBackupName, older);
    // Killed at its commit point: both new files and the journal written.
    LeaveCommitPoint(new_objects, new_questions);
    // The window loaded the base before (its handles on the old files).
    KnowledgeBase base;
    base.OpenBase();
    base.LoadBaseForEditor();
    base.Latch.Take();
    c.change(base);
    const auto bytes = [](const char* file) { return Exists(file) ? ReadAll(file) : std::string(); };
    EXPECT_EQ(bytes(kObjectsFileName), c.objects());
    EXPECT_EQ(bytes(kQuestionsFileName), c.questions());
    EXPECT_EQ(bytes(kObjectsBackupName), c.backup());
    EXPECT_TRUE(FindLeftovers().empty());
  }
}

// Another program that holds the lock makes a change wait, then refuse; the
// holder's own nested calls never wait for themselves.
TEST_F(BaseCommitTest, OneWriterAtATime) {
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    BaseLock lock;
    const bool ok = lock.Take(BaseLock::Kind::kExclusive).ok();
    char c = ok ? 'y' : 'n';
    (void)::write(ready[1], &c, 1);
    (void)::read(release[0], &c, 1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  BaseLock shared;
  EXPECT_TRUE(shared.Take(BaseLock::Kind::kShared, std::chrono::milliseconds(50)).IsBusy());
  // A change waits as long as it is told to, then refuses.
  const auto wait = BaseLock::DefaultWait();
  BaseLock::SetDefaultWait(std::chrono::milliseconds(50));
  EXPECT_TRUE(ReplaceObjects({}, ObjectsFileStamp()).IsBusy());
  BaseLock::SetDefaultWait(wait);
  ExpectOld();
  (void)::write(release[1], "x", 1);
  int status = 0;
  ::waitpid(child, &status, 0);

  BaseLock outer;
  ASSERT_TRUE(outer.Take(BaseLock::Kind::kExclusive).ok());
  EXPECT_TRUE(CommitBase(Both()).ok());  // takes the lock again inside
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

}  // namespace
