// LoadBase on a 30-record base and on a sparse 10 GB objects file, beside one
// plain read of the same 30 records' bytes as the floor.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "storage/knowledge_base.h"

namespace {

std::string Record(int i) {
  storage::KbRecord r;
  for (int f = 0; f < 6; ++f) r.fields[f].Store("field" + std::to_string(f) + "-" + std::to_string(i));
  const auto bytes = r.ToBytes();
  return std::string(bytes.begin(), bytes.end());
}

// A working folder holding a base of 30 objects, optionally stretched to a
// sparse 10 GB objects file.
class Folder {
 public:
  explicit Folder(bool sparse) {
    path_ = (std::filesystem::temp_directory_path() /
             ("kvirlon-bench-" + std::to_string(::getpid()) + (sparse ? "-sparse" : "-small")))
                .string();
    std::filesystem::create_directories(path_);
    std::string objects;
    for (int i = 1; i <= 30; ++i) objects += Record(i);
    std::ofstream(path_ + "/" + storage::kObjectsFileName, std::ios::binary) << objects;
    std::ofstream(path_ + "/" + storage::kQuestionsFileName, std::ios::binary) << Record(0);
    if (sparse && ::truncate((path_ + "/" + storage::kObjectsFileName).c_str(),
                             10LL * 1000 * 1000 * 1000) != 0)
      std::abort();
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  void Enter() const {
    if (::chdir(path_.c_str()) != 0) std::abort();
  }

 private:
  std::string path_;
};

void LoadBaseOn(benchmark::State& state, bool sparse) {
  Folder folder(sparse);
  folder.Enter();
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
  folder.Enter();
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
