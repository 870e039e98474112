// The names suggested for the files written of a base: what a FAT stick,
// Windows or a web address would refuse or misread becomes "_", and nothing
// else changes. The same rule names the objects' pictures
// (tests/storage/picture_files_test.cpp).

#include <gtest/gtest.h>

#include "exchange/file_name.h"

TEST(PortableFileName, OneRuleForWhatAFileSystemOrAWebAddressRefuses) {
  const struct {
    const char* stem;
    const char* suffix;
    const char* name;
  } kCases[] = {
      {"Звери", ".html", "Звери.html"},
      {"Кит или акула?", ".html", "Кит или акула_.html"},
      {"Птицы: лес/поле", ".pdf", "Птицы_ лес_поле.pdf"},
      {"<a> \"b\" \\c| d* e#1 50%", ".csv", "_a_ _b_ _c_ d_ e_1 50_.csv"},
      {"таб\tи\x01строка\n", ".html", "таб_и_строка_.html"},
      // The end of the stem: Windows drops dots and blanks there.
      {"Итоги.", " — ключ.pdf", "Итоги_ — ключ.pdf"},
      {"Итоги . ", ".html", "Итоги___.html"},
      {"...", ".html", "___.html"},
      {"v1.2 база", ".html", "v1.2 база.html"},
      {" Ёж", ".html", " Ёж.html"},
      // A dot at the start would hide the file.
      {".Звери", ".html", "_Звери.html"},
      // Nothing left, or a device of Windows whatever the ending.
      {"", ".html", "_.html"},
      {"con", ".html", "con_.html"},
      {"Lpt9", ".pdf", "Lpt9_.pdf"},
      {"COM0", ".pdf", "COM0.pdf"},
      {"CONSOLE", ".pdf", "CONSOLE.pdf"},
      {"NUL.", ".csv", "NUL_.csv"},
      // Letters of any alphabet and typographic signs stay.
      {"«Ёлки» — №5, ß, 日本", ".html", "«Ёлки» — №5, ß, 日本.html"},
  };
  for (const auto& c : kCases) EXPECT_EQ(exchange::PortableFileName(c.stem, c.suffix), c.name) << c.stem;
}
