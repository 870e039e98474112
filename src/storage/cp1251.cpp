#include "storage/cp1251.h"

#include <algorithm>

#include <iconv.h>
#include <locale.h>
#include <wchar.h>
#include <wctype.h>

#include <cerrno>
#include <cstring>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <memory>

#include "wording/wording.h"

namespace storage {
namespace {

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using Iconv = std::unique_ptr<void, IconvCloser>;

int converter_fault = 0;

// The converter from `from` to `to`, opened on first use and kept. A failure
// is not kept: the next call tries again.
iconv_t Converter(Iconv& kept, const char* to, const char* from) {
  if (converter_fault != 0 || !kept) {
    const iconv_t cd = converter_fault != 0 ? reinterpret_cast<iconv_t>(-1) : iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
      const int error_number = converter_fault != 0 ? converter_fault : errno;
      char buffer[256];
      throw ConverterUnavailable(
          wording::Tr("Storage", "не открылось преобразование текста из %1 в %2: %3")
              .Arg(from)
              .Arg(to)
              .Arg(::strerror_r(error_number, buffer, sizeof buffer)));
    }
    kept.reset(cd);
  }
  return static_cast<iconv_t>(kept.get());
}

// Converts as much as it can; returns false at the first unconvertible input,
// leaving `in` pointing at it.
bool Convert(iconv_t cd, const char*& in, std::size_t& in_left, std::string& out) {
  char buffer[256];
  while (in_left > 0) {
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    char* src = const_cast<char*>(in);
    const std::size_t rc = iconv(cd, &src, &in_left, &dst, &dst_left);
    in = src;
    out.append(buffer, sizeof buffer - dst_left);
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
  }
  return true;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view bytes) {
  static Iconv kept;
  const iconv_t cd = Converter(kept, "UTF-8", "CP1251");
  std::string out;
  out.reserve(bytes.size() * 2);
  const char* in = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    if (Convert(cd, in, left, out)) break;
    out += "\xEF\xBF\xBD";  // U+FFFD for a byte the code page leaves undefined
    ++in;
    --left;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

std::optional<std::string> Utf8ToCp1251(std::string_view text) {
  static Iconv kept;
  const iconv_t cd = Converter(kept, "CP1251", "UTF-8");
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  const char* in = text.data();
  std::size_t left = text.size();
  if (!Convert(cd, in, left, out)) return std::nullopt;
  return out;
}

bool IsUtf8(std::string_view bytes) {
  static Iconv kept;
  const iconv_t cd = Converter(kept, "UTF-32LE", "UTF-8");
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(bytes.data());
  std::size_t left = bytes.size();
  char buffer[1024];
  while (left > 0) {
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    // A sequence cut off at the end fails with EINVAL, a malformed one with EILSEQ.
    if (iconv(cd, &in, &left, &dst, &dst_left) == static_cast<std::size_t>(-1) && errno != E2BIG)
      return false;
  }
  return true;
}

namespace {

// A Russian letter written in UTF-8 (А..я, Ё, ё): two bytes that Windows-1251
// text rarely holds side by side, since each of its letters is one byte of
// 0xC0 and above.
bool HasUtf8RussianLetter(std::string_view line) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const auto lead = static_cast<unsigned char>(line[i]);
    const auto next = static_cast<unsigned char>(line[i + 1]);
    if ((lead == 0xD0 && (next == 0x81 || (next >= 0x90 && next <= 0xBF))) ||
        (lead == 0xD1 && (next == 0x91 || (next >= 0x80 && next <= 0x8F))))
      return true;
  }
  return false;
}

}  // namespace

std::optional<std::size_t> MixedEncodingLine(std::string_view bytes) {
  if (IsUtf8(bytes)) return std::nullopt;
  std::optional<std::size_t> first_other;
  bool utf8_line = false;
  std::size_t number = 1;
  // Lines end as a CSV reader counts them: CR, LF or CR LF.
  for (std::size_t start = 0; start <= bytes.size(); ++number) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
    const std::string_view line = bytes.substr(start, end - start);
    if (!IsUtf8(line)) {
      if (!first_other) first_other = number;
    } else if (HasUtf8RussianLetter(line)) {
      utf8_line = true;
    }
    if (first_other && utf8_line) return first_other;
    start = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return std::nullopt;
}

void SetConverterFault(int error_number) { converter_fault = error_number; }
void ClearConverterFault() { converter_fault = 0; }

std::string FoldCase(std::string_view utf8) {
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (!unicode) return std::string(utf8);
  // The conversions below follow the thread's locale: Unicode for a moment.
  const locale_t previous = uselocale(unicode);
  std::string out;
  out.reserve(utf8.size());
  std::mbstate_t state{};
  for (std::size_t i = 0; i < utf8.size();) {
    wchar_t c;
    const std::size_t n = std::mbrtowc(&c, utf8.data() + i, utf8.size() - i, &state);
    if (n == 0 || n > utf8.size() - i) {
      out += utf8[i++];
      state = std::mbstate_t{};
      continue;
    }
    char buffer[MB_LEN_MAX];
    std::mbstate_t out_state{};
    const std::size_t m = std::wcrtomb(buffer, static_cast<wchar_t>(std::towlower(c)), &out_state);
    if (m == static_cast<std::size_t>(-1)) {
      out.append(utf8.data() + i, n);
    } else {
      out.append(buffer, m);
    }
    i += n;
  }
  uselocale(previous);
  return out;
}

}  // namespace storage
