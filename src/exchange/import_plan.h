#pragma once
// An import worked out against the base it goes into: which objects and
// questions the base holds afterwards, and every refusal. The base window
// and the command line plan alike.

#include <optional>
#include <string>
#include <vector>

#include "exchange/csv_table.h"
#include "storage/kb_record.h"

namespace exchange {

// What the user asks of an import.
struct ImportRequest {
  bool replace = false;      // the file's objects replace the base's (else they are added)
  bool questions = false;    // the header's questions replace the base's
  bool allow_empty = false;  // the base may end up with no objects
  // The base name to store (Windows-1251); empty: the base keeps its own.
  std::string name = {};
  // The name a base without one gets (Windows-1251; the file's name without
  // its extension); empty: none.
  std::string default_name = {};
};

// An import worked out against the base it goes into.
struct ImportPlan {
  // The base's objects after the import: those kept, then the rows that come in.
  std::vector<storage::ObjectRecord> objects;
  // The rows that come in (as many as there is room for), cells marked.
  std::vector<ImportedRow> rows;
  int kept = 0;
  // The questions record to store, when anything in it changes.
  std::optional<storage::KbRecord> questions;
  bool questions_from_header = false;
  bool name_from_file = false;
  // Everything that keeps the import from being written as it is, in line
  // order. The cell refusals' rows are in `rows` (the base table takes them
  // marked); the other refusals' rows are not.
  std::vector<Refusal> refusals;
};

// `objects` and `questions` are the base as it is now.
ImportPlan PlanImport(const CsvTable& table, const std::vector<storage::ObjectRecord>& objects,
                      const storage::KbRecord& questions, const ImportRequest& request);

}  // namespace exchange
