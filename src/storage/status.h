#pragma once
// The outcome of a storage operation: success, or what failed (the file or
// step as context) and why (the operating system's error number, or one of
// the layer's own codes below). Cheap to copy. Callers ask the predicates
// (ok(), Made(), IsNotFound(), IsChangedOnDisk(), File(), ...); the code
// itself is storage's business.

#include <cerrno>
#include <string>
#include <utility>

namespace storage {

// The layer's own failure codes; each has its text in status.cpp. 5 is also
// EIO: a Status and the latch keep apart which kind a code is.
inline constexpr int kWriteNotOpen = 5;       // write when not open
inline constexpr int kReadPastEnd = 100;      // fewer than 606 bytes left to read
inline constexpr int kShortWrite = 101;       // fewer than 606 bytes written
inline constexpr int kNotBound = 102;         // handle never bound to a name
inline constexpr int kNotOpen = 103;          // close/size/seek/eof/read when not open
inline constexpr int kTableFull = 104;        // the table already holds MaxObjects objects
inline constexpr int kChangedOnDisk = 105;    // the file changed since it was read
inline constexpr int kBaseBusy = 106;         // another program holds the base's lock
inline constexpr int kJournalConflict = 107;  // a file is newer than the unfinished change
inline constexpr int kNotRegularFile = 108;   // a link, device, FIFO or socket under a base file's name
inline constexpr int kReadOnlyBase = 109;     // the base may be read, not changed
inline constexpr int kJournalDamaged = 110;   // a journal this program did not write whole
inline constexpr int kChangeDamaged = 111;    // a file of an unfinished change is not as recorded
inline constexpr int kUnfinishedMix = 112;    // the base files are two states of an unfinished change
inline constexpr int kTooLarge = 113;         // more bytes than the file's format can hold
inline constexpr int kNoLock = 114;           // no lock can be had on the base's folder
inline constexpr int kNoUsableFont = 115;     // no font to write the text of a PDF with

// Which of the base's files a failure concerns.
enum class BaseFile { kOther, kObjects, kQuestions, kObjectsBackup, kJournal };

class Status {
 public:
  enum class Origin { kNone, kSystem, kLayer };

  Status() = default;
  static Status Ok() { return Status(); }
  // `error_number` is errno as the failing call left it.
  static Status System(std::string context, int error_number) {
    return Status(Origin::kSystem, error_number, std::move(context));
  }
  // One of the layer's own codes (kShortWrite, kWriteNotOpen, ...).
  static Status Layer(std::string context, int code) {
    return Status(Origin::kLayer, code, std::move(context));
  }

  // The change a call was to make is in place (a file renamed over the old
  // one), but the step that makes it survive a power loss failed: `cause`.
  // Not ok(): the caller must say that the change was made, yet may not be
  // on the disk.
  static Status Unsynced(Status cause) {
    cause.unsynced_ = true;
    return cause;
  }

  // The change is committed (its journal is in place) but a step of putting
  // it in place failed: the next open of the base finishes it. Also
  // IsUnsynced: the change counts as made.
  static Status Unfinished(Status cause) {
    cause.unsynced_ = true;
    cause.unfinished_ = true;
    return cause;
  }

  // The base may be read but not changed (a read-only medium, a folder or a
  // file without write access); `detail` says which.
  static Status ReadOnly(std::string detail) { return Layer(std::move(detail), kReadOnlyBase); }

  bool ok() const { return origin_ == Origin::kNone; }
  // The change is in place: ok, or made but not confirmed on the disk.
  bool Made() const { return ok() || unsynced_; }
  bool IsUnsynced() const { return unsynced_; }
  bool IsUnfinished() const { return unfinished_; }
  // The system's "no such file or directory".
  bool IsNotFound() const { return origin_ == Origin::kSystem && code_ == ENOENT; }
  // Another program changed the file since it was read.
  bool IsChangedOnDisk() const { return IsLayer(kChangedOnDisk); }
  // Another program holds the base's lock.
  bool IsBusy() const { return IsLayer(kBaseBusy); }
  // An interrupted change cannot be finished: a base file changed after it.
  bool IsJournalConflict() const { return IsLayer(kJournalConflict); }
  // A file or base is already where a new one was to be made.
  bool IsAlreadyThere() const { return origin_ == Origin::kSystem && code_ == EEXIST; }
  // A change refused because the base can only be read (ReadOnly).
  bool IsReadOnly() const { return IsLayer(kReadOnlyBase); }
  // A file longer than its format can hold, refused unread.
  bool IsTooLarge() const { return IsLayer(kTooLarge); }
  // The base files are part old, part new: an unfinished change that cannot
  // be finished now. Neither state can be read.
  bool IsUnfinishedMix() const { return IsLayer(kUnfinishedMix); }
  // The base already holds as many objects as it can.
  bool IsTableFull() const { return IsLayer(kTableFull); }
  // The base's file the failure concerns (kOther for any other file or step).
  BaseFile File() const;

  Origin origin() const { return origin_; }
  int code() const { return code_; }
  // The file or step that failed, for example the file's name.
  const std::string& context() const { return context_; }
  // What happened, in words: the system's text for its error numbers, ours
  // for the layer's codes. Empty when ok. A read-only base's is the whole
  // sentence, its detail included, and so is its ToString.
  std::string Reason() const;
  // "context: reason", or the reason alone without a context.
  std::string ToString() const;

 private:
  Status(Origin origin, int code, std::string context)
      : origin_(origin), code_(code), context_(std::move(context)) {}
  bool IsLayer(int code) const { return origin_ == Origin::kLayer && code_ == code; }

  Origin origin_ = Origin::kNone;
  int code_ = 0;
  std::string context_;
  bool unsynced_ = false;
  bool unfinished_ = false;
};

// The one wording, for the windows and the command line alike, of a change
// that is made but not confirmed (`status` IsUnsynced): `done` (what was
// written, "База записана") and why it may not last, or that the next open
// of the base finishes it.
std::string UnconfirmedWording(const std::string& done, const Status& status);

}  // namespace storage
