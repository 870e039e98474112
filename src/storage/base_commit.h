#pragma once
// A change of the base's two files as one: the base is the old one or the
// new one, never a mix, whatever stops the program on the way (a failing
// disk, a kill, a power loss).
//
// The commit: both new files (and new pictures) are written and synced
// under temporary names; a small journal naming them is written and synced,
// then renamed into place (the commit point); the pictures that go are
// removed, the temporary files are renamed over the base's files; the
// folders are synced; the journal goes. Whoever opens the base next
// finishes a journal it finds (RecoverBase), so a change that reached its
// commit point is never lost, and one that did not leaves nothing behind.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "storage/base_lock.h"
#include "storage/status.h"

namespace storage {

// The journal of an unfinished change, in the base's folder.
inline constexpr const char* kJournalName = ".kvirlon-journal";

// A picture file the change writes or removes (picture_files.h).
struct PictureChange {
  std::string name;                     // in kPicturesFolder; a picture's name
  std::optional<std::string> contents;  // nothing: the file goes
  bool operator==(const PictureChange&) const = default;
};

struct BaseChange {
  // The new contents of each file; a file without one is left as it is.
  std::optional<std::string> objects;
  std::optional<std::string> questions;
  // Keep the objects file being replaced as kObjectsBackupName.
  bool keep_objects_backup = false;
  // Pictures written or removed with the two files, in the same commit: the
  // base is the old one or the new one, pictures included. No two of them
  // may be one file where letters' case does not count (PictureKey), nor
  // one file twice (EINVAL).
  std::vector<PictureChange> pictures;
};

// Makes `change` in the working folder under the base's exclusive lock
// (taken here, or already held by the caller). A failure before the commit
// point leaves both files as they were and returns its Status. After it the
// change is made: a failure to finish it now (a rename or the folder's sync)
// returns a Status that IsUnsynced; the journal stays for the next open.
// A journal left before is finished first.
Status CommitBase(const BaseChange& change);

// The state of a base file as a journal records it: which file it is, its
// size, when it was written and a hash of its contents ("none" for no
// file). A file whose rename is still to come must be in the state its
// journal recorded, or the journal is not finished; after a copy of the
// folder or a remount the same size and contents are the same file.
std::string JournalState(const char* file);

// What RecoverBase did.
struct Recovery {
  bool finished = false;      // an interrupted change was completed
  int removed_leftovers = 0;  // temporary files of interrupted writes
};

// Finishes the change a journal in the working folder describes, and removes
// the temporary files that interrupted writes left, under the exclusive lock.
// Cheap when there is nothing to do: the lock is taken only then. Nothing
// is changed, and the Status says why, when the base may not be changed
// (ReadOnly), when a base file changed after the journal was written (by a
// program that does not know journals: kJournalConflict), when a temporary
// file is not what the journal recorded (kChangeDamaged), or when the
// journal is not one this program wrote whole while temporary files of the
// base's files are there, which may hold the only copy of the change
// (kJournalDamaged). A damaged journal with nothing beside it is removed.
Status RecoverBase(Recovery* what = nullptr);

// Every change of the base starts so: the base's exclusive lock, held until
// the object goes, then whatever an interrupted change left finished, so
// that this change never comes between another one's steps.
//   ExclusiveChange change;
//   if (Status s = change.Begin(); !s.ok()) return s;
class ExclusiveChange {
 public:
  ExclusiveChange() = default;
  // kBaseBusy while another program holds the lock; the reason when what an
  // interrupted change left cannot be finished. Nothing may be written then.
  Status Begin();

 private:
  BaseLock lock_;
};

// What an interrupted write left in the working folder, looked at without
// changing anything.
struct Leftovers {
  bool journal = false;                // an unfinished change
  bool journal_conflict = false;       // ... with a base file changed after it
  bool journal_damaged_files = false;  // ... with a temporary file not as it wrote it
  bool journal_damaged = false;        // a journal this program did not write whole
  // The base files are part old, part new (or, the journal damaged, may
  // be): neither state can be read until the change is finished.
  bool mixed = false;
  // The renames a whole journal still asks for: temporary file, base file
  // (a picture's as paths from the base's folder). Each temporary holds the
  // new contents of its base file.
  std::vector<std::pair<std::string, std::string>> pending;
  // The pictures a whole journal still removes (paths from the base's folder).
  std::vector<std::string> pending_removals;
  // Other temporary files of interrupted writes (a picture's as a path from
  // the base's folder).
  std::vector<std::string> temporaries;
  // What could not be looked at (a failing disk): nothing above can be
  // trusted then, and the base is not read over it.
  Status failure;
  bool empty() const { return !journal && temporaries.empty(); }
};
Leftovers FindLeftovers();

}  // namespace storage
