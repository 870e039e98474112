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
#include <map>
#include <set>
#include <thread>

#include "storage/base_commit.h"
#include "storage/base_lock.h"
#include "storage/knowledge_base.h"
#include "storage/operations.h"
#include "storage/picture_files.h"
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
    // The pictures' folder is looked at by its own tests.
    if (name != "." && name != ".." && name != kPicturesFolder) out.insert(name);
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
    LeaveJournalOf("new objects", "new questions", questions_renamed);
  }
  static void LeaveJournalOf(const std::string& new_objects, const std::string& new_questions,
                             bool questions_renamed) {
    const CommitPoint left = LeaveCommitPoint(new_objects, new_questions);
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
      {"add an object",
       [&](KnowledgeBase& base) { EXPECT_TRUE(AppendObject(base, added).IsChangedOnDisk()); },
       [&] { return new_objects; }, [&] { return new_questions; }, [&] { return old_objects; }},
      {"save the questions",
       [&](KnowledgeBase& base) { ASSERT_TRUE(ReplaceQuestions(base, saved).ok()); },
       [&] { return new_objects; }, [&] { return record(saved); }, [&] { return old_objects; }},
      {"restore the backup", [](KnowledgeBase&) { ASSERT_TRUE(RestoreObjectsBackup().ok()); },
       [&] { return old_objects; }, [&] { return new_questions; }, [&] { return new_objects; }},
      {"clear", [](KnowledgeBase& base) { ASSERT_TRUE(EraseObjectsFile(base).ok()); },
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

// A copy of the folder (cp -a, an archive, a plain copy) or the medium
// mounted again gives every file another device and inode: the change still
// finishes, its files told by their size and contents.
TEST_F(BaseCommitTest, ACopiedBaseFinishesItsChange) {
  for (bool keep_times : {true, false}) {
    for (bool questions_renamed : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "times kept " << keep_times << ", questions renamed " << questions_renamed);
      testing_support::TempDir original;
      SetUp();
      LeaveJournal(questions_renamed);
      const std::set<std::string> names = Files();
      testing_support::TempDir copy;
      for (const std::string& name : names) {
        const std::string from = original.path() + "/" + name, to = copy.path() + "/" + name;
        WriteAll(to, ReadAll(from));
        struct stat st;
        ASSERT_EQ(::stat(from.c_str(), &st), 0);
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (keep_times) {
          ASSERT_EQ(::utimensat(AT_FDCWD, to.c_str(), times, 0), 0);
        }
      }
      ASSERT_EQ(::chdir(copy.path().c_str()), 0);
      EXPECT_FALSE(FindLeftovers().journal_conflict);
      Recovery recovery;
      ASSERT_TRUE(RecoverBase(&recovery).ok());
      EXPECT_TRUE(recovery.finished);
      ExpectNew();
    }
  }
}

// What the journal names must still be what the change wrote: a temporary
// file cut short (a copy that stopped) is not renamed into the base, and
// nothing is removed.
TEST_F(BaseCommitTest, ADamagedTemporaryFileIsNotFinished) {
  LeaveJournal(false);
  const std::set<std::string> before = Files();
  std::string objects;
  for (const std::string& name : before)
    if (name.rfind(std::string(kObjectsFileName) + ".tmp-", 0) == 0) objects = name;
  ASSERT_FALSE(objects.empty());
  WriteAll(objects, "new obj");
  EXPECT_TRUE(FindLeftovers().journal_damaged_files);
  EXPECT_EQ(RecoverBase().code(), kChangeDamaged);
  ExpectOld();
  EXPECT_EQ(Files(), before);
}

// A journal this program did not write whole (cut short, garbage, far too
// long, a FIFO, a link to a device) is never finished and never waited for;
// beside temporary files that may hold a committed change it removes
// nothing and the base is not read; alone it names nothing and goes.
TEST_F(BaseCommitTest, ADamagedJournalKeepsEveryFile) {
  // A FIFO or a device that blocked would hang the test: it fails instead.
  ::alarm(60);
  const std::string whole_start =
      "kvirlon journal 1\nobjects=" + std::string(kObjectsFileName) + ".tmp-1-2-3\n";
  const struct {
    const char* name;
    std::function<void()> make;
  } kJournals[] = {
      {"cut short", [&] { WriteAll(kJournalName, whole_start); }},
      {"garbage", [] { WriteAll(kJournalName, std::string("\x01\xff garbage\n", 12)); }},
      {"far too long",
       [] { WriteAll(kJournalName, "kvirlon journal 1\n" + std::string(1 << 20, '\n')); }},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo(kJournalName, 0644), 0); }},
      {"a link to an endless device", [] { ASSERT_EQ(::symlink("/dev/zero", kJournalName), 0); }},
  };
  for (const auto& journal : kJournals) {
    for (bool beside : {true, false}) {
      SCOPED_TRACE(testing::Message() << journal.name << (beside ? ", temporaries beside" : ", alone"));
      for (const std::string& name : Files()) ::unlink(name.c_str());
      SetUp();
      std::string objects, questions;
      if (beside) {
        ASSERT_TRUE(WriteTemporary(kObjectsFileName, "new objects", objects).ok());
        ASSERT_TRUE(WriteTemporary(kQuestionsFileName, "new questions", questions).ok());
      }
      journal.make();
      const std::set<std::string> before = Files();
      const Leftovers found = FindLeftovers();
      EXPECT_TRUE(found.journal_damaged);
      EXPECT_EQ(found.mixed, beside);
      const Status s = RecoverBase();
      BaseSnapshot snapshot;
      const Status read = ReadBaseSnapshot(snapshot);
      if (beside) {
        EXPECT_EQ(s.code(), kJournalDamaged);
        EXPECT_EQ(Files(), before);
        EXPECT_EQ(ReadAll(objects), "new objects");
        EXPECT_EQ(read.code(), kJournalDamaged);
        EXPECT_TRUE(snapshot.leftovers.journal_damaged);
        EXPECT_EQ(CommitBase(Both()).code(), kJournalDamaged);
      } else {
        EXPECT_TRUE(s.ok()) << s.ToString();
        EXPECT_EQ(Files(), kBase);
        EXPECT_TRUE(read.ok());
      }
      ExpectOld();
    }
  }
  ::alarm(0);
}

// A change that cannot be finished now (a read-only folder) leaves the base
// readable as it was before, as long as neither file was replaced yet; with
// one replaced and the other not, neither state is read.
TEST_F(BaseCommitTest, AnUnfinishedChangeIsReadWholeOrNotAtAll) {
  using testing_support::MakeRecord;
  using testing_support::Records;
  for (bool questions_renamed : {false, true}) {
    SCOPED_TRACE(questions_renamed);
    for (const std::string& name : Files()) ::unlink(name.c_str());
    WriteAll(kObjectsFileName, Records({MakeRecord({"old"})}));
    WriteAll(kQuestionsFileName, Records({MakeRecord({"old base"})}));
    LeaveJournalOf(Records({MakeRecord({"new"})}), Records({MakeRecord({"new base"})}),
                   questions_renamed);
    const std::set<std::string> before = Files();
    Status recovered, read;
    BaseSnapshot snapshot;
    {
      testing_support::HonourPermissions honour;
      ASSERT_EQ(::chmod(".", 0555), 0);
      recovered = RecoverBase();
      read = ReadBaseSnapshot(snapshot);
      ::chmod(".", 0755);
    }
    EXPECT_TRUE(recovered.IsReadOnly()) << recovered.ToString();
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(snapshot.leftovers.mixed, questions_renamed);
    if (questions_renamed) {
      EXPECT_TRUE(read.IsUnfinishedMix()) << read.ToString();
    } else {
      ASSERT_TRUE(read.ok()) << read.ToString();
      ASSERT_EQ(snapshot.objects.size(), 1u);
      EXPECT_EQ(snapshot.objects[0].Name().Text(), "old");
      EXPECT_EQ(snapshot.questions.BaseName().Text(), "old base");
    }
    // Once the folder takes the renames, the next open finishes it.
    ASSERT_TRUE(RecoverBase().ok());
    ASSERT_TRUE(ReadBaseSnapshot(snapshot).ok());
    EXPECT_EQ(snapshot.objects[0].Name().Text(), "new");
    EXPECT_EQ(snapshot.questions.BaseName().Text(), "new base");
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

// A folder that may be entered and written but not read (mode 0333) cannot
// be locked itself: two programs then lock a file in it, and still change
// the base one at a time. Where no lock can be had at all, nothing changes.
TEST_F(BaseCommitTest, AFolderThatCannotBeReadIsLockedThroughAFile) {
  testing_support::HonourPermissions honour;
  ASSERT_EQ(::chmod(".", 0333), 0);
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    BaseLock lock;
    char c = lock.Take(BaseLock::Kind::kExclusive).ok() ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    (void)!::read(release[0], &c, 1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  {
    BaseLock lock;
    EXPECT_TRUE(lock.Take(BaseLock::Kind::kExclusive, std::chrono::milliseconds(50)).IsBusy());
  }
  (void)!::write(release[1], "x", 1);
  ::waitpid(child, nullptr, 0);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
  EXPECT_TRUE(CommitBase(Both()).ok());

  // Not even the lock file can be had (something else has its name).
  ::unlink(kLockFileName);
  ASSERT_EQ(::mkdir(kLockFileName, 0755), 0);
  BaseChange change;
  change.objects = "newer objects";
  const Status s = CommitBase(change);
  EXPECT_EQ(s.code(), kNoLock) << s.ToString();
  BaseLock reader;
  EXPECT_TRUE(reader.Take(BaseLock::Kind::kShared).ok());
  ::chmod(".", 0755);
  EXPECT_EQ(ReadAll(kObjectsFileName), "new objects");
}

// The pictures beside the base change with the two files, in the same one
// commit: old pictures with the old files, new with the new, never some of
// each.
class PictureCommitTest : public BaseCommitTest {
 protected:
  void SetUp() override {
    BaseCommitTest::SetUp();
    ASSERT_EQ(::mkdir(kPicturesFolder, 0755), 0);
    WriteAll(PicturePath("Волк.jpg"), "old wolf");
    WriteAll(PicturePath("Лиса.png"), "old fox");
  }
  // The wolf's picture replaced, the fox's removed, a hare's added.
  static BaseChange WithPictures() {
    BaseChange change = Both();
    change.pictures = {{"Волк.jpg", "new wolf"}, {"Лиса.png", std::nullopt}, {"Заяц.jpg", "new hare"}};
    return change;
  }
  static std::map<std::string, std::string> Pictures() {
    std::map<std::string, std::string> out;
    DIR* dir = ::opendir(kPicturesFolder);
    if (!dir) return out;
    while (dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") out[name] = ReadAll(PicturePath(name));
    }
    ::closedir(dir);
    return out;
  }
  static const std::map<std::string, std::string>& OldPictures() {
    static const std::map<std::string, std::string> old{{"Волк.jpg", "old wolf"},
                                                        {"Лиса.png", "old fox"}};
    return old;
  }
  static const std::map<std::string, std::string>& NewPictures() {
    static const std::map<std::string, std::string> now{{"Волк.jpg", "new wolf"},
                                                        {"Заяц.jpg", "new hare"}};
    return now;
  }
  // The state WithPictures' commit leaves at its commit point, written as
  // the commit writes it.
  static void LeavePictureCommitPoint() {
    const CommitPoint left = LeaveCommitPoint("new objects", "new questions");
    std::string wolf, hare;
    ASSERT_TRUE(WriteTemporary(PicturePath("Волк.jpg"), "new wolf", wolf).ok());
    ASSERT_TRUE(WriteTemporary(PicturePath("Заяц.jpg"), "new hare", hare).ok());
    const auto name = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
    std::string journal = ReadAll(kJournalName);
    journal.erase(journal.size() - 4);  // "end\n"
    journal += "picture=Волк.jpg\npicture-temporary=" + name(wolf) +
               "\npicture-new=" + JournalState(wolf.c_str()) +
               "\npicture-was=" + JournalState(PicturePath("Волк.jpg").c_str()) +
               "\npicture=Лиса.png\npicture-was=" + JournalState(PicturePath("Лиса.png").c_str()) +
               "\npicture=Заяц.jpg\npicture-temporary=" + name(hare) +
               "\npicture-new=" + JournalState(hare.c_str()) + "\npicture-was=none\nend\n";
    WriteAll(kJournalName, journal);
  }
  // The steps of finishing it, in the order the commit takes them.
  static std::vector<std::function<void()>> FinishingSteps() {
    const auto rename_temporary = [](const std::string& folder, const std::string& file) {
      return [folder, file] {
        const std::string prefix = file + ".tmp-";
        DIR* dir = ::opendir(folder.c_str());
        while (dirent* entry = ::readdir(dir)) {
          const std::string name = entry->d_name;
          if (name.rfind(prefix, 0) == 0) {
            ASSERT_EQ(::rename((folder + "/" + name).c_str(), (folder + "/" + file).c_str()), 0);
          }
        }
        ::closedir(dir);
      };
    };
    return {rename_temporary(".", kObjectsBackupName),
            [] { ASSERT_EQ(::unlink(PicturePath("Лиса.png").c_str()), 0); },
            rename_temporary(kPicturesFolder, "Волк.jpg"),
            rename_temporary(kPicturesFolder, "Заяц.jpg"),
            rename_temporary(".", kQuestionsFileName),
            rename_temporary(".", kObjectsFileName)};
  }
};

TEST_F(PictureCommitTest, PicturesChangeWithBothFiles) {
  ASSERT_TRUE(CommitBase(WithPictures()).ok());
  ExpectNew();
  EXPECT_EQ(Pictures(), NewPictures());
  // A change of the pictures alone leaves the two files as they are.
  BaseChange pictures;
  pictures.pictures = {{"Заяц.jpg", std::nullopt}};
  ASSERT_TRUE(CommitBase(pictures).ok());
  EXPECT_EQ(Pictures(), (std::map<std::string, std::string>{{"Волк.jpg", "new wolf"}}));
  ExpectNew();
}

TEST_F(PictureCommitTest, AFailureBeforeTheCommitPointChangesNoPicture) {
  // Every byte count up to all of the change's writes: the two files, both
  // pictures, the journal.
  for (std::size_t after = 0; after < 4000; after += 11) {
    SCOPED_TRACE(after);
    Status s;
    {
      testing_support::FailingWrites failing(after, EIO);
      s = CommitBase(WithPictures());
    }
    if (s.ok()) break;
    EXPECT_EQ(s.code(), EIO);
    ExpectOld();
    EXPECT_EQ(Pictures(), OldPictures());
    EXPECT_EQ(Files(), kBase);
  }
  ExpectNew();
  EXPECT_EQ(Pictures(), NewPictures());
}

TEST_F(PictureCommitTest, AFolderMadeForAFailedChangeGoesWithIt) {
  ::unlink(PicturePath("Волк.jpg").c_str());
  ::unlink(PicturePath("Лиса.png").c_str());
  ASSERT_EQ(::rmdir(kPicturesFolder), 0);
  BaseChange change;
  change.pictures = {{"Волк.jpg", "new wolf"}};
  {
    testing_support::FailingWrites failing(2, ENOSPC);
    EXPECT_EQ(CommitBase(change).code(), ENOSPC);
  }
  EXPECT_FALSE(Exists(kPicturesFolder));
  ASSERT_TRUE(CommitBase(change).ok());
  EXPECT_EQ(Pictures(), (std::map<std::string, std::string>{{"Волк.jpg", "new wolf"}}));
  // A link in the folder's place is not written through.
  ASSERT_EQ(::rename(kPicturesFolder, "elsewhere"), 0);
  ASSERT_EQ(::symlink("elsewhere", kPicturesFolder), 0);
  EXPECT_EQ(CommitBase(change).code(), ENOTDIR);
}

// Killed anywhere after its commit point, the change is read whole or not
// at all meanwhile (old: nothing of it in place yet), and the next open
// finishes it.
TEST_F(PictureCommitTest, AnInterruptedChangeIsFinishedAndNeverReadHalfWay) {
  const auto steps = FinishingSteps();
  for (std::size_t done = 0; done <= steps.size(); ++done) {
    SCOPED_TRACE(done);
    for (const auto& [name, data] : Pictures()) ::unlink(PicturePath(name).c_str());
    ::rmdir(kPicturesFolder);
    for (const std::string& name : Files()) ::unlink(name.c_str());
    SetUp();
    LeavePictureCommitPoint();
    for (std::size_t i = 0; i < done; ++i) steps[i]();
    const Leftovers found = FindLeftovers();
    EXPECT_TRUE(found.journal);
    EXPECT_FALSE(found.journal_conflict);
    // Only the backup renamed, or everything readers read: a whole state.
    EXPECT_EQ(found.mixed, done >= 2 && done < steps.size());
    BaseSnapshot snapshot;
    const Status read = ReadBaseSnapshot(snapshot);
    EXPECT_EQ(read.IsUnfinishedMix(), found.mixed) << read.ToString();
    if (done < 2) {
      ASSERT_TRUE(read.ok());
      ASSERT_EQ(snapshot.pictures.size(), 2u);
      EXPECT_EQ(snapshot.pictures[0].name, "Волк.jpg");
      EXPECT_EQ(snapshot.pictures[0].stamp.size, 8);  // "old wolf", not a temporary
      EXPECT_EQ(snapshot.pictures[1].name, "Лиса.png");
    }
    Recovery recovery;
    ASSERT_TRUE(RecoverBase(&recovery).ok());
    EXPECT_TRUE(recovery.finished);
    ExpectNew();
    EXPECT_EQ(Pictures(), NewPictures());
    // Finishing it again changes nothing.
    ASSERT_TRUE(RecoverBase().ok());
    EXPECT_EQ(Pictures(), NewPictures());
  }
}

// A picture another program put in place after the journal (a picture to
// be removed, or one to be replaced) stops the journal: nothing of it is
// overwritten or removed.
TEST_F(PictureCommitTest, APictureChangedAfterTheJournalIsNotOverwritten) {
  for (const char* changed : {"Лиса.png", "Волк.jpg", "Заяц.jpg"}) {
    SCOPED_TRACE(changed);
    for (const auto& [name, data] : Pictures()) ::unlink(PicturePath(name).c_str());
    for (const std::string& name : Files()) ::unlink(name.c_str());
    ::rmdir(kPicturesFolder);
    SetUp();
    LeavePictureCommitPoint();
    WriteAll(PicturePath(changed), "someone else's");
    EXPECT_TRUE(FindLeftovers().journal_conflict);
    EXPECT_EQ(RecoverBase().code(), kJournalConflict);
    ExpectOld();
    EXPECT_EQ(ReadAll(PicturePath(changed)), "someone else's");
  }
}

// A journal removes or renames only pictures' files in the pictures'
// folder, from temporary files of their own.
TEST_F(PictureCommitTest, AJournalNamingOtherFilesIsNotFollowed) {
  WriteAll("victim.jpg", "keep");
  std::string wolf;
  ASSERT_TRUE(WriteTemporary(PicturePath("Волк.jpg"), "new wolf", wolf).ok());
  const std::string temporary = wolf.substr(wolf.rfind('/') + 1);
  for (const std::string& lines :
       {std::string("picture=../victim.jpg\npicture-was=none\n"),
        std::string("picture=a/b.jpg\npicture-was=none\n"),
        std::string("picture=victim.txt\npicture-was=none\n"),
        "picture=Лиса.png\npicture-temporary=" + temporary + "\npicture-new=none\npicture-was=none\n",
        std::string("picture-was=none\npicture=Лиса.png\n"),
        std::string("picture=Лиса.png\npicture-was=none\npicture=лиса.PNG\npicture-was=none\n")}) {
    SCOPED_TRACE(lines);
    WriteAll(kJournalName, "kvirlon journal 1\n" + lines + "end\n");
    EXPECT_TRUE(FindLeftovers().journal_damaged);
    // The temporary picture may hold a change: everything stays.
    EXPECT_EQ(RecoverBase().code(), kJournalDamaged);
    EXPECT_EQ(ReadAll("victim.jpg"), "keep");
    EXPECT_EQ(ReadAll(PicturePath("Лиса.png")), "old fox");
  }
  // Without it the damaged journal names nothing there is to finish.
  ::unlink(wolf.c_str());
  ASSERT_TRUE(RecoverBase().ok());
  EXPECT_EQ(Pictures(), OldPictures());
  EXPECT_FALSE(FindLeftovers().journal);
}

TEST_F(PictureCommitTest, TheNextOpenRemovesTemporaryPictures) {
  std::string wolf;
  ASSERT_TRUE(WriteTemporary(PicturePath("Волк.jpg"), "new wolf", wolf).ok());
  WriteAll(PicturePath("Заметки.txt.tmp-1-2-3"), "not a picture's");
  const Leftovers found = FindLeftovers();
  EXPECT_EQ(found.temporaries, std::vector<std::string>{wolf});
  EXPECT_FALSE(found.mixed);
  Recovery recovery;
  ASSERT_TRUE(RecoverBase(&recovery).ok());
  EXPECT_EQ(recovery.removed_leftovers, 1);
  auto expected = OldPictures();
  expected["Заметки.txt.tmp-1-2-3"] = "not a picture's";
  EXPECT_EQ(Pictures(), expected);
}

TEST_F(PictureCommitTest, TwoNamesOfOneFileInOneChangeAreRefused) {
  for (const std::vector<PictureChange>& pictures :
       {std::vector<PictureChange>{{"Волк.jpg", "a"}, {"волк.JPG", std::nullopt}},
        std::vector<PictureChange>{{"Волк.jpg", "a"}, {"Волк.jpg", "b"}},
        std::vector<PictureChange>{{"../Волк.jpg", "a"}},
        std::vector<PictureChange>{{"Волк.gif", "a"}}}) {
    BaseChange change = Both();
    change.pictures = pictures;
    EXPECT_EQ(CommitBase(change).code(), EINVAL) << pictures[0].name;
    ExpectOld();
    EXPECT_EQ(Pictures(), OldPictures());
  }
}

// The table's save: a picture changed by another program since the table
// read it is not overwritten or removed unseen.
TEST_F(PictureCommitTest, ASaveRefusesOverAPictureChangedSinceTheRead) {
  BaseSnapshot read;
  ASSERT_TRUE(ReadBaseSnapshot(read).ok());
  ASSERT_TRUE(read.pictures_folder);
  ASSERT_EQ(read.pictures.size(), 2u);
  const std::vector<PlannedPicture> planned = {{{"Лиса.png", std::nullopt}, read.pictures[1].stamp},
                                               {{"Заяц.jpg", "new hare"}, std::nullopt}};
  WriteAll(PicturePath("Заяц.jpg"), "someone else's hare");
  Status s = ReplaceObjectsAndQuestions(nullptr, nullptr, read, planned);
  EXPECT_TRUE(s.IsChangedOnDisk());
  EXPECT_EQ(s.context(), PicturePath("Заяц.jpg"));
  EXPECT_EQ(ReadAll(PicturePath("Лиса.png")), "old fox");
  ::unlink(PicturePath("Заяц.jpg").c_str());
  ASSERT_TRUE(ReplaceObjectsAndQuestions(nullptr, nullptr, read, planned).ok());
  EXPECT_EQ(Pictures(),
            (std::map<std::string, std::string>{{"Волк.jpg", "old wolf"}, {"Заяц.jpg", "new hare"}}));
}

}  // namespace
