// Reads arbitrary bytes as a CSV table of objects and plans its import into
// an empty base and into a nearly full one. Whatever comes in must hold
// together (lines within the file, at most 30 objects, texts of at most 100
// bytes), and the rows taken whole must come back the same through the
// writer and the reader, in both encodings.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/csv_reader.h"
#include "exchange/csv_writer.h"
#include "exchange/import_plan.h"
#include "exchange/refusal_text.h"
#include "storage/knowledge_base.h"

namespace {

// Aborts the process on a broken expectation, which the fuzzer records as a crash together with
// the input that caused it.
void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckRefusals(const std::vector<exchange::Refusal>& refusals, int lines) {
  for (const auto& r : refusals) {
    Check(r.line >= 0 && r.line <= lines);
    Check(r.column >= -1 && r.column < static_cast<int>(storage::kFieldCount));
    Check(!exchange::Describe(r, true).empty());
  }
  const auto described = exchange::DescribeAll(refusals, true);
  Check(described.size() <= refusals.size());
  Check(refusals.empty() || !described.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const exchange::CsvTable table = exchange::ReadObjectsCsv(bytes);
  if (table.failure) {
    Check(table.failure->line >= 1 && table.failure->line <= std::max(table.lines, 1));
    Check(table.rows.empty());
    Check(!exchange::Describe(*table.failure).empty());
    return 0;
  }
  CheckRefusals(table.refusals, table.lines);
  CheckRefusals(table.header_refusals, table.lines);
  // previous carries over from the rows into more_rows, so every line held back must also come
  // after every row that was taken.
  int previous = 0;
  for (const auto& row : table.rows) {
    Check(row.line > previous && row.line <= table.lines);
    previous = row.line;
    for (const auto& field : row.fields) Check(field.size() <= storage::kTextCapacity);
  }
  Check(table.rows.size() <= static_cast<std::size_t>(storage::MaxObjects));
  // more_count counts all the lines beyond the limit, while more_rows lists at most three of them;
  // a nonzero count needs at least one listed line.
  Check(table.more_count >= static_cast<long long>(table.more_rows.size()));
  Check(table.more_rows.size() <= 3 && (table.more_count == 0 || !table.more_rows.empty()));
  for (int line : table.more_rows) {
    Check(line > previous && line <= table.lines);
    previous = line;
  }

  storage::KbRecord questions;
  // many holds 29 empty records, one short of the 30-object limit, so each plan runs once into an
  // empty base and once into a nearly full one.
  const std::vector<storage::ObjectRecord> none, many(29);
  for (const auto* base : {&none, &many}) {
    for (bool replace : {false, true}) {
      const auto plan =
          exchange::PlanImport(table, *base, questions, {.replace = replace, .questions = true});
      Check(plan.objects.size() <= static_cast<std::size_t>(storage::MaxObjects));
      // The plan's object count must equal the records it kept from the base plus the rows it
      // imports, whether or not replace is set.
      Check(plan.objects.size() == static_cast<std::size_t>(plan.kept) + plan.rows.size());
      CheckRefusals(plan.refusals, table.lines);
    }
  }

  // The rows that came in whole, written and read again.
  std::vector<storage::ObjectRecord> whole;
  for (const auto& row : table.rows) {
    bool refused = false;
    // A row counts as refused when any of its reasons is non-empty. Such rows, and any rows past
    // MaxObjects, are left out of the round trip.
    for (const auto& reason : row.refused) refused = refused || !reason.empty();
    if (refused || whole.size() == static_cast<std::size_t>(storage::MaxObjects)) continue;
    storage::ObjectRecord record;
    for (std::size_t f = 0; f < storage::kFieldCount; ++f) record.fields[f].Store(row.fields[f]);
    whole.push_back(record);
  }
  // The header's questions are used only when the table had a header with no refusals against it;
  // otherwise each of the five questions is "q". Either way the written file carries a header that
  // the reader must report back.
  const bool header = table.has_header && table.header_refusals.empty();
  for (int k = 1; k <= 5; ++k)
    questions.Question(k).Store(header ? table.header_questions[static_cast<std::size_t>(k - 1)] : "q");
  for (auto encoding : {exchange::Encoding::kUtf8, exchange::Encoding::kCp1251}) {
    // In each encoding the output must read back with no failure or refusal and the same number of
    // rows, and every question and field text must equal what was stored.
    const auto again = exchange::ReadObjectsCsv(exchange::WriteObjectsCsv(questions, whole, encoding));
    Check(!again.failure && again.refusals.empty() && again.header_refusals.empty());
    Check(again.has_header && again.rows.size() == whole.size());
    for (int k = 1; k <= 5; ++k)
      Check(again.header_questions[static_cast<std::size_t>(k - 1)] == questions.Question(k).Text());
    for (std::size_t i = 0; i < whole.size(); ++i)
      for (std::size_t f = 0; f < storage::kFieldCount; ++f)
        Check(again.rows[i].fields[f] == whole[i].fields[f].Text());
  }
  return 0;
}
