// Lays arbitrary bytes down as the two knowledge base files and runs every
// loader and ClosePending over them. The first two bytes choose where the
// input splits between the questions file and the objects file.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "inference/options.h"
#include "storage/knowledge_base.h"

namespace {

// Replaces the named file in the current folder with the given bytes, creating it when it is
// missing; write errors are not checked.
void Write(const char* name, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

// Moves the process into a temporary folder named after its process id, so that the base files
// written for each input stay out of the starting folder and out of other fuzzing processes'
// folders.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static std::string dir =
      (std::filesystem::temp_directory_path() / ("kvirlon-fuzz-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  if (::chdir(dir.c_str()) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t split = 0;
  if (size >= 2) {
    // The two leading bytes form a big-endian number taken modulo size - 1. For example, bytes
    // 0x01 0x02 with size 10 give 258 % 9 = 6, so once the two bytes are dropped, the questions
    // file gets the first 6 of the remaining 8 bytes.
    split = (static_cast<std::size_t>(data[0]) << 8 | data[1]) % (size - 1);
    data += 2;
    size -= 2;
  }
  // With fewer than two bytes, split stays 0 and the whole input becomes the objects file.
  if (split > size) split = size;
  Write(storage::kQuestionsFileName, data, split);
  Write(storage::kObjectsFileName, data + split, size - split);

  storage::KnowledgeBase base;
  int cleared = 0;
  // Counts object reloads; the two rounds together must fire this exactly twice.
  base.ObjectsReloaded = [&] { ++cleared; };
  for (int round = 0; round < 2; ++round) {
    // ClosePending may throw IOError over broken files. That is allowed, and the loads then run
    // over whatever state is left.
    try {
      base.ClosePending();
    } catch (const storage::IOError&) {
    }
    base.OpenBase();
    base.LoadBase();
    Check(base.ObjectCount >= 0 && base.ObjectCount <= storage::MaxObjects);
    base.OpenBase();
    base.LoadBaseForEditor();
    Check(base.ObjectCount >= 0 && base.ObjectCount <= storage::MaxObjects);
    base.ReloadObjects();
    Check(base.WorkCount >= 0 && base.WorkCount <= storage::MaxObjects);
    // For each of the five attributes, the distinct sorted values must be non-empty, number at
    // most MaxObjects + 1, and each fit within the text capacity.
    for (int k = 1; k <= 5; ++k) {
      const auto options =
          inference::DistinctSorted(inference::AttributeValues(base, k, base.ObjectCount));
      Check(!options.empty() && options.size() <= storage::MaxObjects + 1u);
      for (const auto& text : options) Check(text.size() <= storage::kTextCapacity);
    }
    // Record 0 of the object table must stay equal, byte for byte, to a default record after every
    // load.
    Check(base.ObjectTable[0].ToBytes() == storage::KbRecord().ToBytes());
  }
  Check(cleared == 2);
  return 0;
}
