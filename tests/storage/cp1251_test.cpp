/*
 * Tests the conversion between UTF-8 and Windows-1251, and the IsUtf8 check. Sample strings must
 * round-trip both ways. Characters with no byte in the code page, and malformed UTF-8, must give
 * an empty optional. A byte with no character must come out as U+FFFD. A fault set with
 * SetConverterFault stays in force across calls until ClearConverterFault, so the fault test
 * clears it before it ends.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "storage/cp1251.h"

using storage::Cp1251ToUtf8;
using storage::Utf8ToCp1251;

TEST(Cp1251, RoundTripsTheCodePage) {
  const struct {
    const char* utf8;
    const char* bytes;
  } kCases[] = {
      {"", ""},      {"Кот", "\xCA\xEE\xF2"}, {"Ёё Яа", "\xA8\xB8 \xDF\xE0"}, {"abc 123", "abc 123"},
      {"№", "\xB9"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToCp1251(c.utf8).value_or("<none>"), c.bytes);
    EXPECT_EQ(Cp1251ToUtf8(c.bytes), c.utf8);
  }
}

TEST(Cp1251, RefusesCharactersOutsideTheCodePage) {
  // "\xFF\xFE" is not valid UTF-8, and it is refused just as unmappable characters are.
  for (const char* text : {"日本", "a€b✓", "\xFF\xFE"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Utf8ToCp1251(text).has_value());
  }
}

TEST(Cp1251, UndefinedByteShowsAsReplacementCharacter) {
  // The literal is split because "\x98b" would be read as one hex escape; 0x98 has no character
  // here, so only it becomes EF BF BD and its neighbours stay.
  EXPECT_EQ(Cp1251ToUtf8("a\x98"
                         "b"),
            "a\xEF\xBF\xBD"
            "b");
}

// A converter that cannot be opened is an error, never a guess: no U+FFFD
// for every letter, no text refused as outside the code page.
TEST(Cp1251, AConverterThatCannotBeOpenedIsAnErrorAndIsTriedAgain) {
  storage::SetConverterFault(EIO);
  try {
    (void)Cp1251ToUtf8("\xCA\xEE\xF2");
    ADD_FAILURE() << "no error";
  } catch (const storage::ConverterUnavailable& e) {
    // The error message must carry the system text for the injected errno, not only a generic
    // failure.
    EXPECT_NE(std::string(e.what()).find(std::strerror(EIO)), std::string::npos) << e.what();
  }
  EXPECT_THROW((void)Utf8ToCp1251("Кот"), storage::ConverterUnavailable);
  storage::ClearConverterFault();
  // Conversion works again once the fault is cleared, so a failed open is not remembered.
  EXPECT_EQ(Cp1251ToUtf8("\xCA\xEE\xF2"), "Кот");
  EXPECT_EQ(Utf8ToCp1251("Кот").value_or("<none>"), "\xCA\xEE\xF2");
}

TEST(Cp1251, IsUtf8AcceptsOnlyWellFormedSequences) {
  const struct {
    const char* name;
    std::string bytes;
    bool utf8;
  } kCases[] = {
      {"empty", "", true},
      {"ASCII", "abc;1\r\n", true},
      {"Cyrillic and a four-byte character", "Кот \xF0\x9F\x90\x88", true},
      {"Windows-1251 letters", "\xCA\xEE\xF2", false},
      {"overlong slash", "a\xC0\xAF", false},
      {"overlong NUL", "\xC0\x80", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"five-byte form", "\xF8\x88\x80\x80\x80", false},
      {"cut off at the end", "Кот\xD0", false},
      {"stray continuation byte", "\x80", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(storage::IsUtf8(c.bytes), c.utf8);
  }
  // Longer than the conversion's buffer: the whole text is looked at.
  EXPECT_TRUE(storage::IsUtf8(std::string(5000, 'a') + "Кот"));
  // The overlong pair sits after 5000 valid bytes, so a check that looked only at a first chunk
  // would wrongly accept it.
  EXPECT_FALSE(storage::IsUtf8(std::string(5000, 'a') + "\xC0\xAF"));
}
