#pragma once
// Conversion between the program's Windows-1251 bytes and UTF-8 text, for the
// places where text crosses into or out of the user interface.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace storage {

// The system's converter for Windows-1251 could not be opened (its module is
// missing or could not be read). Nothing can be shown or written correctly
// then, so the conversions throw this instead of guessing; the message says
// which converter and why, in Russian.
class ConverterUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every byte gives one character; a byte with no character in the code page
// (0x98) shows as U+FFFD. Throws ConverterUnavailable.
std::string Cp1251ToUtf8(std::string_view bytes);
// Empty when some character has no Windows-1251 code (or the input is not
// valid UTF-8). Throws ConverterUnavailable.
std::optional<std::string> Utf8ToCp1251(std::string_view text);

// True when `bytes` are well-formed UTF-8 as iconv decodes it: no overlong
// form, no surrogate, nothing above U+10FFFF, no sequence cut off at the end. Throws
// ConverterUnavailable.
bool IsUtf8(std::string_view bytes);

// A file of text lines that is not UTF-8 as a whole, yet has a line that is
// UTF-8 with Russian letters: lines of two encodings mixed (a Windows-1251
// line pasted into a UTF-8 file, or the other way). Gives the number (from 1)
// of the first line that is not UTF-8, lines ended by CR, LF or CR LF;
// nothing for a file in one encoding.
// Throws ConverterUnavailable.
std::optional<std::size_t> MixedEncodingLine(std::string_view bytes);

// For tests: the converters fail to open with `error_number` until cleared.
void SetConverterFault(int error_number);
void ClearConverterFault();

// UTF-8 text with every letter in lower case (Unicode's simple mapping), for
// comparing texts as a person reads them. Invalid input is passed through.
std::string FoldCase(std::string_view utf8);

}  // namespace storage
