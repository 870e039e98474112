/*
 * Shows a spreadsheet number under its format code, with a decimal comma and no-break-space
 * thousands. FormatNumber splits the code into sections on unquoted semicolons and picks one by
 * sign or zero. It strips the bracketed parts and hands the section to General, to the date and
 * time formatter, or to the plain number formatter. BuiltinNumberFormat gives the codes for the
 * built-in format ids.
 */
#include "exchange/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace exchange {
namespace {

// The thousands separator that Grouped puts between groups of three digits.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// Indexed by month - 1.
const char* const kMonthShort[] = {"янв", "фев", "мар", "апр", "май", "июн",
                                   "июл", "авг", "сен", "окт", "ноя", "дек"};
const char* const kMonth[] = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                              "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
// Indexed by weekday, 0 being Sunday (see the weekday computed in FormatDate).
const char* const kDayShort[] = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};
const char* const kDay[] = {"воскресенье", "понедельник", "вторник", "среда",
                            "четверг",     "пятница",     "суббота"};

// The sections of a format code: positive; negative; zero; text.
std::vector<std::string> Sections(std::string_view code) {
  // Starts with one section, so an empty code gives one empty section, which IsGeneral takes as
  // General. Semicolons inside quotes or after a backslash do not split: `0;-0;"a;b"` gives three
  // sections.
  std::vector<std::string> out(1);
  bool quoted = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"') quoted = !quoted;
    if (!quoted && c == '\\' && i + 1 < code.size()) {
      out.back() += code.substr(i, 2);
      ++i;
      continue;
    }
    if (!quoted && c == ';') {
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  return out;
}

// The section without its [colour], [$-419] and [$₽-419] parts: a currency
// symbol stays as literal text, [h] as h.
std::string WithoutBrackets(const std::string& section) {
  std::string out;
  bool quoted = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '"') quoted = !quoted;
    if (quoted || c != '[') {
      out += c;
      continue;
    }
    // An unclosed '[' ends the section there.
    const std::size_t close = section.find(']', i);
    if (close == std::string::npos) break;
    const std::string inside = section.substr(i + 1, close - i - 1);
    // The text between '$' and '-' becomes a quoted literal: [$-419] leaves an empty pair of
    // quotes, which shows nothing. Brackets that start with h, m or s keep their inside, so [h]
    // becomes h; any other bracket, a colour for instance, is dropped.
    if (!inside.empty() && inside[0] == '$') {
      const std::size_t dash = inside.find('-');
      out += '"';
      out.append(inside, 1, dash == std::string::npos ? std::string::npos : dash - 1);
      out += '"';
    } else if (!inside.empty() && (inside[0] == 'h' || inside[0] == 'H' || inside[0] == 'm' ||
                                   inside[0] == 'M' || inside[0] == 's' || inside[0] == 'S')) {
      out += inside;
    }
    i = close;
  }
  return out;
}

// General when the section is empty or only spaces, or when it contains "general" in any case.
bool IsGeneral(const std::string& section) {
  std::string lower;
  for (char c : section) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower.find_first_not_of(' ') == std::string::npos || lower.find("general") != std::string::npos;
}

// The characters of a section outside quotes and escapes.
std::string Bare(const std::string& section) {
  // Besides quoted text, it drops a backslash, '_' or '*' together with the character after it, so
  // `"шт" 0_)` leaves " 0".
  std::string out;
  bool quoted = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    if (section[i] == '"') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    if (section[i] == '\\' || section[i] == '_' || section[i] == '*') {
      ++i;
      continue;
    }
    out += section[i];
  }
  return out;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Any digit placeholder makes the section a number even when it also holds date letters. Without
// one, any of y, d, h, s or m makes it a date: "dd.mm.yyyy" is a date, "0.00" is not.
bool IsDate(const std::string& section) {
  const std::string bare = Lower(Bare(section));
  if (bare.find_first_of("0#?") != std::string::npos) return false;
  return bare.find_first_of("ydhsm") != std::string::npos;
}

// Whole numbers below 1e15 are shown in full; others are shown to 15 significant digits, possibly
// with an exponent. 1234.5 becomes "1234,5" and 1e20 becomes "1E+20". NaN and infinities show the
// spreadsheet's error text.
std::string General(double value) {
  if (std::isnan(value) || std::isinf(value)) return "#ЧИСЛО!";
  char buffer[64];
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
  }
  std::string out = buffer;
  if (out == "-0") out = "0";
  for (char& c : out) {
    if (c == '.') c = ',';
    if (c == 'e') c = 'E';
  }
  return out;
}

// Pads with leading zeros to `width`; a longer number is left whole.
std::string Digits(long long n, int width) {
  std::string out = std::to_string(n);
  if (static_cast<int>(out.size()) < width)
    out.insert(0, static_cast<std::size_t>(width) - out.size(), '0');
  return out;
}

// Days since 1970-01-01 as a civil date (H. Hinnant's algorithm).
void CivilFromDays(long long z, long long& y, int& m, int& d) {
  // The count is moved to a year that starts in March, so a leap day falls at the end of its year.
  // era is the 400-year block, rounded down for negative counts.
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March, so mp 10 and 11 are January and February of the next year, hence
  // the year + 1 below.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

std::string FormatDate(double value, const std::string& section, bool date1904) {
  // Negative, NaN and too-large values are shown as General numbers.
  if (!(value >= 0 && value < 2958466)) return General(value);  // past 31.12.9999
  long long days = static_cast<long long>(std::floor(value));
  // The fraction of a day is rounded to whole seconds. Rounding up to 86400 rolls over to the next
  // day at 0:00:00, as with 0.999999999.
  long long seconds = std::llround((value - static_cast<double>(days)) * 86400.0);
  if (seconds >= 86400) {
    ++days;
    seconds -= 86400;
  }
  long long year;
  int month, day;
  int weekday;
  // weekday 3 is Wednesday.
  if (!date1904 && days == 60) {
    // The 1900 system's 29 February 1900, a day that never was.
    year = 1900, month = 2, day = 29, weekday = 3;
  } else {
    // Days from 1970-01-01: the 1900 system counts 25569 to it (its
    // false leap day included), the 1904 system 24107.
    const long long since_1970 = date1904 ? days - 24107 : days - (days < 60 ? 25568 : 25569);
    // For example, serial 1 gives 1 - 25568 = -25567, which is 1 January 1900. Serial 61 gives
    // -25508, which is 1 March 1900.
    CivilFromDays(since_1970, year, month, day);
    // In C++ the remainder of a negative count is negative, so 7 is added. The + 4 is there
    // because 1 January 1970 was a Thursday, index 4.
    weekday = static_cast<int>(((since_1970 % 7) + 7 + 4) % 7);
  }
  const long long hour = seconds / 3600, minute = seconds / 60 % 60, second = seconds % 60;

  const std::string lower = Lower(section);
  // Any AM/PM or A/P anywhere in the section puts every hour on the 12-hour clock.
  const bool twelve = lower.find("am/pm") != std::string::npos || lower.find("a/p") != std::string::npos;
  std::string out;
  bool quoted = false;
  bool after_hour = false;  // an "m" after "h" is minutes
  for (std::size_t i = 0; i < section.size();) {
    const char c = section[i];
    if (c == '"') {
      quoted = !quoted;
      ++i;
      continue;
    }
    if (quoted) {
      out += c;
      ++i;
      continue;
    }
    if (c == '\\' && i + 1 < section.size()) {
      out += section[i + 1];
      i += 2;
      continue;
    }
    const char l = lower[i];
    // A run of one lowercase letter is read as one token, so "yyyy" is a single token of length 4.
    std::size_t run = 1;
    while (i + run < lower.size() && lower[i + run] == l) ++run;
    if (l == 'y') {
      // "y" and "yy" give two digits; three or more give the full year.
      out += run <= 2 ? Digits(year % 100, 2) : Digits(year, 4);
    } else if (l == 'd') {
      out += run == 1   ? std::to_string(day)
             : run == 2 ? Digits(day, 2)
             : run == 3 ? kDayShort[weekday]
                        : kDay[weekday];
      after_hour = false;
    } else if (l == 'h') {
      // On the 12-hour clock, hour 0 shows as 12 and hour 13 as 1.
      const long long h = twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
      out += run == 1 ? std::to_string(h) : Digits(h, 2);
      after_hour = true;
    } else if (l == 's') {
      out += run == 1 ? std::to_string(second) : Digits(second, 2);
    } else if (l == 'm') {
      // Minutes after an hour or before seconds, else the month.
      std::size_t next = i + run;
      while (next < lower.size() && std::string_view(":. ").find(lower[next]) != std::string_view::npos)
        ++next;
      // "h:mm" and "mm:ss" give minutes. In "dd.mm.yyyy" the mm gives the month, since no h comes
      // before it and a y follows the separators. Three or more m are always the month.
      const bool minutes = run <= 2 && (after_hour || (next < lower.size() && lower[next] == 's'));
      if (minutes) {
        out += run == 1 ? std::to_string(minute) : Digits(minute, 2);
      } else {
        out += run == 1   ? std::to_string(month)
               : run == 2 ? Digits(month, 2)
               : run == 3 ? kMonthShort[month - 1]
               : run == 4 ? kMonth[month - 1]
                          : std::string(kMonth[month - 1]).substr(0, 2);
      }
      after_hour = false;
    } else if (lower.compare(i, 5, "am/pm") == 0) {
      out += hour < 12 ? "AM" : "PM";
      run = 5;
    } else if (lower.compare(i, 3, "a/p") == 0) {
      out += hour < 12 ? "A" : "P";
      run = 3;
    } else if (c == '.' && i + 1 < lower.size() && lower[i + 1] == '0') {
      // Fractions of a second are not shown.
      while (i + run < lower.size() && lower[i + run] == '0') ++run;
    } else {
      // Any other character, such as ':', '.', '/' or a letter with no meaning here, is copied as
      // a whole run.
      out.append(section, i, run);
    }
    i += run;
  }
  return out;
}

// A separator goes before each group of three digits counted from the right: "1234567" becomes "1
// 234 567".
std::string Grouped(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += kNoBreakSpace;
    out += digits[i];
  }
  return out;
}

// Splits the section into literal text before the placeholders, the placeholder pattern, and
// literal text after it, then formats the value by that pattern.
std::string FormatPlain(double value, const std::string& section) {
  // Literal text before the first digit placeholder and after the last.
  std::string prefix, suffix, pattern;
  bool quoted = false, started = false;
  std::string literal;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (!quoted && c == '\\' && i + 1 < section.size()) {
      literal += section[++i];
      continue;
    }
    // '_' leaves a space the width of the next character; '*' and its fill character are dropped.
    if (!quoted && (c == '_' || c == '*')) {
      if (c == '_') literal += ' ';
      ++i;
      continue;
    }
    // Only 0, #, ? and '.' can start the pattern. After that, ',', '%', exponent marks and signs
    // count too, so a leading "-" or "," stays literal text.
    const bool placeholder = !quoted &&
                             std::string_view("0#?.,%Ee+-").find(c) != std::string_view::npos &&
                             (started || std::string_view("0#?.").find(c) != std::string_view::npos);
    if (placeholder) {
      // Literal text between placeholders is not shown.
      if (!started) prefix = literal;
      literal.clear();
      started = true;
      pattern += c;
    } else {
      literal += c;
    }
  }
  // With no placeholder at all, "@" shows the number as General; anything else shows its literal
  // text alone.
  if (!started) return Bare(section) == "@" ? General(value) : prefix + literal;
  suffix = literal;
  // A '%' in the pattern or the suffix multiplies the value by 100. Only a '%' in the pattern is
  // appended below; one in the suffix is already text.
  const bool percent = pattern.find('%') != std::string::npos || suffix.find('%') != std::string::npos;
  if (percent) value *= 100;
  const std::size_t e = pattern.find_first_of("Ee");
  std::string number_part = pattern.substr(0, e);
  number_part.erase(std::remove(number_part.begin(), number_part.end(), '%'), number_part.end());
  const std::size_t dot = number_part.find('.');
  const std::string whole = number_part.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? std::string() : number_part.substr(dot + 1);
  // With "#,##0.00": whole is "#,##0", so min_whole is 1 and grouped is true; fraction is "00", so
  // decimals is 2. Then 1234.5 becomes "1 234,50".
  const int decimals = static_cast<int>(std::count_if(
      fraction.begin(), fraction.end(), [](char c) { return c == '0' || c == '#' || c == '?'; }));
  const int min_whole = static_cast<int>(std::count(whole.begin(), whole.end(), '0'));
  const bool grouped = whole.find(',') != std::string::npos;
  char buffer[400];
  std::string out;
  if (e != std::string::npos) {
    std::snprintf(buffer, sizeof buffer, "%.*E", decimals, value);
    out = buffer;
    const std::size_t at = out.find('E');
    // Excel shows the exponent with two digits at least.
    std::string mantissa = out.substr(0, at), exponent = out.substr(at + 1);
    const char sign = exponent[0];
    exponent = exponent.substr(1);
    while (exponent.size() > 2 && exponent[0] == '0') exponent.erase(0, 1);
    out = mantissa + "E" + (sign == '-' ? "-" : "+") + exponent;
  } else {
    if (std::fabs(value) >= 1e300 || std::isnan(value)) return General(value);
    // The absolute value is formatted here; the minus is added back below only when a non-zero
    // digit shows, so -0.001 under "0.00" gives "0,00".
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    out = buffer;
    const std::size_t point = out.find('.');
    std::string int_part = out.substr(0, point);
    std::string frac_part = point == std::string::npos ? std::string() : out.substr(point + 1);
    // Optional decimals (#) drop their trailing zeros.
    const int required = static_cast<int>(std::count(fraction.begin(), fraction.end(), '0'));
    // Trailing zeros are trimmed down to the number of '0' placeholders: 1.5 under "0.0#" prints
    // "1.50" and keeps "1.5".
    while (static_cast<int>(frac_part.size()) > required && !frac_part.empty() &&
           frac_part.back() == '0')
      frac_part.pop_back();
    // A whole part with no '0' placeholder drops a lone 0: 0.5 under "#.00" gives ",50". Only when
    // nothing at all is left, as with 0 under "#", is "0" shown.
    if (int_part == "0" && min_whole == 0) int_part.clear();
    if (static_cast<int>(int_part.size()) < min_whole)
      int_part = std::string(static_cast<std::size_t>(min_whole) - int_part.size(), '0') + int_part;
    if (grouped) int_part = Grouped(int_part);
    out = int_part + (frac_part.empty() ? std::string() : "," + frac_part);
    if (out.empty()) out = "0";
    const bool zero = out.find_first_not_of("0,") == std::string::npos;
    if (value < 0 && !zero) out.insert(0, "-");
  }
  for (char& c : out)
    if (c == '.') c = ',';
  if (pattern.find('%') != std::string::npos) out += '%';
  return prefix + out + suffix;
}

}  // namespace

// Ids not listed here, 0 among them, give an empty code, which FormatNumber shows as General. The
// codes with a second section show negatives through that section's own literal minus.
std::string BuiltinNumberFormat(int id) {
  switch (id) {
    case 1:
      return "0";
    case 2:
      return "0.00";
    case 3:
      return "#,##0";
    case 4:
      return "#,##0.00";
    case 9:
      return "0%";
    case 10:
      return "0.00%";
    case 11:
      return "0.00E+00";
    case 14:
      return "dd.mm.yyyy";
    case 15:
      return "d-mmm-yy";
    case 16:
      return "d-mmm";
    case 17:
      return "mmm-yy";
    case 18:
      return "h:mm AM/PM";
    case 19:
      return "h:mm:ss AM/PM";
    case 20:
      return "h:mm";
    case 21:
      return "h:mm:ss";
    case 22:
      return "dd.mm.yyyy h:mm";
    case 37:
    case 38:
      return "#,##0;-#,##0";
    case 39:
    case 40:
      return "#,##0.00;-#,##0.00";
    case 45:
      return "mm:ss";
    case 46:
      return "[h]:mm:ss";
    case 47:
      return "mm:ss.0";
    case 48:
      return "##0.0E+0";
    case 49:
      return "@";
    default:
      return std::string();
  }
}

std::string FormatNumber(double value, std::string_view code, bool date1904) {
  const std::vector<std::string> sections = Sections(code);
  std::size_t pick = 0;
  bool drop_sign = false;
  // A negative with two or more sections takes the second section and loses its sign: -1500 under
  // "#,##0;-#,##0" gives "-1 500" from the literal minus. Zero takes the third section only when
  // there are three or more sections; with one section, a negative keeps its own minus.
  if (value < 0 && sections.size() >= 2) {
    pick = 1;
    drop_sign = true;
  } else if (value == 0 && sections.size() >= 3) {
    pick = 2;
  }
  const std::string section = WithoutBrackets(sections[pick]);
  if (drop_sign) value = -value;
  if (IsGeneral(section)) return General(value);
  if (IsDate(section)) return FormatDate(value, section, date1904);
  return FormatPlain(value, section);
}

}  // namespace exchange
