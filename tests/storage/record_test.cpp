/*
 * Tests ShortText, a 101-byte field holding a length byte followed by up to 100 text bytes, and
 * KbRecord, six such fields packed into 606 bytes. Storing writes only the length byte and the new
 * text, so bytes beyond it keep what was there, and a length byte above 100 reads as 100. Name,
 * BaseName, Attr and Question are views of the same six fields, and ToBytes followed by FromBytes
 * gives back the same bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "storage/kb_record.h"
#include "support/base_fixtures.h"
#include "support/temp_dir.h"

using storage::KbRecord;
using storage::ShortText;

// Each case first stores `before`, so the last case shows that a shorter text resets the length
// byte to its own length.
TEST(ShortText, StoresAtMostHundredBytesAndKeepsTheRestOfTheField) {
  const struct {
    const char* name;
    std::string before, text;
    std::size_t want_length;
    std::string want_text;
  } kCases[] = {
      {"empty", "", "", 0, ""},
      {"fits", "", "abc", 3, "abc"},
      {"exactly 100", "", std::string(100, 'x'), 100, std::string(100, 'x')},
      {"150 is cut to 100", "", std::string(150, 'y'), 100, std::string(100, 'y')},
      {"blanks are text", "", "  ", 2, "  "},
      {"shorter over longer", "longer text", "ab", 2, "ab"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ShortText t;
    t.Store(c.before);
    t.Store(c.text);
    EXPECT_EQ(t.raw[0], c.want_length);
    EXPECT_EQ(t.Length(), c.want_length);
    EXPECT_EQ(t.Text(), c.want_text);
  }
}

TEST(ShortText, LeavesBytesAfterTheTextAsTheyWere) {
  ShortText t;
  t.Store("longer text");
  t.Store("ab");
  // Remains of the earlier text stay in the field, as stored files show.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.raw.data() + 1), 11), "abnger text");
  // raw[12] was never written, so it still shows the zero of a new field.
  EXPECT_EQ(t.raw[12], 0);
}

// The stored byte is clamped when read, so Text returns 100 bytes even for a length byte of 255.
TEST(ShortText, LengthByteAboveHundredReadsAsHundred) {
  for (int length : {101, 200, 255}) {
    SCOPED_TRACE(length);
    ShortText t;
    t.raw.fill('z');
    t.raw[0] = static_cast<unsigned char>(length);
    EXPECT_EQ(t.Length(), 100u);
    EXPECT_EQ(t.Text(), std::string(100, 'z'));
  }
}

TEST(KbRecord, FieldsLieBackToBackEvery101Bytes) {
  KbRecord r = testing_support::MakeRecord({"N", "a1", "a2", "a3", "a4", "a5"});
  const auto bytes = r.ToBytes();
  ASSERT_EQ(bytes.size(), 606u);
  const char* names[] = {"N", "a1", "a2", "a3", "a4", "a5"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // Field i starts at i * 101, so field 5 starts at 505 and ends at 606, the record size.
    const std::size_t off = static_cast<std::size_t>(i) * 101;
    EXPECT_EQ(static_cast<unsigned char>(bytes[off]), std::string(names[i]).size());
    EXPECT_EQ(std::string(bytes.data() + off + 1, std::string(names[i]).size()), names[i]);
  }
  EXPECT_EQ(r.Name().Text(), "N");
  EXPECT_EQ(r.Attr(5).Text(), "a5");
  // Name and BaseName both read field 0, and Attr(5) and Question(3) read fields 5 and 3.
  EXPECT_EQ(r.BaseName().Text(), "N");
  EXPECT_EQ(r.Question(3).Text(), "a3");

  KbRecord back;
  back.FromBytes(bytes);
  EXPECT_EQ(back.ToBytes(), bytes);
}
