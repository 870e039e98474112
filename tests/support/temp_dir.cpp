#include "support/temp_dir.h"

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "storage/cp1251.h"

namespace testing_support {

TempDir::TempDir() {
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd) != nullptr) old_cwd_ = cwd;
  std::string pattern = (std::filesystem::temp_directory_path() / "kvirlon-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  if (::chdir(path_.c_str()) != 0) throw std::runtime_error("chdir failed");
}

TempDir::~TempDir() {
  if (!old_cwd_.empty() && ::chdir(old_cwd_.c_str()) != 0) {
  }
  std::error_code ec;
  // Give back write access to anything a test made read-only.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    ::chmod(it->path().c_str(), 0755);
  }
  ::chmod(path_.c_str(), 0755);
  std::filesystem::remove_all(path_, ec);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::int64_t FileSize(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return -1;
  return st.st_size;
}

storage::KbRecord MakeRecord(const std::vector<std::string>& fields) {
  storage::KbRecord record;
  for (std::size_t i = 0; i < fields.size() && i < storage::kFieldCount; ++i)
    record.fields[i].Store(fields[i]);
  return record;
}

std::string RecordBytesOf(const storage::KbRecord& record) {
  const auto bytes = record.ToBytes();
  return std::string(bytes.begin(), bytes.end());
}

std::string Records(const std::vector<storage::KbRecord>& records) {
  std::string out;
  for (const auto& r : records) out += RecordBytesOf(r);
  return out;
}

std::string W(const std::string& utf8) {
  auto bytes = storage::Utf8ToCp1251(utf8);
  if (!bytes) throw std::runtime_error("no Windows-1251 form: " + utf8);
  return *bytes;
}

namespace {

constexpr unsigned kOverrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool SetEffective(bool keep_overrides) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  if (keep_overrides) {
    data[0].effective |= (data[0].permitted & kOverrides);
  } else {
    data[0].effective &= ~kOverrides;
  }
  return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

FileSizeLimit::FileSizeLimit(long long bytes) {
  old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit;
  ::getrlimit(RLIMIT_FSIZE, &limit);
  old_soft_ = static_cast<long long>(limit.rlim_cur);
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit;
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(old_soft_);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, old_handler_);
}

HonourPermissions::HonourPermissions() { changed_ = SetEffective(false); }

HonourPermissions::~HonourPermissions() {
  if (changed_) SetEffective(true);
}

}  // namespace testing_support
