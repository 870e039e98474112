#include "exchange/refusal_text.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "exchange/sheet_table.h"
#include "exchange/zip_archive.h"

namespace exchange {
namespace {

constexpr std::string_view kSaveAsTable =
    "Сохраните таблицу в LibreOffice или Excel как .ods, .xlsx или «Текст CSV»";

std::string Cells(long long n) {
  const long long last = n % 10, last_two = n % 100;
  const char* word = (last_two >= 11 && last_two <= 14) ? "ячеек"
                     : last == 1                        ? "ячейка"
                     : (last >= 2 && last <= 4)         ? "ячейки"
                                                        : "ячеек";
  return std::to_string(n) + " " + word;
}

std::string ColumnName(const Refusal& r, bool header) {
  if (header) return r.column == 0 ? "ячейка «имя»" : "вопрос для атрибута №" + std::to_string(r.column);
  return r.column == 0 ? std::string("имя") : "атрибут №" + std::to_string(r.column);
}

// "B7": the cell as the spreadsheet names it.
std::string CellName(const Refusal& r) { return ColumnLetters(r.sheet_column) + std::to_string(r.line); }

// Where the refusal is met: "строка 5 файла", "ячейка B7", "строка 7 таблицы".
std::string Place(const Refusal& r) {
  if (!r.sheet) return "строка " + std::to_string(r.line) + " файла";
  if (r.sheet_column >= 0) return "ячейка " + CellName(r);
  return "строка " + std::to_string(r.line) + " таблицы";
}

// The reason shared by every refusal of one problem, for a grouped line.
std::string GroupReason(Problem problem) {
  switch (problem) {
    case Problem::kTooLong:
      return "больше 100 знаков";
    case Problem::kMissingCells:
      return "меньше 6 ячеек в строке";
    case Problem::kExtraCells:
      return "больше 6 ячеек в строке";
    case Problem::kNoRoom:
      return "в базе не может быть больше 30 объектов: строки не помещаются";
    default:
      return Reason(Refusal{.problem = problem});
  }
}

}  // namespace

std::string Reason(const Refusal& r) {
  switch (r.problem) {
    case Problem::kNotText:
      return "это не таблица, которую можно прочитать (не .ods, не .xlsx и не текст CSV). " +
             std::string(kSaveAsTable);
    case Problem::kLegacyExcel:
      return "файл в старом формате Excel (.xls), его прочитать нельзя. " + std::string(kSaveAsTable);
    case Problem::kOtherArchive:
      return "это архив, но не таблица .ods или .xlsx (может быть, документ или презентация). " +
             std::string(kSaveAsTable);
    case Problem::kDamaged:
      return "файл таблицы повреждён: его не удалось распаковать и прочитать. Откройте его в "
             "LibreOffice или Excel: если он откроется, сохраните его заново";
    case Problem::kEncrypted:
      return "таблица защищена паролем. Откройте её в LibreOffice или Excel и сохраните без пароля";
    case Problem::kTooBig:
      return "в архиве таблицы больше " + std::to_string(kMaxUnpacked >> 20) +
             " МБ данных: так много в таблице базы (не больше 30 объектов) не бывает, файл не прочитан";
    case Problem::kTooManyCells:
      return "на первом листе больше " + std::to_string(kMaxCells) +
             " заполненных ячеек: в базе их не больше 186 (30 объектов по 6 ячеек), файл не прочитан. "
             "Скопируйте объекты базы в отдельную таблицу";
    case Problem::kNoSheet:
      return "в книге нет ни одного листа";
    case Problem::kNoCachedValue:
      return "формула сохранена без значения (так пишут таблицы программы, а не LibreOffice и Excel): "
             "откройте таблицу в LibreOffice или Excel и сохраните её";
    case Problem::kUtf16:
      return "файл в кодировке UTF-16: сохраните таблицу в UTF-8 или Windows-1251";
    case Problem::kMixedEncoding:
      return "в файле смешаны кодировки: другие строки в UTF-8, а эта нет (она, похоже, в "
             "Windows-1251); сохраните таблицу целиком в одной кодировке";
    case Problem::kStrayQuote:
      return "кавычка посреди ячейки (ячейку с кавычками берут в кавычки целиком, а кавычки "
             "внутри неё удваивают; пробелов перед открывающей кавычкой не ставят)";
    case Problem::kUnclosedQuote:
      return "кавычка открыта и не закрыта до конца файла";
    case Problem::kEmptyCell:
      return "пустая ячейка";
    case Problem::kLineBreak:
      return "перевод строки внутри ячейки";
    case Problem::kTooLong:
      return "больше 100 знаков (" + std::to_string(r.count) + ")";
    case Problem::kNotInCodePage:
      return "знак, которого нет в кодировке Windows-1251";
    case Problem::kUndefinedByte:
      return "знак с кодом 0x98, которого нет в кодировке Windows-1251";
    case Problem::kBadUtf8:
      return "байты, которые не читаются как UTF-8, а файл помечен как UTF-8";
    case Problem::kMissingCells:
    case Problem::kExtraCells:
      return "в строке " + Cells(r.count) + " вместо 6";
    case Problem::kNoRoom:
      return r.count > 1 ? "в базе не может быть больше 30 объектов: не помещаются эта строка и ещё " +
                               std::to_string(r.count - 1) + " после неё"
                         : "в базе не может быть больше 30 объектов: строка не помещается";
    case Problem::kNoHeader:
      return "в файле нет заголовка («имя» и пять вопросов), а вопросы просили взять из него";
    case Problem::kNothingToImport:
      return "в файле нет ни одной строки с объектом: импортировать нечего";
    case Problem::kLeavesBaseEmpty:
      return "после импорта в базе не останется ни одного объекта";
  }
  return std::string();
}

std::string Describe(const Refusal& r, bool with_object) {
  const bool header = r.header;
  std::string where;
  if (with_object && r.object > 0) {
    where = "объект №" + std::to_string(r.object);
    if (r.column >= 0) where += ", " + ColumnName(r, false);
    return where + ": " + Reason(r) + " (" + Place(r) + ")";
  }
  // Where a byte no text holds is met says nothing to the user.
  if (r.problem == Problem::kNotText) return Reason(r);
  if (r.sheet && r.line > 0) {
    if (r.column >= 0) {
      where =
          "ячейка " + CellName(r) + " (" + (header ? "заголовок, " : "") + ColumnName(r, header) + ")";
    } else {
      where = "строка " + std::to_string(r.line) + " таблицы" + (header ? " (заголовок)" : "");
    }
    return where + ": " + Reason(r);
  }
  if (r.line > 0) {
    where = "строка " + std::to_string(r.line) + " файла";
    if (header) where += " (заголовок)";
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
        rows.back().second += (rows.back().second.empty() ? "" : ", ") +
                              (other.sheet && !objects ? CellName(other) : ColumnName(other, false));
      ++listed;
    }
    const auto cells = [](const std::string& names) {
      return names.empty() ? names : " (" + names + ")";
    };
    const long long more = count[r.problem] - listed;
    std::string where;
    const char* const file = r.sheet ? " таблицы" : " файла";
    if (rows.size() == 1 && more == 0) {
      where = (objects ? "объект №" + std::to_string(rows[0].first)
                       : "строка " + std::to_string(rows[0].first) + file) +
              cells(rows[0].second);
    } else {
      where = objects ? "объекты " : std::string("строки") + file + " ";
      for (std::size_t k = 0; k < rows.size(); ++k)
        where += (k ? ", " : "") + (objects ? "№" : std::string()) + std::to_string(rows[k].first) +
                 cells(rows[k].second);
      if (more > 0) where += " и ещё " + std::to_string(more);
    }
    out.push_back(where + ": " + GroupReason(r.problem));
  }
  return out;
}

std::string HeaderGuessReason(const HeaderGuess& g) {
  const std::string quoted = "«" + g.text + "»";
  switch (g.why) {
    case HeaderGuess::Why::kNoRows:
      return "в файле нет ни одной строки";
    case HeaderGuess::Why::kNameCell:
      return "в первой ячейке «имя»";
    case HeaderGuess::Why::kOnlyRow:
      return "в файле одна строка, сравнить её не с чем";
    case HeaderGuess::Why::kAllDiffer:
      return "ни одна её ячейка не повторяется ни в ней самой, ни ниже в своём столбце";
    case HeaderGuess::Why::kRepeatedCell:
      return (g.text.empty() ? std::string("в ней две пустые ячейки") : "в ней дважды " + quoted) +
             " (столбцы " + ColumnLetters(g.column) + " и " + ColumnLetters(g.other) + ")";
    case HeaderGuess::Why::kMetBelow:
      return (g.text.empty() ? std::string("пустая ячейка") : quoted) + " из столбца " +
             ColumnLetters(g.column) + " есть и ниже, в строке " + std::to_string(g.line);
  }
  return std::string();
}

}  // namespace exchange
