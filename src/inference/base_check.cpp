#include "inference/base_check.h"

#include <algorithm>
#include <map>
#include <set>

#include "storage/cp1251.h"
#include "storage/picture_files.h"

namespace inference {
namespace {

using storage::KbRecord;
using Kind = Finding::Kind;

// Blanks at either end do not count, nor does letter case: the key under
// which two values the consultation offers apart look the same to a person.
std::string LooseKey(const std::string& cp1251) {
  const auto first = cp1251.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  const auto last = cp1251.find_last_not_of(" \t");
  return storage::FoldCase(storage::Cp1251ToUtf8(cp1251.substr(first, last - first + 1)));
}

bool SameAttributes(const KbRecord& a, const KbRecord& b, int through) {
  for (int k = 1; k <= through; ++k)
    if (a.Attr(k).Text() != b.Attr(k).Text()) return false;
  return true;
}

void CheckFieldBytes(const KbRecord& record, int row, std::vector<Finding>& out) {
  for (int column = 0; column <= 5; ++column) {
    const storage::ShortText& field = record.fields[static_cast<std::size_t>(column)];
    if (field.raw[0] > storage::kTextCapacity)
      out.push_back({.kind = Kind::kLongLength, .row = row, .column = column, .count = field.raw[0]});
    if (field.Text().find('\x98') != std::string::npos)
      out.push_back({.kind = Kind::kUndefinedByte, .row = row, .column = column});
  }
}

// Rows (1-based) of the objects grouped by `key`, groups of two or more only,
// in the order of their first row.
template <class Key>
std::vector<std::vector<int>> Groups(const std::vector<KbRecord>& objects, Key key) {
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
  return "\u00ab" + storage::Cp1251ToUtf8(cp1251) + "\u00bb";
}

std::string ColumnName(int column) {
  return column == 0 ? std::string("имя") : "атрибут №" + std::to_string(column);
}

// "№1, №2 и №5"
std::string RowList(const std::vector<int>& rows) {
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out += i + 1 == rows.size() ? " и " : ", ";
    out += "№" + std::to_string(rows[i]);
  }
  return out;
}

// Objects are numbered as the table's "№" column numbers them, in file
// order; an import's messages number the lines of its file instead.
std::string Object(int row) { return "Объект №" + std::to_string(row); }

std::string QuestionsField(int column) {
  return column == 0 ? std::string("Имя базы знаний") : "Вопрос для атрибута №" + std::to_string(column);
}

}  // namespace

CheckReport CheckBase(const storage::BaseSnapshot& base) {
  CheckReport report;
  auto& out = report.findings;
  const auto& objects = base.objects;
  const int count = static_cast<int>(objects.size());

  for (const auto& rows : Groups(objects, [](const KbRecord& r) { return r.Name().Text(); }))
    out.push_back({.kind = Kind::kDuplicateName,
                   .row = rows[0],
                   .column = 0,
                   .rows = rows,
                   .values = {objects[static_cast<std::size_t>(rows[0] - 1)].Name().Text()}});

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
      if (text.empty()) continue;
      auto& texts = by_key[LooseKey(text)];
      if (texts.empty()) order.push_back(LooseKey(text));
      if (std::none_of(texts.begin(), texts.end(), [&](const auto& t) { return t.first == text; }))
        texts.emplace_back(text, r);
    }
    for (const auto& key : order) {
      const auto& texts = by_key[key];
      if (texts.size() < 2) continue;
      Finding f{.kind = Kind::kNearDuplicateValues, .row = texts[1].second, .column = k};
      for (const auto& [text, row] : texts) {
        f.rows.push_back(row);
        f.values.push_back(text);
      }
      out.push_back(f);
    }
    if (count >= 2) {
      const std::string first = objects[0].Attr(k).Text();
      if (std::all_of(objects.begin(), objects.end(),
                      [&](const KbRecord& r) { return r.Attr(k).Text() == first; }))
        out.push_back({.kind = Kind::kConstantAttribute, .row = 1, .column = k, .values = {first}});
    }
  }

  if (base.questions_missing || base.questions_short_by > 0) {
    out.push_back({.kind = Kind::kShortQuestionsFile, .count = base.questions_short_by});
  }
  if (!base.questions_missing) {
    if (base.questions.BaseName().Empty()) out.push_back({.kind = Kind::kEmptyBaseName, .column = 0});
    for (int k = 1; k <= 5; ++k)
      if (base.questions.Question(k).Empty()) out.push_back({.kind = Kind::kEmptyQuestion, .column = k});
    CheckFieldBytes(base.questions, 0, out);
  }
  for (int r = 1; r <= count; ++r) {
    const KbRecord& object = objects[static_cast<std::size_t>(r - 1)];
    for (int column = 0; column <= 5; ++column)
      if (object.fields[static_cast<std::size_t>(column)].Empty())
        out.push_back({.kind = Kind::kEmptyValue, .row = r, .column = column});
    CheckFieldBytes(object, r, out);
  }
  if (base.left_out_records > 0)
    out.push_back({.kind = Kind::kLeftOutRecords, .count = base.left_out_records});
  if (base.partial_tail_bytes > 0)
    out.push_back({.kind = Kind::kPartialTail, .count = base.partial_tail_bytes});
  for (Finding& f : LeftoverFindings(base.leftovers)) out.push_back(std::move(f));
  for (Finding& f : PictureFindings(base)) out.push_back(std::move(f));

  // Answer the questions with an object's own values, as a user looking for
  // it would: after which question does the listing hold it alone?
  report.alone_after.assign(objects.size(), 0);
  for (int r = 1; r <= count; ++r) {
    const KbRecord& object = objects[static_cast<std::size_t>(r - 1)];
    std::vector<int> sharing;
    int reached = 0;
    for (int k = 1; k <= 5; ++k) {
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
    if (report.alone_after[static_cast<std::size_t>(r - 1)] == 0) {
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
  if (!base.pictures_failure.ok()) {
    out.push_back({.kind = Kind::kPicturesUnreadable, .values = {base.pictures_failure.ToString()}});
    return out;
  }
  if (!base.pictures_folder) return out;
  const auto& objects = base.objects;
  const auto stem = [](const KbRecord& r) { return storage::PictureStem(r.Name().Text()); };
  // Names that are not the same, yet name one file.
  for (const auto& rows :
       Groups(objects, [&](const KbRecord& r) { return storage::PictureKey(stem(r)); })) {
    Finding f{.kind = Kind::kPictureShared, .row = rows[0], .column = 0, .rows = rows};
    for (int r : rows) f.values.push_back(objects[static_cast<std::size_t>(r - 1)].Name().Text());
    if (std::all_of(f.values.begin(), f.values.end(),
                    [&](const std::string& v) { return v == f.values[0]; }))
      continue;  // the same name: a finding of its own
    out.push_back(f);
  }
  const storage::PictureMatch match = storage::MatchPictures(objects, base.pictures);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const std::string name = objects[i].Name().Text();
    const auto& files = match.of_object[i];
    if (files.empty() && !name.empty())
      out.push_back(
          {.kind = Kind::kPictureMissing, .row = row, .column = 0, .values = {name, stem(objects[i])}});
    if (files.size() > 1) {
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
  if (leftovers.journal_damaged) {
    // The temporary files are the finding's own: what may hold the change.
    out.push_back({.kind = Kind::kJournalDamaged, .values = leftovers.temporaries});
    return out;
  }
  if (leftovers.journal) {
    Finding f{.kind = leftovers.journal_conflict        ? Kind::kChangeConflict
                      : leftovers.journal_damaged_files ? Kind::kChangeDamaged
                                                        : Kind::kUnfinishedChange,
              .count = leftovers.mixed ? 1 : 0};
    for (const auto& [temporary, file] : leftovers.pending) {
      f.values.push_back(temporary);
      f.values.push_back(file);
    }
    for (const std::string& removed : leftovers.pending_removals) {
      f.values.push_back(removed);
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
// «база обьектов.db.tmp-1-2-3» (новый «база обьектов.db»), ... File names,
// not texts of the base.
std::string PendingFiles(const Finding& f) {
  std::string out;
  for (std::size_t i = 0; i + 1 < f.values.size(); i += 2)
    out +=
        (i ? ", «" : "«") + f.values[i] +
        (f.values[i + 1].empty() ? std::string("» (удаляется)") : "» (новый «" + f.values[i + 1] + "»)");
  return out;
}

std::string UnreadableMeanwhile(const Finding& f) {
  return f.count ? ". Пока изменение не завершено, базу прочесть нельзя: один её файл уже новый, "
                   "другой ещё прежний"
                 : std::string();
}

}  // namespace

std::string Describe(const Finding& f) {
  const auto value = [&](std::size_t i) { return i < f.values.size() ? Quoted(f.values[i]) : ""; };
  switch (f.kind) {
    case Kind::kDuplicateName:
      return "Объекты " + RowList(f.rows) + ": одно и то же имя " + value(0);
    case Kind::kIndistinguishable: {
      std::string names;
      for (std::size_t i = 0; i < f.values.size(); ++i) names += (i ? ", " : "") + value(i);
      return "Объекты " + RowList(f.rows) + " (" + names +
             "): все пять атрибутов совпадают — консультация не различит эти объекты, "
             "после вопроса 5 они остаются в списке вместе";
    }
    case Kind::kNearDuplicateValues: {
      std::string parts;
      for (std::size_t i = 0; i < f.values.size(); ++i)
        parts += (i ? (i + 1 == f.values.size() ? " и " : ", ") : "") + value(i) + " (объект №" +
                 std::to_string(f.rows[i]) + ")";
      return "Атрибут №" + std::to_string(f.column) + ": значения " + parts +
             " отличаются только регистром букв или пробелами по краям — консультация "
             "предложит их как разные ответы";
    }
    case Kind::kConstantAttribute:
      return "Атрибут №" + std::to_string(f.column) + ": у всех объектов значение " + value(0) +
             " — вопрос " + std::to_string(f.column) + " ничего не сужает";
    case Kind::kEmptyBaseName:
      return "Имя базы знаний пусто";
    case Kind::kEmptyQuestion:
      return "Вопрос для атрибута №" + std::to_string(f.column) + " пуст";
    case Kind::kEmptyValue:
      return Object(f.row) + ", " + ColumnName(f.column) + ": пустое значение" +
             (f.column > 0 ? " — такого ответа консультация не предложит" : "");
    case Kind::kLeftOutRecords:
      return "В файле базы объектов ещё " + std::to_string(f.count) +
             " записей после первых 30: консультация их не видит";
    case Kind::kPartialTail:
      return "В конце файла базы объектов " + std::to_string(f.count) +
             " байт неполной записи: их никто не читает";
    case Kind::kShortQuestionsFile:
      return f.count == 0
                 ? std::string("Файла вопросов нет или он пуст: у базы нет имени и вопросов")
                 : "Файл вопросов короче одной записи: " + std::to_string(f.count) + " байт из 606";
    case Kind::kLongLength:
      return (f.row == 0 ? QuestionsField(f.column) : Object(f.row) + ", " + ColumnName(f.column)) +
             ": в байте длины записано " + std::to_string(f.count) +
             " (больше 100), читаются первые 100 знаков";
    case Kind::kUndefinedByte:
      return (f.row == 0 ? QuestionsField(f.column) : Object(f.row) + ", " + ColumnName(f.column)) +
             ": знак с кодом 0x98, которого нет в кодировке Windows-1251";
    case Kind::kNeverAlone: {
      std::string others;
      for (std::size_t i = 0; i < f.rows.size(); ++i)
        others += (i ? ", " : "") + value(i + 1) + " (объект №" + std::to_string(f.rows[i]) + ")";
      if (f.count == 0)
        return Object(f.row) + " (" + value(0) +
               "): атрибут №1 пуст — консультация не покажет этот объект";
      return Object(f.row) + " (" + value(0) + "): после вопроса " + std::to_string(f.count) +
             " консультация всё ещё показывает его вместе с " + others;
    }
    case Kind::kUnfinishedChange:
      return std::string("Прерванное изменение базы не завершено (файл \"") + storage::kJournalName +
             "\"): его завершит следующее открытие базы, если папка доступна для записи" +
             UnreadableMeanwhile(f);
    case Kind::kChangeConflict:
      return std::string("Прерванное изменение базы не завершено (файл \"") + storage::kJournalName +
             "\"), а файл базы после него изменила другая программа, поэтому Квирлон его не "
             "завершает" +
             UnreadableMeanwhile(f) +
             ". Изменение хранится только во временных "
             "файлах " +
             PendingFiles(f) +
             ". Чтобы завершить его, переименуйте каждый в имя "
             "файла базы и удалите \"" +
             storage::kJournalName +
             "\"; чтобы оставить файлы базы "
             "как есть, перенесите эти временные файлы в другую папку и удалите \"" +
             storage::kJournalName + "\"";
    case Kind::kChangeDamaged:
      return std::string("Прерванное изменение базы не завершено (файл \"") + storage::kJournalName +
             "\"): его временные файлы " + PendingFiles(f) +
             " не такие, какими их записали "
             "(копия оборвалась, или их заменили), поэтому Квирлон его не завершает" +
             UnreadableMeanwhile(f) +
             ". Если копия изменения цела в другом месте, положите "
             "её временные файлы сюда; если изменение не нужно, перенесите эти файлы в другую "
             "папку и удалите \"" +
             storage::kJournalName + "\"";
    case Kind::kJournalDamaged: {
      std::string names;
      for (std::size_t i = 0; i < f.values.size(); ++i) names += (i ? ", «" : "«") + f.values[i] + "»";
      return std::string("Журнал прерванного изменения базы (файл \"") + storage::kJournalName +
             "\") повреждён или это не обычный файл, поэтому Квирлон изменение не завершает и "
             "базу не читает" +
             (names.empty() ? std::string()
                            : ". В последнем изменении базы могут быть только временные файлы " + names +
                                  ": «база обьектов.db.tmp-…» — новый файл объектов, "
                                  "«база вопросов.db.tmp-…» — новый файл вопросов, "
                                  "«база обьектов.db.bak.tmp-…» — прежний файл объектов. "
                                  "Нужные переименуйте в имена файлов базы, остальные "
                                  "перенесите в другую папку") +
             "; затем удалите \"" + storage::kJournalName + "\"";
    }
    case Kind::kPictureMissing:
      return Object(f.row) + " (" + value(0) + "): нет картинки — в папке «" + storage::kPicturesFolder +
             "» нет файла «" + (f.values.size() > 1 ? f.values[1] : std::string()) +
             ".jpg» (или .jpeg, .png, .webp)";
    case Kind::kPictureSeveral: {
      std::string files;
      for (std::size_t i = 1; i < f.values.size(); ++i)
        files += (i > 1 ? ", «" : "«") + f.values[i] + "»";
      return Object(f.row) + " (" + value(0) + "): несколько картинок — " + files +
             "; показана первая, остальные лишние";
    }
    case Kind::kPictureShared: {
      std::string names;
      for (std::size_t i = 0; i < f.values.size(); ++i) names += (i ? ", " : "") + value(i);
      return "Объекты " + RowList(f.rows) + " (" + names +
             "): у них одна картинка — имена различаются "
             "только регистром букв или знаками, которых не бывает в именах файлов";
    }
    case Kind::kPictureUnmatched:
      return "Картинка «" + storage::PicturePath(f.values.empty() ? std::string() : f.values[0]) +
             "» не подходит ни к одному объекту: назовите файл по имени объекта или уберите его из "
             "папки";
    case Kind::kPicturesUnreadable:
      return "Картинки объектов не прочитаны: " + (f.values.empty() ? std::string() : f.values[0]);
    case Kind::kPictureUnreadable:
      return Object(f.row) + " (" + value(0) +
             "): картинка не читается: " + (f.values.size() > 1 ? f.values[1] : std::string());
    case Kind::kLeftoverFiles: {
      // The names are the program's own: file names, not texts of the base.
      std::string names;
      for (std::size_t i = 0; i < f.values.size(); ++i) names += (i ? ", " : "") + f.values[i];
      return "Временные файлы прерванной записи: " + names + " — их удалит следующее открытие базы";
    }
  }
  return std::string();
}

}  // namespace inference
