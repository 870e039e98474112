/*
 * Turns a record into its 606 bytes and back by copying each field's raw 101 bytes, length byte
 * first, so content bytes past a text's length go to the file and back unchanged.
 */
#include "storage/kb_record.h"

#include <algorithm>
#include <cstring>

namespace storage {

std::size_t ShortText::Length() const { return std::min<std::size_t>(raw[0], kTextCapacity); }

std::string ShortText::Text() const {
  return std::string(reinterpret_cast<const char*>(raw.data() + 1), Length());
}

void ShortText::Store(std::string_view text) {
  // A 150-byte text stores length 100 and its first 100 bytes; a shorter one leaves later content
  // bytes untouched.
  const std::size_t n = std::min(text.size(), kTextCapacity);
  raw[0] = static_cast<unsigned char>(n);
  std::memcpy(raw.data() + 1, text.data(), n);
}

// Field i starts at byte i * 101; there is no header and no padding.
RecordBytes KbRecord::ToBytes() const {
  RecordBytes bytes{};
  for (std::size_t i = 0; i < kFieldCount; ++i)
    std::memcpy(bytes.data() + i * kFieldSize, fields[i].raw.data(), kFieldSize);
  return bytes;
}

void KbRecord::FromBytes(const RecordBytes& bytes) {
  for (std::size_t i = 0; i < kFieldCount; ++i)
    std::memcpy(fields[i].raw.data(), bytes.data() + i * kFieldSize, kFieldSize);
}

}  // namespace storage
