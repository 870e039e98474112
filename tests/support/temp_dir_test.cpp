#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>

#include "support/temp_dir.h"

using testing_support::Exists;
using testing_support::TempDir;
using testing_support::WriteAll;

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

// Tests link to devices such as /dev/full; the clean-up must give back
// permissions inside its own folder only, never through a link.
TEST(TempDirTest, CleanUpNeverChangesWhatALinkPointsTo) {
  TempDir outside;
  const std::string target = outside.path() + "/outside";
  WriteAll(target, "kept");
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  ASSERT_EQ(::mkdir((outside.path() + "/folder").c_str(), 0700), 0);

  std::string inner_path;
  {
    TempDir inner;
    inner_path = inner.path();
    ASSERT_EQ(::symlink(target.c_str(), "link"), 0);
    ASSERT_EQ(::symlink((outside.path() + "/folder").c_str(), "folder-link"), 0);
    // What a test made read-only inside its own folder is still removed.
    ASSERT_EQ(::mkdir("locked", 0755), 0);
    WriteAll("locked/file", "x");
    ASSERT_EQ(::chmod("locked", 0500), 0);
  }
  EXPECT_FALSE(Exists(inner_path));
  EXPECT_EQ(ModeOf(target), 0600u);
  EXPECT_EQ(ModeOf(outside.path() + "/folder"), 0700u);
  EXPECT_TRUE(Exists(target));
}
