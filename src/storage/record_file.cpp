#include "storage/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace storage {

IOError::IOError(int code)
    : std::runtime_error("I/O error " + std::to_string(code)), code_(code) {}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RecordFile::FailErrno() {
  latch_.FailSystem(errno != 0 ? errno : EIO);
}

bool RecordFile::Ready(int not_open_code) {
  if (!bound_) {
    latch_.Fail(kNotBound);
    return false;
  }
  if (fd_ < 0) {
    latch_.Fail(not_open_code);
    return false;
  }
  return true;
}

void RecordFile::Bind(const std::string& name) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  name_ = name;
  bound_ = true;
}

void RecordFile::OpenWith(int flags) {
  if (!bound_) {
    latch_.Fail(kNotBound);
    return;
  }
  if (fd_ >= 0) Close();
  int fd;
  do {
    fd = ::open(name_.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    FailErrno();
    return;
  }
  fd_ = fd;
  position_ = 0;
}

void RecordFile::Open() { OpenWith(O_RDWR); }

void RecordFile::Rewrite() { OpenWith(O_RDWR | O_CREAT | O_TRUNC); }

void RecordFile::Close() {
  if (!Ready(kNotOpen)) return;
  const int fd = fd_;
  fd_ = -1;  // closed even when the system reports a failure
  if (::close(fd) != 0 && errno != EINTR) FailErrno();
}

void RecordFile::Erase() {
  if (!bound_) {
    latch_.Fail(kNotBound);
    return;
  }
  if (::unlink(name_.c_str()) != 0) FailErrno();
}

std::int64_t RecordFile::PeekSize() const {
  if (fd_ < 0) return -1;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size) / static_cast<std::int64_t>(kRecordSize);
}

std::int64_t RecordFile::Size() {
  if (!Ready(kNotOpen)) return -1;
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    FailErrno();
    return -1;
  }
  return static_cast<std::int64_t>(st.st_size) / static_cast<std::int64_t>(kRecordSize);
}

void RecordFile::Seek(std::int64_t record) {
  if (!Ready(kNotOpen)) return;
  position_ = record * static_cast<std::int64_t>(kRecordSize);
}

bool RecordFile::Eof() {
  // Both the position query and the size query fail on a closed handle.
  if (!Ready(kNotOpen)) {
    latch_.Fail(kNotOpen);
    return true;
  }
  const std::int64_t size = Size();
  return position_ / static_cast<std::int64_t>(kRecordSize) >= size;
}

// Reads from `position_` until `size` bytes arrived, the file ended, or the
// system refused; a refusal is latched and reported in `refused`. Returns
// the bytes that arrived.
std::size_t RecordFile::ReadAt(char* out, std::size_t size, bool& refused) {
  refused = false;
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd_, out + got, size - got,
                              static_cast<off_t>(position_ + static_cast<std::int64_t>(got)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      FailErrno();
      refused = true;
      break;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

void RecordFile::Read(RecordBytes& buffer) {
  if (!Ready(kNotOpen)) return;
  RecordBytes incoming;
  bool refused;
  const std::size_t got = ReadAt(incoming.data(), kRecordSize, refused);
  // Whatever arrived lands at the front of the buffer; the rest stays.
  std::memcpy(buffer.data(), incoming.data(), got);
  position_ += static_cast<std::int64_t>(got);
  if (got < kRecordSize && !refused) latch_.Fail(kReadPastEnd);
}

std::int64_t RecordFile::ReadWhole(char* out, std::int64_t count) {
  if (!Ready(kNotOpen)) return 0;
  bool refused;
  const std::size_t got = ReadAt(out, static_cast<std::size_t>(count) * kRecordSize, refused);
  const std::int64_t whole = static_cast<std::int64_t>(got / kRecordSize);
  position_ += whole * static_cast<std::int64_t>(kRecordSize);
  return whole;
}

void RecordFile::Write(const RecordBytes& buffer) {
  if (!Ready(kWriteNotOpen)) return;
  std::size_t done = 0;
  while (done < kRecordSize) {
    const ssize_t n = ::pwrite(fd_, buffer.data() + done, kRecordSize - done,
                               static_cast<off_t>(position_ + static_cast<std::int64_t>(done)));
    if (n < 0) {
      if (errno == EINTR) continue;
      if (done == 0) {
        FailErrno();
      } else {
        latch_.Fail(kShortWrite);
      }
      position_ += static_cast<std::int64_t>(done);
      return;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  position_ += static_cast<std::int64_t>(done);
  if (done < kRecordSize) latch_.Fail(kShortWrite);
}

}  // namespace storage
