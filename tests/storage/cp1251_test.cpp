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
      {"", ""},
      {"Кот", "\xCA\xEE\xF2"},
      {"Ёё Яа", "\xA8\xB8 \xDF\xE0"},
      {"abc 123", "abc 123"},
      {"№", "\xB9"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToCp1251(c.utf8).value_or("<none>"), c.bytes);
    EXPECT_EQ(Cp1251ToUtf8(c.bytes), c.utf8);
  }
}

TEST(Cp1251, RefusesCharactersOutsideTheCodePage) {
  for (const char* text : {"日本", "a€b✓", "\xFF\xFE"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Utf8ToCp1251(text).has_value());
  }
}

TEST(Cp1251, UndefinedByteShowsAsReplacementCharacter) {
  EXPECT_EQ(Cp1251ToUtf8("a\x98" "b"), "a\xEF\xBF\xBD" "b");
}

// A converter that cannot be opened is an error, never a guess: no U+FFFD
// for every letter, no text refused as outside the code page.
TEST(Cp1251, AConverterThatCannotBeOpenedIsAnErrorAndIsTriedAgain) {
  storage::SetConverterFault(EIO);
  try {
    (void)Cp1251ToUtf8("\xCA\xEE\xF2");
    ADD_FAILURE() << "no error";
  } catch (const storage::ConverterUnavailable& e) {
    EXPECT_NE(std::string(e.what()).find(std::strerror(EIO)), std::string::npos) << e.what();
  }
  EXPECT_THROW((void)Utf8ToCp1251("Кот"), storage::ConverterUnavailable);
  storage::ClearConverterFault();
  EXPECT_EQ(Cp1251ToUtf8("\xCA\xEE\xF2"), "Кот");
  EXPECT_EQ(Utf8ToCp1251("Кот").value_or("<none>"), "\xCA\xEE\xF2");
}
