/*
 * Tests the storage operations on a base of three names: the objects file, the questions file and
 * the objects backup, each test inside a fresh temporary folder that its TempDir makes the working
 * directory. OperationsTest follows the editor: LoadForEditor fills a KnowledgeBase, the add,
 * question save, clear and new-base operations change it, and the base's Latch carries a pending
 * failure between steps. ObjectsFileTest follows the table: ReadBaseSnapshot or ObjectsFileStamp
 * records what was read, and a later replace refuses with kChangedOnDisk when the files moved
 * since. Fault helpers fail writes or enforce permissions, so each refusal is checked to leave the
 * folder's bytes as they were.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "storage/operations.h"
#include "support/base_fixtures.h"
#include "support/faults.h"
#include "support/temp_dir.h"

using namespace storage;
using testing_support::Exists;
using testing_support::FileSize;
using testing_support::MakeRecord;
using testing_support::ReadAll;
using testing_support::RecordBytesOf;
using testing_support::Records;
using testing_support::WriteAll;
using testing_support::WriteBase;

namespace {

// Six texts for one object, the first its name: the add tests read the first back through Name().
const FieldTexts kHedgehog{"Ёж", "лес", "всеядное", "маленький", "иглы", "нет"};

// dir_ is declared before base_, so the folder exists and is entered before the base is built, and
// base_ is destroyed before dir_.
class OperationsTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  KnowledgeBase base_;
};

// The 7-byte "partial" tail is shorter than a record, so the load counts three whole records and
// the add writes from the end of the third.
TEST_F(OperationsTest, AppendObjectWritesAfterTheLastWholeRecord) {
  WriteBase(testing_support::ThreeAnimals() + "partial", testing_support::AnimalQuestions());
  LoadForEditor(base_);
  ASSERT_EQ(base_.ObjectCount, 3);
  ASSERT_TRUE(AppendObject(base_, kHedgehog).ok());
  EXPECT_EQ(base_.ObjectCount, 4);
  // 606 bytes per record: 1818 + 7 bytes before, 2424 after, so the new record lies over the tail
  // instead of after it.
  EXPECT_EQ(FileSize(kObjectsFileName), 4 * 606);
  // ObjectTable is indexed from 1: the fourth object, the one just added, is at [4].
  EXPECT_EQ(ReadAll(kObjectsFileName).substr(3 * 606), RecordBytesOf(base_.ObjectTable[4]));
  EXPECT_EQ(base_.ObjectTable[4].Name().Text(), "Ёж");
}

// Both cases make the write fail, once in the layer and once in the system, and check that the
// returned status is the write's own while the latch keeps its earlier code.
TEST_F(OperationsTest, AppendObjectReturnsItsOwnFailureAndKeepsAPendingOne) {
  const struct {
    const char* name;
    std::function<void()> fault;
    Status::Origin origin;
    int code;
  } kCases[] = {
      {"a write on the unopened handle", [] {}, Status::Origin::kLayer, kWriteNotOpen},
      {"a device that fails", [] { WriteAll(kObjectsFileName, ""); }, Status::Origin::kSystem, EIO},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ::unlink(kObjectsFileName);
    // An empty questions file lets OpenBase find one, so only the objects handle differs between
    // the cases.
    WriteAll(kQuestionsFileName, "");
    c.fault();
    KnowledgeBase base;
    base.OpenBase();
    // AppendObject must report its own failure without taking or overwriting this one: Peek below
    // still sees kReadPastEnd.
    base.Latch.Fail(kReadPastEnd);  // pending from an earlier step
    // An allowance of 0 bytes: the first write fails at once with EIO.
    testing_support::FailingWrites failing(0, EIO);
    const Status s = AppendObject(base, kHedgehog);
    EXPECT_EQ(s.origin(), c.origin);
    EXPECT_EQ(s.code(), c.code);
    EXPECT_EQ(base.ObjectCount, 0);
    EXPECT_EQ(base.Latch.Peek(), kReadPastEnd);
  }
}

TEST_F(OperationsTest, AppendObjectRefusesAThirtyFirstObject) {
  std::string objects;
  // MaxObjects records, each with a name and five answers, fill the table exactly.
  for (int i = 0; i < MaxObjects; ++i) objects += Records({MakeRecord({"n", "1", "2", "3", "4", "5"})});
  WriteBase(objects, "");
  LoadForEditor(base_);
  const Status s = AppendObject(base_, kHedgehog);
  // The refusal comes before any write: the file's bytes and the count stay as loaded.
  EXPECT_EQ(s.code(), kTableFull);
  EXPECT_EQ(ReadAll(kObjectsFileName), objects);
  EXPECT_EQ(base_.ObjectCount, MaxObjects);
}

// Another program replaced or removed the objects file between the
// editor's load and its add (an import, the table's save, a clear): the
// record never goes into the file the editor still has open, the backup
// now, or nowhere; the add is refused, and the next load adds it.
TEST_F(OperationsTest, AppendObjectRefusesAFileReplacedSinceTheLoad) {
  const std::string two = Records({MakeRecord({"other 1"}), MakeRecord({"other 2"})});
  const struct {
    const char* name;
    std::function<void()> meanwhile;
  } kCases[] = {
      {"replaced",
       [&] {
         // ReplaceObjects succeeds with the current stamp and moves the three animals into the
         // backup, as the check on the backup below expects.
         ASSERT_TRUE(
             ReplaceObjects({MakeRecord({"other 1"}), MakeRecord({"other 2"})}, ObjectsFileStamp())
                 .ok());
       }},
      {"moved aside", [] { ASSERT_EQ(::rename(kObjectsFileName, kObjectsBackupName), 0); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ::unlink(kObjectsBackupName);
    WriteBase(testing_support::ThreeAnimals(), testing_support::AnimalQuestions());
    KnowledgeBase base;
    LoadForEditor(base);
    ASSERT_EQ(base.ObjectCount, 3);
    c.meanwhile();
    // What stands under the objects name once the other program is done, or "missing" when nothing
    // does, to show that the refused add left it alone.
    const std::string objects = Exists(kObjectsFileName) ? ReadAll(kObjectsFileName) : "missing";
    // The refusal is reported as IsChangedOnDisk, and the count stays at the three loaded objects.
    EXPECT_TRUE(AppendObject(base, kHedgehog).IsChangedOnDisk());
    EXPECT_EQ(ReadAll(kObjectsBackupName), testing_support::ThreeAnimals());
    EXPECT_EQ(Exists(kObjectsFileName) ? ReadAll(kObjectsFileName) : "missing", objects);
    EXPECT_EQ(base.ObjectCount, 3);
  }
  // Loaded again, the add goes into the file there is now.
  WriteAll(kObjectsFileName, two);
  // A fresh load of the fixture's base reads the two records now there, so the add is accepted.
  LoadForEditor(base_);
  ASSERT_TRUE(AppendObject(base_, kHedgehog).ok());
  // The two records stay at the front and the new one follows at 1212, giving 1818 bytes.
  EXPECT_EQ(ReadAll(kObjectsFileName).substr(0, 2 * 606), two);
  EXPECT_EQ(FileSize(kObjectsFileName), 3 * 606);
}

// Every change of the base, run where the base cannot be changed.
struct Change {
  const char* name;
  // Takes the editor's base. The table changes ignore it and read the files themselves.
  std::function<Status(KnowledgeBase&)> run;
};
// Eight changes: the editor's four, the activation's new base, the table's save and restore, and a
// save of the questions alone.
std::vector<Change> EveryChange() {
  return {
      {"editor: add", [](KnowledgeBase& base) { return AppendObject(base, kHedgehog); }},
      {"editor: save the questions",
       [](KnowledgeBase& base) { return ReplaceQuestions(base, kHedgehog); }},
      {"editor: clear", [](KnowledgeBase& base) { return EraseObjectsFile(base); }},
      {"editor: clear, made anew", [](KnowledgeBase& base) { return CreateObjectsFile(base); }},
      {"activation: a new base", [](KnowledgeBase& base) { return CreateMissingBase(base); }},
      {"table: save",
       [](KnowledgeBase&) {
         BaseSnapshot read;
         // A snapshot read that fails returns its own status, so a refusal already during the read
         // counts for the table save too.
         if (Status s = ReadBaseSnapshot(read); !s.ok()) return s;
         const std::vector<ObjectRecord> objects{MakeRecord({"new"})};
         const KbRecord questions = MakeRecord({"base", "1?", "2?", "3?", "4?", "5?"});
         return ReplaceObjectsAndQuestions(&objects, &questions, read);
       }},
      {"table: restore", [](KnowledgeBase&) { return RestoreObjectsBackup(); }},
      {"questions alone", [](KnowledgeBase&) { return ReplaceQuestionSet(MakeRecord({"base"})); }},
  };
}

// Maps every entry in the working folder to what it holds, so two maps compare equal only if no
// file was made, removed, rewritten or relinked.
std::map<std::string, std::string> FolderFiles() {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    // is_symlink is asked first because is_regular_file follows links: a link is recorded by its
    // target and never read through, and a FIFO or folder is only marked "(other)".
    files[name] = entry.is_symlink() ? "-> " + std::filesystem::read_symlink(entry.path()).string()
                  : entry.is_regular_file() ? ReadAll(name)
                                            : "(other)";
  }
  return files;
}

// A base that may be read but not changed (a read-only folder or medium,
// files without write access): the windows load and consult it, and every
// change refuses at once, says why, and writes nothing.
TEST_F(OperationsTest, AReadOnlyBaseIsReadAndNeverChanged) {
  // For each place, `unwritable` is the path made mode 0555 and `says` is the text the refusal
  // must contain.
  const struct {
    const char* name;
    const char* unwritable;
    const char* says;
  } kPlaces[] = {{"folder", ".", "нет права записи в папку"},
                 {"objects file", kObjectsFileName, "нет права записи в файл «база обьектов.db»"},
                 {"questions file", kQuestionsFileName, "нет права записи в файл «база вопросов.db»"}};
  for (const auto& place : kPlaces) {
    for (const Change& change : EveryChange()) {
      SCOPED_TRACE(testing::Message() << place.name << ": " << change.name);
      ::chmod(".", 0755);
      // Removes every entry, the backup included, so each pass starts from the same files.
      for (const auto& [name, bytes] : FolderFiles()) ::unlink(name.c_str());
      WriteBase(testing_support::ThreeAnimals(), testing_support::AnimalQuestions());
      // A one-record backup, so a change that moved or restored the backup would show in the
      // folder map.
      WriteAll(kObjectsBackupName, Records({MakeRecord({"older"})}));
      // The folder's state just before the permissions are taken away; the change must leave
      // exactly this.
      const auto before = FolderFiles();
      Status s;
      {
        testing_support::HonourPermissions honour;
        // Mode 0555 keeps read and search access, so the load below must still succeed.
        ASSERT_EQ(::chmod(place.unwritable, 0555), 0);
        KnowledgeBase base;
        LoadForEditor(base);
        // Reading is unaffected: three objects, the base's name, and no failure left in the latch.
        EXPECT_EQ(base.ObjectCount, 3);
        EXPECT_EQ(base.QuestionSet.BaseName().Text(), testing_support::W("Звери"));
        EXPECT_EQ(base.Latch.Peek(), 0);
        s = change.run(base);
        ::chmod(place.unwritable, 0755);
      }
      EXPECT_TRUE(s.IsReadOnly()) << s.ToString();
      // rfind from position 0 returns 0 only when the message starts with this text.
      EXPECT_EQ(s.ToString().rfind("База открыта только для чтения: ", 0), 0u) << s.ToString();
      // The message also names what could not be written: the folder or one of the two base files.
      EXPECT_NE(s.ToString().find(place.says), std::string::npos) << s.ToString();
      EXPECT_EQ(FolderFiles(), before);
    }
  }
}

// A base file that is a symbolic link (a base received from someone else),
// a FIFO or a device is never read through, written through or replaced:
// every change and every read refuses it, and the link's target keeps its
// bytes.
TEST_F(OperationsTest, ABaseFileThatIsNotARegularFileIsRefused) {
  ::alarm(60);  // a FIFO that blocked would hang the test
  // Constructing a second TempDir enters it, so notes.txt is written there and its absolute path
  // serves as the links' target.
  testing_support::TempDir elsewhere;
  WriteAll("notes.txt", "someone's notes, not a base");
  const std::string target = elsewhere.path() + "/notes.txt";
  // Back into dir_, where the base files are made.
  ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
  const struct {
    const char* name;
    const char* file;
    std::function<void(const char*)> make;
  } kKinds[] = {
      {"objects: a link", kObjectsFileName,
       [&](const char* f) { ASSERT_EQ(::symlink(target.c_str(), f), 0); }},
      {"questions: a link", kQuestionsFileName,
       [&](const char* f) { ASSERT_EQ(::symlink(target.c_str(), f), 0); }},
      {"backup: a link", kObjectsBackupName,
       [&](const char* f) { ASSERT_EQ(::symlink(target.c_str(), f), 0); }},
      {"questions: a FIFO", kQuestionsFileName, [](const char* f) { ASSERT_EQ(::mkfifo(f, 0644), 0); }},
      {"objects: a FIFO", kObjectsFileName, [](const char* f) { ASSERT_EQ(::mkfifo(f, 0644), 0); }},
      {"objects: a device", kObjectsFileName,
       [](const char* f) { ASSERT_EQ(::symlink("/dev/zero", f), 0); }},
  };
  for (const auto& kind : kKinds) {
    for (const Change& change : EveryChange()) {
      SCOPED_TRACE(testing::Message() << kind.name << ": " << change.name);
      for (const auto& [name, bytes] : FolderFiles()) ::unlink(name.c_str());
      WriteBase(testing_support::ThreeAnimals(), testing_support::AnimalQuestions());
      WriteAll(kObjectsBackupName, Records({MakeRecord({"older"})}));
      ::unlink(kind.file);
      // The real file was removed just before, so the link, FIFO or device link takes its name.
      kind.make(kind.file);
      const auto before = FolderFiles();
      KnowledgeBase base;
      LoadForEditor(base);
      // Clears whatever the load latched, so the status checked below comes from the change alone.
      base.Latch.Take();
      const Status s = change.run(base);
      EXPECT_EQ(s.code(), kNotRegularFile) << s.ToString();
      // The refusal names the file that is not a regular file.
      EXPECT_EQ(s.context(), kind.file);
      EXPECT_EQ(FolderFiles(), before);
      // The target's bytes stay, so nothing wrote through the link.
      EXPECT_EQ(ReadAll(target), "someone's notes, not a base");
    }
    // After the changes the last pass's entry is still in place, so a snapshot read and
    // MayReadBase meet it too and must refuse it.
    BaseSnapshot snapshot;
    const Status read = ReadBaseSnapshot(snapshot);
    EXPECT_EQ(read.code(), kNotRegularFile) << kind.name;
    EXPECT_EQ(MayReadBase().code(), kNotRegularFile) << kind.name;
  }
  ::alarm(0);
}

TEST_F(OperationsTest, LoadForEditorCountsAnEmptiedFileAsNoObjects) {
  // No questions: the test is about the object count alone.
  WriteBase(testing_support::ThreeAnimals(), "");
  LoadForEditor(base_);
  ASSERT_EQ(base_.ObjectCount, 3);
  WriteAll(kObjectsFileName, "");  // emptied behind the program
  LoadForEditor(base_);
  // The second load counts what the file holds now, not the three it held before.
  EXPECT_EQ(base_.ObjectCount, 0);
}

TEST_F(OperationsTest, ReplaceQuestionsWritesOneRecordOrKeepsTheOldFile) {
  const auto old = Records({MakeRecord({"old"}), MakeRecord({"second"})});
  WriteBase("", old);
  const FieldTexts questions{"База", "1?", "2?", "3?", "4?", "5?"};
  {
    // The first 10 bytes go through and the next write fails, well inside the first record.
    testing_support::FailingWrites failing(10, ENOSPC);
    const Status s = ReplaceQuestions(base_, questions);
    EXPECT_EQ(s.code(), ENOSPC);
    // The status names the questions file, and the file keeps its old two records.
    EXPECT_EQ(s.context(), kQuestionsFileName);
  }
  EXPECT_EQ(ReadAll(kQuestionsFileName), old);
  // Without the fault the same call writes exactly one record, the base's QuestionSet, and leaves
  // the handle open.
  ASSERT_TRUE(ReplaceQuestions(base_, questions).ok());
  EXPECT_EQ(ReadAll(kQuestionsFileName), RecordBytesOf(base_.QuestionSet));
  EXPECT_EQ(base_.QuestionSet.Question(5).Text(), "5?");
  EXPECT_TRUE(base_.QuestionsFile.IsOpen());
}

TEST_F(OperationsTest, EraseThenCreateTheObjectsFile) {
  WriteBase(testing_support::ThreeAnimals(), "");
  // The clear removes the objects file without leaving a failure in the latch.
  EraseObjectsFile(base_);
  EXPECT_FALSE(Exists(kObjectsFileName));
  EXPECT_EQ(base_.Latch.Peek(), 0);
  // Made anew, the file is empty and open for the next add.
  ASSERT_TRUE(CreateObjectsFile(base_).ok());
  EXPECT_EQ(FileSize(kObjectsFileName), 0);
  EXPECT_TRUE(base_.ObjectsFile.IsOpen());
}

// The clear's "create anew" empties only a file with no objects: one that
// holds objects again has no backup of them.
TEST_F(OperationsTest, CreatingTheObjectsFileAnewLosesNoObjects) {
  // One record written by another program between the two steps of the clear.
  const std::string theirs = Records({MakeRecord({"theirs"})});
  const struct {
    const char* name;
    std::function<void()> between;  // after the clear's first step
    // What the objects file must hold after the refused create anew.
    std::string objects_after;
  } kCases[] = {
      {"another program wrote objects", [&] { WriteAll(kObjectsFileName, theirs); }, theirs},
      // A folder where the backup should go: the objects stay where they were.
      {"the clear could not move them aside", [] {}, testing_support::ThreeAnimals()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteBase(testing_support::ThreeAnimals(), "");
    ::rmdir(kObjectsBackupName);
    ::unlink(kObjectsBackupName);
    // Only the second case blocks the backup name with a folder, so the clear cannot move the
    // three animals there.
    if (c.objects_after != theirs) {
      ASSERT_EQ(::mkdir(kObjectsBackupName, 0755), 0);
    }
    KnowledgeBase base;
    EraseObjectsFile(base);
    c.between();
    // In both cases the file holds objects again, so the create anew refuses with kChangedOnDisk
    // instead of emptying it.
    EXPECT_EQ(CreateObjectsFile(base).code(), kChangedOnDisk);
    EXPECT_EQ(ReadAll(kObjectsFileName), c.objects_after);
  }
}

TEST_F(OperationsTest, ProbesAndANewBase) {
  // The failed open, then the size and position asked of a closed handle:
  // the latch holds the last failure.
  EXPECT_EQ(ProbeObjectsFile(base_).code(), kNotOpen);
  EXPECT_EQ(ProbeQuestionsFile(base_).code(), ENOENT);
  // In an empty folder the new base is two empty files.
  ASSERT_TRUE(CreateMissingBase(base_).ok());
  EXPECT_EQ(FileSize(kObjectsFileName), 0);
  EXPECT_EQ(FileSize(kQuestionsFileName), 0);

  // Objects already stored are kept; only the questions are made anew.
  WriteAll(kObjectsFileName, testing_support::ThreeAnimals());
  ::unlink(kQuestionsFileName);
  EXPECT_TRUE(ProbeObjectsFile(base_).ok());
  // The probe leaves the position at the end of the three 606-byte records, 1818.
  EXPECT_EQ(base_.ObjectsFile.position(), 3 * 606);
  ASSERT_TRUE(CreateMissingBase(base_).ok());
  EXPECT_EQ(ReadAll(kObjectsFileName), testing_support::ThreeAnimals());

  // Questions another program wrote while the user was asked stay.
  ::unlink(kQuestionsFileName);
  // The probe sees no questions, as when the user is asked whether to make them.
  EXPECT_EQ(ProbeQuestionsFile(base_).code(), ENOENT);
  const std::string theirs = testing_support::AnimalQuestions();
  WriteAll(kQuestionsFileName, theirs);
  // The questions made meanwhile are kept: the new base refuses, and neither file changes.
  EXPECT_EQ(CreateMissingBase(base_).code(), kChangedOnDisk);
  EXPECT_EQ(ReadAll(kQuestionsFileName), theirs);
  EXPECT_EQ(ReadAll(kObjectsFileName), testing_support::ThreeAnimals());
}

TEST_F(OperationsTest, ObjectsFileStampTellsAChangedFile) {
  // A missing file has no stamp.
  EXPECT_FALSE(ObjectsFileStamp().has_value());
  WriteAll(kObjectsFileName, testing_support::ThreeAnimals());
  const auto first = ObjectsFileStamp();
  ASSERT_TRUE(first.has_value());
  // Asked again of the unchanged file, the stamp is the same.
  EXPECT_EQ(ObjectsFileStamp(), first);
  WriteAll(kObjectsFileName, testing_support::ThreeAnimals() + testing_support::ThreeAnimals());
  // Doubled to six records, the file's stamp is no longer the first.
  EXPECT_NE(ObjectsFileStamp(), first);
}

}  // namespace

namespace {

class ObjectsFileTest : public ::testing::Test {
 protected:
  // Each record is a name followed by the answers "1" to "5".
  static std::vector<ObjectRecord> Objects(std::initializer_list<const char*> names) {
    std::vector<ObjectRecord> out;
    for (const char* n : names) out.push_back(MakeRecord({n, "1", "2", "3", "4", "5"}));
    return out;
  }
  testing_support::TempDir dir_;
};

TEST_F(ObjectsFileTest, ReplaceKeepsThePreviousFileAsBackup) {
  const std::string first = Records(Objects({"a", "b"}));
  WriteAll(kObjectsFileName, first);
  const auto stamp = ObjectsFileStamp();
  // The stamp still matches the file, so the replace goes through and moves the old bytes to the
  // backup.
  ASSERT_TRUE(ReplaceObjects(Objects({"c"}), stamp).ok());
  EXPECT_EQ(ReadAll(kObjectsFileName), Records(Objects({"c"})));
  EXPECT_EQ(ReadAll(kObjectsBackupName), first);
}

TEST_F(ObjectsFileTest, ReplaceRefusesAFileChangedSinceItWasRead) {
  WriteAll(kObjectsFileName, Records(Objects({"a"})));
  const auto stamp = ObjectsFileStamp();
  const std::string changed = Records(Objects({"a", "added elsewhere"}));
  WriteAll(kObjectsFileName, changed);
  // The stamp is from before the second write, so the replace refuses and makes no backup.
  EXPECT_EQ(ReplaceObjects(Objects({"mine"}), stamp).code(), kChangedOnDisk);
  EXPECT_EQ(ReadAll(kObjectsFileName), changed);
  EXPECT_FALSE(Exists(kObjectsBackupName));
  // Expected missing, but made meanwhile.
  EXPECT_EQ(ReplaceObjects(Objects({"mine"}), std::nullopt).code(), kChangedOnDisk);
}

TEST_F(ObjectsFileTest, AFailedReplaceLeavesBothFiles) {
  const std::string objects = Records(Objects({"a"}));
  WriteAll(kObjectsFileName, objects);
  WriteAll(kObjectsBackupName, "older");
  const auto stamp = ObjectsFileStamp();
  {
    // 100 bytes let less than one 606-byte record through, so the two-record write fails partway.
    testing_support::FailingWrites failing(100, ENOSPC);
    EXPECT_EQ(ReplaceObjects(Objects({"b", "c"}), stamp).code(), ENOSPC);
  }
  EXPECT_EQ(ReadAll(kObjectsFileName), objects);
  // The older backup is not overwritten by a replace that failed.
  EXPECT_EQ(ReadAll(kObjectsBackupName), "older");
}

TEST_F(ObjectsFileTest, QuestionsGoBackWhenTheObjectsFail) {
  const std::string objects = Records(Objects({"a"}));
  const std::string questions = Records({MakeRecord({"base", "1?", "2?", "3?", "4?", "5?"})});
  WriteBase(objects, questions);
  BaseSnapshot read;
  ASSERT_TRUE(ReadBaseSnapshot(read).ok());
  const KbRecord fresh = MakeRecord({"base", "new?", "2?", "3?", "4?", "5?"});
  const auto two = Objects({"b", "c"}), one = Objects({"b"});
  {
    // One 606-byte question record fits in the allowance; the objects that follow run out of it
    // after 10 more bytes.
    testing_support::FailingWrites failing(606 + 10, ENOSPC);  // the questions fit, the objects do not
    EXPECT_EQ(ReplaceObjectsAndQuestions(&two, &fresh, read).code(), ENOSPC);
  }
  // The questions already written are put back to their earlier bytes.
  EXPECT_EQ(ReadAll(kQuestionsFileName), questions);
  EXPECT_EQ(ReadAll(kObjectsFileName), objects);
  // A changed objects file: nothing is written, the questions neither.
  WriteAll(kObjectsFileName, objects + objects);
  // The snapshot is older than the doubled objects file, so nothing is written.
  EXPECT_EQ(ReplaceObjectsAndQuestions(&one, &fresh, read).code(), kChangedOnDisk);
  EXPECT_EQ(ReadAll(kQuestionsFileName), questions);
  // A fresh snapshot matches the files, and the same replace then succeeds.
  ASSERT_TRUE(ReadBaseSnapshot(read).ok());
  ASSERT_TRUE(ReplaceObjectsAndQuestions(&one, &fresh, read).ok());
  EXPECT_EQ(ReadAll(kQuestionsFileName), RecordBytesOf(fresh));
  // The questions alone: the objects file and its backup are not touched.
  const std::string objects_now = ReadAll(kObjectsFileName), backup_now = ReadAll(kObjectsBackupName);
  // Writes the same bytes again, which may change the file's stamp; the questions-only replace
  // must succeed all the same.
  WriteAll(kObjectsFileName, objects_now);  // another program's write: not looked at
  ASSERT_TRUE(ReadBaseSnapshot(read).ok());
  const KbRecord renamed = MakeRecord({"renamed", "new?", "2?", "3?", "4?", "5?"});
  // A null objects pointer leaves the objects file and its backup alone, so only the questions are
  // written.
  ASSERT_TRUE(ReplaceObjectsAndQuestions(nullptr, &renamed, read).ok());
  EXPECT_EQ(ReadAll(kQuestionsFileName), RecordBytesOf(renamed));
  EXPECT_EQ(ReadAll(kObjectsFileName), objects_now);
  EXPECT_EQ(ReadAll(kObjectsBackupName), backup_now);
}

// The questions another window or program saved after the table read the
// base are not overwritten by the table's questions; they only count when
// the table writes questions.
TEST_F(ObjectsFileTest, QuestionsChangedSinceTheReadAreNotOverwritten) {
  const std::string objects = Records(Objects({"a"}));
  const std::string questions = Records({MakeRecord({"base", "1?", "2?", "3?", "4?", "5?"})});
  const std::string saved_meanwhile = Records({MakeRecord({"base", "theirs?", "2?", "3?", "4?", "5?"})});
  const KbRecord mine = MakeRecord({"base", "mine?", "2?", "3?", "4?", "5?"});
  struct Case {
    const char* name;
    bool questions_before;
    std::function<void()> meanwhile;
  };
  const Case cases[] = {
      {"saved again", true,
       [] {
         ASSERT_TRUE(ReplaceQuestionSet(MakeRecord({"base", "theirs?", "2?", "3?", "4?", "5?"})).ok());
       }},
      {"made where there was none", false, [&] { WriteAll(kQuestionsFileName, saved_meanwhile); }},
      {"removed", true, [] { ::unlink(kQuestionsFileName); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(kObjectsFileName, objects);
    ::unlink(kQuestionsFileName);
    if (c.questions_before) WriteAll(kQuestionsFileName, questions);
    BaseSnapshot read;
    ASSERT_TRUE(ReadBaseSnapshot(read).ok());
    c.meanwhile();
    const std::string theirs = Exists(kQuestionsFileName) ? ReadAll(kQuestionsFileName) : "missing";
    const auto b = Objects({"b"});
    const Status s = ReplaceObjectsAndQuestions(&b, &mine, read);
    EXPECT_TRUE(s.IsChangedOnDisk());
    // The refusal names the questions file, and the objects file keeps its bytes: the objects are
    // not written when the questions cannot be.
    EXPECT_EQ(s.context(), kQuestionsFileName);
    EXPECT_EQ(ReadAll(kObjectsFileName), objects);
    EXPECT_EQ(Exists(kQuestionsFileName) ? ReadAll(kQuestionsFileName) : "missing", theirs);
    // Objects alone are written over their questions, which stay.
    ASSERT_TRUE(ReplaceObjectsAndQuestions(&b, nullptr, read).ok());
    EXPECT_EQ(ReadAll(kObjectsFileName), Records(Objects({"b"})));
    EXPECT_EQ(Exists(kQuestionsFileName) ? ReadAll(kQuestionsFileName) : "missing", theirs);
  }
}

TEST_F(ObjectsFileTest, RestoreSwapsFileAndBackupSoItCanBeUndone) {
  // With neither file present the restore fails with ENOENT.
  EXPECT_EQ(RestoreObjectsBackup().code(), ENOENT);
  const std::string one = Records(Objects({"one"})), two = Records(Objects({"two"}));
  WriteAll(kObjectsFileName, two);
  WriteAll(kObjectsBackupName, one);
  // The restore swaps the two files, so the backup comes back as the objects and the objects
  // become the backup.
  ASSERT_TRUE(RestoreObjectsBackup().ok());
  EXPECT_EQ(ReadAll(kObjectsFileName), one);
  EXPECT_EQ(ReadAll(kObjectsBackupName), two);
  ASSERT_TRUE(RestoreObjectsBackup().ok());  // the restore undone
  EXPECT_EQ(ReadAll(kObjectsFileName), two);
  EXPECT_EQ(ReadAll(kObjectsBackupName), one);
}

TEST_F(ObjectsFileTest, ClearKeepsTheObjectsAsBackupAndRestoreBringsThemBack) {
  const std::string objects = testing_support::ThreeAnimals();
  WriteBase(objects, "");
  KnowledgeBase base;
  // The clear moves the objects file to the backup name instead of deleting it.
  EraseObjectsFile(base);
  EXPECT_FALSE(Exists(kObjectsFileName));
  EXPECT_EQ(ReadAll(kObjectsBackupName), objects);
  // Declined: no objects file; a restore puts the objects back all the same.
  ASSERT_TRUE(RestoreObjectsBackup().ok());
  EXPECT_EQ(ReadAll(kObjectsFileName), objects);
  // Accepted: an empty file, and the objects come back by a restore.
  EraseObjectsFile(base);
  ASSERT_TRUE(CreateObjectsFile(base).ok());
  EXPECT_EQ(FileSize(kObjectsFileName), 0);
  // The swap brings back the objects and leaves the empty file as the backup.
  ASSERT_TRUE(RestoreObjectsBackup().ok());
  EXPECT_EQ(ReadAll(kObjectsFileName), objects);
  EXPECT_EQ(FileSize(kObjectsBackupName), 0);
}

}  // namespace
