#include "storage/question_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace storage {
namespace {

int WriteWhole(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Opens `path` with `flags`, writes the record, syncs and closes.
int WriteFile(const std::string& path, int flags, const RecordBytes& bytes) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = WriteWhole(fd, bytes.data(), bytes.size());
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  return error;
}

int OverwriteInPlace(const std::string& path, const RecordBytes& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  std::size_t done = 0;
  while (done < bytes.size() && error == 0) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error = n < 0 ? errno : EIO;
    else done += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  return error;
}

}  // namespace

int ReplaceQuestionsFile(KnowledgeBase& base) {
  const RecordBytes bytes = base.QuestionSet.ToBytes();
  std::string target = kQuestionsFileName;
  struct stat st;
  if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(target.c_str(), resolved) == nullptr) return errno;
    target = resolved;
  }
  const bool exists = ::stat(target.c_str(), &st) == 0;
  int error = 0;
  if (exists && !S_ISREG(st.st_mode)) {
    error = WriteFile(target, O_WRONLY | O_TRUNC, bytes);
  } else {
    // A file the user may not write is not replaced behind his back.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    const std::string temp = target + ".tmp";
    error = WriteFile(temp, O_WRONLY | O_CREAT | O_TRUNC, bytes);
    if (error == 0 && exists) ::chmod(temp.c_str(), st.st_mode & 07777);
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temp.c_str());
    // A folder that takes no new file may still hold a writable questions
    // file: write over its first record in place, then cut what follows.
    // Overwriting bytes the file already has needs no new room on the disk.
    if (exists && (error == EACCES || error == EPERM || error == EROFS))
      error = OverwriteInPlace(target, bytes);
  }
  if (error != 0) return error;
  base.QuestionsFile.Bind(kQuestionsFileName);
  base.QuestionsFile.Open();
  return 0;
}

}  // namespace storage
