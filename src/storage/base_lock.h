#pragma once
// One writer at a time on the base in the working folder, among the programs
// that ask: an advisory lock (flock) on the folder itself, so no file is
// added to the base. Where the folder cannot be locked (it may be entered
// but not read, or its file system locks only files opened for writing),
// the lock file kLockFileName is made in it and locked instead; where
// neither can be had, no change is made. A change of the base (its reading, the check that
// nothing changed since, and its writing) holds the exclusive lock from
// start to end; a read that must see both files of one state holds the
// shared one. Within one process the lock is taken again freely: the
// holder's own nested calls never wait for themselves.

#include <chrono>

#include "storage/record_file.h"
#include "storage/status.h"

namespace storage {

// Locked in place of a folder that cannot be locked itself; made only then.
inline constexpr const char* kLockFileName = ".kvirlon-lock";

// Whether the base in the working folder may be changed: ReadOnly (with
// its reason) on a read-only file system, in a folder without write access,
// or when a base file is not writable; ok otherwise.
Status WriteAccess();
// kNotRegularFile naming the first of the base's files (the objects, the
// questions, the backup) that is a symbolic link, a device, a FIFO or a
// socket; ok when each is a regular file or missing. A folder under a base
// file's name is left to the step that meets it.
Status RegularBaseFiles();

class BaseLock {
 public:
  enum class Kind { kShared, kExclusive };

  BaseLock() = default;
  ~BaseLock();
  BaseLock(const BaseLock&) = delete;
  BaseLock& operator=(const BaseLock&) = delete;

  // Takes the lock on the working folder, waiting up to `wait` while another
  // program holds it; kBaseBusy when it still does. The exclusive lock is
  // for a change: a base that may not be changed (RegularBaseFiles, then
  // WriteAccess) refuses it, and so does a folder where no lock can be had
  // (kNoLock). A shared lock held by
  // this process is not made exclusive (that could wait for ever): asking
  // for it fails with kBaseBusy at once.
  Status Take(Kind kind, std::chrono::milliseconds wait = DefaultWait());
  bool held() const { return held_; }
  void Release();

  // How long a Take waits unless told otherwise: three seconds, enough for
  // another program's change to end. Tests that expect a refusal shorten it.
  static std::chrono::milliseconds DefaultWait();
  static void SetDefaultWait(std::chrono::milliseconds wait);

 private:
  bool held_ = false;
};

}  // namespace storage
