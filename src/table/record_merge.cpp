/*
 * Merges two edited copies of one record list against their shared original. Changes turns each
 * side into hunks using a longest-common-subsequence table. MergeRecords then walks the original
 * once and emits one of three things at each record: the original record untouched by either side,
 * one side's replacement, or nothing when a side removed it. Pure insertions at a position come
 * before the record there. Any overlap between the two sides makes the whole merge fail.
 */
#include "table/record_merge.h"

#include <algorithm>

namespace {

// Original[begin, end) replaced by changed[from, to).
struct Hunk {
  // Equal begin and end is a pure insertion; equal from and to is a pure removal. Changes yields
  // at most one hunk per begin, in increasing order.
  int begin, end, from, to;
};

// The changes that make `changed` of `original`, from their longest common
// subsequence (lists of at most a few dozen records).
std::vector<Hunk> Changes(const std::vector<std::string>& original,
                          const std::vector<std::string>& changed) {
  const int n = static_cast<int>(original.size());
  const int m = static_cast<int>(changed.size());
  // common[i][j]: the longest common subsequence of original[i..] and changed[j..].
  std::vector<std::vector<int>> common(static_cast<std::size_t>(n + 1),
                                       std::vector<int>(static_cast<std::size_t>(m + 1)));
  // The table is filled from the ends backwards, so each cell reads only cells already computed
  // below and to the right of it.
  for (int i = n - 1; i >= 0; --i)
    for (int j = m - 1; j >= 0; --j) {
      const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
      common[ui][uj] = original[ui] == changed[uj] ? common[ui + 1][uj + 1] + 1
                                                   : std::max(common[ui + 1][uj], common[ui][uj + 1]);
    }
  std::vector<Hunk> hunks;
  int i = 0, j = 0, begin = 0, from = 0;
  // Records the stretch between the last common pair and (i, j) as a hunk, unless the stretch is
  // empty on both sides.
  const auto close = [&] {
    if (begin < i || from < j) hunks.push_back({begin, i, from, j});
  };
  while (i < n && j < m) {
    const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
    // For original [A,B,C] and changed [A,X,C]: A matches, so the walk resumes at 1,1. At B/X,
    // common[2][1]=1 is not below common[1][2]=1, so i moves on. At C/X, j moves on. Then C
    // matches, and close gives {1,2,1,2}.
    if (original[ui] == changed[uj] && common[ui][uj] == common[ui + 1][uj + 1] + 1) {
      close();
      begin = ++i;
      from = ++j;
    } else if (common[ui + 1][uj] >= common[ui][uj + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
  // Whatever is left on either side becomes one final hunk. For original [A,B] and changed [A],
  // this gives {1,2,1,1}, a removal.
  i = n;
  j = m;
  close();
  return hunks;
}

}  // namespace

std::optional<std::vector<MergedRecord>> MergeRecords(const std::vector<std::string>& original,
                                                      const std::vector<std::string>& mine,
                                                      const std::vector<std::string>& theirs) {
  using From = MergedRecord::From;
  const std::vector<Hunk> my = Changes(original, mine);
  const std::vector<Hunk> their = Changes(original, theirs);
  std::vector<MergedRecord> merged;
  // Appends indices [a, b) of one side's list, tagged with that side.
  const auto take = [&](From from, int a, int b) {
    for (int k = a; k < b; ++k) merged.push_back({from, k});
  };
  const auto inserting = [](const Hunk& h) { return h.begin == h.end; };
  std::size_t a = 0, c = 0;
  const int n = static_cast<int>(original.size());
  // i runs up to n inclusive, so insertions after the last original record are taken too.
  for (int i = 0;;) {
    // Records put in before original[i]: theirs, then mine.
    while (c < their.size() && their[c].begin == i && inserting(their[c]))
      take(From::kTheirs, their[c].from, their[c].to), ++c;
    while (a < my.size() && my[a].begin == i && inserting(my[a]))
      take(From::kMine, my[a].from, my[a].to), ++a;
    if (i == n) break;
    // The insertions at i were consumed above, so any hunk found here replaces or removes
    // original[i].
    const Hunk* t = c < their.size() && their[c].begin == i ? &their[c] : nullptr;
    const Hunk* m = a < my.size() && my[a].begin == i ? &my[a] : nullptr;
    if (t && m) return std::nullopt;  // both touch original[i]
    if (t) {
      // Nothing of mine may start inside what they replaced.
      if (a < my.size() && my[a].begin < t->end) return std::nullopt;
      take(From::kTheirs, t->from, t->to);
      i = t->end;
      ++c;
      continue;
    }
    if (m) {
      if (c < their.size() && their[c].begin < m->end) return std::nullopt;
      take(From::kMine, m->from, m->to);
      i = m->end;
      ++a;
      continue;
    }
    // Neither side touches this record, so it is kept as index i of the original.
    merged.push_back({From::kOriginal, i});
    ++i;
  }
  return merged;
}
