#include "values/file_paths.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/test_allocator.h"
#include "values/constants.h"

namespace {

class FilePaths : public ::testing::Test {
 protected:
  aString* str(const char* text) { return aString::mk(&alloc_, text); }
  std::string full(const char* name, const char* folder) {
    std::string out = "stale";
    build_fullpath(str(name), reinterpret_cast<const Anyval*>(str(folder)), out);
    return out;
  }
  ts::testing::TestAllocator alloc_;
};

TEST_F(FilePaths, NameJoinsTheFolder) {
  const struct {
    const char* name;
    const char* folder;
    const char* expected;
  } cases[] = {
      {"data.prn", "C:\\work", "C:\\work\\data.prn"},
      {"data.prn", "C:\\work\\", "C:\\work\\data.prn"},
      {"data.prn", "", "\\data.prn"},
      {"sub\\data.prn", "D:\\x", "D:\\x\\sub\\data.prn"},
      {"data.prn", "\\\\server\\share", "\\\\server\\share\\data.prn"},
      // Complete names stay as they are.
      {"C:\\other\\data.prn", "C:\\work", "C:\\other\\data.prn"},
      {"\\\\server\\share\\data.prn", "C:\\work", "\\\\server\\share\\data.prn"},
      {"a\\\\b.prn", "C:\\work", "a\\\\b.prn"},
      {"http://host/x.prn", "C:\\work", "http://host/x.prn"},
      // A file URL folder is joined like a path.
      {"data.prn", "file:///C:/work", "file:///C:/work\\data.prn"},
      // A name from the root is absolute, in any folder but a web URL.
      {"/tmp/x.prn", "C:\\work", "/tmp/x.prn"},
      {"/tmp/x.prn", "/home/u", "/tmp/x.prn"},
      {"/x.prn", "", "/x.prn"},
      {"/x.prn", "file:///C:/work", "/x.prn"},
      {"", "C:\\work", "C:\\work\\"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(full(c.name, c.folder), c.expected) << c.name << " " << c.folder;
}

TEST_F(FilePaths, UrlFolderResolvesTheNameAsAUrl) {
  const struct {
    const char* name;
    const char* folder;
    const char* expected;
  } cases[] = {
      {"data.prn", "http://example.com/files/", "http://example.com/files/data.prn"},
      {"data.prn", "http://example.com/files", "http://example.com/files/data.prn"},
      {"data.prn", "https://example.com", "https://example.com/data.prn"},
      {"sub\\my data.prn", "ftp://u:p@host:21/a/", "ftp://u:p@host:21/a/sub/my%20data.prn"},
      {"..\\up.prn", "http://h/a/b/", "http://h/a/up.prn"},
      {"\\root.prn", "http://h/a/b/", "http://h/root.prn"},
      {"/root.prn", "http://h/a/b/", "http://h/root.prn"},
      {"x.prn?v=1", "http://h/a/?q=2", "http://h/a/x.prn?v=1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(full(c.name, c.folder), c.expected) << c.name << " " << c.folder;
}

TEST_F(FilePaths, FolderNotAStringLeavesTheName) {
  std::string out;
  build_fullpath(str("data.prn"), reinterpret_cast<const Anyval*>(sComplexTwo), out);
  EXPECT_EQ(out, "data.prn");
  build_fullpath(str("data.prn"), static_cast<const Anyval*>(nullptr), out);
  EXPECT_EQ(out, "data.prn");
  // The string overload checks the kind as well.
  build_fullpath(str("data.prn"), reinterpret_cast<const aString*>(sComplexTwo), out);
  EXPECT_EQ(out, "data.prn");
}

TEST_F(FilePaths, StringOverloadBehavesTheSame) {
  std::string out;
  build_fullpath(str("data.prn"), str("C:\\work"), out);
  EXPECT_EQ(out, "C:\\work\\data.prn");
}

TEST(CheckExtension, Cases) {
  const struct {
    const char* name;
    const char* extension;
    const char* result;  // null or the key
    const char* name_after;
  } cases[] = {
      {"data", ".prn", nullptr, "data.prn"},
      {"data", "", nullptr, "data"},
      {"data", nullptr, nullptr, "data"},
      {"data.txt", ".prn", "file extension error", "data.txt"},
      {"data.prn.bak", ".prn", nullptr, "data.prn.bak"},
      {"data.PRN", ".prn", "file extension error", "data.PRN"},
      {"data.txt", "", nullptr, "data.txt"},
  };
  for (const auto& c : cases) {
    std::string name = c.name;
    const char* r = check_extension(name, c.extension);
    if (c.result == nullptr)
      EXPECT_EQ(r, nullptr) << c.name;
    else
      EXPECT_STREQ(r, c.result) << c.name;
    EXPECT_EQ(name, c.name_after);
  }
}

}  // namespace
