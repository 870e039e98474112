#pragma once
// Test helpers: a temporary working folder, file bytes, and a way to make the
// permission bits count when the tests run as root.

#include <cstdint>
#include <string>
#include <vector>

#include "storage/kb_record.h"

namespace testing_support {

// Makes a fresh folder and makes it the working directory; restores the old
// working directory and removes the folder on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string old_cwd_;
};

std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);
std::int64_t FileSize(const std::string& path);

// A record whose six fields hold the given texts (Windows-1251 bytes).
storage::KbRecord MakeRecord(const std::vector<std::string>& fields);
std::string RecordBytesOf(const storage::KbRecord& record);
// Concatenated records, as a file holds them.
std::string Records(const std::vector<storage::KbRecord>& records);

// Windows-1251 bytes of a UTF-8 literal (test data reads as Russian).
std::string W(const std::string& utf8);

// While alive, file permission bits apply to this process even as root (the
// capabilities that override them are dropped from the effective set).
class HonourPermissions {
 public:
  HonourPermissions();
  ~HonourPermissions();

 private:
  bool changed_ = false;
};

// While alive, no file of this process may grow past `bytes`: a write beyond
// fails with EFBIG, as on a full disk (SIGXFSZ is ignored meanwhile).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long long bytes);
  ~FileSizeLimit();

 private:
  long long old_soft_ = -1;
  void (*old_handler_)(int) = nullptr;
};

}  // namespace testing_support
