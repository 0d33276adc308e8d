// Temporary names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/windows_path.h"
#include "sheetdialogs/worksheet_storage.h"

namespace {

class TemporaryNames : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/ts-temp-names-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    dir = folder;
    const char* before = std::getenv("TMPDIR");
    if (before != nullptr) saved = before;
    had = before != nullptr;
    ::setenv("TMPDIR", dir.c_str(), 1);
  }
  void TearDown() override {
    if (had) ::setenv("TMPDIR", saved.c_str(), 1);
    else ::unsetenv("TMPDIR");
    std::system(("rm -rf '" + dir + "'").c_str());
  }
  std::string dir, saved;
  bool had = false;
};

TEST_F(TemporaryNames, NewNamesInTheTemporaryFolderReservedForTheUser) {
  const std::string a = make_temp_file_name("ts");
  const std::string b = make_temp_file_name("ts");
  EXPECT_NE(a, b);
  for (const std::string& name : {a, b}) {
    EXPECT_EQ(name.rfind(dir + "/ts", 0), 0u) << name;
    struct stat info {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0) << "the name is held by an empty file";
    EXPECT_EQ(info.st_size, 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  const Locator temp = make_temp_locator();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.GetFile().rfind("tmp", 0), 0u);
  EXPECT_EQ(ts::windows_to_posix_path(temp.GetPath()).rfind(dir, 0), 0u);
}

}  // namespace
