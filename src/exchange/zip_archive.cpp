#include "exchange/zip_archive.h"

#include <zip.h>

#include <array>

namespace exchange {

ZipArchive::ZipArchive(std::string_view data) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(data.data(), data.size(), 0, &error);
  if (source) {
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    // The archive owns the source once open; not before.
    if (!archive_) zip_source_free(source);
  }
  zip_error_fini(&error);
}

ZipArchive::~ZipArchive() {
  if (archive_) zip_discard(archive_);
}

bool ZipArchive::Has(const std::string& name) const {
  return archive_ && zip_name_locate(archive_, name.c_str(), ZIP_FL_ENC_RAW) >= 0;
}

ZipArchive::Result ZipArchive::Stream(const std::string& name,
                                      const std::function<bool(std::string_view)>& piece) {
  if (!archive_) return Result::kDamaged;
  const zip_int64_t index = zip_name_locate(archive_, name.c_str(), ZIP_FL_ENC_RAW);
  if (index < 0) return Result::kMissing;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) return Result::kDamaged;
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
    return Result::kEncrypted;
  // The size the archive states is only a first check: what is unpacked is
  // counted as it comes.
  if ((stat.valid & ZIP_STAT_SIZE) && static_cast<long long>(stat.size) > kMaxUnpacked - unpacked_) {
    unpacked_ += static_cast<long long>(stat.size);
    return Result::kTooBig;
  }
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (!file) {
    const int code = zip_error_code_zip(zip_get_error(archive_));
    return code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP
               ? Result::kEncrypted
               : Result::kDamaged;
  }
  std::array<char, 64 * 1024> buffer;
  Result result = Result::kOk;
  for (;;) {
    const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
    if (n < 0) {
      result = Result::kDamaged;
      break;
    }
    if (n == 0) break;
    unpacked_ += n;
    if (unpacked_ > kMaxUnpacked) {
      result = Result::kTooBig;
      break;
    }
    if (!piece(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) break;
  }
  zip_fclose(file);
  return result;
}

ZipArchive::Result ZipArchive::Read(const std::string& name, std::string& out) {
  out.clear();
  return Stream(name, [&](std::string_view piece) {
    out.append(piece);
    return true;
  });
}

}  // namespace exchange
