#include "records/path_utilities.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FolderCase {
  const char* first;
  const char* second;
  int ok;
  const char* expected;
};

TEST(PathUtilities, ClassifiesFoldersAndSeparators) {
  EXPECT_TRUE(is_path_separator('/'));
  EXPECT_TRUE(is_path_separator('\\'));
  EXPECT_FALSE(is_path_separator(':'));
  for (const char* absolute : {"C:\\x", "\\x", "/x", "c:"}) EXPECT_FALSE(is_relative_folder(absolute)) << absolute;
  for (const char* relative : {"x\\y", "C", "", "..\\a", "ab:"}) EXPECT_TRUE(is_relative_folder(relative)) << relative;
  EXPECT_EQ(first_separator_index("ab/c\\"), 2);
  EXPECT_EQ(first_separator_index("abc"), -1);
  EXPECT_EQ(separator_style("a\\b/c"), '\\');
  EXPECT_EQ(separator_style("a/b\\c"), '/');
  EXPECT_EQ(separator_style("abc"), '/');
  EXPECT_TRUE(starts_with_parent("..\\x"));
  EXPECT_TRUE(starts_with_parent("../"));
  EXPECT_FALSE(starts_with_parent(".."));
  EXPECT_FALSE(starts_with_parent("..x"));
  EXPECT_TRUE(same_path_char('/', '\\'));
  EXPECT_TRUE(same_path_char('A', 'a'));
  EXPECT_FALSE(same_path_char('\xC4', '\xE4'));  // only ASCII folds
  EXPECT_EQ(common_folder_end("C:\\a\\b\\", "c:/A/d/"), 4);
  EXPECT_EQ(common_folder_end("C:\\a", "D:\\a"), -1);
}

TEST(PathUtilities, SplitsNetworkPaths) {
  std::string server, share, rest = "untouched";
  EXPECT_EQ(split_unc_path("\\\\srv\\shr\\dir\\", server, share, rest), 1);
  EXPECT_EQ(server, "srv");
  EXPECT_EQ(share, "shr");
  EXPECT_EQ(rest, "dir\\");
  rest = "untouched";
  EXPECT_EQ(split_unc_path("//srv/shr/", server, share, rest), 1);
  EXPECT_EQ(rest, "untouched");  // nothing follows the share
  EXPECT_EQ(split_unc_path("\\\\srv\\shr", server, share, rest), 0);
  EXPECT_EQ(split_unc_path("\\srv\\shr\\x", server, share, rest), 0);
  EXPECT_EQ(split_unc_path("\\\\\\shr\\x", server, share, rest), 0);
}

TEST(PathUtilities, CollapsesParentFolders) {
  const FolderCase cases[] = {
      {"C:\\a\\b\\..\\c\\", "", 1, "C:\\a\\c\\"},
      {"C:\\a\\b\\c\\..\\..\\d", "", 1, "C:\\a\\d"},
      {"/a/b/../c", "", 1, "/a/c"},
      {"..\\a\\b", "", 1, "..\\a\\b"},  // a leading ".." is kept
      {"C:\\..\\b", "", 0, ""},
      {"a\\..\\b", "", 0, ""},
      {"C:\\a\\..b\\", "", 1, "C:\\a\\..b\\"},
  };
  for (const auto& c : cases) {
    std::string text = c.first;
    EXPECT_EQ(collapse_parent_folders(text), c.ok) << c.first;
    if (c.ok) {
      EXPECT_EQ(text, c.expected) << c.first;
    }
  }
}

TEST(PathUtilities, MakesRelativeFolders) {
  // base, target
  const FolderCase cases[] = {
      {"C:\\a\\d\\", "C:\\a\\b\\", 1, "..\\b\\"},
      {"C:\\a\\", "C:\\a\\b\\", 1, "b\\"},
      {"D:\\x\\", "C:\\a\\b\\", 0, ""},
      {"C:\\a\\d\\e\\", "C:/a/b/", 1, "../../b/"},
      {"C:\\a\\d\\", "", 1, "C:\\a\\d\\"},
      {"c:\\A\\", "C:\\a\\", 1, ""},
  };
  for (const auto& c : cases) {
    std::string out = "old";
    EXPECT_EQ(make_relative_path(c.first, c.second, out), c.ok) << c.first << " " << c.second;
    if (c.ok) {
      EXPECT_EQ(out, c.expected) << c.first << " " << c.second;
    }
  }
}

TEST(PathUtilities, MakesAbsoluteFolders) {
  // relative, base
  const FolderCase cases[] = {
      {"..\\b\\", "C:\\a\\d\\", 1, "C:\\a\\b\\"},
      {"..\\..\\..\\x\\", "C:\\a\\", 0, ""},
      {"./a/./b/", "C:\\x\\", 1, "C:\\x\\a/b/"},
      {"b\\", "", 0, ""},
      {"C:\\abs\\", "C:\\a\\", 0, ""},
      {"sub/", "http://host/dir/", 1, "http://host/dir/sub/"},
      {"../up/", "http://host/dir/", 1, "http://host/up/"},
      {"..\\w\\", "https://h/a/b/", 1, "https://h/a/w/"},
      {"sub\\", "file:///C:/x/", 1, "file:///C:/x/sub\\"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(make_absolute_path(c.first, c.second, out), c.ok) << c.first << " " << c.second;
    if (c.ok) {
      EXPECT_EQ(out, c.expected) << c.first << " " << c.second;
    }
  }
}

// RFC 3986, section 5.4.1: normal examples against http://a/b/c/d;p?q. "g:h" is written "gg:h":
// a one-letter scheme reads as a drive letter here.
TEST(PathUtilities, ResolvesWebReferencesAsRfc3986) {
  const char* base = "http://a/b/c/d;p?q";
  const std::pair<const char*, const char*> cases[] = {
      {"gg:h", "gg:h"},          {"g", "http://a/b/c/g"},        {"./g", "http://a/b/c/g"},
      {"g/", "http://a/b/c/g/"}, {"/g", "http://a/g"},          {"//g", "http://g"},
      {"?y", "http://a/b/c/d;p?y"}, {"g?y", "http://a/b/c/g?y"}, {"#s", "http://a/b/c/d;p?q#s"},
      {"g#s", "http://a/b/c/g#s"}, {"g?y#s", "http://a/b/c/g?y#s"}, {";x", "http://a/b/c/;x"},
      {"g;x", "http://a/b/c/g;x"}, {"g;x?y#s", "http://a/b/c/g;x?y#s"}, {"", "http://a/b/c/d;p?q"},
      {".", "http://a/b/c/"},    {"./", "http://a/b/c/"},        {"..", "http://a/b/"},
      {"../", "http://a/b/"},    {"../g", "http://a/b/g"},       {"../..", "http://a/"},
      {"../../", "http://a/"},   {"../../g", "http://a/g"},
  };
  for (const auto& [reference, expected] : cases) {
    std::string out;
    EXPECT_EQ(make_absolute_path(reference, base, out), 1) << reference;
    EXPECT_EQ(out, expected) << reference;
  }
}

}  // namespace
