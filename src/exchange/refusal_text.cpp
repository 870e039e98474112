#include "exchange/refusal_text.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "wording/wording.h"

namespace exchange {
namespace {

using wording::Tr;

// "в строке 7 ячеек вместо 6", the noun agreeing with the number.
std::string CellsInRow(long long n) {
  const long long last = n % 10, last_two = n % 100;
  if (last_two >= 11 && last_two <= 14) return Tr("Refusal", "в строке %1 ячеек вместо 6").Arg(n);
  if (last == 1) return Tr("Refusal", "в строке %1 ячейка вместо 6").Arg(n);
  if (last >= 2 && last <= 4) return Tr("Refusal", "в строке %1 ячейки вместо 6").Arg(n);
  return Tr("Refusal", "в строке %1 ячеек вместо 6").Arg(n);
}

std::string ColumnName(const Refusal& r, bool header) {
  if (header)
    return r.column == 0 ? Tr("Refusal", "ячейка «имя»").Str()
                         : Tr("Refusal", "вопрос для атрибута №%1").Arg(r.column).Str();
  return r.column == 0 ? Tr("Refusal", "имя").Str() : Tr("Refusal", "атрибут №%1").Arg(r.column).Str();
}

std::string FileLine(int line) { return Tr("Refusal", "строка %1 файла").Arg(line); }
std::string ObjectNumber(int object) { return Tr("Refusal", "объект №%1").Arg(object); }

// The reason shared by every refusal of one problem, for a grouped line.
std::string GroupReason(Problem problem) {
  switch (problem) {
    case Problem::kTooLong:
      return Tr("Refusal", "больше 100 знаков");
    case Problem::kMissingCells:
      return Tr("Refusal", "меньше 6 ячеек в строке");
    case Problem::kExtraCells:
      return Tr("Refusal", "больше 6 ячеек в строке");
    case Problem::kNoRoom:
      return Tr("Refusal", "в базе не может быть больше 30 объектов: строки не помещаются");
    default:
      return Reason(Refusal{.problem = problem});
  }
}

}  // namespace

std::string Reason(const Refusal& r) {
  switch (r.problem) {
    case Problem::kNotText: {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02llX", r.count);
      return Tr("Refusal", "файл не текстовый: в нём байт %1, какого в тексте не бывает").Arg(hex);
    }
    case Problem::kUtf16:
      return Tr("Refusal", "файл в кодировке UTF-16: сохраните таблицу в UTF-8 или Windows-1251");
    case Problem::kStrayQuote:
      return Tr("Refusal",
                "кавычка посреди ячейки (ячейку с кавычками берут в кавычки целиком, а кавычки "
                "внутри неё удваивают; пробелов перед открывающей кавычкой не ставят)");
    case Problem::kUnclosedQuote:
      return Tr("Refusal", "кавычка открыта и не закрыта до конца файла");
    case Problem::kEmptyCell:
      return Tr("Refusal", "пустая ячейка");
    case Problem::kLineBreak:
      return Tr("Refusal", "перевод строки внутри ячейки");
    case Problem::kTooLong:
      return Tr("Refusal", "больше 100 знаков (%1)").Arg(r.count);
    case Problem::kNotInCodePage:
      return Tr("Refusal", "знак, которого нет в кодировке Windows-1251");
    case Problem::kUndefinedByte:
      return Tr("Refusal", "знак с кодом 0x98, которого нет в кодировке Windows-1251");
    case Problem::kBadUtf8:
      return Tr("Refusal", "байты, которые не читаются как UTF-8, а файл помечен как UTF-8");
    case Problem::kMissingCells:
    case Problem::kExtraCells:
      return CellsInRow(r.count);
    case Problem::kNoRoom:
      return r.count > 1
                 ? Tr("Refusal",
                      "в базе не может быть больше 30 объектов: не помещаются эта строка и "
                      "ещё %1 после неё")
                       .Arg(r.count - 1)
                       .Str()
                 : Tr("Refusal", "в базе не может быть больше 30 объектов: строка не помещается").Str();
    case Problem::kNoHeader:
      return Tr("Refusal",
                "в файле нет заголовка («имя» и пять вопросов), а вопросы просили взять из него");
    case Problem::kNothingToImport:
      return Tr("Refusal", "в файле нет ни одной строки с объектом: импортировать нечего");
    case Problem::kLeavesBaseEmpty:
      return Tr("Refusal", "после импорта в базе не останется ни одного объекта");
  }
  return std::string();
}

std::string Describe(const Refusal& r, bool with_object) {
  const bool header = r.header;
  std::string where;
  if (with_object && r.object > 0) {
    where = ObjectNumber(r.object);
    if (r.column >= 0) where += ", " + ColumnName(r, false);
    return where + ": " + Tr("Refusal", "%1 (строка %2 файла)").Arg(Reason(r)).Arg(r.line).Str();
  }
  if (r.line > 0) {
    where = header ? Tr("Refusal", "строка %1 файла (заголовок)").Arg(r.line).Str() : FileLine(r.line);
    if (r.column >= 0) where += ", " + ColumnName(r, header);
    return where + ": " + Reason(r);
  }
  return Reason(r);
}

std::vector<std::string> DescribeAll(const std::vector<Refusal>& refusals, bool with_object) {
  // A refusal of rows without room may stand for many.
  std::map<Problem, long long> count;
  for (const auto& r : refusals)
    if (r.row > 0) count[r.problem] += r.problem == Problem::kNoRoom ? std::max(r.count, 1LL) : 1;
  std::vector<std::string> out;
  std::map<Problem, bool> told;
  for (std::size_t i = 0; i < refusals.size(); ++i) {
    const Refusal& r = refusals[i];
    if (r.row == 0 || count[r.problem] <= static_cast<long long>(kGroupAbove)) {
      out.push_back(Describe(r, with_object));
      continue;
    }
    if (told[r.problem]) continue;
    told[r.problem] = true;
    const bool objects = with_object && r.object > 0;
    // The first few rows it is met in, each with the cells it is met in.
    std::vector<std::pair<int, std::string>> rows;  // number, cells
    long long listed = 0;
    int last_row = 0;
    for (std::size_t j = i; j < refusals.size(); ++j) {
      const Refusal& other = refusals[j];
      if (other.problem != r.problem || other.row == 0) continue;
      if (other.row != last_row) {
        if (rows.size() == kGroupAbove) break;
        rows.emplace_back(objects ? other.object : other.line, std::string());
        last_row = other.row;
      }
      if (other.column >= 0)
        rows.back().second += (rows.back().second.empty() ? "" : ", ") + ColumnName(other, false);
      ++listed;
    }
    const auto cells = [](const std::string& names) { return names.empty() ? names : " (" + names + ")"; };
    const long long more = count[r.problem] - listed;
    std::string where;
    if (rows.size() == 1 && more == 0) {
      where = (objects ? ObjectNumber(rows[0].first) : FileLine(rows[0].first)) + cells(rows[0].second);
    } else {
      std::string list;
      for (std::size_t k = 0; k < rows.size(); ++k)
        list +=
            (k ? ", " : "") +
            (objects ? Tr("Refusal", "№%1").Arg(rows[k].first).Str() : std::to_string(rows[k].first)) +
            cells(rows[k].second);
      if (more > 0) list = Tr("Refusal", "%1 и ещё %2").Arg(list).Arg(more);
      where =
          objects ? Tr("Refusal", "объекты %1").Arg(list) : Tr("Refusal", "строки файла %1").Arg(list);
    }
    out.push_back(where + ": " + GroupReason(r.problem));
  }
  return out;
}

}  // namespace exchange
