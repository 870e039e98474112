#pragma once
// One writer at a time on the base in the working folder, among the programs
// that ask: an advisory lock (flock) on the folder itself, so no file is
// added to the base. A change of the base (its reading, the check that
// nothing changed since, and its writing) holds the exclusive lock from
// start to end; a read that must see both files of one state holds the
// shared one. Within one process the lock is taken again freely: the
// holder's own nested calls never wait for themselves.

#include <chrono>

#include "storage/record_file.h"
#include "storage/status.h"

namespace storage {

class BaseLock {
 public:
  enum class Kind { kShared, kExclusive };

  BaseLock() = default;
  ~BaseLock();
  BaseLock(const BaseLock&) = delete;
  BaseLock& operator=(const BaseLock&) = delete;

  // Takes the lock on the working folder, waiting up to `wait` while another
  // program holds it; kBaseBusy when it still does. A shared lock held by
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
