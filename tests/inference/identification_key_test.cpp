/*
 * Tests the identification key. BuildIdentificationKey turns a base into a start target and
 * numbered steps, each offering one target per answer. KeyDocument and KeyTextLines render that
 * key as text lines, and the first test compares those lines, converted to UTF-8, with the
 * expected text for each base in Cases(). The second test checks the key against the consultation.
 * For every object it follows the key to where that object ends, answers the questions up to there
 * with the object's own values, and asks Matches whom the consultation lists. It then compares
 * those objects with the key's rows and with CheckBase's alone_after.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "inference/base_check.h"
#include "inference/identification_key.h"
#include "inference/matching.h"
#include "storage/cp1251.h"
#include "storage/operations.h"
#include "support/base_fixtures.h"
#include "support/temp_dir.h"

using inference::BuildIdentificationKey;
using inference::KeyTarget;
using testing_support::MakeRecord;
using testing_support::W;

namespace {

// A base from UTF-8 rows: the base name and questions, then name and five values.
storage::BaseSnapshot Base(const std::vector<std::string>& questions,
                           const std::vector<std::vector<std::string>>& rows) {
  // Every field, base name and questions included, goes through W before the record is built, so
  // the fixtures can be written as UTF-8 text.
  const auto cp1251 = [](const std::vector<std::string>& fields) {
    std::vector<std::string> out;
    for (const auto& f : fields) out.push_back(W(f));
    return MakeRecord(out);
  };
  storage::BaseSnapshot base;
  base.questions = cp1251(questions);
  for (const auto& row : rows) base.objects.push_back(cp1251(row));
  return base;
}

// The base name comes first, then one question for each of the five attributes.
const std::vector<std::string> kBirdQuestions = {"Птицы", "Цвет?", "Размер?", "Клюв?", "Где?", "Голос?"};

// The key as the text file shows it, UTF-8, one line each.
std::vector<std::string> KeyText(const storage::BaseSnapshot& base) {
  std::vector<std::string> out;
  // The lines come from the key document in the base's record encoding; each is converted so it
  // can be compared with the UTF-8 expectations.
  for (const auto& line :
       inference::KeyTextLines(inference::KeyDocument(BuildIdentificationKey(base), base)))
    out.push_back(storage::Cp1251ToUtf8(line));
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  // A newline after every line makes two texts differ whenever their line counts differ, and lets
  // a failure print both whole.
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// The guidance paragraph every key with at least one step carries. It is absent from the
// one-object, identical-objects, no-object and empty-base texts.
const char* const kHowTo =
    "Начните с шага 1. Выберите ответ на вопрос шага: он ведёт к другому шагу или называет "
    "объект. Вопросы идут в порядке консультации; вопрос, на который у всех оставшихся объектов "
    "один и тот же ответ, пропущен.";

// Thirty values in the order the consultation offers them: unsigned bytes of
// Windows-1251, a prefix before a longer text.
const std::vector<std::string> kThirtySorted = {
    "10",    "9",    "Z",    "a",      "Ёж",   "ёж",    "Аист", "Бобр", "Вол",   "Гусь",
    "Дрозд", "Енот", "Жук",  "Заяц",   "Ибис", "Кит",   "Лис",  "Мышь", "Нерпа", "Осёл",
    "Пума",  "Рысь", "Сова", "Тюлень", "Утка", "Филин", "Я",    "а",    "аист",  "я"};

// Row (1-based) that gets sorted value i: a scrambled but fixed placement.
int RowOfThirty(int i) { return (i * 7) % 30 + 1; }

// Every row gets its own attribute 1 value and x elsewhere, so question 1 alone separates all
// thirty and the key has a single step with thirty options.
storage::BaseSnapshot ThirtyAtQuestionOne() {
  std::vector<std::vector<std::string>> rows(30);
  // Since 7 and 30 share no factor, (i * 7) % 30 + 1 hits every row from 1 to 30 exactly once. For
  // example, i = 0, 1 and 5 give rows 1, 8 and 6, so each row is filled once and named "п" plus
  // its row number.
  for (int i = 0; i < 30; ++i)
    rows[static_cast<std::size_t>(RowOfThirty(i) - 1)] = {"п" + std::to_string(RowOfThirty(i)),
                                                          kThirtySorted[static_cast<std::size_t>(i)],
                                                          "x",
                                                          "x",
                                                          "x",
                                                          "x"};
  return Base(kBirdQuestions, rows);
}

struct KeyCase {
  const char* name;
  storage::BaseSnapshot base;
  // The expected text lines, in UTF-8, in the order KeyTextLines gives them.
  std::vector<std::string> text;
};

std::vector<KeyCase> Cases() {
  std::vector<KeyCase> cases;
  // A single object needs no step, so the text names it at once and its way says no question is
  // needed.
  cases.push_back({"one object",
                   Base(kBirdQuestions, {{"Грач", "чёрный", "средний", "прямой", "поле", "крик"}}),
                   {"Ключ для определения объектов", "База знаний «Птицы».",
                    "В базе один объект, вопросы не нужны: Грач.", "", "Объекты и шаги к ним",
                    "    1. Грач: вопросы не нужны"}});
  // Грач and Ворон agree on all five values, so step 1's чёрный option ends in twins rather than a
  // further step.
  cases.push_back(
      {"twins after a step, and twins of the whole base",
       Base(kBirdQuestions, {{"Грач", "чёрный", "средний", "прямой", "поле", "крик"},
                             {"Сорока", "пёстрый", "средний", "прямой", "лес", "стрекот"},
                             {"Ворон", "чёрный", "средний", "прямой", "поле", "крик"}}),
       {"Ключ для определения объектов", "База знаний «Птицы».", kHowTo, "", "Шаг 1. Цвет? (вопрос 1)",
        "    пёстрый — Сорока", "    чёрный — не различаются: Грач, Ворон", "", "Объекты и шаги к ним",
        "    1. Грач: шаг 1 — чёрный; не различается с: Ворон", "    2. Сорока: шаг 1 — пёстрый",
        "    3. Ворон: шаг 1 — чёрный; не различается с: Грач"}});
  // When nothing divides the objects, there is no step at all. Same-named objects are told apart
  // in the text by their row numbers.
  cases.push_back(
      {"identical objects only",
       Base(kBirdQuestions, {{"Грач", "чёрный", "средний", "прямой", "поле", "крик"},
                             {"Грач", "чёрный", "средний", "прямой", "поле", "крик"}}),
       {"Ключ для определения объектов", "База знаний «Птицы».",
        "Вопросы не различают объекты базы: не различаются: Грач (строка 1), Грач (строка 2).", "",
        "Объекты и шаги к ним", "    1. Грач (строка 1): не различается с: Грач (строка 2)",
        "    2. Грач (строка 2): не различается с: Грач (строка 1)"}});
  // Questions 1 and 3 give one answer to all four birds and are skipped. Step 2 uses question 4,
  // and options follow byte order: крупный, малый, средний.
  cases.push_back({"questions that do not divide are skipped",
                   Base(kBirdQuestions, {{"Грач", "чёрный", "средний", "прямой", "поле", "крик"},
                                         {"Галка", "чёрный", "малый", "прямой", "поле", "чак"},
                                         {"Ворон", "чёрный", "крупный", "прямой", "лес", "крук"},
                                         {"Скворец", "чёрный", "малый", "прямой", "сад", "свист"}}),
                   {"Ключ для определения объектов", "База знаний «Птицы».", kHowTo, "",
                    "Шаг 1. Размер? (вопрос 2)", "    крупный — Ворон", "    малый — к шагу 2",
                    "    средний — Грач", "", "Шаг 2 (из шага 1). Где? (вопрос 4)", "    поле — Галка",
                    "    сад — Скворец", "", "Объекты и шаги к ним", "    1. Грач: шаг 1 — средний",
                    "    2. Галка: шаг 1 — малый; шаг 2 — поле", "    3. Ворон: шаг 1 — крупный",
                    "    4. Скворец: шаг 1 — малый; шаг 2 — сад"}});
  // The second question is empty, so step 2 is headed by the attribute number. Сойка, with an
  // empty attribute 1, is never listed. Галка has no answer at step 2. The unnamed row 6 and Лунь
  // remain twins because attribute 2 is empty for both.
  cases.push_back(
      {"empty values: never listed, dropped at a step, and twins stopped by one",
       Base({"Птицы", "Цвет?", "", "Клюв?", "Где?", "Голос?"},
            {{"Грач", "чёрный", "средний", "прямой", "поле", "крик"},
             {"Сорока", "пёстрый", "средний", "прямой", "лес", "стрекот"},
             {"Сойка", "", "средний", "прямой", "лес", "крик"},
             {"Галка", "чёрный", "", "прямой", "поле", "чак"},
             {"Ворон", "чёрный", "крупный", "прямой", "лес", "крук"},
             {"", "белый", "", "", "", ""},
             {"Лунь", "белый", "", "", "", ""}}),
       {"Ключ для определения объектов",
        "База знаний «Птицы».",
        kHowTo,
        "",
        "Шаг 1. Цвет? (вопрос 1)",
        "    белый — не различаются: (без имени, строка 6), Лунь (атрибут №2 пуст у всех)",
        "    пёстрый — Сорока",
        "    чёрный — к шагу 2",
        "",
        "Шаг 2 (из шага 1). атрибут №2 (вопроса нет)",
        "    крупный — Ворон",
        "    средний — Грач",
        "",
        "Не определяются по ключу",
        "    Сойка: атрибут №1 («Цвет?») пуст, а пустого ответа консультация не предлагает — этот "
        "объект она не показывает никогда.",
        "    Галка: атрибут №2 пуст, а пустого ответа консультация не предлагает: на шаге 2 для "
        "него нет ответа, а после вопроса 1 он показан только вместе с: Грач, Ворон.",
        "",
        "Объекты и шаги к ним",
        "    1. Грач: шаг 1 — чёрный; шаг 2 — средний",
        "    2. Сорока: шаг 1 — пёстрый",
        "    3. Сойка: шаг 1 — ответа нет (атрибут №1 пуст)",
        "    4. Галка: шаг 1 — чёрный; шаг 2 — ответа нет (атрибут №2 пуст)",
        "    5. Ворон: шаг 1 — чёрный; шаг 2 — крупный",
        "    6. (без имени, строка 6): шаг 1 — белый; не различается с: Лунь (атрибут №2 пуст у всех)",
        "    7. Лунь: шаг 1 — белый; не различается с: (без имени, строка 6) (атрибут №2 пуст у "
        "всех)"}});
  // Every object has an empty attribute 1, so the key has no step and drops them all.
  cases.push_back(
      {"no object can be listed",
       Base(kBirdQuestions, {{"Грач", "", "средний", "прямой", "поле", "крик"},
                             {"Галка", "", "малый", "прямой", "поле", "чак"}}),
       {"Ключ для определения объектов", "База знаний «Птицы».",
        "Консультация не показывает ни одного объекта базы.", "", "Не определяются по ключу",
        "    Грач: атрибут №1 («Цвет?») пуст, а пустого ответа консультация не предлагает — этот "
        "объект она не показывает никогда.",
        "    Галка: атрибут №1 («Цвет?») пуст, а пустого ответа консультация не предлагает — этот "
        "объект она не показывает никогда.",
        "", "Объекты и шаги к ним", "    1. Грач: не определяется (атрибут №1 пуст)",
        "    2. Галка: не определяется (атрибут №1 пуст)"}});
  // An empty base name reads as a base without a name, and with no objects the text ends after
  // stating that.
  cases.push_back({"an empty base",
                   Base({"", "", "", "", "", ""}, {}),
                   {"Ключ для определения объектов", "База знаний без имени.", "В базе нет объектов."}});

  // The expected thirty-object text: step 1 lists the values in kThirtySorted order, each naming
  // the row RowOfThirty gives it.
  std::vector<std::string> thirty = {"Ключ для определения объектов", "База знаний «Птицы».", kHowTo, "",
                                     "Шаг 1. Цвет? (вопрос 1)"};
  for (int i = 0; i < 30; ++i)
    thirty.push_back("    " + kThirtySorted[static_cast<std::size_t>(i)] + " — п" +
                     std::to_string(RowOfThirty(i)));
  thirty.insert(thirty.end(), {"", "Объекты и шаги к ним"});
  // Then the object list runs by row. For each row, a linear search finds the i that was placed
  // there, and the search always stops because every row receives some i.
  for (int r = 1; r <= 30; ++r) {
    int i = 0;
    while (RowOfThirty(i) != r) ++i;
    thirty.push_back("    " + std::to_string(r) + ". п" + std::to_string(r) + ": шаг 1 — " +
                     kThirtySorted[static_cast<std::size_t>(i)]);
  }
  cases.push_back({"thirty objects, thirty values at question 1", ThirtyAtQuestionOne(), thirty});
  return cases;
}

// The sample base, read as the program reads it.
storage::BaseSnapshot Sample() {
  testing_support::TempDir dir;
  std::string objects, questions;
  testing_support::TableBase(testing_support::SampleTablePath(), objects, questions);
  testing_support::WriteBase(objects, questions);
  storage::BaseSnapshot base;
  // EXPECT rather than ASSERT, because an ASSERT failure returns from the function, which a
  // value-returning function cannot do.
  EXPECT_TRUE(storage::ReadBaseSnapshot(base).ok());
  return base;
}

}  // namespace

TEST(IdentificationKey, ReadsAsExpectedForEachKindOfBase) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    const auto got = Joined(KeyText(c.base));
    const auto want = Joined(c.text);
    // Comparing whole strings, with both printed on failure, shows the full got and want texts
    // instead of a character diff.
    EXPECT_TRUE(got == want) << "got:\n" << got << "want:\n" << want;
  }
}

// What the key says about each object agrees with the consultation itself:
// an object the key names is listed alone after the question of its last
// step (the base check computes that on its own), objects the key cannot
// tell apart are listed together at the end of their way, and an object the
// key drops is never listed alone.
TEST(IdentificationKey, AgreesWithTheConsultationAboutEveryObject) {
  std::vector<std::pair<std::string, storage::BaseSnapshot>> bases;
  for (const auto& c : Cases()) bases.emplace_back(c.name, c.base);
  // The sample base is checked alongside every case, so the rules below must hold for real data as
  // well.
  bases.emplace_back("the sample base", Sample());
  for (const auto& [name, base] : bases) {
    SCOPED_TRACE(name);
    const auto key = BuildIdentificationKey(base);
    const auto check = inference::CheckBase(base);
    // For each row, the key target where its way ends; nullptr stays for a row the key never
    // reaches.
    std::vector<const KeyTarget*> end(base.objects.size(), nullptr);
    std::vector<int> end_question(base.objects.size(), 1);  // the question whose answer lists it
    // A target may hold several rows when it stands for twins, and each of them gets the same
    // target and question.
    const auto mark = [&](const KeyTarget& t, int question) {
      for (int r : t.rows) {
        end[static_cast<std::size_t>(r - 1)] = &t;
        end_question[static_cast<std::size_t>(r - 1)] = question;
      }
    };
    // A start that is not a step means the key resolves without any question; question 1 is kept
    // as the default for such rows.
    if (key.start.kind != KeyTarget::Kind::kStep) mark(key.start, 1);
    for (const auto& step : key.steps) {
      // Options as the consultation offers them, among the objects still possible.
      for (std::size_t i = 1; i < step.options.size(); ++i)
        EXPECT_LT(step.options[i - 1].value, step.options[i].value);
      for (const auto& option : step.options)
        if (option.target.kind != KeyTarget::Kind::kStep) mark(option.target, step.question);
    }
    std::set<int> dropped;
    for (const auto& d : key.dropped) dropped.insert(d.row);

    for (int r = 1; r <= static_cast<int>(base.objects.size()); ++r) {
      SCOPED_TRACE(r);
      const KeyTarget* target = end[static_cast<std::size_t>(r - 1)];
      const int alone_after = check.alone_after[static_cast<std::size_t>(r - 1)];
      // A row no option reaches must be in the dropped list, and the check must find it never
      // listed alone.
      if (!target) {
        EXPECT_TRUE(dropped.count(r));
        EXPECT_EQ(alone_after, 0);
        continue;
      }
      EXPECT_FALSE(dropped.count(r));
      const auto& object = base.objects[static_cast<std::size_t>(r - 1)];
      // Answer every question up to the end of its way with its own values,
      // and see whom the consultation lists.
      int last = end_question[static_cast<std::size_t>(r - 1)];
      // Twins are followed to the question before the one where they are blocked, or to question 5
      // when blocked_at is 0 and they agree to the end.
      if (target->kind == KeyTarget::Kind::kTwins)
        last = target->blocked_at > 0 ? target->blocked_at - 1 : 5;
      inference::Answers answers;
      // Answers is indexed by question number from 1 to 5, filled with the object's own values.
      for (int k = 1; k <= 5; ++k) answers[static_cast<std::size_t>(k)] = object.Attr(k).Text();
      std::vector<int> listed;
      // Every object in the base is tried, so the listed objects come out in row order, as
      // target->rows is compared.
      for (int o = 1; o <= static_cast<int>(base.objects.size()); ++o)
        if (inference::Matches(base.objects[static_cast<std::size_t>(o - 1)], answers, last,
                               object.Attr(last).Text()))
          listed.push_back(o);
      // The consultation must list exactly the rows the key ends at: the object alone, or all of
      // its twins.
      EXPECT_EQ(listed, target->rows);
      if (target->kind == KeyTarget::Kind::kObject) {
        // A named object is alone exactly after the question of its last step, which CheckBase
        // computes independently.
        EXPECT_EQ(alone_after, last);
      } else {
        EXPECT_EQ(alone_after, 0);
      }
    }
  }
}
