/*
 * Scoped fault helpers: each constructor changes one process-wide setting and its destructor
 * restores it. HonourPermissions clears the capabilities that override file permissions through
 * raw capget and capset calls. FileSizeLimit lowers the soft file-size limit, and FailingWrites
 * arms and clears the storage module's write fault.
 */
#include "support/faults.h"

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

#include "storage/posix_file.h"

namespace testing_support {

namespace {

// All three capability numbers are below 32, so their bits lie in data[0].
constexpr unsigned kOverrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool SetEffective(bool keep_overrides) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  if (keep_overrides) {
    // Only capabilities that are also permitted can be made effective again.
    data[0].effective |= (data[0].permitted & kOverrides);
  } else {
    data[0].effective &= ~kOverrides;
  }
  // Returns false when either call fails; HonourPermissions then skips the restore.
  return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

FileSizeLimit::FileSizeLimit(long long bytes) {
  // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of ending the process.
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
  // Only the soft limit is put back, together with the saved signal handler.
  limit.rlim_cur = static_cast<rlim_t>(old_soft_);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, old_handler_);
}

HonourPermissions::HonourPermissions() { changed_ = SetEffective(false); }

HonourPermissions::~HonourPermissions() {
  if (changed_) SetEffective(true);
}

FailingWrites::FailingWrites(std::size_t after_bytes, int error_number) {
  storage::SetWriteFault(after_bytes, error_number);
}

FailingWrites::~FailingWrites() { storage::ClearWriteFault(); }

}  // namespace testing_support
