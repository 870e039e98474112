#pragma once
// Faults on demand: permission bits that count for root, a full disk, and
// writes of the file module that fail after a number of bytes.

#include <cstddef>

namespace testing_support {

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

// While alive, the storage file module's writes fail with `error_number`
// once `after_bytes` more bytes were written (EIO, ENOSPC, ...), as a
// failing device would.
class FailingWrites {
 public:
  FailingWrites(std::size_t after_bytes, int error_number);
  ~FailingWrites();
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;
};

}  // namespace testing_support
