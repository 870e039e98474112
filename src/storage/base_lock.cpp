#include "storage/base_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cerrno>
#include <thread>

#include "storage/knowledge_base.h"
#include "storage/posix_file.h"
#include "wording/wording.h"

namespace storage {
namespace {

// The process's one lock: the folder it is on, how it is held, and by how
// many BaseLock objects.
struct Held {
  UniqueFd folder;
  dev_t device = 0;
  ino_t inode = 0;
  BaseLock::Kind kind = BaseLock::Kind::kShared;
  int depth = 0;
};
Held process_lock;

// The failures that mean "this cannot be locked here", not "locked by
// another program".
bool Unlockable(int error_number) {
  return error_number == EACCES || error_number == EPERM || error_number == EBADF ||
         error_number == ENOLCK || error_number == EOPNOTSUPP || error_number == ENOSYS ||
         error_number == EINVAL || error_number == EROFS || error_number == ENOENT ||
         error_number == EISDIR;
}

// Locks `path` (the folder ".", or the lock file, made when missing): `lock`
// holds it then. A place that cannot be locked leaves `lock` invalid with
// no failure; another program's lock held past `wait` is kBaseBusy.
Status LockOne(const std::string& path, BaseLock::Kind kind, std::chrono::milliseconds wait,
               UniqueFd& lock) {
  UniqueFd fd;
  const bool folder = path == ".";
  const Status opened = folder ? OpenFile(".", O_RDONLY | O_DIRECTORY, 0, fd)
                               : OpenRegular(path, O_RDWR | O_CREAT, 0666, fd);
  if (!opened.ok()) {
    if (opened.origin() != Status::Origin::kSystem || Unlockable(opened.code())) return Status::Ok();
    return opened;
  }
  const int operation = (kind == BaseLock::Kind::kExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd.get(), operation) == 0) break;
    if (errno == EINTR) continue;
    if (Unlockable(errno)) return Status::Ok();
    if (errno != EWOULDBLOCK) return PosixError(path, errno);
    if (std::chrono::steady_clock::now() >= deadline) return Status::Layer(std::string(), kBaseBusy);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  lock = std::move(fd);
  return Status::Ok();
}

std::string WorkingFolder() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

// Why the base in the working folder may not be changed: its folder or
// file system takes no new file, or one of its files is not writable.
Status ReadOnlyReason(const std::string& name, int error_number) {
  if (error_number == EROFS)
    return Status::ReadOnly(
        wording::Tr("Storage",
                    "файловая система, на которой лежит папка «%1», смонтирована только для чтения")
            .Arg(WorkingFolder()));
  if (name == ".")
    return Status::ReadOnly(
        wording::Tr("Storage", "нет права записи в папку «%1»").Arg(WorkingFolder()));
  return Status::ReadOnly(wording::Tr("Storage", "нет права записи в файл «%1»").Arg(name));
}

std::chrono::milliseconds default_wait{3000};

}  // namespace

std::chrono::milliseconds BaseLock::DefaultWait() { return default_wait; }
void BaseLock::SetDefaultWait(std::chrono::milliseconds wait) { default_wait = wait; }

Status RegularBaseFiles() {
  for (const char* file : {kObjectsFileName, kQuestionsFileName, kObjectsBackupName}) {
    struct stat st;
    if (::lstat(file, &st) != 0) {
      if (errno == ENOENT) continue;
      return PosixError(file, errno);
    }
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return Status::Layer(file, kNotRegularFile);
  }
  return Status::Ok();
}

Status WriteAccess() {
  if (::faccessat(AT_FDCWD, ".", W_OK, AT_EACCESS) != 0) {
    if (errno == EROFS || errno == EACCES || errno == EPERM) return ReadOnlyReason(".", errno);
    return PosixError(".", errno);
  }
  for (const char* file : {kObjectsFileName, kQuestionsFileName}) {
    if (::faccessat(AT_FDCWD, file, W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0 || errno == ENOENT)
      continue;
    if (errno == EROFS || errno == EACCES || errno == EPERM) return ReadOnlyReason(file, errno);
    return PosixError(file, errno);
  }
  return Status::Ok();
}

BaseLock::~BaseLock() { Release(); }

void BaseLock::Release() {
  if (!held_) return;
  held_ = false;
  if (--process_lock.depth == 0) process_lock.folder = UniqueFd();  // closing the descriptor unlocks
}

Status BaseLock::Take(Kind kind, std::chrono::milliseconds wait) {
  if (held_) return Status::Ok();
  struct stat st;
  if (::stat(".", &st) != 0) return PosixError(".", errno);

  if (process_lock.depth > 0) {
    if (process_lock.device == st.st_dev && process_lock.inode == st.st_ino) {
      if (kind == Kind::kExclusive && process_lock.kind == Kind::kShared)
        return Status::Layer(std::string(), kBaseBusy);
      ++process_lock.depth;
      held_ = true;
      return Status::Ok();
    }
    // Another folder than the one held: the working folder changed under a
    // held lock, which the program never does.
    return Status::Layer(std::string(), kBaseBusy);
  }

  if (kind == Kind::kExclusive) {
    if (Status s = RegularBaseFiles(); !s.ok()) return s;
    if (Status s = WriteAccess(); !s.ok()) return s;
  }
  UniqueFd lock;
  if (Status s = LockOne(".", kind, wait, lock); !s.ok()) return s;
  if (!lock.valid()) {
    // The folder cannot be opened (it may be entered but not read) or not
    // locked (a network file system that locks only files opened for
    // writing): the lock file instead, where it can be made.
    if (Status s = LockOne(kLockFileName, kind, wait, lock); !s.ok()) return s;
    // A change is never made unlocked; a read changes nothing.
    if (!lock.valid() && kind == Kind::kExclusive) return Status::Layer(std::string(), kNoLock);
  }
  process_lock.folder = std::move(lock);
  process_lock.device = st.st_dev;
  process_lock.inode = st.st_ino;
  process_lock.kind = kind;
  process_lock.depth = 1;
  held_ = true;
  return Status::Ok();
}

}  // namespace storage
