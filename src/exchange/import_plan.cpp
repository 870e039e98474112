/*
 * Works out what an import would leave in the base, without writing anything. It keeps the base's
 * objects unless they are replaced and takes the header's questions when asked. It stores the
 * requested or default name and takes table rows while there is room. Rows past the room, and the
 * table's cell refusals for rows that come in, become refusals in line order. An empty result is
 * refused last.
 */
#include "exchange/import_plan.h"

#include <algorithm>

#include "storage/knowledge_base.h"

namespace exchange {

ImportPlan PlanImport(const CsvTable& table, const std::vector<storage::ObjectRecord>& objects,
                      const storage::KbRecord& questions, const ImportRequest& request) {
  ImportPlan plan;
  if (!request.replace) plan.objects = objects;
  plan.kept = static_cast<int>(plan.objects.size());
  // Room for incoming rows under storage::MaxObjects. For example, with a limit of 30 and 25 kept,
  // room is 5, so rows 1 to 5 come in and the rest are refused. The max keeps room at 0 rather
  // than negative when a base already holds more.
  const int room = std::max(storage::MaxObjects - plan.kept, 0);

  // A copy, so the caller's record is untouched; it becomes plan.questions only when something in
  // it changed.
  storage::KbRecord q = questions;
  bool questions_changed = false;
  if (request.questions) {
    if (!table.has_header) {
      plan.refusals.push_back({.problem = Problem::kNoHeader});
    } else if (!table.header_refusals.empty()) {
      plan.refusals.insert(plan.refusals.end(), table.header_refusals.begin(),
                           table.header_refusals.end());
    } else {
      // Question k takes header_questions[k - 1].
      for (int k = 1; k <= 5; ++k)
        q.Question(k).Store(table.header_questions[static_cast<std::size_t>(k - 1)]);
      plan.questions_from_header = questions_changed = true;
    }
  }
  if (!request.name.empty()) {
    q.BaseName().Store(request.name);
    questions_changed = true;
  } else if (q.BaseName().Empty() && !request.default_name.empty()) {
    q.BaseName().Store(request.default_name);
    plan.name_from_file = questions_changed = true;
  }
  if (questions_changed) plan.questions = q;

  const bool sheet = table.kind != TableKind::kCsv;
  std::vector<Refusal> rows;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const ImportedRow& row = table.rows[i];
    // i counts from 0, so i >= room means row i + 1 is past the room; the refusal's row is
    // 1-based.
    if (static_cast<int>(i) >= room) {
      rows.push_back({.problem = Problem::kNoRoom,
                      .line = row.line,
                      .row = static_cast<int>(i) + 1,
                      .sheet = sheet});
      continue;
    }
    plan.rows.push_back(row);
    storage::ObjectRecord record;
    for (std::size_t f = 0; f < storage::kFieldCount; ++f) record.fields[f].Store(row.fields[f]);
    plan.objects.push_back(record);
  }
  // The rows no base has room for: the first few by their lines, the rest
  // as one refusal that counts them.
  for (std::size_t j = 0; j < table.more_rows.size(); ++j) {
    // Each listed line stands for one row, except the last, which stands for all that remain. With
    // more_count 10 and three lines, the counts are 1, 1 and 8.
    const long long rest = table.more_count - static_cast<long long>(j);
    const bool last = j + 1 == table.more_rows.size();
    rows.push_back({.problem = Problem::kNoRoom,
                    .line = table.more_rows[j],
                    .count = last ? rest : 1,
                    .row = static_cast<int>(table.rows.size() + j) + 1,
                    .sheet = sheet});
  }
  for (const Refusal& refusal : table.refusals) {
    // Cell refusals of rows that do not come in are dropped, since the whole row is already
    // refused. The object number is counted after the kept ones: with 25 kept, row 2 is object 27.
    if (refusal.row > room) continue;  // the whole row is refused for want of room
    Refusal taken = refusal;
    taken.object = plan.kept + refusal.row;
    rows.push_back(taken);
  }
  // The stable sort keeps the table's own order among refusals of the same line.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Refusal& a, const Refusal& b) { return a.line < b.line; });
  plan.refusals.insert(plan.refusals.end(), rows.begin(), rows.end());

  // An empty table is refused: as leaving the base empty when nothing would remain, else as
  // importing nothing, unless the header brought questions. allow_empty lifts both refusals.
  if (table.rows.empty() && !request.allow_empty) {
    if (plan.objects.empty()) {
      plan.refusals.push_back({.problem = Problem::kLeavesBaseEmpty});
    } else if (!plan.questions_from_header) {
      plan.refusals.push_back({.problem = Problem::kNothingToImport});
    }
  }
  return plan;
}

}  // namespace exchange
