/*
 * Checks a snapshot of a knowledge base and produces a list of findings, along with the question
 * after which each object first stands alone in the consultation. CheckBase runs the name,
 * attribute and field checks itself, then appends the results of LeftoverFindings and
 * PictureFindings. Each Finding reuses `row` (1-based object, 0 for the questions record),
 * `column` (0 for the name, 1..5 for attributes), `rows`, `count` and `values`, with a meaning
 * that depends on the kind. Describe turns a finding into a translated sentence and reads those
 * fields exactly as the checks filled them, so both sides must change together. Texts are compared
 * as Windows-1251 bytes and converted to UTF-8 only for keys and display.
 */
#include "inference/base_check.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include "storage/cp1251.h"
#include "storage/knowledge_base.h"
#include "storage/picture_files.h"
#include "wording/wording.h"

namespace inference {
namespace {

using storage::KbRecord;
using Kind = Finding::Kind;
using wording::Tr;

// Blanks at either end do not count, nor does letter case: the key under
// which two values the consultation offers apart look the same to a person.
std::string LooseKey(const std::string& cp1251) {
  // Only spaces and tabs are trimmed. A text made entirely of them gets the empty key.
  const auto first = cp1251.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  const auto last = cp1251.find_last_not_of(" \t");
  // The text is converted before folding, so case folding applies to Cyrillic letters as well; for
  // example "  Волк\t" and "волк" share one key.
  return storage::FoldCase(storage::Cp1251ToUtf8(cp1251.substr(first, last - first + 1)));
}

// Exact byte comparison of attributes 1 to `through`. With `through` at 0 it is true.
bool SameAttributes(const KbRecord& a, const KbRecord& b, int through) {
  for (int k = 1; k <= through; ++k)
    if (a.Attr(k).Text() != b.Attr(k).Text()) return false;
  return true;
}

// Covers the name and all five attributes. Row 0 stands for the questions record.
void CheckFieldBytes(const KbRecord& record, int row, std::vector<Finding>& out) {
  for (int column = 0; column <= 5; ++column) {
    const storage::ShortText& field = record.fields[static_cast<std::size_t>(column)];
    // The first raw byte is the stored length. The finding keeps that stored value in `count`.
    if (field.raw[0] > storage::kTextCapacity)
      out.push_back({.kind = Kind::kLongLength, .row = row, .column = column, .count = field.raw[0]});
    if (field.Text().find('\x98') != std::string::npos)
      out.push_back({.kind = Kind::kUndefinedByte, .row = row, .column = column});
  }
}

// Windows-1251 letters: the Latin ones are ASCII; the Cyrillic ones fill
// 0xC0..0xFF and a few places above 0x80 (Ё, ё, and the letters of the
// code page's other languages).
bool IsLatin(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Every byte from 0xC0 upward counts, plus the listed bytes below it.
bool IsCyrillic(unsigned char c) {
  static constexpr unsigned char kOthers[] = {
      0x80, 0x81, 0x83, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xA1,
      0xA2, 0xA3, 0xA5, 0xA8, 0xAA, 0xAF, 0xB2, 0xB3, 0xB4, 0xB8, 0xBA, 0xBC, 0xBD, 0xBE, 0xBF};
  return c >= 0xC0 || std::find(std::begin(kOthers), std::end(kOthers), c) != std::end(kOthers);
}

// A field whose word mixes Latin and Cyrillic letters: a letter that looks
// the same in both ("Mаленькая" with a Latin M) makes a value the
// consultation offers apart from the same word typed in one alphabet.
void CheckMixedLetters(const KbRecord& record, int row, std::vector<Finding>& out) {
  // Scans each field for runs of letters and reports at most one mixed word per field.
  for (int column = 0; column <= 5; ++column) {
    const std::string text = record.fields[static_cast<std::size_t>(column)].Text();
    for (std::size_t start = 0; start < text.size();) {
      const auto letter = [&](std::size_t i) {
        const auto c = static_cast<unsigned char>(text[i]);
        return IsLatin(c) || IsCyrillic(c);
      };
      // Anything that is not a letter separates words.
      if (!letter(start)) {
        ++start;
        continue;
      }
      std::size_t end = start;
      std::string latin, cyrillic;
      for (; end < text.size() && letter(end); ++end)
        (IsLatin(static_cast<unsigned char>(text[end])) ? latin : cyrillic) += text[end];
      if (!latin.empty() && !cyrillic.empty()) {
        // The letters of the fewer kind are the strays; Latin when as many.
        const bool latin_strays = latin.size() <= cyrillic.size();
        std::string strays;
        // Each stray letter is listed once, in the order it first appears.
        for (char c : latin_strays ? latin : cyrillic)
          if (strays.find(c) == std::string::npos) strays += c;
        out.push_back({.kind = Kind::kMixedLetters,
                       .row = row,
                       .column = column,
                       .count = latin_strays ? 1 : 0,
                       .values = {text.substr(start, end - start), strays}});
        // Only the first mixed word in a field is reported.
        break;
      }
      start = end;
    }
  }
}

// Rows (1-based) of the objects grouped by `key`, groups of two or more only,
// in the order of their first row.
template <class Key>
std::vector<std::vector<int>> Groups(const std::vector<KbRecord>& objects, Key key) {
  // The map finds each key's group and `order` remembers the first sighting of each key. For keys
  // a, b, a the result is the single group {1, 3}.
  std::map<std::string, std::vector<int>> by_key;
  std::vector<std::string> order;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const std::string k = key(objects[i]);
    auto& rows = by_key[k];
    if (rows.empty()) order.push_back(k);
    rows.push_back(static_cast<int>(i) + 1);
  }
  std::vector<std::vector<int>> out;
  for (const auto& k : order)
    if (by_key[k].size() > 1) out.push_back(by_key[k]);
  return out;
}

std::string Quoted(const std::string& cp1251) {
  return Tr("BaseCheck", "«%1»").Arg(storage::Cp1251ToUtf8(cp1251));
}

std::string ColumnName(int column) {
  return column == 0 ? Tr("BaseCheck", "имя").Str() : Tr("BaseCheck", "атрибут №%1").Arg(column).Str();
}

// "№1, №2 и №5"
std::string RowList(const std::vector<int>& rows) {
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string number = Tr("BaseCheck", "№%1").Arg(rows[i]);
    out = i == 0                 ? number
          : i + 1 == rows.size() ? Tr("BaseCheck", "%1 и %2").Arg(out).Arg(number).Str()
                                 : out + ", " + number;
  }
  return out;
}

// Objects are numbered as the table's "№" column numbers them, in file
// order; an import's messages number the lines of its file instead.
std::string Object(int row) { return Tr("BaseCheck", "Объект №%1").Arg(row); }

std::string QuestionsField(int column) {
  return column == 0 ? Tr("BaseCheck", "Имя базы знаний").Str()
                     : Tr("BaseCheck", "Вопрос для атрибута №%1").Arg(column).Str();
}

// "Объект №2, атрибут №3", or the questions' field for row 0.
std::string Field(const Finding& f) {
  return f.row == 0 ? QuestionsField(f.column) : Object(f.row) + ", " + ColumnName(f.column);
}

}  // namespace

CheckReport CheckBase(const storage::BaseSnapshot& base) {
  CheckReport report;
  auto& out = report.findings;
  const auto& objects = base.objects;
  const int count = static_cast<int>(objects.size());

  // Names must match byte for byte. `values` holds the first row's name.
  for (const auto& rows : Groups(objects, [](const KbRecord& r) { return r.Name().Text(); }))
    out.push_back({.kind = Kind::kDuplicateName,
                   .row = rows[0],
                   .column = 0,
                   .rows = rows,
                   .values = {objects[static_cast<std::size_t>(rows[0] - 1)].Name().Text()}});

  // Each attribute's length precedes its text, so word boundaries stay distinct: "ab"+"c" gives
  // "2:ab1:c" while "a"+"bc" gives "1:a2:bc".
  for (const auto& rows : Groups(objects, [](const KbRecord& r) {
         std::string key;
         for (int k = 1; k <= 5; ++k) key += std::to_string(r.Attr(k).Length()) + ':' + r.Attr(k).Text();
         return key;
       })) {
    Finding f{.kind = Kind::kIndistinguishable, .row = rows[0], .column = 1, .rows = rows};
    for (int r : rows) f.values.push_back(objects[static_cast<std::size_t>(r - 1)].Name().Text());
    out.push_back(f);
  }

  for (int k = 1; k <= 5; ++k) {
    // Distinct texts under one loose key: first row of each.
    std::map<std::string, std::vector<std::pair<std::string, int>>> by_key;
    std::vector<std::string> order;
    for (int r = 1; r <= count; ++r) {
      const std::string text = objects[static_cast<std::size_t>(r - 1)].Attr(k).Text();
      // Empty values are not compared here; they are reported separately as empty values.
      if (text.empty()) continue;
      auto& texts = by_key[LooseKey(text)];
      if (texts.empty()) order.push_back(LooseKey(text));
      // Repeats of a spelling that is already listed are ignored, so only differing spellings are
      // counted.
      if (std::none_of(texts.begin(), texts.end(), [&](const auto& t) { return t.first == text; }))
        texts.emplace_back(text, r);
    }
    for (const auto& key : order) {
      const auto& texts = by_key[key];
      if (texts.size() < 2) continue;
      // The row points at the second spelling, the first that differs. With "Серый" in row 1,
      // "серый" in row 3 and "Серый " in row 4, the row is 3, `rows` is {1, 3, 4} and `values`
      // follows the same order.
      Finding f{.kind = Kind::kNearDuplicateValues, .row = texts[1].second, .column = k};
      for (const auto& [text, row] : texts) {
        f.rows.push_back(row);
        f.values.push_back(text);
      }
      out.push_back(f);
    }
    // A base with fewer than two objects is never reported as constant. A column left empty in
    // every object is reported with an empty value.
    if (count >= 2) {
      const std::string first = objects[0].Attr(k).Text();
      if (std::all_of(objects.begin(), objects.end(),
                      [&](const KbRecord& r) { return r.Attr(k).Text() == first; }))
        out.push_back({.kind = Kind::kConstantAttribute, .row = 1, .column = k, .values = {first}});
    }
  }

  if (base.questions_missing || base.questions_short_by > 0) {
    // `count` carries the shortfall in bytes. Describe reads 0 as a questions file that is missing
    // or empty.
    out.push_back({.kind = Kind::kShortQuestionsFile, .count = base.questions_short_by});
  }
  // Without a questions file its fields are not checked further; the finding above already covers
  // that.
  if (!base.questions_missing) {
    if (base.questions.BaseName().Empty()) out.push_back({.kind = Kind::kEmptyBaseName, .column = 0});
    for (int k = 1; k <= 5; ++k)
      if (base.questions.Question(k).Empty()) out.push_back({.kind = Kind::kEmptyQuestion, .column = k});
    CheckFieldBytes(base.questions, 0, out);
  }
  // Per-object findings come after all the grouped ones, in row order.
  for (int r = 1; r <= count; ++r) {
    const KbRecord& object = objects[static_cast<std::size_t>(r - 1)];
    for (int column = 0; column <= 5; ++column)
      if (object.fields[static_cast<std::size_t>(column)].Empty())
        out.push_back({.kind = Kind::kEmptyValue, .row = r, .column = column});
    CheckFieldBytes(object, r, out);
    CheckMixedLetters(object, r, out);
  }
  if (base.left_out_records > 0)
    out.push_back({.kind = Kind::kLeftOutRecords, .count = base.left_out_records});
  if (base.partial_tail_bytes > 0)
    out.push_back({.kind = Kind::kPartialTail, .count = base.partial_tail_bytes});
  // These helpers are also exported, and both are used here so a full check includes leftovers and
  // pictures.
  for (Finding& f : LeftoverFindings(base.leftovers)) out.push_back(std::move(f));
  for (Finding& f : PictureFindings(base)) out.push_back(std::move(f));

  // Answer the questions with an object's own values, as a user looking for
  // it would: after which question does the listing hold it alone?
  report.alone_after.assign(objects.size(), 0);
  // For each object, its own values are taken as answers in turn. At question k, any other object
  // with the same attributes 1..k still shares the listing. For example, A (x, y) and B (x, z)
  // share after question 1, but A stands alone after question 2. The cost is quadratic in the
  // number of objects.
  for (int r = 1; r <= count; ++r) {
    const KbRecord& object = objects[static_cast<std::size_t>(r - 1)];
    std::vector<int> sharing;
    int reached = 0;
    for (int k = 1; k <= 5; ++k) {
      // `reached` stays at the last non-empty attribute; it is 0 when attribute 1 is empty.
      if (object.Attr(k).Empty()) break;  // an empty value is never offered
      reached = k;
      sharing.clear();
      for (int j = 1; j <= count; ++j)
        if (j != r && SameAttributes(objects[static_cast<std::size_t>(j - 1)], object, k))
          sharing.push_back(j);
      if (sharing.empty()) {
        report.alone_after[static_cast<std::size_t>(r - 1)] = k;
        break;
      }
    }
    // An `alone_after` of 0 means the object is never listed alone, either because its values run
    // out or because all five match another object.
    if (report.alone_after[static_cast<std::size_t>(r - 1)] == 0) {
      // `rows` holds the objects that still share at question `reached`; it is empty when
      // `reached` is 0. `values` starts with the object's own name, followed by the names of the
      // rows in the same order. The column is never below 1.
      Finding f{.kind = Kind::kNeverAlone,
                .row = r,
                .column = std::max(reached, 1),
                .rows = sharing,
                .count = reached,
                .values = {object.Name().Text()}};
      for (int j : sharing) f.values.push_back(objects[static_cast<std::size_t>(j - 1)].Name().Text());
      out.push_back(f);
    }
  }
  return report;
}

std::vector<Finding> PictureFindings(const storage::BaseSnapshot& base) {
  std::vector<Finding> out;
  // When the pictures cannot be read, this one finding replaces all the picture checks.
  if (!base.pictures_failure.ok()) {
    out.push_back({.kind = Kind::kPicturesUnreadable, .values = {base.pictures_failure.ToString()}});
    return out;
  }
  // Without a pictures folder there is nothing to match, so no picture findings are made.
  if (!base.pictures_folder) return out;
  const auto& objects = base.objects;
  const auto stem = [](const KbRecord& r) { return storage::PictureStem(r.Name().Text()); };
  // Names that are not the same, yet name one file.
  for (const auto& rows :
       Groups(objects, [&](const KbRecord& r) { return storage::PictureKey(stem(r)); })) {
    // Groups objects whose picture keys match, so their names lead to the same file.
    Finding f{.kind = Kind::kPictureShared, .row = rows[0], .column = 0, .rows = rows};
    for (int r : rows) f.values.push_back(objects[static_cast<std::size_t>(r - 1)].Name().Text());
    // Groups whose names are byte-identical are skipped here; CheckBase already reports them as
    // duplicate names.
    if (std::all_of(f.values.begin(), f.values.end(),
                    [&](const std::string& v) { return v == f.values[0]; }))
      continue;  // the same name: a finding of its own
    out.push_back(f);
  }
  // `of_object[i]` lists indexes into `base.pictures` for object i. `unmatched` lists the files
  // that no object claims.
  const storage::PictureMatch match = storage::MatchPictures(objects, base.pictures);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const std::string name = objects[i].Name().Text();
    const auto& files = match.of_object[i];
    // An empty name gets no missing-picture finding; it is already reported as an empty value.
    // `values[1]` carries the expected file stem for Describe.
    if (files.empty() && !name.empty())
      out.push_back(
          {.kind = Kind::kPictureMissing, .row = row, .column = 0, .values = {name, stem(objects[i])}});
    if (files.size() > 1) {
      // `values[0]` is the object's name and the file names follow it, which is why Describe
      // starts from index 1.
      Finding f{.kind = Kind::kPictureSeveral, .row = row, .column = 0, .values = {name}};
      for (std::size_t file : files) f.values.push_back(base.pictures[file].name);
      out.push_back(f);
    }
  }
  for (std::size_t file : match.unmatched)
    out.push_back({.kind = Kind::kPictureUnmatched, .values = {base.pictures[file].name}});
  return out;
}

std::vector<Finding> LeftoverFindings(const storage::Leftovers& leftovers) {
  std::vector<Finding> out;
  // A damaged journal yields only this finding. The early return also skips the separate
  // leftover-files finding.
  if (leftovers.journal_damaged) {
    // The temporary files are the finding's own: what may hold the change.
    out.push_back({.kind = Kind::kJournalDamaged, .values = leftovers.temporaries});
    return out;
  }
  if (leftovers.journal) {
    // A conflict takes precedence over damaged files, and damaged files over a plain unfinished
    // change. A `count` of 1 marks a mixed state, which UnreadableMeanwhile turns into an extra
    // sentence.
    Finding f{.kind = leftovers.journal_conflict        ? Kind::kChangeConflict
                      : leftovers.journal_damaged_files ? Kind::kChangeDamaged
                                                        : Kind::kUnfinishedChange,
              .count = leftovers.mixed ? 1 : 0};
    // `values` holds pairs of temporary name and target file.
    for (const auto& [temporary, file] : leftovers.pending) {
      f.values.push_back(temporary);
      f.values.push_back(file);
    }
    for (const std::string& removed : leftovers.pending_removals) {
      f.values.push_back(removed);
      // A removal is paired with an empty target, which PendingFiles reads as "is being removed".
      f.values.emplace_back();
    }
    out.push_back(f);
  }
  if (!leftovers.temporaries.empty())
    out.push_back({.kind = Kind::kLeftoverFiles, .values = leftovers.temporaries});
  return out;
}

namespace {

// The temporary files of an unfinished change and what each becomes:
// «база обьектов.db.tmp-1-2-3» (новый «база обьектов.db»), ..., and the
// pictures it removes: «изображения/Волк.jpg» (удаляется). File names, not
// texts of the base.
std::string PendingFiles(const Finding& f) {
  std::string out;
  // Walks the values in pairs; an odd trailing value is skipped.
  for (std::size_t i = 0; i + 1 < f.values.size(); i += 2)
    out += (i ? ", " : "") +
           (f.values[i + 1].empty()
                ? Tr("BaseCheck", "«%1» (удаляется)").Arg(f.values[i]).Str()
                : Tr("BaseCheck", "«%1» (новый «%2»)").Arg(f.values[i]).Arg(f.values[i + 1]).Str());
  return out;
}

std::string UnreadableMeanwhile(const Finding& f) {
  // Yields text only when `count` is non-zero, that is, only for a mixed state.
  return f.count ? Tr("BaseCheck",
                      ". Пока изменение не завершено, базу прочесть нельзя: один её файл уже новый, "
                      "другой ещё прежний")
                       .Str()
                 : std::string();
}

}  // namespace

std::string Describe(const Finding& f) {
  // An index past the end of `values` gives an empty string rather than a read out of range.
  const auto value = [&](std::size_t i) { return i < f.values.size() ? Quoted(f.values[i]) : ""; };
  switch (f.kind) {
    case Kind::kDuplicateName:
      return Tr("BaseCheck", "Объекты %1: одно и то же имя %2").Arg(RowList(f.rows)).Arg(value(0));
    case Kind::kIndistinguishable: {
      std::string names;
      for (std::size_t i = 0; i < f.values.size(); ++i) names += (i ? ", " : "") + value(i);
      return Tr("BaseCheck",
                "Объекты %1 (%2): все пять атрибутов совпадают — консультация не различит эти "
                "объекты, после вопроса 5 они остаются в списке вместе")
          .Arg(RowList(f.rows))
          .Arg(names);
    }
    case Kind::kNearDuplicateValues: {
      std::string parts;
      for (std::size_t i = 0; i < f.values.size(); ++i) {
        // `rows` and `values` were filled in pairs, so index i refers to the same spelling in
        // both.
        const std::string part = Tr("BaseCheck", "%1 (объект №%2)").Arg(value(i)).Arg(f.rows[i]);
        parts = i == 0                     ? part
                : i + 1 == f.values.size() ? Tr("BaseCheck", "%1 и %2").Arg(parts).Arg(part).Str()
                                           : parts + ", " + part;
      }
      return Tr("BaseCheck",
                "Атрибут №%1: значения %2 отличаются только регистром букв или пробелами по краям "
                "— консультация предложит их как разные ответы")
          .Arg(f.column)
          .Arg(parts);
    }
    case Kind::kConstantAttribute:
      return Tr("BaseCheck", "Атрибут №%1: у всех объектов значение %2 — вопрос %1 ничего не сужает")
          .Arg(f.column)
          .Arg(value(0));
    case Kind::kEmptyBaseName:
      return Tr("BaseCheck", "Имя базы знаний пусто");
    case Kind::kEmptyQuestion:
      return Tr("BaseCheck", "Вопрос для атрибута №%1 пуст").Arg(f.column);
    case Kind::kEmptyValue:
      return f.column > 0
                 ? Tr("BaseCheck", "%1: пустое значение — такого ответа консультация не предложит")
                       .Arg(Field(f))
                       .Str()
                 : Tr("BaseCheck", "%1: пустое значение").Arg(Field(f)).Str();
    case Kind::kLeftOutRecords:
      return Tr("BaseCheck",
                "В файле базы объектов ещё %1 записей после первых 30: консультация их не видит")
          .Arg(f.count);
    case Kind::kPartialTail:
      return Tr("BaseCheck", "В конце файла базы объектов %1 байт неполной записи: их никто не читает")
          .Arg(f.count);
    case Kind::kShortQuestionsFile:
      // A `count` of 0 is the missing or empty file case.
      return f.count == 0
                 ? Tr("BaseCheck", "Файла вопросов нет или он пуст: у базы нет имени и вопросов").Str()
                 : Tr("BaseCheck", "Файл вопросов короче одной записи: %1 байт из 606")
                       .Arg(f.count)
                       .Str();
    case Kind::kLongLength:
      return Tr("BaseCheck", "%1: в байте длины записано %2 (больше 100), читаются первые 100 знаков")
          .Arg(Field(f))
          .Arg(f.count);
    case Kind::kUndefinedByte:
      return Tr("BaseCheck", "%1: знак с кодом 0x98, которого нет в кодировке Windows-1251")
          .Arg(Field(f));
    case Kind::kNeverAlone: {
      // A `count` of 0 means attribute 1 was empty, so the object is never shown.
      if (f.count == 0)
        return Tr("BaseCheck", "%1 (%2): атрибут №1 пуст — консультация не покажет этот объект")
            .Arg(Object(f.row))
            .Arg(value(0));
      std::string others;
      for (std::size_t i = 0; i < f.rows.size(); ++i)
        others +=
            (i ? ", " : "") + Tr("BaseCheck", "%1 (объект №%2)").Arg(value(i + 1)).Arg(f.rows[i]).Str();
      return Tr("BaseCheck", "%1 (%2): после вопроса %3 консультация всё ещё показывает его вместе с %4")
          .Arg(Object(f.row))
          .Arg(value(0))
          .Arg(f.count)
          .Arg(others);
    }
    case Kind::kUnfinishedChange:
      return Tr("BaseCheck",
                "Прерванное изменение базы не завершено (файл \"%1\"): его завершит следующее "
                "открытие базы, если папка доступна для записи%2")
          .Arg(storage::kJournalName)
          .Arg(UnreadableMeanwhile(f));
    case Kind::kChangeConflict:
      return Tr("BaseCheck",
                "Прерванное изменение базы не завершено (файл \"%1\"), а файл базы после него "
                "изменила другая программа, поэтому Квирлон его не завершает%2. Изменение хранится "
                "только во временных файлах %3. Чтобы завершить его, переименуйте каждый в имя "
                "файла базы и удалите \"%1\"; чтобы оставить файлы базы как есть, перенесите эти "
                "временные файлы в другую папку и удалите \"%1\"")
          .Arg(storage::kJournalName)
          .Arg(UnreadableMeanwhile(f))
          .Arg(PendingFiles(f));
    case Kind::kChangeDamaged:
      return Tr("BaseCheck",
                "Прерванное изменение базы не завершено (файл \"%1\"): его временные файлы %2 не "
                "такие, какими их записали (копия оборвалась, или их заменили), поэтому Квирлон "
                "его не завершает%3. Если копия изменения цела в другом месте, положите её "
                "временные файлы сюда; если изменение не нужно, перенесите эти файлы в другую "
                "папку и удалите \"%1\"")
          .Arg(storage::kJournalName)
          .Arg(PendingFiles(f))
          .Arg(UnreadableMeanwhile(f));
    // `values` holds the temporary file names recorded with the finding. When there are none, the
    // shorter message is used.
    case Kind::kJournalDamaged: {
      std::string names;
      for (std::size_t i = 0; i < f.values.size(); ++i)
        names += (i ? ", " : "") + Tr("BaseCheck", "«%1»").Arg(f.values[i]).Str();
      // The base's file names are said as they are, in every language.
      if (names.empty())
        return Tr("BaseCheck",
                  "Журнал прерванного изменения базы (файл \"%1\") повреждён или это не обычный "
                  "файл, поэтому Квирлон изменение не завершает и базу не читает; затем удалите "
                  "\"%1\"")
            .Arg(storage::kJournalName);
      return Tr("BaseCheck",
                "Журнал прерванного изменения базы (файл \"%1\") повреждён или это не обычный "
                "файл, поэтому Квирлон изменение не завершает и базу не читает. В последнем "
                "изменении базы могут быть только временные файлы %2: «%3.tmp-…» — новый файл "
                "объектов, «%4.tmp-…» — новый файл вопросов, «%5.tmp-…» — прежний файл объектов. "
                "Нужные переименуйте в имена файлов базы, остальные перенесите в другую папку; "
                "затем удалите \"%1\"")
          .Arg(storage::kJournalName)
          .Arg(names)
          .Arg(storage::kObjectsFileName)
          .Arg(storage::kQuestionsFileName)
          .Arg(storage::kObjectsBackupName);
    }
    case Kind::kPictureMissing:
      return Tr("BaseCheck",
                "%1 (%2): нет картинки — в папке «%3» нет файла «%4.jpg» (или .jpeg, .png, .webp)")
          .Arg(Object(f.row))
          .Arg(value(0))
          .Arg(storage::kPicturesFolder)
          .Arg(f.values.size() > 1 ? f.values[1] : std::string());
    case Kind::kPictureSeveral: {
      std::string files;
      // Index 0 is the object's name; the picture file names start at index 1.
      for (std::size_t i = 1; i < f.values.size(); ++i)
        files += (i > 1 ? ", " : "") + Tr("BaseCheck", "«%1»").Arg(f.values[i]).Str();
      return Tr("BaseCheck", "%1 (%2): несколько картинок — %3; показана первая, остальные лишние")
          .Arg(Object(f.row))
          .Arg(value(0))
          .Arg(files);
    }
    case Kind::kPictureShared: {
      std::string names;
      for (std::size_t i = 0; i < f.values.size(); ++i) names += (i ? ", " : "") + value(i);
      return Tr("BaseCheck",
                "Объекты %1 (%2): у них одна картинка — имена различаются только регистром букв или "
                "знаками, которых не бывает в именах файлов")
          .Arg(RowList(f.rows))
          .Arg(names);
    }
    case Kind::kPictureUnmatched:
      return Tr("BaseCheck",
                "Картинка «%1» не подходит ни к одному объекту: назовите файл по имени объекта или "
                "уберите его из папки")
          .Arg(storage::PicturePath(f.values.empty() ? std::string() : f.values[0]));
    case Kind::kPicturesUnreadable:
      return Tr("BaseCheck", "Картинки объектов не прочитаны: %1")
          .Arg(f.values.empty() ? std::string() : f.values[0]);
    case Kind::kPictureUnreadable:
      return Tr("BaseCheck", "%1 (%2): картинка не читается: %3")
          .Arg(Object(f.row))
          .Arg(value(0))
          .Arg(f.values.size() > 1 ? f.values[1] : std::string());
    case Kind::kLeftoverFiles: {
      // The names are the program's own: file names, not texts of the base.
      std::string names;
      for (std::size_t i = 0; i < f.values.size(); ++i) names += (i ? ", " : "") + f.values[i];
      return Tr("BaseCheck", "Временные файлы прерванной записи: %1 — их удалит следующее открытие базы")
          .Arg(names);
    }
    case Kind::kMixedLetters: {
      std::string letters;
      for (char c : f.values.size() > 1 ? f.values[1] : std::string())
        letters += (letters.empty() ? "" : ", ") + Quoted(std::string(1, c));
      // A `count` of 1 means the Latin letters are the strays and are the ones listed; otherwise
      // the Cyrillic letters are listed.
      return (f.count == 1
                  ? Tr("BaseCheck",
                       "%1: в слове %2 смешаны латинские и русские буквы (латинские здесь: %3) — "
                       "консультация сочтёт это значение другим, чем то же слово, набранное "
                       "одними русскими буквами")
                  : Tr("BaseCheck",
                       "%1: в слове %2 смешаны латинские и русские буквы (русские здесь: %3) — "
                       "консультация сочтёт это значение другим, чем то же слово, набранное "
                       "одними латинскими буквами"))
          .Arg(Field(f))
          .Arg(value(0))
          .Arg(letters);
    }
  }
  // Reached only by a kind that has no case in the switch; it yields an empty sentence.
  return std::string();
}

}  // namespace inference
