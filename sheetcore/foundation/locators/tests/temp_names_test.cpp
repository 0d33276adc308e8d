// Temporary names: reserved files in the temporary folder, and names with an extension made
// from them without taking over another file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/windows_path.h"
#include "locators/locator_files.h"
#include "locators/locator_helpers.h"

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

TEST_F(TemporaryNames, ANameWithAnExtensionIsMadeBesideTheBorrowedFileWhichGoes) {
  const Locator avi = make_temp_locator_with_extension("avi");
  ASSERT_FALSE(avi.empty());
  EXPECT_EQ(avi.GetExtension(), "avi");
  const std::string path = locator_posix_path(avi);
  EXPECT_EQ(path.rfind(dir + "/tmp", 0), 0u) << path;
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string borrowed = path.substr(0, path.size() - 4);
  EXPECT_NE(::access(borrowed.c_str(), F_OK), 0) << "the temporary file whose name it took is gone";

  // A name another file holds is never taken over.
  const std::string held = make_temp_file_name("TS");
  std::ofstream(held + ".tsd") << "theirs";
  EXPECT_EQ(temp_file_name_with_extension(held, "tsd"), "");
  std::string text;
  std::ifstream(held + ".tsd") >> text;
  EXPECT_EQ(text, "theirs");
  const std::string again = make_temp_file_name("TS");
  EXPECT_EQ(temp_file_name_with_extension(again, ""), again);
  EXPECT_EQ(temp_file_name_with_extension(again, "a/b"), "");
  EXPECT_TRUE(make_temp_locator_with_extension("..\\x").empty());
}

}  // namespace
