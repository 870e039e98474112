#pragma once
// The one place where the program talks to POSIX files outside the record
// layer's latch: an owning descriptor, whole reads and writes that survive
// EINTR and partial transfers, and the replacement of a whole file through a
// temporary file and a rename. errno becomes a Status in PosixError only.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/status.h"

namespace storage {

// errno of the call that just failed, as a Status naming `context`. Call it
// right after the failing call, before anything else can change errno.
Status PosixError(const std::string& context, int error_number);

// Owns one descriptor and closes it on destruction. Close() reports the
// close's own failure; the destructor ignores it (the data's fate was
// settled by an earlier fsync when it matters).
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now; `context` names the file in a failure.
  Status Close(const std::string& context);

 private:
  int fd_ = -1;
};

// open(2) retried on EINTR; `fd` is left invalid on failure.
Status OpenFile(const std::string& path, int flags, mode_t mode, UniqueFd& fd);
// OpenFile for a file of the base (or one the program itself wrote beside
// it): a symbolic link is not followed, a FIFO is not waited for, and what
// was opened must be a regular file, as the opened descriptor tells. Any
// other kind of file fails with the layer's kNotRegularFile, unread and
// unwritten.
Status OpenRegular(const std::string& path, int flags, mode_t mode, UniqueFd& fd);
// Writes all of `bytes` at the descriptor's position (or at `offset` when it
// is not negative), carrying on after partial writes. A write that makes no
// progress fails with ENOSPC. `done`, when given, receives the bytes written.
Status WriteAll(int fd, std::string_view bytes, const std::string& context, off_t offset = -1,
                std::size_t* done = nullptr);
// Reads from `offset` until `size` bytes arrived or the file ended.
Status ReadAt(int fd, char* out, std::size_t size, off_t offset, std::size_t& got,
              const std::string& context);
inline constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);
// The whole file. A file of more than `limit` bytes fails with the layer's
// kTooLarge once `limit` + 1 bytes arrived: nothing reads further.
Status ReadFile(const std::string& path, std::string& out, std::size_t limit = kNoLimit);
// Everything an open descriptor gives until its end (standard input), at
// most `limit` bytes as ReadFile.
Status ReadToEnd(int fd, std::string& out, const std::string& context, std::size_t limit = kNoLimit);
// Makes `folder` the working folder.
Status ChangeFolder(const std::string& folder);
// Makes `folder` and every missing folder above it (an existing folder is
// fine); the first failure names the folder it could not make.
Status MakeFolders(const std::string& folder);
// The size in bytes of an open file.
Status FileSize(int fd, std::int64_t& size, const std::string& context);
// Deletes the file `path`.
Status RemoveFile(const std::string& path);

// What tells one state of a file from another: a change of contents, or
// another file under the same name, gives another stamp.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = -1;
  std::int64_t modified_ns = 0;
  bool operator==(const FileStamp&) const = default;
};
// The stamp of the name `path` itself: a symbolic link is not followed.
Status StampOf(const std::string& path, FileStamp& stamp);
// The stamp of an open file.
Status StampOf(int fd, FileStamp& stamp, const std::string& context);

// The bytes of a file's contents that ContentHash reads: a base's files are
// far smaller; a larger file is told apart by its size and time as well.
inline constexpr std::int64_t kHashedBytes = 1 << 20;
// A 64-bit hash (FNV-1a) of the first kHashedBytes bytes of the open file
// and its size: what survives a copy of the file, unlike its device and
// inode. Reads from offset 0 with pread; the position is not moved.
Status ContentHash(int fd, std::uint64_t& hash, const std::string& context);
std::uint64_t ContentHash(std::string_view bytes);
// Makes the module's writes fail, for tests: after `after_bytes` more bytes
// written, every write fails with `error_number`. Cleared by ClearWriteFault.
void SetWriteFault(std::size_t after_bytes, int error_number);
void ClearWriteFault();
// For tests: every folder sync fails with `error_number` (0: none fails).
void SetFolderSyncFault(int error_number);
// fsync that accepts a file system that cannot sync this kind of file.
Status Sync(int fd, const std::string& context);
// Makes a finished rename in `folder` survive a power loss.
Status SyncFolder(const std::string& folder);
// Deletes a temporary file this module made, trying again after a failure;
// a file already gone is fine.
void RemoveLeftover(const std::string& path);

struct ReplaceOptions {
  // Keep the file being replaced under this name (made the moment before the
  // rename; an old backup is replaced). Empty: keep nothing.
  std::string backup_path;
  // When the folder takes no new file but the file itself is writable, write
  // over the file in place instead (the file may be damaged by a failure on
  // the way, so only for small files written in one go).
  bool in_place_when_folder_is_read_only = false;
  // Only a regular file (or none) is replaced: a symbolic link, a device or
  // a FIFO under the name is refused (kNotRegularFile), never followed.
  bool regular_file_only = false;
};

// Where a replacement stopped: opening or making the new file, writing it,
// putting it in place of the old one, or (with the new file in place, the
// Status then IsUnsynced) making that survive a power loss.
enum class ReplaceStep { kNone, kCreate, kWrite, kFinish, kSync };

// Replaces the file at `path` with `bytes` so that a failure on the way leaves
// the old file as it was: a uniquely named temporary file beside it, synced,
// its mode copied from the old file, renamed over it, then the folder synced.
// A symbolic link is followed and its target replaced; a file that is not a
// regular file (a device) is written in place. A file that exists but is
// not writable is refused (EACCES): it is not replaced behind its owner's back.
// On failure no temporary file is left behind. When only the folder's sync
// after the rename fails, the new file is in place and the Status
// IsUnsynced. `failed_at`, when given, tells which step failed.
Status ReplaceFile(const std::string& path, std::string_view bytes, const ReplaceOptions& options = {},
                   ReplaceStep* failed_at = nullptr);

// Writes `bytes` into a new, uniquely named file beside `target` (named in
// `name`), with the permission bits of `target` when it exists, synced and
// closed. Nothing is left behind on failure.
Status WriteTemporary(const std::string& target, std::string_view bytes, std::string& name);
// The bytes of `file` under a new, unique temporary name beside `beside`
// (in `name`): a second name of the same file where the file system allows
// (no room needed), a copy otherwise.
Status TemporaryCopyOf(const std::string& file, const std::string& beside, std::string& name);
// Keeps the file `target` as `backup` too: a second name for it where the
// file system allows (no room needed), a copy otherwise; an old `backup`
// is replaced.
Status KeepBackup(const std::string& target, const std::string& backup);

// Renames `from` over `to` and syncs the folder of `to` (a failed sync after
// the rename: IsUnsynced). Where both were names of one file, `from` goes.
Status RenameFile(const std::string& from, const std::string& to);
// Swaps the names of two files in one folder: in one step where the file
// system can, else through a third name (so a failure half way leaves both
// contents under some name).
Status SwapFiles(const std::string& a, const std::string& b);

// The folder part of `path` ("." for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace storage
