#pragma once
// A base as a value: its question record and its objects as one read found
// them, with what the read could not show and the files' states. What the
// checks, the exports and the printed pages are made from.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/base_commit.h"
#include "storage/kb_record.h"
#include "storage/picture_files.h"
#include "storage/posix_file.h"

namespace storage {

// Six texts: a name and five attribute values, or a base name and five
// questions (Windows-1251 bytes; longer texts are cut to 100).
using FieldTexts = std::array<std::string, kFieldCount>;

struct BaseSnapshot {
  KbRecord questions{};
  // Bytes of the questions file short of one whole record (0 when it holds
  // one; the file's size when it is shorter).
  std::int64_t questions_short_by = 0;
  bool questions_missing = false;
  // At most MaxObjects, in file order.
  std::vector<ObjectRecord> objects;
  // Whole records after the first MaxObjects, and bytes of a partial record
  // at the end: what the loaders leave out.
  std::int64_t left_out_records = 0;
  std::int64_t partial_tail_bytes = 0;
  // The objects file's state when it was read; nothing when it is missing.
  std::optional<FileStamp> stamp;
  // The questions file's, likewise.
  std::optional<FileStamp> questions_stamp;
  // What interrupted writes left in the folder.
  Leftovers leftovers;
  // The pictures' folder, read with the two files: whether there is one,
  // its picture files, and why it could not be listed (the two files are
  // read all the same; the pictures are then unknown).
  bool pictures_folder = false;
  std::vector<PictureFile> pictures;
  Status pictures_failure;
};

}  // namespace storage
