/*
 * Turns import refusals and header guesses into the Russian messages shown to the user, through
 * the translatable texts of wording::Tr. Reason says why a refusal was made, and Describe adds
 * where it was met: an object, a cell, or a line of the table or file. DescribeAll folds the
 * refusals of one problem into one line once there are more than kGroupAbove of them.
 */
#include "exchange/refusal_text.h"

#include <algorithm>
#include <map>

#include "exchange/sheet_table.h"
#include "exchange/zip_archive.h"
#include "wording/wording.h"

namespace exchange {
namespace {

using wording::Tr;

// Said after each refusal of a file that is no table we read.
std::string SaveAsTable() {
  return Tr("Refusal", "Сохраните таблицу в LibreOffice или Excel как .ods, .xlsx или «Текст CSV»");
}

// "в строке 7 ячеек вместо 6", the noun agreeing with the number.
std::string CellsInRow(long long n) {
  // Russian agreement by the last digits: 11 to 14 take "ячеек", a last digit of 1 takes "ячейка",
  // 2 to 4 take "ячейки", and the rest take "ячеек". So 21 gives "ячейка", 12 "ячеек" and 23
  // "ячейки".
  const long long last = n % 10, last_two = n % 100;
  if (last_two >= 11 && last_two <= 14) return Tr("Refusal", "в строке %1 ячеек вместо 6").Arg(n);
  if (last == 1) return Tr("Refusal", "в строке %1 ячейка вместо 6").Arg(n);
  if (last >= 2 && last <= 4) return Tr("Refusal", "в строке %1 ячейки вместо 6").Arg(n);
  return Tr("Refusal", "в строке %1 ячеек вместо 6").Arg(n);
}

// Column 0 is the name; columns 1 to 5 are the attributes. In the header, the same columns hold
// the name cell and the questions.
std::string ColumnName(const Refusal& r, bool header) {
  if (header)
    return r.column == 0 ? Tr("Refusal", "ячейка «имя»").Str()
                         : Tr("Refusal", "вопрос для атрибута №%1").Arg(r.column).Str();
  return r.column == 0 ? Tr("Refusal", "имя").Str() : Tr("Refusal", "атрибут №%1").Arg(r.column).Str();
}

std::string ObjectNumber(int object) { return Tr("Refusal", "объект №%1").Arg(object); }

// "строка 5 файла" of a CSV file, "строка 7 таблицы" of a spreadsheet.
std::string FileLine(const Refusal& r, int line) {
  return r.sheet ? Tr("Refusal", "строка %1 таблицы").Arg(line)
                 : Tr("Refusal", "строка %1 файла").Arg(line);
}

// "B7": the cell as the spreadsheet names it.
std::string CellName(const Refusal& r) { return ColumnLetters(r.sheet_column) + std::to_string(r.line); }

// Where the refusal is met: "строка 5 файла", "ячейка B7", "строка 7 таблицы".
std::string Place(const Refusal& r) {
  // A negative sheet_column means no cell is known, so the line stands for the place.
  if (r.sheet && r.sheet_column >= 0) return Tr("Refusal", "ячейка %1").Arg(CellName(r));
  return FileLine(r, r.line);
}

// The reason shared by every refusal of one problem, for a grouped line.
std::string GroupReason(Problem problem) {
  // A grouped line leaves out the numbers that differ from row to row, such as a length or a cell
  // count. Other problems reuse Reason with a bare refusal.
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
    case Problem::kNotText:
      return Tr("Refusal",
                "это не таблица, которую можно прочитать (не .ods, не .xlsx и не текст CSV). %1")
          .Arg(SaveAsTable());
    case Problem::kLegacyExcel:
      return Tr("Refusal", "файл в старом формате Excel (.xls), его прочитать нельзя. %1")
          .Arg(SaveAsTable());
    case Problem::kOtherArchive:
      return Tr("Refusal",
                "это архив, но не таблица .ods или .xlsx (может быть, документ или презентация). %1")
          .Arg(SaveAsTable());
    case Problem::kDamaged:
      return Tr("Refusal",
                "файл таблицы повреждён: его не удалось распаковать и прочитать. Откройте его в "
                "LibreOffice или Excel: если он откроется, сохраните его заново");
    case Problem::kEncrypted:
      return Tr("Refusal",
                "таблица защищена паролем. Откройте её в LibreOffice или Excel и сохраните без пароля");
    case Problem::kTooBig:
      return Tr("Refusal",
                "в архиве таблицы больше %1 МБ данных: так много в таблице базы (не больше 30 "
                "объектов) не бывает, файл не прочитан")
          .Arg(static_cast<long long>(kMaxUnpacked >> 20));
    case Problem::kTooManyCells:
      return Tr("Refusal",
                "на первом листе больше %1 заполненных ячеек: в базе их не больше 186 (30 объектов "
                "по 6 ячеек), файл не прочитан. Скопируйте объекты базы в отдельную таблицу")
          .Arg(static_cast<long long>(kMaxCells));
    case Problem::kNoSheet:
      return Tr("Refusal", "в книге нет ни одного листа");
    case Problem::kNoCachedValue:
      return Tr("Refusal",
                "формула сохранена без значения (так пишут таблицы программы, а не LibreOffice и "
                "Excel): откройте таблицу в LibreOffice или Excel и сохраните её");
    case Problem::kUtf16:
      return Tr("Refusal", "файл в кодировке UTF-16: сохраните таблицу в UTF-8 или Windows-1251");
    case Problem::kMixedEncoding:
      return Tr("Refusal",
                "в файле смешаны кодировки: другие строки в UTF-8, а эта нет (она, похоже, в "
                "Windows-1251); сохраните таблицу целиком в одной кодировке");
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
      // A refusal with count n stands for its own row and the n - 1 after it, as PlanImport's last
      // refusal for rows without room does. Count 8 gives "эта строка и ещё 7".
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
  // Reached only for a problem value not named above.
  return std::string();
}

// With an object, the text reads like "объект №27, атрибут №2: reason (ячейка B7)". A spreadsheet
// line gives the cell name or the table line; a CSV line gives the file line and the column. A
// refusal with no line gives the reason alone.
std::string Describe(const Refusal& r, bool with_object) {
  const bool header = r.header;
  std::string where;
  if (with_object && r.object > 0) {
    where = ObjectNumber(r.object);
    if (r.column >= 0) where += ", " + ColumnName(r, false);
    return where + ": " + Reason(r) + " (" + Place(r) + ")";
  }
  // Where a byte no text holds is met says nothing to the user.
  if (r.problem == Problem::kNotText) return Reason(r);
  if (r.sheet && r.line > 0) {
    if (r.column >= 0) {
      where = header ? Tr("Refusal", "ячейка %1 (заголовок, %2)")
                           .Arg(CellName(r))
                           .Arg(ColumnName(r, header))
                           .Str()
                     : Tr("Refusal", "ячейка %1 (%2)").Arg(CellName(r)).Arg(ColumnName(r, header)).Str();
    } else {
      where = header ? Tr("Refusal", "строка %1 таблицы (заголовок)").Arg(r.line).Str()
                     : FileLine(r, r.line);
    }
    return where + ": " + Reason(r);
  }
  if (r.line > 0) {
    where =
        header ? Tr("Refusal", "строка %1 файла (заголовок)").Arg(r.line).Str() : FileLine(r, r.line);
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
    // Refusals with no row, and problems met at most kGroupAbove times, are described one each, in
    // the given order.
    if (r.row == 0 || count[r.problem] <= static_cast<long long>(kGroupAbove)) {
      out.push_back(Describe(r, with_object));
      continue;
    }
    // The whole group is written at its first refusal; its later refusals add nothing.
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
      // Consecutive refusals with the same row are joined into one entry. Listing stops at the
      // first new row once kGroupAbove rows are listed.
      if (other.row != last_row) {
        if (rows.size() == kGroupAbove) break;
        rows.emplace_back(objects ? other.object : other.line, std::string());
        last_row = other.row;
      }
      if (other.column >= 0)
        rows.back().second += (rows.back().second.empty() ? "" : ", ") +
                              (other.sheet && !objects ? CellName(other) : ColumnName(other, false));
      ++listed;
    }
    const auto cells = [](const std::string& names) {
      return names.empty() ? names : " (" + names + ")";
    };
    // The refusals not listed. For example, three refusals for rows without room, with counts 1, 1
    // and 8, all listed, give count 10 and listed 3, so "и ещё 7".
    const long long more = count[r.problem] - listed;
    std::string where;
    // A single row with nothing more takes the singular wording: "объект №5 (имя)" or "строка 5
    // файла".
    if (rows.size() == 1 && more == 0) {
      where =
          (objects ? ObjectNumber(rows[0].first) : FileLine(r, rows[0].first)) + cells(rows[0].second);
    } else {
      std::string list;
      for (std::size_t k = 0; k < rows.size(); ++k)
        list +=
            (k ? ", " : "") +
            (objects ? Tr("Refusal", "№%1").Arg(rows[k].first).Str() : std::to_string(rows[k].first)) +
            cells(rows[k].second);
      if (more > 0) list = Tr("Refusal", "%1 и ещё %2").Arg(list).Arg(more);
      where = objects   ? Tr("Refusal", "объекты %1").Arg(list)
              : r.sheet ? Tr("Refusal", "строки таблицы %1").Arg(list)
                        : Tr("Refusal", "строки файла %1").Arg(list);
    }
    out.push_back(where + ": " + GroupReason(r.problem));
  }
  return out;
}

std::string HeaderGuessReason(const HeaderGuess& g) {
  switch (g.why) {
    case HeaderGuess::Why::kNoRows:
      return Tr("Refusal", "в файле нет ни одной строки");
    case HeaderGuess::Why::kNameCell:
      return Tr("Refusal", "в первой ячейке «имя»");
    case HeaderGuess::Why::kOnlyRow:
      return Tr("Refusal", "в файле одна строка, сравнить её не с чем");
    case HeaderGuess::Why::kAllDiffer:
      return Tr("Refusal", "ни одна её ячейка не повторяется ни в ней самой, ни ниже в своём столбце");
    case HeaderGuess::Why::kRepeatedCell:
      // An empty repeated text picks the wording about empty cells; columns are named by their
      // letters.
      return (g.text.empty() ? Tr("Refusal", "в ней две пустые ячейки (столбцы %2 и %3)")
                             : Tr("Refusal", "в ней дважды «%1» (столбцы %2 и %3)"))
          .Arg(g.text)
          .Arg(ColumnLetters(g.column))
          .Arg(ColumnLetters(g.other));
    case HeaderGuess::Why::kMetBelow:
      return (g.text.empty() ? Tr("Refusal", "пустая ячейка из столбца %2 есть и ниже, в строке %3")
                             : Tr("Refusal", "«%1» из столбца %2 есть и ниже, в строке %3"))
          .Arg(g.text)
          .Arg(ColumnLetters(g.column))
          .Arg(g.line);
  }
  // Reached only for a reason value not named above.
  return std::string();
}

}  // namespace exchange
