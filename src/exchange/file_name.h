#pragma once
// The name the program suggests for a file it writes of a base (the web
// page, the PDFs, the key, the CSV table): made of the base's name, taken by
// every common file system (a FAT or exFAT stick, Windows, a school site's
// server) and carried as it is by a web address.

#include <string>
#include <string_view>

namespace exchange {

// `stem` (UTF-8, the base's name) followed by `suffix` (the program's own
// ending: ".html", " — ключ.pdf"). One rule makes the stem portable: every
// character that Windows, FAT or exFAT refuse in a name (U+0000–U+001F and
// < > : " / \ | ? *), every # and % (a web address takes them as its own),
// and every dot or blank at the stem's end becomes "_"; a stem that is then
// empty, or a device name of Windows (CON, PRN, AUX, NUL, COM1–COM9,
// LPT1–LPT9, in any case), gets one "_" more. Every other character stays,
// Cyrillic included.
std::string PortableFileName(std::string_view stem, std::string_view suffix);

}  // namespace exchange
