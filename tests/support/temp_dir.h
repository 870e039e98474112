#pragma once
// A temporary working folder and the bytes of files.

#include <cstdint>
#include <string>

namespace testing_support {

// Makes a fresh folder and makes it the working directory; restores the old
// working directory and removes the folder on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string old_cwd_;
};

std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);
std::int64_t FileSize(const std::string& path);

}  // namespace testing_support
