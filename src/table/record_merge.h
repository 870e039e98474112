#pragma once
// Two sets of changes of one list of records, made apart from the same
// original, put together when they touch different records: what the base
// window does when another program saved the base while the user's own
// changes were unsaved. Records are compared byte for byte; a record is
// "touched" when it was changed, removed, or had records put in its place.

#include <optional>
#include <string>
#include <vector>

// Where a record of the merged list comes from.
struct MergedRecord {
  enum class From { kOriginal, kMine, kTheirs };
  From from = From::kOriginal;
  int index = 0;  // in the original, mine or theirs
};

// The original with both sets of changes made, or nothing when they touch
// one record (or put records in where the other removed or changed some).
// Records both sides put in at one place come in theirs first.
std::optional<std::vector<MergedRecord>> MergeRecords(const std::vector<std::string>& original,
                                                      const std::vector<std::string>& mine,
                                                      const std::vector<std::string>& theirs);
