#pragma once
// A ZIP archive held in memory (an .ods or .xlsx file), read through libzip:
// members found by name and unpacked in pieces, everything unpacked counted
// against one cap, so that a small archive that unpacks to gigabytes (a zip
// bomb) is refused after the cap, not read to the end.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct zip;

namespace exchange {

// At most this many bytes are unpacked from one archive, all members
// together. A sheet of a base is some tens of kilobytes.
inline constexpr long long kMaxUnpacked = 64LL << 20;

class ZipArchive {
 public:
  enum class Result { kOk, kDamaged, kEncrypted, kTooBig, kMissing };

  // `data` must outlive the archive. Not open (IsOpen false): not a ZIP
  // archive libzip can read, or libzip cannot be loaded.
  explicit ZipArchive(std::string_view data);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  bool IsOpen() const { return archive_ != nullptr; }
  bool Has(const std::string& name) const;
  // Unpacks member `name`, handing each piece to `piece` until it returns
  // false (the reader has what it wants) or the member ends.
  Result Stream(const std::string& name, const std::function<bool(std::string_view)>& piece);
  // Unpacks member `name` whole into `out`.
  Result Read(const std::string& name, std::string& out);
  // Bytes unpacked so far, when the cap was passed: how far it got.
  long long Unpacked() const { return unpacked_; }

 private:
  zip* archive_ = nullptr;
  long long unpacked_ = 0;
};

}  // namespace exchange
