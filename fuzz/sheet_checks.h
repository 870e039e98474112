#pragma once
// What every table read from a spreadsheet must hold to, whatever the file:
// a failure alone, or rows of at most 30 objects of texts of at most 100
// bytes, refusals within the sheet, each told in words, and a plan of at
// most 30 objects into an empty base and a nearly full one.

#include <cstdlib>
#include <vector>

#include "exchange/csv_table.h"
#include "exchange/import_plan.h"
#include "exchange/refusal_text.h"
#include "storage/knowledge_base.h"

inline void SheetCheck(bool ok) {
  if (!ok) std::abort();
}

inline void CheckSheetTable(const exchange::CsvTable& table) {
  if (table.failure) {
    SheetCheck(table.rows.empty());
    SheetCheck(!exchange::Describe(*table.failure).empty());
    return;
  }
  for (const auto* refusals : {&table.refusals, &table.header_refusals}) {
    for (const auto& r : *refusals) {
      SheetCheck(r.sheet && r.line >= 1 && r.line <= table.lines);
      SheetCheck(r.column >= -1 && r.column < static_cast<int>(storage::kFieldCount));
      SheetCheck(!exchange::Describe(r, true).empty());
    }
    SheetCheck(refusals->empty() || !exchange::DescribeAll(*refusals).empty());
  }
  int previous = 0;
  for (const auto& row : table.rows) {
    // In the sheet's order; a file may name a row twice.
    SheetCheck(row.line >= previous && row.line >= 1 && row.line <= table.lines);
    previous = row.line;
    for (const auto& field : row.fields) SheetCheck(field.size() <= storage::kTextCapacity);
  }
  SheetCheck(table.rows.size() <= static_cast<std::size_t>(storage::MaxObjects));
  SheetCheck(table.more_count >= static_cast<long long>(table.more_rows.size()));
  SheetCheck(!exchange::HeaderGuessReason(table.guess).empty());
  const std::vector<storage::ObjectRecord> none, many(29);
  for (const auto* base : {&none, &many}) {
    const auto plan = exchange::PlanImport(table, *base, {}, {.questions = true});
    SheetCheck(plan.objects.size() <= static_cast<std::size_t>(storage::MaxObjects));
    SheetCheck(plan.objects.size() == static_cast<std::size_t>(plan.kept) + plan.rows.size());
    for (const auto& line : exchange::DescribeAll(plan.refusals, true)) SheetCheck(!line.empty());
  }
}
