// Private folders: under TMPDIR (else /tmp), named from their prefix, mode 0700, a new one each
// time; an unusable temporary folder gives none.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/private_folder.h"

namespace {

class ScopedTmpdir {
 public:
  explicit ScopedTmpdir(const char* value) {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    if (value != nullptr) ::setenv("TMPDIR", value, 1);
    else ::unsetenv("TMPDIR");
  }
  ~ScopedTmpdir() {
    if (old_) ::setenv("TMPDIR", old_->c_str(), 1);
    else ::unsetenv("TMPDIR");
  }

 private:
  std::optional<std::string> old_;
};

TEST(PrivateFolder, TemporaryFolderComesFromTmpdirWithoutTrailingSlash) {
  const struct {
    const char* tmpdir;
    const char* folder;
  } cases[] = {{nullptr, "/tmp"}, {"", "/tmp"}, {"/var/tmp/", "/var/tmp"}, {"/x//", "/x"}, {"/", "/"}};
  for (const auto& c : cases) {
    ScopedTmpdir tmpdir(c.tmpdir);
    EXPECT_EQ(ts::system_temp_folder(), c.folder) << (c.tmpdir ? c.tmpdir : "(unset)");
  }
}

TEST(PrivateFolder, EachFolderIsNewAndOnlyForThisUser) {
  const std::filesystem::path base = std::filesystem::temp_directory_path() / ("private_folder_" + std::to_string(::getpid()));
  std::filesystem::create_directories(base);
  {
    ScopedTmpdir tmpdir((base.string() + "/").c_str());
    const std::string a = ts::make_private_folder("tessary-test-");
    const std::string b = ts::make_private_folder("tessary-test-");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(std::filesystem::path(a).parent_path(), base);
    EXPECT_EQ(std::filesystem::path(a).filename().string().rfind("tessary-test-", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  {
    ScopedTmpdir tmpdir((base / "missing").c_str());
    errno = 0;
    EXPECT_EQ(ts::make_private_folder("tessary-test-"), "");
    EXPECT_NE(errno, 0);
  }
  std::filesystem::remove_all(base);
}

}  // namespace
