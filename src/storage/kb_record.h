#pragma once
// The record format shared by both knowledge base files: a record is six
// length-prefixed texts of capacity 100, back to back, 606 bytes in all.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace storage {

inline constexpr std::size_t kTextCapacity = 100;
inline constexpr std::size_t kFieldSize = 1 + kTextCapacity;  // 101
inline constexpr std::size_t kFieldCount = 6;
inline constexpr std::size_t kRecordSize = kFieldSize * kFieldCount;  // 606

using RecordBytes = std::array<char, kRecordSize>;

// One length byte and 100 content bytes. Only the first L content bytes are
// text; the rest keep whatever this place held before.
struct ShortText {
  std::array<unsigned char, kFieldSize> raw{};

  // A length byte above 100 is read as 100, so nothing reads past the field.
  std::size_t Length() const;
  std::string Text() const;
  // Keeps the first 100 bytes of `text` and overwrites only the length byte
  // and those content bytes.
  void Store(std::string_view text);
  bool Empty() const { return Length() == 0; }
};

// Field 0 is the object's Name (or the BaseName), fields 1..5 attribute k
// (or question k). The same layout serves both files.
struct KbRecord {
  std::array<ShortText, kFieldCount> fields{};

  ShortText& Name() { return fields[0]; }
  const ShortText& Name() const { return fields[0]; }
  ShortText& BaseName() { return fields[0]; }
  const ShortText& BaseName() const { return fields[0]; }
  // k is 1..5.
  ShortText& Attr(int k) { return fields[static_cast<std::size_t>(k)]; }
  const ShortText& Attr(int k) const { return fields[static_cast<std::size_t>(k)]; }
  ShortText& Question(int k) { return fields[static_cast<std::size_t>(k)]; }
  const ShortText& Question(int k) const { return fields[static_cast<std::size_t>(k)]; }

  RecordBytes ToBytes() const;
  void FromBytes(const RecordBytes& bytes);
};

using ObjectRecord = KbRecord;

static_assert(sizeof(ShortText) == kFieldSize);
static_assert(sizeof(KbRecord) == kRecordSize);

}  // namespace storage
