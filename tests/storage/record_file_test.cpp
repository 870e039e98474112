/*
 * Tests RecordFile, a handle bound to a path that reports each failure by storing a code in a
 * shared ErrorLatch rather than returning it. Each test gets a fresh TempDir, a latch and a file
 * built on that latch. Expectations read codes with Take, which also clears the latch, so each
 * check sees only what happened since the previous Take. System errno values are expected for
 * failed system calls, and the layer's own codes (kNotRegularFile, kNotOpen, kWriteNotOpen,
 * kReadPastEnd) for its own refusals. The fault helpers force permission checks under root and
 * failing writes.
 */
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "storage/record_file.h"
#include "support/base_fixtures.h"
#include "support/faults.h"
#include "support/temp_dir.h"

using namespace storage;
using testing_support::Exists;
using testing_support::FileSize;
using testing_support::MakeRecord;
using testing_support::ReadAll;
using testing_support::Records;
using testing_support::TempDir;
using testing_support::WriteAll;

namespace {

// Setting every byte to one mark shows afterwards which bytes a read overwrote.
RecordBytes Filled(char c) {
  RecordBytes b;
  b.fill(c);
  return b;
}

// The count includes the descriptor opendir itself holds and the "." and ".." entries, and is 0
// when /proc cannot be opened, so only the difference between two counts means anything.
int OpenDescriptors() {
  int n = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (::readdir(d) != nullptr) ++n;
    ::closedir(d);
  }
  return n;
}

class RecordFileTest : public ::testing::Test {
 protected:
  TempDir dir_;
  ErrorLatch latch_;
  // Members are built in declaration order, so latch_ must stay above file_, which keeps a
  // reference to it.
  RecordFile file_{latch_};
};

}  // namespace

// A directory named "folder" is made first so that opening it yields EISDIR; every case rebinds
// the same handle.
TEST_F(RecordFileTest, OpenFailuresStoreTheSystemCode) {
  ::mkdir("folder", 0755);
  const struct {
    const char* name;
    const char* path;
    int code;
  } kCases[] = {
      {"missing file", "missing.db", ENOENT},
      {"missing folder", "nowhere/x.db", ENOENT},
      {"directory in the file's place", "folder", EISDIR},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    file_.Bind(c.path);
    file_.Open();
    EXPECT_FALSE(file_.IsOpen());
    // Take clears the stored code, so the next case starts from zero.
    EXPECT_EQ(latch_.Take(), c.code);
  }
}

// A file that may be read but not written opens for reading, with no
// failure: the base is consulted; a write on it fails.
TEST_F(RecordFileTest, AReadOnlyFileOpensForReading) {
  // One record of 'r' bytes, so Size reports exactly 1.
  WriteAll("readonly.db", std::string(kRecordSize, 'r'));
  ::chmod("readonly.db", 0444);
  // Without this, a root test process would bypass the 0444 mode and the file would open for
  // writing.
  testing_support::HonourPermissions honour;
  file_.Bind("readonly.db");
  file_.Open();
  ASSERT_TRUE(file_.IsOpen());
  EXPECT_TRUE(file_.ReadOnly());
  EXPECT_EQ(latch_.Take(), 0);
  EXPECT_EQ(file_.Size(), 1);
  RecordBytes buffer{};
  file_.Read(buffer);
  EXPECT_EQ(latch_.Take(), 0);
  EXPECT_EQ(buffer[5], 'r');
  file_.Write(Filled('w'));
  EXPECT_NE(latch_.Take(), 0);
  // Created anew it is not: that would empty it.
  file_.Rewrite();
  EXPECT_FALSE(file_.IsOpen());
  EXPECT_EQ(latch_.Take(), EACCES);
  // The file still holds its one record: Rewrite was refused with EACCES before anything was
  // truncated.
  EXPECT_EQ(testing_support::FileSize("readonly.db"), static_cast<std::int64_t>(kRecordSize));
}

// A symbolic link, a FIFO, a socket or a device under the file's name is
// not opened, not followed and not waited for: the layer's own code.
TEST_F(RecordFileTest, OnlyARegularFileOpens) {
  WriteAll("target", std::string(kRecordSize, 't'));
  ASSERT_EQ(::symlink("target", "link.db"), 0);
  ASSERT_EQ(::symlink("nowhere", "dangling.db"), 0);
  ASSERT_EQ(::mkfifo("fifo.db", 0644), 0);
  // Binding the socket puts a socket node named socket.db in the folder; /dev/null below serves as
  // the device.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, "socket.db");
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  for (const char* path : {"link.db", "dangling.db", "fifo.db", "socket.db", "/dev/null"}) {
    SCOPED_TRACE(path);
    // Both Open and Rewrite must refuse each path, and Rewrite must not truncate through the link
    // or create "nowhere" through the dangling one, as the checks after the loop confirm.
    for (bool rewrite : {false, true}) {
      file_.Bind(path);
      rewrite ? file_.Rewrite() : file_.Open();
      EXPECT_FALSE(file_.IsOpen());
      EXPECT_EQ(latch_.Take(), kNotRegularFile);
    }
  }
  ::close(sock);
  EXPECT_EQ(ReadAll("target"), std::string(kRecordSize, 't'));
  EXPECT_FALSE(Exists("nowhere"));
}

// After a failed Open, every operation stores kNotOpen except Write, which stores kWriteNotOpen;
// Size returns -1 and Eof reports true.
TEST_F(RecordFileTest, OperationsOnAHandleThatIsNotOpen) {
  file_.Bind("missing.db");
  file_.Open();
  ASSERT_NE(latch_.Take(), 0);

  EXPECT_EQ(file_.Size(), -1);
  EXPECT_EQ(latch_.Take(), kNotOpen);
  EXPECT_TRUE(file_.Eof());
  EXPECT_EQ(latch_.Take(), kNotOpen);
  file_.Seek(3);
  EXPECT_EQ(latch_.Take(), kNotOpen);
  RecordBytes buffer = Filled('q');
  file_.Read(buffer);
  EXPECT_EQ(latch_.Take(), kNotOpen);
  // A refused read leaves the buffer untouched.
  EXPECT_EQ(buffer, Filled('q'));
  file_.Write(buffer);
  EXPECT_EQ(latch_.Take(), kWriteNotOpen);
  file_.Close();
  EXPECT_EQ(latch_.Take(), kNotOpen);
  // A failed Open never creates the file.
  EXPECT_FALSE(testing_support::Exists("missing.db"));
}

// Peek reads the code without clearing it, and Take reads and clears; both handles report into the
// same latch.
TEST_F(RecordFileTest, LatchKeepsTheLastFailureUntilRead) {
  WriteAll("good.db", Records({MakeRecord({"a"})}));
  ErrorLatch& latch = latch_;
  RecordFile other(latch);
  file_.Bind("missing.db");
  file_.Open();
  const int first = latch.Peek();
  EXPECT_EQ(first, ENOENT);
  other.Bind("good.db");
  other.Open();  // success leaves the pending code alone
  EXPECT_EQ(latch.Peek(), first);
  file_.Size();  // a later failure replaces it
  EXPECT_EQ(latch.Take(), kNotOpen);
  EXPECT_EQ(latch.Take(), 0);  // reading clears
}

// Two 606-byte records plus a 200-byte tail: Size counts whole records only, (1212 + 200) / 606 =
// 2.
TEST_F(RecordFileTest, ReadsWholeRecordsAndReportsTheShortTail) {
  const auto r0 = MakeRecord({"first"});
  const auto r1 = MakeRecord({"second"});
  WriteAll("o.db", Records({r0, r1}) + std::string(200, 'T'));
  file_.Bind("o.db");
  file_.Open();
  EXPECT_EQ(file_.Size(), 2);
  RecordBytes buffer = Filled('q');
  for (const auto& want : {r0, r1}) {
    EXPECT_FALSE(file_.Eof());
    file_.Read(buffer);
    EXPECT_EQ(buffer, want.ToBytes());
  }
  // Eof is already true although 200 bytes remain, because no whole record is left.
  EXPECT_TRUE(file_.Eof());
  EXPECT_EQ(latch_.Take(), 0);

  // The partial record lands at the front; the rest of the buffer stays.
  buffer = Filled('q');
  file_.Read(buffer);
  EXPECT_EQ(latch_.Take(), kReadPastEnd);
  EXPECT_EQ(std::string(buffer.data(), 200), std::string(200, 'T'));
  // 606 - 200 = 406 bytes after the tail keep the 'q' fill.
  EXPECT_EQ(std::string(buffer.data() + 200, 406), std::string(406, 'q'));

  // At the very end nothing is copied.
  file_.Read(buffer);
  EXPECT_EQ(latch_.Take(), kReadPastEnd);
  // The front still holds the tail copied by the previous read, which shows that this read copied
  // nothing.
  EXPECT_EQ(std::string(buffer.data(), 200), std::string(200, 'T'));
}

// Size is 3 for 3 * 606 + 200 bytes, so seeking to record 3 (byte 1818) makes the write cover the
// 200-byte tail and the file ends at 4 * 606 = 2424 bytes.
TEST_F(RecordFileTest, AppendWritesOverAPartialTrailingRecord) {
  const auto r = MakeRecord({"x", "1", "2", "3", "4", "5"});
  WriteAll("o.db", Records({r, r, r}) + std::string(200, 'T'));
  file_.Bind("o.db");
  file_.Open();
  const auto n = file_.Size();
  file_.Seek(n);
  const auto added = MakeRecord({"new", "a", "b", "c", "d", "e"});
  file_.Write(added.ToBytes());
  EXPECT_EQ(latch_.Take(), 0);
  EXPECT_EQ(FileSize("o.db"), 4 * 606);
  EXPECT_EQ(ReadAll("o.db").substr(1818), testing_support::RecordBytesOf(added));
}

TEST_F(RecordFileTest, RewriteTruncatesAndLeavesTheFileOpenAtZero) {
  const auto r = MakeRecord({"x"});
  WriteAll("o.db", Records({r, r, r, r, r}));
  file_.Bind("o.db");
  file_.Rewrite();
  EXPECT_TRUE(file_.IsOpen());
  EXPECT_EQ(file_.position(), 0);
  EXPECT_EQ(FileSize("o.db"), 0);
  EXPECT_TRUE(file_.Eof());
  EXPECT_EQ(latch_.Take(), 0);
}

// Erasing a file that is already gone stores ENOENT.
TEST_F(RecordFileTest, EraseDeletesAndReportsAMissingFile) {
  WriteAll("o.db", "");
  file_.Bind("o.db");
  file_.Erase();
  EXPECT_EQ(latch_.Take(), 0);
  EXPECT_FALSE(testing_support::Exists("o.db"));
  file_.Erase();
  EXPECT_EQ(latch_.Take(), ENOENT);
}

// Opening again, or rebinding and opening, releases the earlier descriptor, so the process holds
// exactly one more than before.
TEST_F(RecordFileTest, RebindingAndReopeningKeepOneDescriptor) {
  WriteAll("o.db", "");
  const int before = OpenDescriptors();
  file_.Bind("o.db");
  file_.Open();
  file_.Open();
  file_.Bind("o.db");
  file_.Open();
  EXPECT_EQ(OpenDescriptors(), before + 1);
  EXPECT_EQ(latch_.Take(), 0);
}

TEST_F(RecordFileTest, WriteToAFullDiskStoresACode) {
  WriteAll("full.db", "");
  file_.Bind("full.db");
  file_.Open();
  ASSERT_TRUE(file_.IsOpen());
  // With zero bytes allowed, the very first write fails; the file was opened before the fault was
  // armed.
  testing_support::FailingWrites full(0, ENOSPC);
  file_.Write(Filled('a'));
  EXPECT_EQ(latch_.Take(), ENOSPC);
}
