// LoadBase on a 30-record base and on a sparse 10 GB objects file, beside one
// plain read of the same 30 records' bytes as the floor.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "storage/knowledge_base.h"
#include "support/base_fixtures.h"
#include "support/temp_dir.h"

namespace {

// A working folder holding a base of 30 objects, optionally stretched to a
// sparse 10 GB objects file.
struct Folder {
  explicit Folder(bool sparse) {
    testing_support::WriteBase(testing_support::NumberedObjects(30),
                               testing_support::NumberedObjects(1));
    if (sparse && ::truncate(storage::kObjectsFileName, 10LL * 1000 * 1000 * 1000) != 0) std::abort();
  }
  testing_support::TempDir dir;  // entered while it lives
};

void LoadBaseOn(benchmark::State& state, bool sparse) {
  Folder folder(sparse);
  storage::KnowledgeBase base;
  for (auto _ : state) {
    base.OpenBase();
    base.LoadBase();
    benchmark::DoNotOptimize(base.ObjectCount);
  }
  if (base.ObjectCount != 30) state.SkipWithError("did not load 30 objects");
}

void BM_LoadBase30(benchmark::State& state) { LoadBaseOn(state, false); }
void BM_LoadBaseSparse10GB(benchmark::State& state) { LoadBaseOn(state, true); }

// The floor: open both files and read 30 records' bytes and one record in one
// call each.
void BM_PlainRead30(benchmark::State& state) {
  Folder folder(false);
  std::string buffer(30 * storage::kRecordSize, '\0');
  for (auto _ : state) {
    const int q = ::open(storage::kQuestionsFileName, O_RDWR);
    const int o = ::open(storage::kObjectsFileName, O_RDWR);
    benchmark::DoNotOptimize(::read(q, buffer.data(), storage::kRecordSize));
    benchmark::DoNotOptimize(::read(o, buffer.data(), buffer.size()));
    ::close(q);
    ::close(o);
  }
}

}  // namespace

BENCHMARK(BM_LoadBase30);
BENCHMARK(BM_LoadBaseSparse10GB);
BENCHMARK(BM_PlainRead30);
BENCHMARK_MAIN();
