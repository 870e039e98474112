// Every window test runs with a home folder of its own, made before Qt
// starts and removed at exit: Qt's file dialog keeps its history in the
// user's settings, and the program keeps its recent bases and the sample's
// copy there. Run from ctest directly or through tools/test.sh, a test
// never writes the real home folder.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PrivateHome {
 public:
  PrivateHome() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "kvirlon-home-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    for (const char* sub : {"home", "config", "data", "cache", "state", "runtime"}) {
      std::filesystem::create_directory(root_ / sub, ec);
    }
    std::filesystem::permissions(root_ / "runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    ::setenv("HOME", (root_ / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (root_ / "state").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
  }
  ~PrivateHome() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);  // removes links, never follows them
  }
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;

 private:
  std::filesystem::path root_;
};

const PrivateHome private_home;

}  // namespace
