/*
 * Tests the POSIX file layer under the storage code. Status and ErrorLatch keep the layer's own
 * codes apart from errno values, and RecordFile reports a write on a handle that never opened.
 * ReplaceFile writes a whole file under a temporary name and renames it over the old one,
 * optionally keeping the old one as a backup. ReplaceStep tells where a replace stopped, so each
 * test checks that step and that the folder holds no leftover names. ReadFile, FolderOf,
 * RenameFile and MakeFolders are checked on their edge cases, with helpers that limit file size,
 * fail folder syncs and enforce permissions.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <set>

#include "storage/posix_file.h"
#include "storage/record_file.h"
#include "support/faults.h"
#include "support/temp_dir.h"

using storage::ReplaceFile;
using storage::ReplaceOptions;
using storage::ReplaceStep;
using storage::Status;
using testing_support::Exists;
using testing_support::ReadAll;
using testing_support::WriteAll;

namespace {

// The names in a folder other than "." and "..", as a set, so comparisons ignore listing order.
std::set<std::string> Files(const std::string& folder = ".") {
  std::set<std::string> out;
  DIR* dir = ::opendir(folder.c_str());
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") out.insert(name);
  }
  ::closedir(dir);
  return out;
}

// The permission bits only (07777), or 0 when stat fails.
mode_t Mode(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

TEST(StatusTest, TellsTheLayersCodesFromTheSystemsNumbers) {
  // 5 is both "write on an unopened handle" and the system's EIO.
  const Status layer = Status::Layer("f", storage::kWriteNotOpen);
  const Status system = Status::System("f", EIO);
  // The numbers are equal, so only origin() and Reason() tell the two apart.
  EXPECT_EQ(layer.code(), system.code());
  EXPECT_EQ(layer.Reason(), "файл не открыт");
  EXPECT_EQ(system.Reason(), std::strerror(EIO));
  EXPECT_EQ(system.ToString(), std::string("f: ") + std::strerror(EIO));
  EXPECT_TRUE(Status::Ok().ok());
  EXPECT_EQ(Status::Ok().Reason(), "");

  // TakeStatus hands back the latched failure with the given context and clears it.
  storage::ErrorLatch latch;
  latch.FailSystem(EIO);
  EXPECT_EQ(latch.TakeStatus("f").origin(), Status::Origin::kSystem);
  latch.Fail(storage::kWriteNotOpen);
  EXPECT_EQ(latch.TakeStatus("f").origin(), Status::Origin::kLayer);
  // The previous take cleared the latch, so this take is ok.
  EXPECT_TRUE(latch.TakeStatus("f").ok());
}

TEST(StatusTest, AWriteOnAClosedRecordFileIsNotASystemError) {
  testing_support::TempDir dir;
  storage::ErrorLatch latch;
  storage::RecordFile file(latch);
  file.Bind("missing");
  // Bound to a name that does not exist: Open latches the system's ENOENT and leaves the handle
  // closed.
  file.Open();  // ENOENT from the system
  EXPECT_EQ(latch.TakeStatus("missing").Reason(), std::strerror(ENOENT));
  // Writing on the closed handle latches the layer's kWriteNotOpen, whose reason is the layer's
  // own text rather than strerror.
  file.Write(storage::RecordBytes{});
  EXPECT_EQ(latch.TakeStatus("missing").Reason(), "файл не открыт");
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
};

TEST_F(ReplaceFileTest, ReplacesTheWholeFileKeepingItsMode) {
  WriteAll("f", "old and longer");
  ASSERT_EQ(::chmod("f", 0640), 0);
  // "f.tmp" is left alone: the temporary name is not simply the name plus ".tmp".
  WriteAll("f.tmp", "someone else's");  // a name another program may use
  ReplaceStep step;
  ASSERT_TRUE(ReplaceFile("f", "new", {}, &step).ok());
  // kNone means no step failed.
  EXPECT_EQ(step, ReplaceStep::kNone);
  EXPECT_EQ(ReadAll("f"), "new");
  // The new file takes the old file's mode, 0640, rather than a default.
  EXPECT_EQ(Mode("f"), 0640u);
  EXPECT_EQ(ReadAll("f.tmp"), "someone else's");
  // Only the two files remain: no temporary name is left behind.
  EXPECT_EQ(Files(), (std::set<std::string>{"f", "f.tmp"}));
}

TEST_F(ReplaceFileTest, MakesAMissingFile) {
  ASSERT_TRUE(ReplaceFile("new", "x").ok());
  EXPECT_EQ(ReadAll("new"), "x");
  // An absolute path into the same folder works like a relative one.
  ASSERT_TRUE(ReplaceFile(dir_.path() + "/other", "").ok());
  EXPECT_EQ(ReadAll("other"), "");
}

TEST_F(ReplaceFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  WriteAll("f", "old");
  ReplaceStep step;
  Status s;
  {
    // Files may grow to 10 bytes only, so writing 100 fails with EFBIG.
    testing_support::FileSizeLimit full_disk(10);
    s = ReplaceFile("f", std::string(100, 'x'), {}, &step);
  }
  ASSERT_FALSE(s.ok());
  // The failure comes during the write, after the temporary file was made; that file is removed,
  // so the folder holds only "f".
  EXPECT_EQ(step, ReplaceStep::kWrite);
  EXPECT_EQ(s.code(), EFBIG);
  EXPECT_EQ(s.context(), "f");
  EXPECT_EQ(ReadAll("f"), "old");
  EXPECT_EQ(Files(), (std::set<std::string>{"f"}));
}

TEST_F(ReplaceFileTest, RefusesWhatCannotBeReplaced) {
  const struct {
    const char* name;
    std::function<void()> setup;
    const char* path;
    int code;
  } kCases[] = {
      {"missing folder", [] {}, "nowhere/f", ENOENT},
      {"a folder in the file's place", [] { ::mkdir("d", 0755); }, "d", EISDIR},
      {"read-only file",
       [] {
         WriteAll("ro", "old");
         ::chmod("ro", 0444);
       },
       "ro", EACCES},
      {"read-only folder", [] { ::mkdir("closed", 0555); }, "closed/f", EACCES},
  };
  // Each case fails at kCreate, before any name is made, so the folder listing stays as before.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    c.setup();
    const auto before = Files();
    testing_support::HonourPermissions honour;
    ReplaceStep step;
    const Status s = ReplaceFile(c.path, "new", {}, &step);
    EXPECT_EQ(s.code(), c.code);
    EXPECT_EQ(step, ReplaceStep::kCreate);
    EXPECT_EQ(Files(), before);
  }
  // The read-only file keeps its bytes.
  EXPECT_EQ(ReadAll("ro"), "old");
}

TEST_F(ReplaceFileTest, FollowsALinkAndWritesADeviceInPlace) {
  WriteAll("target", "old");
  ASSERT_EQ(::symlink("target", "link"), 0);
  // Without regular_file_only the link is followed: the target gets the new bytes and the link
  // stays a link.
  ASSERT_TRUE(ReplaceFile("link", "new").ok());
  EXPECT_EQ(ReadAll("target"), "new");
  struct stat st;
  ASSERT_EQ(::lstat("link", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));

  ASSERT_EQ(::symlink("/dev/null", "null"), 0);
  // A device is written in place instead of being replaced: /dev/null takes any bytes.
  EXPECT_TRUE(ReplaceFile("null", "anything").ok());
  ASSERT_EQ(::symlink("/dev/full", "full"), 0);
  ReplaceStep step;
  // /dev/full refuses every write with ENOSPC, reported at kWrite.
  EXPECT_EQ(ReplaceFile("full", "x", {}, &step).code(), ENOSPC);
  EXPECT_EQ(step, ReplaceStep::kWrite);
}

// For a base file: a link, a device or a FIFO under the name is refused,
// and its target keeps its bytes.
TEST_F(ReplaceFileTest, ABaseFileIsReplacedOnlyWhenItIsARegularFile) {
  WriteAll("target", "old");
  ASSERT_EQ(::symlink("target", "link"), 0);
  ASSERT_EQ(::symlink("/dev/null", "null"), 0);
  ASSERT_EQ(::mkfifo("fifo", 0644), 0);
  ReplaceOptions options;
  // With regular_file_only set, a link, a link to a device, or a FIFO under the name is refused
  // with kNotRegularFile.
  options.regular_file_only = true;
  for (const char* name : {"link", "null", "fifo"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReplaceFile(name, "new", options).code(), storage::kNotRegularFile);
  }
  EXPECT_EQ(ReadAll("target"), "old");
  EXPECT_EQ(Files(), (std::set<std::string>{"target", "link", "null", "fifo"}));
  // A regular file is still replaced under the same option.
  ASSERT_TRUE(ReplaceFile("target", "new", options).ok());
  EXPECT_EQ(ReadAll("target"), "new");
}

TEST_F(ReplaceFileTest, KeepsThePreviousFileAsBackup) {
  WriteAll("f", "first");
  ReplaceOptions options;
  options.backup_path = "f.bak";
  ASSERT_TRUE(ReplaceFile("f", "second", options).ok());
  // Each replace moves the file it replaces to backup_path, overwriting the previous backup.
  EXPECT_EQ(ReadAll("f.bak"), "first");
  ASSERT_TRUE(ReplaceFile("f", "third", options).ok());
  EXPECT_EQ(ReadAll("f"), "third");
  EXPECT_EQ(ReadAll("f.bak"), "second");
  EXPECT_EQ(Files(), (std::set<std::string>{"f", "f.bak"}));
  // A new file has nothing to keep.
  ASSERT_TRUE(ReplaceFile("g", "x", options).ok());
  // No file "g" existed, so the backup of "f" stays as it was.
  EXPECT_EQ(ReadAll("f.bak"), "second");
}

TEST_F(ReplaceFileTest, WritesInPlaceInAFolderThatTakesNoNewFileWhenAsked) {
  WriteAll("f", "old and longer");
  // Mode 0555 lets no new name be made in the folder, so no temporary file can be created.
  ASSERT_EQ(::chmod(".", 0555), 0);
  ReplaceOptions options;
  options.in_place_when_folder_is_read_only = true;
  Status refused, written;
  {
    testing_support::HonourPermissions honour;
    refused = ReplaceFile("f", "new");
    written = ReplaceFile("f", "new", options);
  }
  ::chmod(".", 0755);
  // By default the replace refuses with EACCES; with the option it rewrites "f" itself.
  EXPECT_EQ(refused.code(), EACCES);
  EXPECT_TRUE(written.ok()) << written.ToString();
  EXPECT_EQ(ReadAll("f"), "new");
}

// A read capped by what the file can hold stops one byte past it, however
// long the file or stream (an endless device included).
TEST(PosixFileTest, ACappedReadRefusesWhatIsLonger) {
  testing_support::TempDir dir;
  WriteAll("ten", "0123456789");
  std::string bytes;
  // A cap equal to the file's size, 10 bytes, is accepted.
  ASSERT_TRUE(storage::ReadFile("ten", bytes, 10).ok());
  EXPECT_EQ(bytes, "0123456789");
  EXPECT_TRUE(storage::ReadFile("ten", bytes, 9).IsTooLarge());
  // Over the cap the read fails with IsTooLarge and leaves `bytes` empty.
  EXPECT_TRUE(bytes.empty());
  // /dev/zero never ends, so only the cap stops the read, with the device's path as the context.
  const Status endless = storage::ReadFile("/dev/zero", bytes, 1 << 20);
  EXPECT_TRUE(endless.IsTooLarge());
  EXPECT_EQ(endless.context(), "/dev/zero");
}

TEST(PosixFileTest, ReadFileAndFolderOf) {
  testing_support::TempDir dir;
  // 200000 bytes, so the read must loop rather than stop after one buffer.
  WriteAll("a", std::string(200000, 'z'));
  std::string bytes;
  ASSERT_TRUE(storage::ReadFile("a", bytes).ok());
  EXPECT_EQ(bytes.size(), 200000u);
  EXPECT_EQ(storage::ReadFile("missing", bytes).code(), ENOENT);
  // A bare name's folder is ".", a name in the root's folder is "/", and otherwise everything
  // before the last slash.
  EXPECT_EQ(storage::FolderOf("x"), ".");
  EXPECT_EQ(storage::FolderOf("/x"), "/");
  EXPECT_EQ(storage::FolderOf("a/b/c"), "a/b");
}

// After the rename the new file is in place: a failed folder sync must not
// read as "nothing written".
TEST_F(ReplaceFileTest, AFolderSyncThatFailsAfterTheRenameSaysTheFileIsInPlace) {
  WriteAll("f", "old");
  ReplaceOptions options;
  options.backup_path = "f.bak";
  ReplaceStep step;
  // Makes every folder sync fail with EIO until it is reset to 0.
  storage::SetFolderSyncFault(EIO);
  const Status replaced = ReplaceFile("f", "new", options, &step);
  WriteAll("a", "a");
  const Status renamed = storage::RenameFile("a", "b");
  // Reset before the checks, so a failing expectation cannot leave the fault on for later tests.
  storage::SetFolderSyncFault(0);
  EXPECT_FALSE(replaced.ok());
  EXPECT_TRUE(replaced.IsUnsynced());
  EXPECT_EQ(replaced.code(), EIO);
  // The failure is reported at kSync, after the rename: the new file and the backup are both in
  // place, and the status says IsUnsynced.
  EXPECT_EQ(step, ReplaceStep::kSync);
  // RenameFile reports the same unsynced state, and "b" exists in the listing.
  EXPECT_TRUE(renamed.IsUnsynced());
  EXPECT_EQ(ReadAll("f"), "new");
  EXPECT_EQ(ReadAll("f.bak"), "old");
  EXPECT_EQ(Files(), (std::set<std::string>{"b", "f", "f.bak"}));
  // A failure before the rename is not "in place".
  EXPECT_FALSE(ReplaceFile("nowhere/f", "x").IsUnsynced());
}

// Renaming one name of a file over another name of the same file succeeds
// and changes nothing: the temporary name must still go.
TEST_F(ReplaceFileTest, NoTemporaryNameIsLeftWhenTheBackupIsTheSameFile) {
  WriteAll("f", "first");
  // A hard link makes "f.bak" a second name of the same file as "f".
  ASSERT_EQ(::link("f", "f.bak"), 0);
  ReplaceOptions options;
  options.backup_path = "f.bak";
  ASSERT_TRUE(ReplaceFile("f", "second", options).ok());
  EXPECT_EQ(ReadAll("f"), "second");
  // The backup keeps the old bytes and no temporary name is left, even though both names were one
  // file.
  EXPECT_EQ(ReadAll("f.bak"), "first");
  EXPECT_EQ(Files(), (std::set<std::string>{"f", "f.bak"}));

  ASSERT_EQ(::link("f", "g"), 0);
  // The rename succeeds even though both names are one file, and "g" must not be left behind.
  ASSERT_TRUE(storage::RenameFile("g", "f").ok());
  EXPECT_EQ(Files(), (std::set<std::string>{"f", "f.bak"}));
}

TEST(PosixFileTest, MakeFoldersMakesEveryMissingFolder) {
  testing_support::TempDir dir;
  ASSERT_TRUE(storage::MakeFolders("a/b/c").ok());
  EXPECT_EQ(Files("a/b"), std::set<std::string>{"c"});
  // A folder that already exists counts as made, trailing slash included.
  EXPECT_TRUE(storage::MakeFolders("a/b/c/").ok());  // already there, trailing slash
  // A doubled slash in an absolute path is accepted.
  EXPECT_TRUE(storage::MakeFolders(dir.path() + "/a//d").ok());
  EXPECT_EQ(Files("a"), (std::set<std::string>{"b", "d"}));
  WriteAll("f", "x");
  const Status in_the_way = storage::MakeFolders("f/g");
  // A file in the path fails with ENOTDIR, and the context names that file rather than the full
  // path.
  EXPECT_EQ(in_the_way.code(), ENOTDIR);
  EXPECT_EQ(in_the_way.context(), "f");
  // A file under the name itself is refused as well, not taken as a folder already made.
  EXPECT_EQ(storage::MakeFolders("f").code(), ENOTDIR);
}
