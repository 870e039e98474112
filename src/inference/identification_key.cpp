/*
 * Builds an identification key from a knowledge base: numbered steps, each asking one of the five
 * questions, whose answers lead to another step, to one object, or to a group the questions cannot
 * separate. KeyBuilder grows the key breadth first from a queue of pending object sets. Along the
 * way it records, for each object, the answers on its way and the objects dropped because a needed
 * attribute is empty. KeyDocument turns that key, together with the base it came from, into typed
 * Windows-1251 lines, naming objects through Names. KeyTextLines flattens those lines to indented
 * plain text.
 */
#include "inference/identification_key.h"

#include <algorithm>
#include <deque>
#include <map>

#include "inference/options.h"
#include "storage/cp1251.h"
#include "wording/wording.h"

namespace inference {
namespace {

using Kind = KeyTarget::Kind;
using wording::Tr;

// Windows-1251 bytes of one of this file's own texts (all of them have a form,
// in every catalogue).
std::string Cp(const std::string& utf8) { return storage::Utf8ToCp1251(utf8).value_or(std::string()); }

// A message of this file in Windows-1251, to take the base's Windows-1251
// texts as its arguments.
wording::Text CpText(const std::string& utf8) { return wording::Text(Cp(utf8)); }

// A set of objects still to be told apart, from question `question` on.
struct Pending {
  // One-based object rows, kept in file order because MakeStep fills its groups by walking the
  // rows in order.
  std::vector<int> rows;
  int question = 1;
  int from = 0;         // the step whose answer leads here
  // -1 here means the result becomes key_.start; otherwise this is a 0-based index into
  // key_.steps, and option_index picks the option within that step.
  int step_index = -1;  // where the result goes: the option of that step, or the start
  int option_index = -1;
};

class KeyBuilder {
 public:
  explicit KeyBuilder(const storage::BaseSnapshot& base) : objects_(base.objects) {}

  IdentificationKey Build() {
    // One path list per object, so that MakeStep can index it by row - 1.
    key_.paths.resize(objects_.size());
    std::vector<int> all;
    for (int r = 1; r <= static_cast<int>(objects_.size()); ++r) all.push_back(r);
    // Breadth first: the steps an answer leads to follow the step in order.
    queue_.push_back({all, 1, 0, -1, -1});
    while (!queue_.empty()) {
      Pending pending = std::move(queue_.front());
      queue_.pop_front();
      // Resolve may append to key_.steps, so the target is computed first and the step is looked
      // up by index only afterwards; a reference taken before the call could be left dangling by
      // reallocation.
      KeyTarget target = Resolve(pending);
      if (pending.step_index < 0) {
        key_.start = std::move(target);
      } else {
        key_.steps[static_cast<std::size_t>(pending.step_index)]
            .options[static_cast<std::size_t>(pending.option_index)]
            .target = std::move(target);
      }
    }
    // Dropped entries arrive in queue order, and sorting lists them in file order. Each row is
    // dropped at most once, because a dropped row is never passed on.
    std::sort(key_.dropped.begin(), key_.dropped.end(),
              [](const DroppedObject& a, const DroppedObject& b) { return a.row < b.row; });
    // The builder is used once, as a temporary, so the key is moved out.
    return std::move(key_);
  }

 private:
  // row is 1-based and question is 1..5.
  std::string Value(int row, int question) const {
    return objects_[static_cast<std::size_t>(row - 1)].Attr(question).Text();
  }

  // Skips the questions on which all rows give the same answer. For example, rows 2 and 5 that
  // agree on questions 1 and 2 but differ on 3 get a step at question 3.
  KeyTarget Resolve(const Pending& pending) {
    const std::vector<int>& rows = pending.rows;
    // An empty set yields the default target.
    if (rows.empty()) return {};
    for (int q = pending.question; q <= 5; ++q) {
      const std::string first = Value(rows.front(), q);
      const bool agree =
          std::all_of(rows.begin(), rows.end(), [&](int r) { return Value(r, q) == first; });
      if (!agree) return MakeStep(rows, q, pending.from);
      if (first.empty()) {
        // None of them can answer question q: the listing after the question
        // before it is as far as the consultation gets with them; before
        // question 1 there is no listing at all.
        if (q == 1) {
          for (int r : rows) key_.dropped.push_back({r, 1, 0, {}});
          return {};
        }
        // For example, rows 4 and 9 that agree on questions 1 and 2 and are both empty at 3 give
        // twins with blocked_at 3.
        return {.kind = Kind::kTwins, .rows = rows, .blocked_at = q};
      }
      // One object (a base of one): the consultation lists it after question 1.
      if (rows.size() == 1) return {.kind = Kind::kObject, .rows = rows};
    }
    // All remaining questions agree and are non-empty, so the twins carry blocked_at 0.
    return {.kind = Kind::kTwins, .rows = rows};
  }

  // A step at question q over `rows`, which do not all agree there.
  KeyTarget MakeStep(const std::vector<int>& rows, int q, int from) {
    KeyStep step;
    // The number is 1-based and equals this step's later index in key_.steps plus one, since the
    // step is pushed at the end of this call.
    step.number = static_cast<int>(key_.steps.size()) + 1;
    step.from = from;
    step.question = q;
    std::vector<std::string> values;
    for (int r : rows) values.push_back(Value(r, q));
    // offered holds the distinct non-empty answers in sorted order, and an option's index is its
    // position here.
    std::vector<std::string> offered = DistinctSorted(values);
    offered.erase(offered.begin());  // entry 0, the empty text, is never offered
    // Taken before the push, so that the pendings queued below can point back at this step.
    const int index = static_cast<int>(key_.steps.size());

    std::map<std::string, int> option_of;
    for (std::size_t i = 0; i < offered.size(); ++i) option_of[offered[i]] = static_cast<int>(i);
    std::vector<std::vector<int>> groups(offered.size());
    for (int r : rows) {
      const std::string value = Value(r, q);
      // A row with no answer gets no option. Its companions are every other row of this step,
      // including the other empty ones, and they are the objects it is still listed with after
      // question q - 1. At question 1 no listing comes before, so the companions stay empty. Its
      // path marks the step with option -1.
      if (value.empty()) {
        step.dropped.push_back(r);
        std::vector<int> others;
        if (q > 1)
          for (int o : rows)
            if (o != r) others.push_back(o);
        key_.dropped.push_back({r, q, step.number, others});
        key_.paths[static_cast<std::size_t>(r - 1)].push_back({step.number, -1});
        continue;
      }
      // The value is non-empty and therefore present among the offered values.
      const int option = option_of[value];
      groups[static_cast<std::size_t>(option)].push_back(r);
      key_.paths[static_cast<std::size_t>(r - 1)].push_back({step.number, option});
    }
    for (std::size_t i = 0; i < offered.size(); ++i) {
      KeyOption option{offered[i], {}};
      // A group of one ends here as an object, while larger groups are queued for question q + 1.
      // No group is empty, since each offered value came from some row.
      if (groups[i].size() == 1)
        option.target = {.kind = Kind::kObject, .rows = groups[i]};
      else
        queue_.push_back({groups[i], q + 1, step.number, index, static_cast<int>(i)});
      step.options.push_back(std::move(option));
    }
    key_.steps.push_back(std::move(step));
    // step is the 1-based step number, not the index.
    return {.kind = Kind::kStep, .step = index + 1};
  }

  // Holds a reference, so the base must outlive the builder.
  const std::vector<storage::ObjectRecord>& objects_;
  IdentificationKey key_;
  std::deque<Pending> queue_;
};

// How the document names objects and questions.
class Names {
 public:
  // Counts how many objects carry each name, so that Object can tell when a name alone is
  // ambiguous.
  explicit Names(const storage::BaseSnapshot& base) : base_(base) {
    for (const auto& object : base.objects) ++uses_[object.Name().Text()];
  }

  // The name, with its row where the name alone does not tell which object.
  std::string Object(int row) const {
    // For example, two objects named "Wolf" at rows 3 and 7 become "Wolf (строка 3)" and "Wolf
    // (строка 7)".
    const std::string& name = base_.objects[static_cast<std::size_t>(row - 1)].Name().Text();
    if (name.empty()) return CpText(Tr("Key", "(без имени, строка %1)")).Arg(row);
    if (uses_.at(name) > 1) return CpText(Tr("Key", "%1 (строка %2)")).Arg(name).Arg(row);
    return name;
  }
  std::string Objects(const std::vector<int>& rows) const {
    std::string out;
    // Names are joined with ", " in the order given.
    for (std::size_t i = 0; i < rows.size(); ++i) out += (i ? ", " : "") + Object(rows[i]);
    return out;
  }
  // "Где обитает? (вопрос 1)", or the attribute when the question is empty.
  std::string Question(int k) const {
    const std::string& text = base_.questions.Question(k).Text();
    if (text.empty()) return CpText(Tr("Key", "атрибут №%1 (вопроса нет)")).Arg(k);
    return CpText(Tr("Key", "%1 (вопрос %2)")).Arg(text).Arg(k);
  }
  // "атрибут №2 («Чем питается?»)"
  std::string Attribute(int k) const {
    const std::string& text = base_.questions.Question(k).Text();
    if (text.empty()) return CpText(Tr("Key", "атрибут №%1")).Arg(k);
    return CpText(Tr("Key", "атрибут №%1 («%2»)")).Arg(k).Arg(text);
  }

 private:
  const storage::BaseSnapshot& base_;
  std::map<std::string, int> uses_;
};

// A positive blocked_at also names the attribute that is empty for all of the twins.
std::string Twins(const Names& names, const KeyTarget& target) {
  if (target.blocked_at > 0)
    return CpText(Tr("Key", "не различаются: %1 (атрибут №%2 пуст у всех)"))
        .Arg(names.Objects(target.rows))
        .Arg(target.blocked_at);
  return CpText(Tr("Key", "не различаются: %1")).Arg(names.Objects(target.rows));
}

std::string TargetText(const Names& names, const KeyTarget& target) {
  switch (target.kind) {
    case Kind::kStep:
      return CpText(Tr("Key", "к шагу %1")).Arg(target.step);
    case Kind::kObject:
      return names.Object(target.rows.front());
    case Kind::kTwins:
      return Twins(names, target);
    // A target of nothing has no text.
    case Kind::kNothing:
      break;
  }
  return std::string();
}

}  // namespace

IdentificationKey BuildIdentificationKey(const storage::BaseSnapshot& base) {
  return KeyBuilder(base).Build();
}

// Lines come out in this order: title, base name, how to start, one block per step, the dropped
// objects, then each object's way. The key must come from this same base, since rows and paths
// index its objects.
std::vector<KeyLine> KeyDocument(const IdentificationKey& key, const storage::BaseSnapshot& base) {
  using L = KeyLine::Kind;
  const Names names(base);
  std::vector<KeyLine> lines;
  lines.push_back({L::kTitle, Cp(Tr("Key", "Ключ для определения объектов"))});
  const std::string& base_name = base.questions.BaseName().Text();
  lines.push_back({L::kText, base_name.empty()
                                 ? Cp(Tr("Key", "База знаний без имени."))
                                 : CpText(Tr("Key", "База знаний «%1».")).Arg(base_name).Str()});

  // Where each object ends: alone, or with the objects it cannot be told from.
  std::vector<const KeyTarget*> end(base.objects.size(), nullptr);
  const auto mark = [&](const KeyTarget& target) {
    if (target.kind == Kind::kObject || target.kind == Kind::kTwins)
      for (int r : target.rows) end[static_cast<std::size_t>(r - 1)] = &target;
  };
  mark(key.start);
  for (const auto& step : key.steps)
    for (const auto& option : step.options) mark(option.target);

  switch (key.start.kind) {
    case Kind::kStep:
      lines.push_back(
          {L::kText, Cp(Tr("Key",
                           "Начните с шага 1. Выберите ответ на вопрос шага: он ведёт к другому "
                           "шагу или называет объект. Вопросы идут в порядке консультации; вопрос, "
                           "на который у всех оставшихся объектов один и тот же ответ, пропущен."))});
      break;
    case Kind::kObject:
      lines.push_back({L::kText, CpText(Tr("Key", "В базе один объект, вопросы не нужны: %1."))
                                     .Arg(names.Object(key.start.rows.front()))
                                     .Str()});
      break;
    case Kind::kTwins:
      lines.push_back({L::kText, CpText(Tr("Key", "Вопросы не различают объекты базы: %1."))
                                     .Arg(Twins(names, key.start))
                                     .Str()});
      break;
    // Either the base is empty, or every object is empty at attribute 1 and is dropped.
    case Kind::kNothing:
      lines.push_back(
          {L::kText, base.objects.empty()
                         ? Cp(Tr("Key", "В базе нет объектов."))
                         : Cp(Tr("Key", "Консультация не показывает ни одного объекта базы."))});
      break;
  }

  // Each step is preceded by a blank line. An option line carries the step it leads to, or 0 when
  // it names objects.
  for (const auto& step : key.steps) {
    lines.push_back({L::kGap, std::string()});
    const std::string heading =
        step.from > 0
            ? CpText(Tr("Key", "Шаг %1 (из шага %2). %3"))
                  .Arg(step.number)
                  .Arg(step.from)
                  .Arg(names.Question(step.question))
                  .Str()
            : CpText(Tr("Key", "Шаг %1. %2")).Arg(step.number).Arg(names.Question(step.question)).Str();
    lines.push_back({L::kStep, heading, {}, step.number});
    for (const auto& option : step.options)
      lines.push_back({L::kOption, option.value, TargetText(names, option.target),
                       option.target.kind == Kind::kStep ? option.target.step : 0});
  }

  if (!key.dropped.empty()) {
    lines.push_back({L::kGap, std::string()});
    lines.push_back({L::kHeading, Cp(Tr("Key", "Не определяются по ключу"))});
    for (const auto& d : key.dropped) {
      // listed_with is empty only for objects dropped at question 1, which the consultation never
      // shows.
      const std::string text =
          d.listed_with.empty()
              ? CpText(Tr("Key",
                          "%1: %2 пуст, а пустого ответа консультация не предлагает — этот объект "
                          "она не показывает никогда."))
                    .Arg(names.Object(d.row))
                    .Arg(names.Attribute(d.question))
                    .Str()
              : CpText(Tr("Key",
                          "%1: %2 пуст, а пустого ответа консультация не предлагает: на шаге %3 "
                          "для него нет ответа, а после вопроса %4 он показан только вместе с: %5."))
                    .Arg(names.Object(d.row))
                    .Arg(names.Attribute(d.question))
                    .Arg(d.step)
                    .Arg(d.question - 1)
                    .Arg(names.Objects(d.listed_with))
                    .Str();
      lines.push_back({L::kEntry, text, {}, 0, d.row});
    }
  }

  if (!base.objects.empty()) {
    lines.push_back({L::kGap, std::string()});
    lines.push_back({L::kHeading, Cp(Tr("Key", "Объекты и шаги к ним"))});
  }
  for (std::size_t i = 0; i < base.objects.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    std::vector<std::string> ways;
    // Each path entry refers to a step by its 1-based number, hence step - 1.
    for (const auto& p : key.paths[i]) {
      const KeyStep& step = key.steps[static_cast<std::size_t>(p.step - 1)];
      ways.push_back(p.option < 0 ? CpText(Tr("Key", "шаг %1 — ответа нет (атрибут №%2 пуст)"))
                                        .Arg(p.step)
                                        .Arg(step.question)
                                        .Str()
                                  : CpText(Tr("Key", "шаг %1 — %2"))
                                        .Arg(p.step)
                                        .Arg(step.options[static_cast<std::size_t>(p.option)].value)
                                        .Str());
    }
    const KeyTarget* target = end[i];
    // Twins name the other rows they share an end with, after the step answers.
    if (target && target->kind == Kind::kTwins) {
      std::vector<int> others;
      for (int r : target->rows)
        if (r != row) others.push_back(r);
      ways.push_back(target->blocked_at > 0
                         ? CpText(Tr("Key", "не различается с: %1 (атрибут №%2 пуст у всех)"))
                               .Arg(names.Objects(others))
                               .Arg(target->blocked_at)
                               .Str()
                         : CpText(Tr("Key", "не различается с: %1")).Arg(names.Objects(others)).Str());
    } else if (ways.empty()) {
      // With no steps on the way, a set target means a base of one that ends at the start, while
      // null means the object was dropped at question 1.
      ways.push_back(target ? Cp(Tr("Key", "вопросы не нужны"))
                            : Cp(Tr("Key", "не определяется (атрибут №1 пуст)")));
    }
    // The object's row number comes first, followed by its ways separated by "; ".
    std::string text = std::to_string(row) + ". " + names.Object(row) + ": ";
    for (std::size_t w = 0; w < ways.size(); ++w) text += (w ? "; " : "") + ways[w];
    lines.push_back({L::kWay, text, {}, 0, row});
  }
  return lines;
}

// The layout is kept as plain lines: options, entries and ways are indented by four spaces,
// options are followed by " — " and their target, gaps become empty lines, and everything else is
// copied as is.
std::vector<std::string> KeyTextLines(const std::vector<KeyLine>& document) {
  std::vector<std::string> out;
  out.reserve(document.size());
  for (const auto& line : document) {
    switch (line.kind) {
      case KeyLine::Kind::kOption:
        out.push_back("    " + line.text + Cp(" — ") + line.target);
        break;
      case KeyLine::Kind::kEntry:
      case KeyLine::Kind::kWay:
        out.push_back("    " + line.text);
        break;
      case KeyLine::Kind::kGap:
        out.emplace_back();
        break;
      default:
        out.push_back(line.text);
        break;
    }
  }
  return out;
}

}  // namespace inference
