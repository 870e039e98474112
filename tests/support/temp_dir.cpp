#include "support/temp_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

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
  // Give back write access to anything a test made read-only. A link is
  // never followed: tests link to devices such as /dev/full, and changing
  // the mode through the link would change the device for every user.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_symlink(ec)) continue;
    ::fchmodat(AT_FDCWD, it->path().c_str(), 0755, AT_SYMLINK_NOFOLLOW);
  }
  ::fchmodat(AT_FDCWD, path_.c_str(), 0755, AT_SYMLINK_NOFOLLOW);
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

}  // namespace testing_support
