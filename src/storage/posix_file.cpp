/*
 * Turns POSIX calls into Status values and builds whole-file reads, writes and replacements on
 * them. Each helper retries on EINTR and loops over partial transfers, and only PosixError turns
 * errno into a Status. ReplaceFile runs through WriteNewFile (CreateUnique, fchmod, WriteAll,
 * Sync, Close), an optional KeepBackup, a rename and SyncAfterRename, and falls back to
 * WriteInPlace when the folder refuses a new file. Two file-scope test hooks, write_fault and
 * folder_sync_fault, are shared by every write and every folder sync. StampOf and ContentHash give
 * the values a caller compares to tell one state of a file from another.
 */
#include "storage/posix_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "storage/record_file.h"

namespace storage {

// An errno of 0, from a call that failed without setting it, still yields a failure: EIO is used
// in its place.
Status PosixError(const std::string& context, int error_number) {
  return Status::System(context, error_number != 0 ? error_number : EIO);
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

// The self-check matters: moving into itself would otherwise close the descriptor and then keep
// that closed number.
UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

Status UniqueFd::Close(const std::string& context) {
  // Release comes first, so the object is invalid whatever close reports, and the destructor never
  // closes the number again after it may have been reused for another file.
  const int fd = Release();
  if (fd < 0) return Status::Ok();
  // Linux closes the descriptor even when close reports EINTR.
  if (::close(fd) != 0 && errno != EINTR) return PosixError(context, errno);
  return Status::Ok();
}

Status OpenFile(const std::string& path, int flags, mode_t mode, UniqueFd& fd) {
  int raw;
  do {
    // O_CLOEXEC is always added, so a program started through exec never inherits the descriptor.
    raw = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (raw < 0 && errno == EINTR);
  if (raw < 0) return PosixError(path, errno);
  fd = UniqueFd(raw);
  return Status::Ok();
}

Status OpenRegular(const std::string& path, int flags, mode_t mode, UniqueFd& fd) {
  UniqueFd opened;
  // O_NONBLOCK keeps the open from waiting on a FIFO; opening one for writing with no reader fails
  // with ENXIO instead.
  if (Status s = OpenFile(path, flags | O_NOFOLLOW | O_NONBLOCK, mode, opened); !s.ok()) {
    // ELOOP: a symbolic link; ENXIO: a socket, or a FIFO nobody reads.
    if (s.code() == ELOOP || s.code() == ENXIO) return Status::Layer(path, kNotRegularFile);
    return s;
  }
  // A file this open made (O_EXCL) is a new regular file: nothing to look at.
  if ((flags & (O_CREAT | O_EXCL)) != (O_CREAT | O_EXCL)) {
    struct stat st;
    if (::fstat(opened.get(), &st) != 0) return PosixError(path, errno);
    if (!S_ISREG(st.st_mode)) return Status::Layer(path, kNotRegularFile);
  }
  fd = std::move(opened);
  return Status::Ok();
}

namespace {

// While armed, `left` counts the bytes still allowed; once it is 0, every write fails with
// error_number.
struct WriteFault {
  bool armed = false;
  std::size_t left = 0;
  int error_number = 0;
};
WriteFault write_fault;

// One write(2) or pwrite(2), or the injected failure.
ssize_t WriteOnce(int fd, const char* data, std::size_t size, off_t offset) {
  if (write_fault.armed) {
    if (write_fault.left == 0) {
      errno = write_fault.error_number;
      return -1;
    }
    // Cutting the size to `left` stops the data exactly at the limit: with after_bytes 10, a
    // 25-byte WriteAll writes 10 bytes, and its next WriteOnce fails.
    size = std::min(size, write_fault.left);
  }
  // A negative offset writes at the descriptor's position and moves it; pwrite leaves the position
  // alone.
  const ssize_t n = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
  if (write_fault.armed && n > 0) write_fault.left -= static_cast<std::size_t>(n);
  return n;
}

}  // namespace

void SetWriteFault(std::size_t after_bytes, int error_number) {
  write_fault = WriteFault{true, after_bytes, error_number};
}

void ClearWriteFault() { write_fault = WriteFault{}; }

Status WriteAll(int fd, std::string_view bytes, const std::string& context, off_t offset,
                std::size_t* done_out) {
  std::size_t done = 0;
  Status status;
  while (done < bytes.size()) {
    const ssize_t n = WriteOnce(fd, bytes.data() + done, bytes.size() - done,
                                offset < 0 ? -1 : offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      status = PosixError(context, errno);
      break;
    }
    // A write of zero bytes with bytes still left makes no progress; looping again could never
    // end.
    if (n == 0) {
      status = PosixError(context, ENOSPC);
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // `done` is reported on failure too, telling the caller how many bytes reached the file.
  if (done_out) *done_out = done;
  return status;
}

Status ReadAt(int fd, char* out, std::size_t size, off_t offset, std::size_t& got,
              const std::string& context) {
  got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, out + got, size - got, offset + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return PosixError(context, errno);
    }
    // A read of 0 is the end of the file: the result is Ok with `got` below `size`, and the caller
    // tells a short file by comparing them.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return Status::Ok();
}

Status ReadToEnd(int fd, std::string& out, const std::string& context, std::size_t limit) {
  out.clear();
  char buffer[65536];
  for (;;) {
    // One byte past the limit tells a file that is too long.
    const std::size_t room =
        limit == kNoLimit ? sizeof buffer : std::min(sizeof buffer, limit - out.size() + 1);
    const ssize_t n = ::read(fd, buffer, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      return PosixError(context, errno);
    }
    if (n == 0) return Status::Ok();
    out.append(buffer, static_cast<std::size_t>(n));
    if (limit != kNoLimit && out.size() > limit) {
      // The caller never gets part of a file that was too long.
      out.clear();
      return Status::Layer(context, kTooLarge);
    }
  }
}

Status ReadFile(const std::string& path, std::string& out, std::size_t limit) {
  UniqueFd fd;
  // On an early return the descriptor is closed by UniqueFd's destructor; only the successful path
  // reports close's own failure.
  if (Status s = OpenFile(path, O_RDONLY, 0, fd); !s.ok()) return s;
  if (Status s = ReadToEnd(fd.get(), out, path, limit); !s.ok()) return s;
  return fd.Close(path);
}

Status ChangeFolder(const std::string& folder) {
  if (::chdir(folder.c_str()) != 0) return PosixError(folder, errno);
  return Status::Ok();
}

Status MakeFolders(const std::string& folder) {
  // Each prefix up to a slash is made in turn: "x/y/z" makes "x", "x/y", then "x/y/z". Searching
  // from 1 keeps the leading "/" of an absolute path from being a prefix.
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0) {
      const int error = errno;
      struct stat st;
      // An existing folder is what we want; anything else in its place is not.
      if (error != EEXIST || ::stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return PosixError(part, error == EEXIST ? ENOTDIR : error);
    }
    if (end == std::string::npos) return Status::Ok();
  }
}

Status FileSize(int fd, std::int64_t& size, const std::string& context) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return PosixError(context, errno);
  size = static_cast<std::int64_t>(st.st_size);
  return Status::Ok();
}

Status RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return PosixError(path, errno);
  return Status::Ok();
}

namespace {

FileStamp StampFrom(const struct stat& st) {
  return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::int64_t>(st.st_size),
                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Bytes are xor-ed in and then multiplied, one at a time, so hashing in pieces equals hashing in
// one go: both ContentHash overloads give the same value for the same first kHashedBytes bytes.
std::uint64_t HashMore(std::uint64_t hash, const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= static_cast<unsigned char>(data[i]);
    hash *= kFnvPrime;
  }
  return hash;
}

}  // namespace

Status StampOf(const std::string& path, FileStamp& stamp) {
  struct stat st;
  // lstat, so a symbolic link's own stamp is taken, not its target's.
  if (::lstat(path.c_str(), &st) != 0) return PosixError(path, errno);
  stamp = StampFrom(st);
  return Status::Ok();
}

Status StampOf(int fd, FileStamp& stamp, const std::string& context) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return PosixError(context, errno);
  stamp = StampFrom(st);
  return Status::Ok();
}

std::uint64_t ContentHash(std::string_view bytes) {
  return HashMore(kFnvOffset, bytes.data(), std::min<std::size_t>(bytes.size(), kHashedBytes));
}

Status ContentHash(int fd, std::uint64_t& hash, const std::string& context) {
  hash = kFnvOffset;
  std::string buffer(65536, '\0');
  // Reads of at most 64 KiB up to kHashedBytes: a 1 MiB or larger file takes 16 reads; a short
  // read means the file ended, and the loop stops.
  for (std::int64_t offset = 0; offset < kHashedBytes;) {
    const std::size_t want = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(buffer.size()), kHashedBytes - offset));
    std::size_t got = 0;
    if (Status s = ReadAt(fd, buffer.data(), want, static_cast<off_t>(offset), got, context); !s.ok())
      return s;
    hash = HashMore(hash, buffer.data(), got);
    if (got < want) break;
    offset += static_cast<std::int64_t>(got);
  }
  return Status::Ok();
}

Status Sync(int fd, const std::string& context) {
  // EINVAL: the file (a device, a pipe) or its file system cannot be synced.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return PosixError(context, errno);
  return Status::Ok();
}

namespace {
// Nonzero makes every SyncFolder fail with this errno before the folder is opened.
int folder_sync_fault = 0;
}  // namespace

void SetFolderSyncFault(int error_number) { folder_sync_fault = error_number; }

Status SyncFolder(const std::string& folder) {
  if (folder_sync_fault != 0) return PosixError(folder, folder_sync_fault);
  UniqueFd fd;
  // A folder is synced through a read-only descriptor opened with O_DIRECTORY.
  if (Status s = OpenFile(folder, O_RDONLY | O_DIRECTORY, 0, fd); !s.ok()) {
    // A folder that may be written but not read cannot be opened to sync
    // it: every file system is synced instead, which covers it.
    if (s.code() != EACCES) return s;
    ::sync();
    return Status::Ok();
  }
  if (Status s = Sync(fd.get(), folder); !s.ok()) return s;
  return fd.Close(folder);
}

void RemoveLeftover(const std::string& path) {
  // One failure of unlink (an interrupted or briefly failing device) should
  // not leave a temporary file behind; a missing file is already gone.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return;
  }
}

namespace {

// The rename is done and cannot be taken back here; only its sync is left.
Status SyncAfterRename(const std::string& folder) {
  const Status s = SyncFolder(folder);
  // Unsynced lets a caller tell "new file in place, not yet durable" from a rename that did not
  // happen.
  return s.ok() ? s : Status::Unsynced(s);
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // "a/b" gives "a", "/b" gives "/", and "b" gives ".".
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

Status RenameFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return PosixError(to, errno);
  // Two names of one file: rename leaves both, as POSIX asks.
  struct stat st;
  // After this, `from` is gone in every successful case, as the header promises.
  if (::lstat(from.c_str(), &st) == 0) RemoveLeftover(from);
  return SyncAfterRename(FolderOf(to));
}

Status SwapFiles(const std::string& a, const std::string& b) {
  // RENAME_EXCHANGE swaps both names in one step, so no moment exists where either name is
  // missing.
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0)
    return SyncAfterRename(FolderOf(b));
  // EINVAL or ENOSYS means the file system or kernel has no exchange; only then is the swap made
  // through a third name.
  if (errno != EINVAL && errno != ENOSYS) return PosixError(b, errno);
  const std::string keep = a + ".swap";
  // A keep name left by an earlier interrupted swap must go first, because link refuses a name
  // that is taken.
  RemoveLeftover(keep);
  if (::link(b.c_str(), keep.c_str()) != 0) return PosixError(b, errno);
  // With a holding X and b holding Y: keep gets Y, b gets X, then a gets Y. When the first rename
  // fails, b still holds Y and keep is removed; an Unsynced first rename still goes on.
  if (Status s = RenameFile(a, b); !s.ok() && !s.IsUnsynced()) {
    RemoveLeftover(keep);
    return s;
  }
  return RenameFile(keep, a);
}

namespace {

// A new file beside `target` that no other process (or copy of this program)
// can be writing: O_EXCL on a name with the process id and a random part.
std::string UniqueName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  static std::mt19937 random{std::random_device{}()};
  // Target "f" gives "f.tmp-<pid>-<counter>-<0 to 999999>"; the counter tells apart the names one
  // process makes, the pid those of different processes.
  return target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
         std::to_string(random() % 1000000);
}

Status CreateUnique(const std::string& target, mode_t mode, UniqueFd& fd, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = UniqueName(target);
    Status s = OpenFile(name, O_WRONLY | O_CREAT | O_EXCL, mode, fd);
    if (s.ok()) return s;
    // A failure other than a taken name is reported under the target's name, not the temporary
    // one.
    if (s.code() != EEXIST) return Status::System(target, s.code());
  }
  return PosixError(target, EEXIST);
}

// Writes `bytes` into a new file made by CreateUnique, synced and closed.
Status WriteNewFile(const std::string& target, std::string_view bytes, const struct stat* like,
                    std::string& name, ReplaceStep& step) {
  // `step` is set before each phase, so ReplaceFile reports the phase that failed.
  step = ReplaceStep::kCreate;
  UniqueFd fd;
  if (Status s = CreateUnique(target, 0666, fd, name); !s.ok()) return s;
  step = ReplaceStep::kWrite;
  Status s;
  // The new file keeps the old one's permission bits.
  if (like && ::fchmod(fd.get(), like->st_mode & 07777) != 0) s = PosixError(target, errno);
  if (s.ok()) s = WriteAll(fd.get(), bytes, target);
  if (s.ok()) s = Sync(fd.get(), target);
  if (s.ok()) s = fd.Close(target);
  if (!s.ok()) {
    // The descriptor is closed, its failure ignored, before the name is removed.
    fd = UniqueFd();
    RemoveLeftover(name);
  }
  return s;
}

Status WriteInPlace(const std::string& path, std::string_view bytes, bool truncate_first,
                    ReplaceStep& step) {
  step = ReplaceStep::kCreate;
  UniqueFd fd;
  if (Status s = OpenFile(path, O_WRONLY | (truncate_first ? O_TRUNC : 0), 0, fd); !s.ok()) return s;
  step = ReplaceStep::kWrite;
  if (Status s = WriteAll(fd.get(), bytes, path, 0); !s.ok()) return s;
  // Without truncating first, bytes are written over from offset 0 and the old tail past the new
  // length is cut afterwards.
  if (!truncate_first && ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0)
    return PosixError(path, errno);
  if (Status s = Sync(fd.get(), path); !s.ok()) return s;
  return fd.Close(path);
}

// A second name for `target` beside `base`, unique as CreateUnique's names
// are; link(2) itself refuses a name that is taken.
Status LinkUnique(const std::string& target, const std::string& base, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = UniqueName(base);
    if (::link(target.c_str(), name.c_str()) == 0) return Status::Ok();
    if (errno != EEXIST) return PosixError(target, errno);
  }
  return PosixError(base, EEXIST);
}

}  // namespace

Status TemporaryCopyOf(const std::string& file, const std::string& beside, std::string& name) {
  // Any failure to link, for whatever reason, falls back to a copy; the link's error is dropped.
  if (LinkUnique(file, beside, name).ok()) return Status::Ok();
  std::string bytes;
  if (Status s = ReadFile(file, bytes); !s.ok()) return s;
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) return PosixError(file, errno);
  ReplaceStep step;
  // WriteNewFile is given `beside` as its target, so the copy's name lies beside it while its mode
  // comes from `file`.
  return WriteNewFile(beside, bytes, &st, name, step);
}

Status KeepBackup(const std::string& target, const std::string& backup) {
  std::string name;
  if (Status s = TemporaryCopyOf(target, backup, name); !s.ok()) return s;
  // rename replaces an existing backup in one step.
  if (::rename(name.c_str(), backup.c_str()) != 0) {
    const Status s = PosixError(backup, errno);
    RemoveLeftover(name);
    return s;
  }
  // When the backup already was a name of the same file, the rename changed
  // nothing and left the new name too.
  RemoveLeftover(name);
  return Status::Ok();
}

Status WriteTemporary(const std::string& target, std::string_view bytes, std::string& name) {
  struct stat st;
  // stat follows a link, so a linked target's permission bits are used.
  const bool exists = ::stat(target.c_str(), &st) == 0;
  ReplaceStep step;
  return WriteNewFile(target, bytes, exists ? &st : nullptr, name, step);
}

Status ReplaceFile(const std::string& path, std::string_view bytes, const ReplaceOptions& options,
                   ReplaceStep* failed_at) {
  ReplaceStep step = ReplaceStep::kCreate;
  // Every return of the lambda passes through the line that sets failed_at.
  const Status outcome = [&]() -> Status {
    std::string target = path;
    struct stat st;
    if (options.regular_file_only) {
      // Any existing non-regular name, a link included, is refused here and never followed.
      if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return Status::Layer(path, kNotRegularFile);
    } else if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      char resolved[PATH_MAX];
      if (::realpath(target.c_str(), resolved) == nullptr) return PosixError(path, errno);
      // The link's target is replaced; the link itself stays and still points to it.
      target = resolved;
    }
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return PosixError(path, errno);
    if (exists && S_ISDIR(st.st_mode)) return PosixError(path, EISDIR);
    if (exists && !S_ISREG(st.st_mode)) return WriteInPlace(target, bytes, true, step);
    // AT_EACCESS checks with the effective user and group ids.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      return PosixError(path, errno);

    std::string temp;
    Status s = WriteNewFile(target, bytes, exists ? &st : nullptr, temp, step);
    if (s.ok()) step = ReplaceStep::kFinish;
    // The backup is made only when an old file exists, and before the rename, so it holds the old
    // contents.
    if (s.ok() && exists && !options.backup_path.empty()) {
      s = KeepBackup(target, options.backup_path);
      if (!s.ok()) RemoveLeftover(temp);
    }
    if (s.ok() && ::rename(temp.c_str(), target.c_str()) != 0) {
      s = PosixError(path, errno);
      RemoveLeftover(temp);
    }
    if (s.ok()) {
      step = ReplaceStep::kSync;
      return SyncAfterRename(FolderOf(target));
    }

    // A folder that takes no new file may still hold a writable file: write
    // over it in place. Overwriting bytes the file already has needs no new
    // room on the disk.
    const bool folder_refused = s.origin() == Status::Origin::kSystem &&
                                (s.code() == EACCES || s.code() == EPERM || s.code() == EROFS);
    // A failure while writing the temporary file (step kWrite, such as a full disk) is not retried
    // in place; refusals at creation or at the backup or rename are.
    if (exists && folder_refused && step != ReplaceStep::kWrite &&
        options.in_place_when_folder_is_read_only)
      return WriteInPlace(target, bytes, false, step);
    return s;
  }();
  // kNone on success; otherwise the phase the lambda last set.
  if (failed_at) *failed_at = outcome.ok() ? ReplaceStep::kNone : step;
  return outcome;
}

}  // namespace storage
