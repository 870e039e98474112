#pragma once
// Record access to one knowledge base file. No operation reports a failure to
// its caller: each failure stores a code in the shared ErrorLatch, replacing
// any pending code, and success never clears it.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "storage/kb_record.h"
#include "storage/posix_file.h"
#include "storage/status.h"

namespace storage {

// The code of the last failed file operation, 0 when none is pending. The
// code is the system's error number or one of the layer's codes (status.h); the
// latch remembers which, since the two overlap (5 is EIO as well).
class ErrorLatch {
 public:
  // One of the layer's own codes.
  void Fail(int code) {
    code_ = code;
    system_ = false;
  }
  // errno of a failed system call.
  void FailSystem(int error_number) {
    code_ = error_number;
    system_ = true;
  }
  // Returns the pending code and clears it in one step.
  int Take() {
    const int code = code_;
    code_ = 0;
    return code;
  }
  // As Take, with the code's origin; `context` names the file.
  Status TakeStatus(const std::string& context) {
    const bool system = system_;
    const int code = Take();
    if (code == 0) return Status::Ok();
    return system ? Status::System(context, code) : Status::Layer(context, code);
  }
  int Peek() const { return code_; }

 private:
  std::int32_t code_ = 0;
  bool system_ = false;
};

// The one file failure the program raises: "I/O error <code>".
class IOError : public std::runtime_error {
 public:
  explicit IOError(int code);
  int code() const { return code_; }

 private:
  int code_;
};

// A handle on a file of 606-byte records. Owns its descriptor.
class RecordFile {
 public:
  explicit RecordFile(ErrorLatch& latch) : latch_(latch) {}
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Records the name; an open file is closed first without touching the latch.
  void Bind(const std::string& name);
  // Opens the existing file for reading and writing at record 0; a file
  // that may not be written (EACCES, EPERM, EROFS) is opened for reading
  // only, without a failure (ReadOnly). A symbolic link, a device, a FIFO or
  // a socket is not opened (kNotRegularFile).
  void Open();
  // As Open, but creates the file when missing and truncates it when present.
  void Rewrite();
  void Close();
  // Deletes the file with the bound name; the handle's state is unchanged.
  void Erase();
  // Gives the file with the bound name the name `new_name` (replacing a file
  // of that name); fails into the latch as Erase does.
  void MoveTo(const std::string& new_name);
  // Whole records in the file, or -1 on failure.
  std::int64_t Size();
  void Seek(std::int64_t record);
  // True when the current record is at or past the last whole record.
  bool Eof();
  // Reads the next record into `buffer`. At the end only the bytes that are
  // left are copied to its front; the rest keeps its contents.
  void Read(RecordBytes& buffer);
  void Write(const RecordBytes& buffer);
  // Reads up to `count` whole records into `out` (count * 606 bytes) in one
  // go and returns how many arrived whole; the position moves past them only.
  // Fails like Read on a closed handle or a refused read, never with 100.
  std::int64_t ReadWhole(char* out, std::int64_t count);

  bool IsOpen() const { return fd_.valid(); }
  // The open file was opened for reading only: it may not be written.
  bool ReadOnly() const { return fd_.valid() && read_only_; }
  // The byte offset of the next read or write.
  std::int64_t position() const { return position_; }
  // Whole records in the file without touching the latch; -1 when unknown.
  std::int64_t PeekSize() const;
  // The open file is the one its bound name now names (not one renamed
  // away or replaced since it was opened). False when not open.
  bool IsTheNamedFile() const;

 private:
  bool Ready(int not_open_code);
  // Stores a failed step's system error in the latch.
  void Fail(const Status& status);
  void OpenWith(int flags);
  // Reads from the position; a refusal is latched and reported in `refused`.
  std::size_t ReadHere(char* out, std::size_t size, bool& refused);

  ErrorLatch& latch_;
  std::string name_;
  bool bound_ = false;
  UniqueFd fd_;
  bool read_only_ = false;
  std::int64_t position_ = 0;
};

}  // namespace storage
