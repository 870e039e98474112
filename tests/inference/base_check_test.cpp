/*
 * Tests the base check: each test builds or reads a storage::BaseSnapshot, runs CheckBase on it,
 * and compares the report's findings (kind, row, column and the text Describe gives) and its
 * alone_after vector with expected values. Most tests start from Clean(), a three-object base that
 * yields no findings, change one thing in it, and then look for the kind of finding that change
 * must produce. The file-based tests write a base into a temporary directory and read it back with
 * ReadBaseSnapshot. That way CheckBase sees the counters reading fills in, such as left-out
 * records, a partial tail and a short questions file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>

#include "inference/base_check.h"
#include "storage/cp1251.h"
#include "storage/operations.h"
#include "support/base_fixtures.h"
#include "support/temp_dir.h"

using inference::CheckBase;
using inference::Describe;
using inference::Finding;
using Kind = inference::Finding::Kind;
using testing_support::MakeRecord;
using testing_support::W;

namespace {

// A base whose objects the consultation tells apart after question 1.
storage::BaseSnapshot Clean() {
  // The questions record holds the base name first and then one question per attribute, five in
  // all; each object record holds a name followed by five attribute values.
  storage::BaseSnapshot base;
  base.questions = MakeRecord({W("Звери"), "1?", "2?", "3?", "4?", "5?"});
  // Attribute 1 takes a, b and c, one per object, which is why alone_after is 1 for each. The
  // other attributes never hold one value for all three objects (x,y,x; p,p,q; m,m,n; 1,2,1), so
  // no finding is raised here.
  base.objects = {MakeRecord({W("Кот"), "a", "x", "p", "m", "1"}),
                  MakeRecord({W("Пес"), "b", "y", "p", "m", "2"}),
                  MakeRecord({W("Конь"), "c", "x", "q", "n", "1"})};
  return base;
}

// Reduces a report to its finding kinds, in report order, so a test can compare the whole list at
// once or search it.
std::vector<Kind> Kinds(const inference::CheckReport& report) {
  std::vector<Kind> out;
  for (const auto& f : report.findings) out.push_back(f.kind);
  return out;
}

}  // namespace

// alone_after has one entry per object, in object order; each value is the question after which
// the consultation lists that object by itself.
TEST(BaseCheck, ACleanBaseHasNoFindingsAndEachObjectIsAloneAfterQuestionOne) {
  const auto report = CheckBase(Clean());
  EXPECT_TRUE(report.findings.empty());
  EXPECT_EQ(report.alone_after, (std::vector<int>{1, 1, 1}));
}

// Table-driven: each case spoils a fresh copy of the clean base in one way and names the finding
// kind this must produce, together with its row, its column and its full text.
TEST(BaseCheck, FindsEachKindOfTrouble) {
  const struct {
    const char* name;
    std::function<void(storage::BaseSnapshot&)> spoil;
    Kind kind;
    // Row is the 1-based object number, or 0 for findings about the whole base; column is 0 for
    // the name or base name, 1 to 5 for attributes and questions, and -1 for findings about files
    // rather than a cell.
    int row, column;
    const char* text;  // how the finding reads
  } kCases[] = {
      {"two objects with one name", [](auto& b) { b.objects[2].Name().Store(W("Кот")); },
       Kind::kDuplicateName, 1, 0, "Объекты №1 и №3: одно и то же имя «Кот»"},
      {"all five attributes equal",
       [](auto& b) {
         // A fourth object repeats Кот's five values, so the finding pairs objects 1 and 4 and is
         // placed at row 1.
         b.objects.push_back(MakeRecord({W("Рысь"), "a", "x", "p", "m", "1"}));
       },
       Kind::kIndistinguishable, 1, 1,
       "Объекты №1 и №4 («Кот», «Рысь»): все пять атрибутов совпадают — консультация не различит "
       "эти объекты, после вопроса 5 они остаются в списке вместе"},
      {"values apart only in case and blanks",
       [](auto& b) {
         // Attribute 4 was m for both objects. After these two stores they hold ь and " Ь ", which
         // differ only in case and edge blanks. The finding lands on the second object of the
         // pair, row 2.
         b.objects[1].Attr(4).Store(W(" Ь "));
         b.objects[0].Attr(4).Store(W("ь"));
       },
       Kind::kNearDuplicateValues, 2, 4,
       "Атрибут №4: значения «ь» (объект №1) и « Ь » (объект №2) отличаются только регистром букв "
       "или пробелами по краям — консультация предложит их как разные ответы"},
      {"one value for every object",
       [](auto& b) {
         // With p for every object, question 3 no longer narrows the list; the text names the
         // shared value.
         for (auto& o : b.objects) o.Attr(3).Store("p");
       },
       Kind::kConstantAttribute, 1, 3,
       "Атрибут №3: у всех объектов значение «p» — вопрос 3 ничего не сужает"},
      {"empty value", [](auto& b) { b.objects[1].Attr(3).Store(""); }, Kind::kEmptyValue, 2, 3,
       "Объект №2, атрибут №3: пустое значение — такого ответа консультация не предложит"},
      {"empty base name", [](auto& b) { b.questions.BaseName().Store(""); }, Kind::kEmptyBaseName, 0, 0,
       "Имя базы знаний пусто"},
      {"empty question", [](auto& b) { b.questions.Question(2).Store(""); }, Kind::kEmptyQuestion, 0, 2,
       "Вопрос для атрибута №2 пуст"},
      {"records after the first thirty", [](auto& b) { b.left_out_records = 5; }, Kind::kLeftOutRecords,
       0, -1, "В файле базы объектов ещё 5 записей после первых 30: консультация их не видит"},
      {"partial record at the end", [](auto& b) { b.partial_tail_bytes = 200; }, Kind::kPartialTail, 0,
       -1, "В конце файла базы объектов 200 байт неполной записи: их никто не читает"},
      {"short questions file", [](auto& b) { b.questions_short_by = 300; }, Kind::kShortQuestionsFile, 0,
       -1, "Файл вопросов короче одной записи: 300 байт из 606"},
      {"length byte above 100", [](auto& b) { b.objects[1].Attr(1).raw[0] = 150; }, Kind::kLongLength, 2,
       1, "Объект №2, атрибут №1: в байте длины записано 150 (больше 100), читаются первые 100 знаков"},
      {"byte 0x98", [](auto& b) { b.objects[2].Name().Store(W("Ко") + "\x98"); }, Kind::kUndefinedByte,
       3, 0, "Объект №3, имя: знак с кодом 0x98, которого нет в кодировке Windows-1251"},
      {"byte 0x98 in a question", [](auto& b) { b.questions.Question(5).Store("\x98?"); },
       Kind::kUndefinedByte, 0, 5,
       "Вопрос для атрибута №5: знак с кодом 0x98, которого нет в кодировке Windows-1251"},
      {"an interrupted change", [](auto& b) { b.leftovers.journal = true; }, Kind::kUnfinishedChange, 0,
       -1,
       "Прерванное изменение базы не завершено (файл \".kvirlon-journal\"): его завершит следующее "
       "открытие базы, если папка доступна для записи"},
      {"an interrupted change, one file replaced",
       [](auto& b) {
         // Setting mixed on top of the journal adds the sentence that the base cannot be read
         // while one file is new and the other old. Each pending pair holds a temporary file and
         // the base file it is to replace.
         b.leftovers.journal = b.leftovers.mixed = true;
         b.leftovers.pending = {{"база обьектов.db.tmp-1-1-3", "база обьектов.db"}};
       },
       Kind::kUnfinishedChange, 0, -1,
       "Прерванное изменение базы не завершено (файл \".kvirlon-journal\"): его завершит следующее "
       "открытие базы, если папка доступна для записи. Пока изменение не завершено, базу прочесть "
       "нельзя: один её файл уже новый, другой ещё прежний"},
      // The temporary files hold the only copy of the change: the advice
      // never has them deleted.
      {"an interrupted change under a newer file",
       [](auto& b) {
         // journal_conflict turns the finding into kChangeConflict. Its text lists every pending
         // temporary, in the given order, with the base file it would become.
         b.leftovers.journal = b.leftovers.journal_conflict = true;
         b.leftovers.pending = {{"база обьектов.db.tmp-1-1-3", "база обьектов.db"},
                                {"база вопросов.db.tmp-1-0-2", "база вопросов.db"}};
       },
       Kind::kChangeConflict, 0, -1,
       "Прерванное изменение базы не завершено (файл \".kvirlon-journal\"), а файл базы после него "
       "изменила другая программа, поэтому Квирлон его не завершает. Изменение хранится только во "
       "временных файлах «база обьектов.db.tmp-1-1-3» (новый «база обьектов.db»), «база "
       "вопросов.db.tmp-1-0-2» (новый «база вопросов.db»). Чтобы завершить его, переименуйте каждый "
       "в имя файла базы и удалите \".kvirlon-journal\"; чтобы оставить файлы базы как есть, "
       "перенесите эти временные файлы в другую папку и удалите \".kvirlon-journal\""},
      {"an interrupted change whose temporary file was cut short",
       [](auto& b) {
         // journal_damaged_files turns the finding into kChangeDamaged, whose text names the
         // pending temporaries as differing from what was written.
         b.leftovers.journal = b.leftovers.journal_damaged_files = true;
         b.leftovers.pending = {{"база вопросов.db.tmp-1-0-2", "база вопросов.db"}};
       },
       Kind::kChangeDamaged, 0, -1,
       "Прерванное изменение базы не завершено (файл \".kvirlon-journal\"): его временные файлы "
       "«база вопросов.db.tmp-1-0-2» (новый «база вопросов.db») не такие, какими их записали (копия "
       "оборвалась, или их заменили), поэтому Квирлон его не завершает. Если копия изменения цела "
       "в другом месте, положите её временные файлы сюда; если изменение не нужно, перенесите эти "
       "файлы в другую папку и удалите \".kvirlon-journal\""},
      {"a damaged journal",
       [](auto& b) {
         // journal_damaged turns the finding into kJournalDamaged. With no readable journal, the
         // text lists the temporaries from leftovers.temporaries rather than pending pairs.
         b.leftovers.journal = b.leftovers.journal_damaged = b.leftovers.mixed = true;
         b.leftovers.temporaries = {"база обьектов.db.tmp-1-1-3"};
       },
       Kind::kJournalDamaged, 0, -1,
       "Журнал прерванного изменения базы (файл \".kvirlon-journal\") повреждён или это не обычный "
       "файл, поэтому Квирлон изменение не завершает и базу не читает. В последнем изменении базы "
       "могут быть только временные файлы «база обьектов.db.tmp-1-1-3»: «база обьектов.db.tmp-…» — "
       "новый файл объектов, «база вопросов.db.tmp-…» — новый файл вопросов, "
       "«база обьектов.db.bak.tmp-…» — прежний файл объектов. Нужные переименуйте в имена файлов "
       "базы, остальные перенесите в другую папку; затем удалите \".kvirlon-journal\""},
      {"an interrupted change that removes a picture, under a newer file",
       [](auto& b) {
         // The shape is the same as the earlier conflict case, but the pending file is a picture
         // inside the pictures' folder.
         b.leftovers.journal = b.leftovers.journal_conflict = true;
         b.leftovers.pending = {{"изображения/Кот.jpg.tmp-1-2-3", "изображения/Кот.jpg"}};
         // A pending removal is listed after the pending renames. It is marked as being removed
         // rather than paired with a new name.
         b.leftovers.pending_removals = {"изображения/Пес.png"};
       },
       Kind::kChangeConflict, 0, -1,
       "Прерванное изменение базы не завершено (файл \".kvirlon-journal\"), а файл базы после него "
       "изменила другая программа, поэтому Квирлон его не завершает. Изменение хранится только во "
       "временных файлах «изображения/Кот.jpg.tmp-1-2-3» (новый «изображения/Кот.jpg»), "
       "«изображения/Пес.png» (удаляется). Чтобы завершить его, переименуйте каждый "
       "в имя файла базы и удалите \".kvirlon-journal\"; чтобы оставить файлы базы как есть, "
       "перенесите эти временные файлы в другую папку и удалите \".kvirlon-journal\""},
      // The pictures, in a base with a pictures' folder.
      {"an object without a picture",
       [](auto& b) {
         // Pictures match names without regard to case, so "пес.PNG" serves Пес; the new name of
         // object 3 has no file.
         b.pictures_folder = true;
         b.pictures = {{"Кот.jpg", {}}, {"пес.PNG", {}}};
         // The expected file name Конь_пони_.jpg shows that the slash and the trailing dot each
         // become an underscore when a name is turned into a file name.
         b.objects[2].Name().Store(W("Конь/пони."));
       },
       Kind::kPictureMissing, 3, 0,
       "Объект №3 («Конь/пони.»): нет картинки — в папке «изображения» нет файла «Конь_пони_.jpg» "
       "(или .jpeg, .png, .webp)"},
      {"two pictures of one object",
       [](auto& b) {
         b.pictures_folder = true;
         // Two files match Кот regardless of case. The text lists Кот.png before КОТ.webp, the
         // reverse of how they are given here, so the check orders them itself and the first
         // listed is the one shown.
         b.pictures = {{"КОТ.webp", {}}, {"Кот.png", {}}, {"Конь.jpg", {}}, {"Пес.jpg", {}}};
       },
       Kind::kPictureSeveral, 1, 0,
       "Объект №1 («Кот»): несколько картинок — «Кот.png», «КОТ.webp»; "
       "показана первая, остальные лишние"},
      {"a picture of no object",
       [](auto& b) {
         b.pictures_folder = true;
         // Кит.jpg fits none of the three names, so it is reported with no row, by its path within
         // the pictures' folder.
         b.pictures = {{"Кот.jpg", {}}, {"Конь.jpg", {}}, {"Пес.jpg", {}}, {"Кит.jpg", {}}};
       },
       Kind::kPictureUnmatched, 0, -1,
       "Картинка «изображения/Кит.jpg» не подходит ни к одному объекту: назовите файл по имени "
       "объекта или уберите его из папки"},
      {"names that differ only in case share a picture",
       [](auto& b) {
         b.pictures_folder = true;
         // No picture files are given, so this base also yields kPictureMissing findings. The loop
         // below looks only for kPictureShared, placed at the first of the two objects.
         b.objects[2].Name().Store(W("КОТ"));
       },
       Kind::kPictureShared, 1, 0,
       "Объекты №1 и №3 («Кот», «КОТ»): у них одна картинка — имена различаются только регистром "
       "букв или знаками, которых не бывает в именах файлов"},
      {"a pictures' folder that cannot be read",
       [](auto& b) { b.pictures_failure = storage::Status::System("изображения", EACCES); },
       Kind::kPicturesUnreadable, 0, -1,
       "Картинки объектов не прочитаны: изображения: Permission denied"},
      {"temporary files left",
       [](auto& b) {
         // Temporaries without a journal are reported together, comma-separated in the given
         // order, as files the next opening removes.
         b.leftovers.temporaries = {"база вопросов.db.tmp-1-0-2", "база обьектов.db.tmp-1-1-3"};
       },
       Kind::kLeftoverFiles, 0, -1,
       "Временные файлы прерванной записи: база вопросов.db.tmp-1-0-2, база обьектов.db.tmp-1-1-3 — "
       "их удалит следующее открытие базы"},
      {"a Latin letter in a Cyrillic word", [](auto& b) { b.objects[1].Attr(2).Store(W("Mаленькая")); },
       Kind::kMixedLetters, 2, 2,
       "Объект №2, атрибут №2: в слове «Mаленькая» смешаны латинские и русские буквы (латинские "
       "здесь: «M») — консультация сочтёт это значение другим, чем то же слово, набранное одними "
       "русскими буквами"},
      {"Cyrillic letters in a Latin word, the name",
       [](auto& b) { b.objects[0].Name().Store(W("big cаt")); }, Kind::kMixedLetters, 1, 0,
       "Объект №1, имя: в слове «cаt» смешаны латинские и русские буквы (русские здесь: «а») — "
       "консультация сочтёт это значение другим, чем то же слово, набранное одними латинскими "
       "буквами"},
  };
  // Each case starts from a fresh Clean(), so one case's spoil never reaches the next.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto base = Clean();
    c.spoil(base);
    const auto report = CheckBase(base);
    // Only the first finding of the wanted kind is checked; any other findings the change causes
    // are ignored.
    const auto it = std::find_if(report.findings.begin(), report.findings.end(),
                                 [&](const Finding& f) { return f.kind == c.kind; });
    // An ASSERT failure returns from the whole test, so a missing kind never lets end() be
    // dereferenced below.
    ASSERT_NE(it, report.findings.end());
    EXPECT_EQ(it->row, c.row);
    EXPECT_EQ(it->column, c.column);
    // The full sentence is compared, so wording, quoting and numbering in Describe are all pinned
    // down here.
    EXPECT_EQ(Describe(*it), c.text);
  }
}

// Pictures are looked for only where the base has a pictures' folder; with
// one, every object has its own.
TEST(BaseCheck, PicturesAreCheckedWhereTheBaseHasThem) {
  storage::BaseSnapshot base = Clean();
  // With no pictures' folder, the empty picture list raises nothing.
  EXPECT_TRUE(CheckBase(base).findings.empty());
  base.pictures_folder = true;
  // With the folder present but empty, each of the three objects gets exactly one kPictureMissing
  // and nothing else is raised.
  EXPECT_EQ(Kinds(CheckBase(base)), std::vector<Kind>(3, Kind::kPictureMissing));
  // Case and extension differ from file to file (.jpeg, .png, .webp), yet each file fits exactly
  // one object, so the findings clear.
  base.pictures = {{"кот.jpeg", {}}, {"Пес.png", {}}, {"Конь.webp", {}}};
  EXPECT_TRUE(CheckBase(base).findings.empty());
}

// Only a word that holds letters of both alphabets is a finding: words of
// one alphabet each side by side, or parted by a hyphen, a digit or a sign,
// are not; every stray letter is named once, in order.
TEST(BaseCheck, LookAlikeLettersAreFoundWithinOneWordOnly) {
  // \u escapes for the Cyrillic letters that look like Latin ones, so that
  // each case says which alphabet each letter is from.
  const struct {
    const char* text;
    // The stray letters, in order, that the finding must carry as its second value.
    const char* strays;  // empty: no finding
  } kCases[] = {
      {"Kot \u043a\u043e\u0442", ""},                          // Kot кот
      {"\u043a\u043e\u0442-Kot", ""},                          // кот-Kot
      {"5kg 3\u043a\u0433", ""},                               // 5kg 3кг
      {"\u00abCat\u00bb\u21162", ""},                          // «Cat»№2
      {"\u0422\u041e\u0420O\u0422", "O"},                      // ТОР, a Latin O, Т
      {"XX\u043b", "\u043b"},                                  // XX, a Cyrillic л
      {"\u041a\u043ePoT \u043a\u043e\u0442", "\u041a\u043e"},  // Ко, then PoT: Ко strays
      {"a\u0431", "a"},                                        // as many: the Latin one strays
      {"\u043a\u043e\u0442 K\u043eT", "\u043e"},               // кот, K, a Cyrillic о, T
      {"M\u043e\u043c\u043e", "M"},                            // M, then омо; reported once
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    auto base = Clean();
    // The text goes into attribute 5 of object 3, so any finding is expected at row 3, column 5.
    base.objects[2].Attr(5).Store(W(c.text));
    std::vector<Finding> mixed;
    for (const auto& f : CheckBase(base).findings)
      if (f.kind == Kind::kMixedLetters) mixed.push_back(f);
    // An empty strays string means the text must raise no kMixedLetters finding.
    if (*c.strays == '\0') {
      EXPECT_TRUE(mixed.empty());
      continue;
    }
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_EQ(mixed[0].row, 3);
    EXPECT_EQ(mixed[0].column, 5);
    // at() throws if the finding carries fewer than two values, which fails the case instead of
    // reading past the end.
    EXPECT_EQ(mixed[0].values.at(1), W(c.strays));
  }
}

TEST(BaseCheck, TellsAfterWhichQuestionEachObjectStandsAlone) {
  storage::BaseSnapshot base = Clean();
  // Кот and Рысь agree on questions 1 and 2; question 3 parts them. Ёж shares
  // every answer with Кот to the end but for the name.
  base.objects = {
      MakeRecord({W("Кот"), "a", "x", "p", "m", "1"}), MakeRecord({W("Рысь"), "a", "x", "q", "m", "1"}),
      MakeRecord({W("Пес"), "b", "x", "p", "m", "1"}), MakeRecord({W("Ёж"), "a", "x", "p", "m", "1"}),
      MakeRecord({W("Уж"), "", "x", "p", "m", "1"})};
  const auto report = CheckBase(base);
  // Trace: Пес alone has b, so 1. Рысь shares a and x with Кот and Ёж and is parted by q at
  // question 3, so 3. Кот and Ёж agree on all five, so 0 for both. Уж has an empty attribute 1 and
  // is never shown, so 0.
  EXPECT_EQ(report.alone_after, (std::vector<int>{0, 3, 1, 0, 0}));
  std::vector<std::string> never;
  // kNeverAlone findings come in object order. The twins each name the other, while Уж's explains
  // why it is never shown at all.
  for (const auto& f : report.findings)
    if (f.kind == Kind::kNeverAlone) never.push_back(Describe(f));
  EXPECT_EQ(never, (std::vector<std::string>{
                       "Объект №1 («Кот»): после вопроса 5 консультация всё ещё показывает его "
                       "вместе с «Ёж» (объект №4)",
                       "Объект №4 («Ёж»): после вопроса 5 консультация всё ещё показывает его "
                       "вместе с «Кот» (объект №1)",
                       "Объект №5 («Уж»): атрибут №1 пуст — консультация не покажет этот объект"}));
}

TEST(BaseCheck, ReadsTheDamageFromTheFiles) {
  testing_support::TempDir dir;
  // The three clean objects are followed by thirty short records, 33 full records in all.
  std::string objects = testing_support::Records(Clean().objects);
  for (int i = 0; i < 30; ++i) objects += testing_support::Records({MakeRecord({"n", "a"})});
  // "tail" adds four bytes that do not make a full record, and the questions file is cut to its
  // first 300 bytes.
  testing_support::WriteBase(objects + "tail", testing_support::AnimalQuestions().substr(0, 300));
  storage::BaseSnapshot snapshot;
  ASSERT_TRUE(storage::ReadBaseSnapshot(snapshot).ok());
  // Only the first 30 records are loaded; the remaining 3 are counted in left_out_records.
  EXPECT_EQ(snapshot.objects.size(), 30u);
  EXPECT_EQ(snapshot.left_out_records, 3);
  EXPECT_EQ(snapshot.partial_tail_bytes, 4);
  // questions_short_by reads back as 300, the byte count the file was cut to, matching the 300 in
  // the short-file text above.
  EXPECT_EQ(snapshot.questions_short_by, 300);
  const auto kinds = Kinds(CheckBase(snapshot));
  // Each of the three file-damage kinds must appear somewhere in the report, in any order.
  for (Kind k : {Kind::kLeftOutRecords, Kind::kPartialTail, Kind::kShortQuestionsFile})
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), k), kinds.end());
}

TEST(BaseCheck, TheSampleBase) {
  testing_support::TempDir dir;
  std::string objects, questions;
  // The sample table becomes the contents of the objects and questions files, which are then
  // written and read back as the program reads them.
  testing_support::TableBase(testing_support::SampleTablePath(), objects, questions);
  testing_support::WriteBase(objects, questions);
  storage::BaseSnapshot snapshot;
  ASSERT_TRUE(storage::ReadBaseSnapshot(snapshot).ok());
  ASSERT_EQ(snapshot.objects.size(), 16u);
  const auto report = CheckBase(snapshot);
  // The sample tells every animal apart, most after question 3.
  for (const auto& f : report.findings) std::cout << "  sample base: " << Describe(f) << "\n";
  EXPECT_TRUE(report.findings.empty());
  for (std::size_t i = 0; i < report.alone_after.size(); ++i)
    std::cout << "  " << storage::Cp1251ToUtf8(snapshot.objects[i].Name().Text()) << ": alone after "
              << report.alone_after[i] << "\n";
  // No zero in alone_after means every object of the sample is listed alone after some question.
  EXPECT_EQ(std::count(report.alone_after.begin(), report.alone_after.end(), 0), 0);
}
