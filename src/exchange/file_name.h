#pragma once
// The name the program suggests for a file it writes of a base (the web
// page, the PDFs, the key, the CSV table): made of the base's name, taken by
// every common file system (a FAT or exFAT stick, Windows, a school site's
// server) and carried as it is by a web address.

#include <string>
#include <string_view>

namespace exchange {

// `stem` (UTF-8, the base's name) followed by `suffix` (the program's own
// ending: ".html", " — ключ.pdf"). The stem is made portable by the one rule
// that also names the objects' pictures (storage::PortableStem): what
// Windows, FAT, exFAT or a web address refuse or misread becomes "_", and
// every other character stays, Cyrillic included.
std::string PortableFileName(std::string_view stem, std::string_view suffix);

}  // namespace exchange
