#include "records/directory_cache.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>

#include "platform/error_info.h"

namespace {

class DirectoryCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/ts_dircache_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    root_ = folder;
    touch("doc/x/a.xml");
    touch("doc/x/sub/a.xml");
    touch("doc/x/b.XML");
    touch("doc/y/c.txt");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  void touch(const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(root_ + "/" + name).parent_path());
    std::ofstream(root_ + "/" + name) << "x";
  }

  std::string root_;
};

TEST_F(DirectoryCacheTest, SubfoldersAreScannedFirst) {
  std::vector<std::string> found;
  scan_directory(found, root_ + "/doc/x", "*.xml", true, true);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], root_ + "/doc/x/sub/a.xml");
  EXPECT_EQ(found[1], root_ + "/doc/x/a.xml");
  EXPECT_EQ(found[2], root_ + "/doc/x/b.XML");
  found.clear();
  scan_directory(found, root_ + "/doc/x", "*", false, true);
  EXPECT_EQ(found.size(), 3u);  // files and folders alike
}

TEST_F(DirectoryCacheTest, ResolvingSearchesOnceAndKeepsTheCurrentDirectory) {
  const auto before = std::filesystem::current_path();
  CDirectoryCache cache(root_ + "/doc");
  EXPECT_EQ(cache.resolve("x\\a.xml"), root_ + "/doc/x/sub/a.xml");
  EXPECT_EQ(cache.resolve("x\\a.xml"), root_ + "/doc/x/sub/a.xml");
  EXPECT_EQ(cache.disk_searches(), 1);
  EXPECT_EQ(cache.resolve("y\\gone.txt"), "");
  touch("doc/y/gone.txt");
  EXPECT_EQ(cache.resolve("y\\gone.txt"), "");  // a miss stays cached
  EXPECT_EQ(cache.disk_searches(), 2);
  EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(PathHelpers, SplitPath) {
  const struct {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {{"dir\\sub\\a.xml", "dir\\sub", "a.xml"}, {"dir\\", "dir", ""}, {"a.xml", "", "a.xml"}, {"d/e", "d", "e"}};
  for (const auto& c : cases) {
    std::string folder = "?", name = "?";
    split_path(c.path, folder, name);
    EXPECT_EQ(folder, c.folder) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
}

TEST(PathHelpers, HttpUrls) {
  const struct {
    const char* text;
    bool http;
  } cases[] = {{"http://example.com/a.tsd", true}, {"HTTPS://example.com/", true}, {"ftp://example.com/a", false},
               {"C:\\work\\a.tsd", false},         {"/home/a.tsd", false},         {"file:///C:/a.tsd", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(is_http_url(c.text), c.http) << c.text;
  EXPECT_FALSE(is_http_url(nullptr));
}

TEST(PathHelpers, ModuleFoldersAndFullPaths) {
  EXPECT_EQ(module_folder(nullptr), std::filesystem::canonical("/proc/self/exe").parent_path().string());
  EXPECT_FALSE(module_file_name(reinterpret_cast<const void*>(&split_path)).empty());
  EXPECT_EQ(full_path("/a/b/../c", true), "/a/c");
  EXPECT_EQ(full_path("rel", true), (std::filesystem::current_path() / "rel").string());
}

TEST(ComErrors, ExceptionsBecomeCodesWithTheirTexts) {
  EXPECT_EQ(exception_to_com_error("Tessary.Doc", std::make_exception_ptr(DispatchException{5, "bad call"}), GUID_NULL),
            static_cast<HRESULT>(0x80040205u));
  EXPECT_EQ(ts::take_error_description(), "bad call");
  EXPECT_EQ(exception_to_com_error("Tessary.Doc", std::make_exception_ptr(std::bad_alloc()), GUID_NULL), E_OUTOFMEMORY);
  EXPECT_EQ(exception_to_com_error("Tessary.Doc", std::make_exception_ptr(std::runtime_error("x")), GUID_NULL),
            E_UNEXPECTED);
  EXPECT_FALSE(ts::take_error_description().empty());
}

}  // namespace
