// Programs found on PATH: absolute folders only, runnable regular files only, the first wins.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "lwfc/program_search.h"
#include "testsupport/scoped_env.h"

namespace {

class ProgramSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lwfc-path-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    first_ = root_ / "first";
    second_ = root_ / "second";
    std::filesystem::create_directories(first_);
    std::filesystem::create_directories(second_ / "tsprog-dir");
    make_file(first_ / "tsprog-plain", 0644);
    make_file(first_ / "tsprog", 0755);
    make_file(second_ / "tsprog", 0755);
    ASSERT_NE(::getcwd(previous_, sizeof previous_), nullptr);
  }
  void TearDown() override {
    if (previous_[0] != '\0') (void)::chdir(previous_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  static void make_file(const std::filesystem::path& path, mode_t mode) {
    std::ofstream(path) << "#!/bin/sh\nexit 0\n";
    ::chmod(path.c_str(), mode);
  }

  std::filesystem::path root_, first_, second_;
  char previous_[4096] = {};
};

TEST_F(ProgramSearch, TheFirstAbsoluteFolderWithARunnableFileWins) {
  const std::string both = first_.string() + ":" + second_.string();
  const ts::testing::ScopedEnv path("PATH", both);
  EXPECT_EQ(find_program_on_path("tsprog"), (first_ / "tsprog").string());
  EXPECT_EQ(find_program_on_path("tsprog-plain"), "");  // not runnable
  EXPECT_EQ(find_program_on_path("tsprog-dir"), "");    // a folder
  EXPECT_EQ(find_program_on_path("absent"), "");
  EXPECT_EQ(find_program_on_path(""), "");
}

TEST_F(ProgramSearch, EmptyAndRelativeFoldersAreNeverSearched) {
  ASSERT_EQ(::chdir(first_.c_str()), 0);
  for (const char* folders : {"", ":", ".", "./", "first:.", "::"}) {
    SCOPED_TRACE(folders);
    const ts::testing::ScopedEnv path("PATH", folders);
    EXPECT_EQ(find_program_on_path("tsprog"), "");
  }
  const ts::testing::ScopedEnv unset("PATH", nullptr);
  EXPECT_EQ(find_program_on_path("tsprog"), "");
}

TEST_F(ProgramSearch, ANameWithASlashIsThatFile) {
  const ts::testing::ScopedEnv path("PATH", second_.string());
  EXPECT_EQ(find_program_on_path((first_ / "tsprog").string()), (first_ / "tsprog").string());
  EXPECT_EQ(find_program_on_path((first_ / "tsprog-plain").string()), "");
  ASSERT_EQ(::chdir(root_.c_str()), 0);
  EXPECT_EQ(find_program_on_path("first/tsprog"), "first/tsprog");
}

}  // namespace
