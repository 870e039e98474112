#include "exchange/zip_archive.h"

#include <dlfcn.h>
#include <zip.h>

#include <array>

namespace exchange {

namespace {

// libzip is loaded when the first archive is opened, not with the program:
// it brings OpenSSL's libcrypto for encrypted archives, which cost every
// start a millisecond and one and a half megabytes for a spreadsheet import
// that most sessions never make.
struct ZipLibrary {
  decltype(&::zip_error_init) error_init = nullptr;
  decltype(&::zip_error_fini) error_fini = nullptr;
  decltype(&::zip_error_code_zip) error_code_zip = nullptr;
  decltype(&::zip_get_error) get_error = nullptr;
  decltype(&::zip_source_buffer_create) source_buffer_create = nullptr;
  decltype(&::zip_source_free) source_free = nullptr;
  decltype(&::zip_open_from_source) open_from_source = nullptr;
  decltype(&::zip_discard) discard = nullptr;
  decltype(&::zip_name_locate) name_locate = nullptr;
  decltype(&::zip_stat_init) stat_init = nullptr;
  decltype(&::zip_stat_index) stat_index = nullptr;
  decltype(&::zip_fopen_index) fopen_index = nullptr;
  decltype(&::zip_fread) fread = nullptr;
  decltype(&::zip_fclose) fclose = nullptr;
  bool loaded = false;
};

template <typename Function>
bool Resolve(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

// The library's functions; `loaded` is false when it cannot be had, and
// then no archive opens.
const ZipLibrary& Zip() {
  static const ZipLibrary library = [] {
    ZipLibrary z;
    void* handle = dlopen(KVIRLON_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return z;
    z.loaded = Resolve(handle, "zip_error_init", z.error_init) &&
               Resolve(handle, "zip_error_fini", z.error_fini) &&
               Resolve(handle, "zip_error_code_zip", z.error_code_zip) &&
               Resolve(handle, "zip_get_error", z.get_error) &&
               Resolve(handle, "zip_source_buffer_create", z.source_buffer_create) &&
               Resolve(handle, "zip_source_free", z.source_free) &&
               Resolve(handle, "zip_open_from_source", z.open_from_source) &&
               Resolve(handle, "zip_discard", z.discard) &&
               Resolve(handle, "zip_name_locate", z.name_locate) &&
               Resolve(handle, "zip_stat_init", z.stat_init) &&
               Resolve(handle, "zip_stat_index", z.stat_index) &&
               Resolve(handle, "zip_fopen_index", z.fopen_index) &&
               Resolve(handle, "zip_fread", z.fread) && Resolve(handle, "zip_fclose", z.fclose);
    // Kept loaded for the program's life, like a linked library.
    return z;
  }();
  return library;
}

}  // namespace

ZipArchive::ZipArchive(std::string_view data) {
  const ZipLibrary& zip = Zip();
  if (!zip.loaded) return;
  zip_error_t error;
  zip.error_init(&error);
  zip_source_t* source = zip.source_buffer_create(data.data(), data.size(), 0, &error);
  if (source) {
    archive_ = zip.open_from_source(source, ZIP_RDONLY, &error);
    // The archive owns the source once open; not before.
    if (!archive_) zip.source_free(source);
  }
  zip.error_fini(&error);
}

ZipArchive::~ZipArchive() {
  if (archive_) Zip().discard(archive_);
}

bool ZipArchive::Has(const std::string& name) const {
  return archive_ && Zip().name_locate(archive_, name.c_str(), ZIP_FL_ENC_RAW) >= 0;
}

ZipArchive::Result ZipArchive::Stream(const std::string& name,
                                      const std::function<bool(std::string_view)>& piece) {
  if (!archive_) return Result::kDamaged;
  const ZipLibrary& zip = Zip();
  const zip_int64_t index = zip.name_locate(archive_, name.c_str(), ZIP_FL_ENC_RAW);
  if (index < 0) return Result::kMissing;
  zip_stat_t stat;
  zip.stat_init(&stat);
  if (zip.stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) return Result::kDamaged;
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
    return Result::kEncrypted;
  // The size the archive states is only a first check: what is unpacked is
  // counted as it comes.
  if ((stat.valid & ZIP_STAT_SIZE) && static_cast<long long>(stat.size) > kMaxUnpacked - unpacked_) {
    unpacked_ += static_cast<long long>(stat.size);
    return Result::kTooBig;
  }
  zip_file_t* file = zip.fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (!file) {
    const int code = zip.error_code_zip(zip.get_error(archive_));
    return code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP
               ? Result::kEncrypted
               : Result::kDamaged;
  }
  std::array<char, 64 * 1024> buffer;
  Result result = Result::kOk;
  for (;;) {
    const zip_int64_t n = zip.fread(file, buffer.data(), buffer.size());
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
  zip.fclose(file);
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
