#pragma once
// A ZIP archive made in memory from named members, stored uncompressed, for
// the spreadsheet readers' fuzz targets: the fuzzer varies the XML inside a
// well-formed archive (and, now and then, the archive's own bytes).

#include <zip.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

inline std::string ZipInMemory(const std::vector<std::pair<std::string, std::string>>& members) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!source) std::abort();
  zip_source_keep(source);
  zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
  if (!archive) std::abort();
  for (const auto& [name, data] : members) {
    zip_source_t* member = zip_source_buffer(archive, data.data(), data.size(), 0);
    const zip_int64_t index =
        zip_file_add(archive, name.c_str(), member, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) std::abort();
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  if (zip_close(archive) != 0) std::abort();
  std::string bytes;
  if (zip_source_open(source) == 0) {
    char buffer[65536];
    zip_int64_t n;
    while ((n = zip_source_read(source, buffer, sizeof buffer)) > 0)
      bytes.append(buffer, static_cast<std::size_t>(n));
    zip_source_close(source);
  }
  zip_source_free(source);
  zip_error_fini(&error);
  return bytes;
}
