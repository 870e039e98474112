#pragma once
// The outcome of a storage operation: success, or what failed (the file or
// step as context) and why (the operating system's error number, or one of
// the record layer's own codes). Cheap to copy; check ok() first.

#include <cerrno>
#include <string>
#include <utility>

namespace storage {

class Status {
 public:
  enum class Origin { kNone, kSystem, kLayer };

  Status() = default;
  static Status Ok() { return Status(); }
  // `error_number` is errno as the failing call left it.
  static Status System(std::string context, int error_number) {
    return Status(Origin::kSystem, error_number, std::move(context));
  }
  // One of the record layer's own codes (kShortWrite, kWriteNotOpen, ...).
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
  static Status ReadOnly(std::string detail);

  bool ok() const { return origin_ == Origin::kNone; }
  bool IsUnsynced() const { return unsynced_; }
  bool IsUnfinished() const { return unfinished_; }
  // The system's "no such file or directory".
  bool IsNotFound() const { return origin_ == Origin::kSystem && code_ == ENOENT; }
  // The layer's kChangedOnDisk: another program changed the file since it was read.
  bool IsChangedOnDisk() const;
  // The layer's kBaseBusy: another program holds the base's lock.
  bool IsBusy() const;
  // A change refused because the base can only be read (ReadOnly).
  bool IsReadOnly() const;
  // A file longer than its format can hold, refused unread.
  bool IsTooLarge() const;
  // The base files are part old, part new: an unfinished change that cannot
  // be finished now. Neither state can be read.
  bool IsUnfinishedMix() const;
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

  Origin origin_ = Origin::kNone;
  int code_ = 0;
  std::string context_;
  bool unsynced_ = false;
  bool unfinished_ = false;
};

}  // namespace storage
