#include "storage/base_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "storage/posix_file.h"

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

std::chrono::milliseconds default_wait{3000};

}  // namespace

std::chrono::milliseconds BaseLock::DefaultWait() { return default_wait; }
void BaseLock::SetDefaultWait(std::chrono::milliseconds wait) { default_wait = wait; }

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

  // Where the folder cannot be locked (a folder that may be entered but not
  // read; a network file system that locks only files opened for writing),
  // the change goes on unlocked, as the program always did.
  const auto unlocked = [](int error_number) {
    return error_number == EACCES || error_number == EBADF || error_number == ENOLCK ||
           error_number == EOPNOTSUPP || error_number == ENOSYS || error_number == EINVAL;
  };
  UniqueFd folder;
  const Status opened = OpenFile(".", O_RDONLY | O_DIRECTORY, 0, folder);
  if (!opened.ok() && !unlocked(opened.code())) return opened;
  if (folder.valid()) {
    const int operation = (kind == Kind::kExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      if (::flock(folder.get(), operation) == 0) break;
      if (errno == EINTR) continue;
      if (unlocked(errno)) {
        folder = UniqueFd();
        break;
      }
      if (errno != EWOULDBLOCK) return PosixError(".", errno);
      if (std::chrono::steady_clock::now() >= deadline) return Status::Layer(std::string(), kBaseBusy);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  process_lock.folder = std::move(folder);
  process_lock.device = st.st_dev;
  process_lock.inode = st.st_ino;
  process_lock.kind = kind;
  process_lock.depth = 1;
  held_ = true;
  return Status::Ok();
}

}  // namespace storage
