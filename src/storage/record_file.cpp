#include "storage/record_file.h"

#include <sys/stat.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace storage {

IOError::IOError(int code) : std::runtime_error("I/O error " + std::to_string(code)), code_(code) {}

void RecordFile::Fail(const Status& status) {
  if (status.origin() == Status::Origin::kSystem) {
    latch_.FailSystem(status.code());
  } else if (!status.ok()) {
    latch_.Fail(status.code());
  }
}

bool RecordFile::Ready(int not_open_code) {
  if (!bound_) {
    latch_.Fail(kNotBound);
    return false;
  }
  if (!fd_.valid()) {
    latch_.Fail(not_open_code);
    return false;
  }
  return true;
}

void RecordFile::Bind(const std::string& name) {
  fd_ = UniqueFd();
  name_ = name;
  bound_ = true;
}

void RecordFile::OpenWith(int flags) {
  if (!bound_) {
    latch_.Fail(kNotBound);
    return;
  }
  if (fd_.valid()) Close();
  UniqueFd fd;
  // A file to be made is made with O_EXCL, after an open of the one there
  // found none: a look at what it opened that fails (a failing disk) then
  // never comes after a file was made.
  const bool create = (flags & O_CREAT) != 0;
  Status s = OpenRegular(name_, flags & ~O_CREAT, 0, fd);
  for (int attempt = 0; create && s.IsNotFound() && attempt < 3; ++attempt) {
    s = OpenRegular(name_, flags | O_EXCL, 0666, fd);
    if (s.origin() == Status::Origin::kSystem && s.code() == EEXIST)
      s = OpenRegular(name_, flags & ~O_CREAT, 0, fd);
  }
  // A file that may be read but not written (a read-only medium, a file
  // without write access) is opened for reading: the base is consulted, and
  // each change refuses before it writes (WriteAccess).
  const bool refused = s.origin() == Status::Origin::kSystem &&
                       (s.code() == EACCES || s.code() == EPERM || s.code() == EROFS);
  bool read_only = false;
  if (refused && (flags & O_CREAT) == 0 && (flags & O_ACCMODE) == O_RDWR) {
    s = OpenRegular(name_, (flags & ~O_ACCMODE) | O_RDONLY, 0, fd);
    read_only = s.ok();
  }
  if (!s.ok()) {
    Fail(s);
    return;
  }
  fd_ = std::move(fd);
  position_ = 0;
  read_only_ = read_only;
}

void RecordFile::Open() { OpenWith(O_RDWR); }

void RecordFile::Rewrite() { OpenWith(O_RDWR | O_CREAT | O_TRUNC); }

void RecordFile::Close() {
  if (!Ready(kNotOpen)) return;
  // Closed even when the system reports a failure.
  Fail(fd_.Close(name_));
}

void RecordFile::Erase() {
  if (!bound_) {
    latch_.Fail(kNotBound);
    return;
  }
  Fail(RemoveFile(name_));
}

void RecordFile::MoveTo(const std::string& new_name) {
  if (!bound_) {
    latch_.Fail(kNotBound);
    return;
  }
  Fail(RenameFile(name_, new_name));
}

bool RecordFile::IsTheNamedFile() const {
  struct stat open_file, named;
  return fd_.valid() && ::fstat(fd_.get(), &open_file) == 0 && ::stat(name_.c_str(), &named) == 0 &&
         open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

std::int64_t RecordFile::PeekSize() const {
  std::int64_t bytes = 0;
  if (!fd_.valid() || !FileSize(fd_.get(), bytes, name_).ok()) return -1;
  return bytes / static_cast<std::int64_t>(kRecordSize);
}

std::int64_t RecordFile::Size() {
  if (!Ready(kNotOpen)) return -1;
  std::int64_t bytes = 0;
  if (Status s = FileSize(fd_.get(), bytes, name_); !s.ok()) {
    Fail(s);
    return -1;
  }
  return bytes / static_cast<std::int64_t>(kRecordSize);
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

std::size_t RecordFile::ReadHere(char* out, std::size_t size, bool& refused) {
  std::size_t got = 0;
  const Status s = ReadAt(fd_.get(), out, size, static_cast<off_t>(position_), got, name_);
  refused = !s.ok();
  Fail(s);
  return got;
}

void RecordFile::Read(RecordBytes& buffer) {
  if (!Ready(kNotOpen)) return;
  RecordBytes incoming;
  bool refused;
  const std::size_t got = ReadHere(incoming.data(), kRecordSize, refused);
  // Whatever arrived lands at the front of the buffer; the rest stays.
  std::memcpy(buffer.data(), incoming.data(), got);
  position_ += static_cast<std::int64_t>(got);
  if (got < kRecordSize && !refused) latch_.Fail(kReadPastEnd);
}

std::int64_t RecordFile::ReadWhole(char* out, std::int64_t count) {
  if (!Ready(kNotOpen)) return 0;
  bool refused;
  const std::size_t got = ReadHere(out, static_cast<std::size_t>(count) * kRecordSize, refused);
  const std::int64_t whole = static_cast<std::int64_t>(got / kRecordSize);
  position_ += whole * static_cast<std::int64_t>(kRecordSize);
  return whole;
}

void RecordFile::Write(const RecordBytes& buffer) {
  if (!Ready(kWriteNotOpen)) return;
  std::size_t done = 0;
  const Status s = WriteAll(fd_.get(), std::string_view(buffer.data(), buffer.size()), name_,
                            static_cast<off_t>(position_), &done);
  position_ += static_cast<std::int64_t>(done);
  if (s.ok()) return;
  // Nothing written: the system's reason; part of the record: the layer's code.
  if (done == 0) {
    Fail(s);
  } else {
    latch_.Fail(kShortWrite);
  }
}

}  // namespace storage
