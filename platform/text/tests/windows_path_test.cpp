#include "platform/windows_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct PathCase {
  const char* input;
  const char* expected;
};

class WindowsPath : public ::testing::Test {
 protected:
  ts::DriveTable none;   // every drive at "/"
  ts::DriveTable mapped;  // C: and D: mapped
  void SetUp() override {
    ASSERT_TRUE(mapped.set('c', "/home/u/c/"));
    ASSERT_TRUE(mapped.set('D', "/mnt//d"));
    ASSERT_TRUE(mapped.set('E', "/mnt/d/e"));
  }
};

TEST_F(WindowsPath, ToPosixWithTheDefaultTable) {
  const PathCase cases[] = {
      {"C:\\Users\\a", "/Users/a"},
      {"c:/dir", "/dir"},
      {"C:\\dir\\f.tsd", "/dir/f.tsd"},
      {"C:\\", "/"},
      {"C:/", "/"},
      {"C:\\dir\\", "/dir/"},                    // trailing separator kept
      {"C:\\dir\\\\sub//f", "/dir/sub/f"},        // repeated separators collapse
      {"C:\\dir/sub\\f", "/dir/sub/f"},           // mixed separators
      {"C:\\a\\.\\b\\..\\c", "/a/c"},
      {"C:\\..\\..\\etc\\passwd", "/etc/passwd"},  // never above the drive's root
      {"\\dir\\f", "/dir/f"},                     // rooted on the current drive
      {"/home/u/f", "/home/u/f"},                 // already POSIX
      {"\\", "/"},
      {"..\\data\\x.prn", "../data/x.prn"},       // relative: separators only
      {"a\\..\\..\\b", "a/../../b"},
      {".\\x\\", "./x/"},
      {"x", "x"},
      {"", ""},
      {"C:foo", "foo"},                           // drive-relative: current folder
      {"C:foo\\bar\\", "foo/bar/"},
      {"C:", "."},
      {"C:d:x", "./d:x"},                         // not a drive when read back
      {"\\\\server\\share\\dir\\f", "/net/server/share/dir/f"},
      {"//server/share", "/net/server/share"},
      {"\\\\server\\share\\", "/net/server/share/"},
      {"\\\\server", "/net/server"},
      {"\\\\server\\share\\..\\..\\x", "/net/server/share/x"},
      {"\\\\..\\x", "/net/x"},
      {"\\\\\\x", "/x"},                          // three separators: not a UNC name
      {"\\\\?\\C:\\long\\path", "/long/path"},
      {"\\\\?\\UNC\\server\\share\\f", "/net/server/share/f"},
      {"C:\\caf\xE9.tsd", "/caf\xE9.tsd"},        // bytes other than separators pass
  };
  for (const PathCase& c : cases)
    EXPECT_EQ(ts::windows_to_posix_path(c.input, none), c.expected) << c.input;
}

TEST_F(WindowsPath, ToPosixWithMappedDrives) {
  const PathCase cases[] = {
      {"C:\\Users\\a", "/home/u/c/Users/a"},
      {"c:\\", "/home/u/c/"},          // a root keeps its separator
      {"C:\\..\\x", "/home/u/c/x"},
      {"D:\\data\\", "/mnt/d/data/"},
      {"E:\\f", "/mnt/d/e/f"},
      {"F:\\f", "/f"},  // unmapped drive
      {"\\dir", "/dir"},
      {"C:rel", "rel"},
  };
  for (const PathCase& c : cases)
    EXPECT_EQ(ts::windows_to_posix_path(c.input, mapped), c.expected) << c.input;
}

TEST_F(WindowsPath, ToWindows) {
  const PathCase with_default[] = {
      {"/Users/a", "\\Users\\a"},
      {"/", "\\"},
      {"/dir/", "\\dir\\"},
      {"//dir///f", "\\dir\\f"},
      {"/a/./b/../c", "\\a\\c"},
      {"/../x", "\\x"},
      {"/net/server/share/f", "\\\\server\\share\\f"},
      {"/net/server", "\\\\server"},
      {"/net", "\\net"},
      {"/net/", "\\net\\"},
      {"/net/?/x", "\\\\?\\UNC\\?\\x"},
      {"../data/x.prn", "..\\data\\x.prn"},
      {"a//b/", "a\\b\\"},
      {"./d:x", ".\\d:x"},
      {"d:x", ".\\d:x"},
      {"", ""},
  };
  for (const PathCase& c : with_default)
    EXPECT_EQ(ts::posix_to_windows_path(c.input, none), c.expected) << c.input;

  const PathCase with_mapped[] = {
      {"/home/u/c/Users/a", "C:\\Users\\a"},
      {"/home/u/c", "\\home\\u\\c"},  // the root needs its final '/'
      {"/home/u/c/", "C:\\"},
      {"/home/u/cc/x", "\\home\\u\\cc\\x"},  // whole parts only
      {"/mnt/d/x", "D:\\x"},
      {"/mnt/d/e/x/", "E:\\x\\"},            // the longest root wins
      {"/mnt/d/e/../x", "D:\\x"},
      {"/home/u/c/../x", "\\home\\u\\x"},
      {"/net/s/x", "\\\\s\\x"},
      {"/tmp/x", "\\tmp\\x"},
  };
  for (const PathCase& c : with_mapped)
    EXPECT_EQ(ts::posix_to_windows_path(c.input, mapped), c.expected) << c.input;
}

TEST_F(WindowsPath, DriveAtTheFileSystemRoot) {
  ts::DriveTable root_c;
  ASSERT_TRUE(root_c.set('C', "/"));
  ASSERT_TRUE(root_c.set('N', "/net"));
  EXPECT_EQ(ts::posix_to_windows_path("/Users/a", root_c), "C:\\Users\\a");
  EXPECT_EQ(ts::posix_to_windows_path("/", root_c), "C:\\");
  EXPECT_EQ(ts::posix_to_windows_path("/net/s/x", root_c), "N:\\s\\x");  // drive wins a tie
  root_c.clear('N');
  EXPECT_EQ(ts::posix_to_windows_path("/net/s/x", root_c), "\\\\s\\x");  // longer than "/"
}

TEST_F(WindowsPath, ConvertedPathsComeBackUnchanged) {
  const char* inputs[] = {"C:\\Users\\a", "C:\\", "D:\\x\\", "E:\\deep\\er", "F:\\z",
                          "\\\\srv\\share\\f", "\\\\srv", "..\\x", "C:c:y", "\\\\?\\UNC\\?\\q",
                          "\\net\\srv", "a\\\\b\\", "C:", "", "\\home\\u\\c", "\\home\\u\\c\\",
                          "\\mnt\\d\\e\\"};
  for (const ts::DriveTable* table : {&none, &mapped})
    for (const char* in : inputs) {
      const std::string posix = ts::windows_to_posix_path(in, *table);
      EXPECT_EQ(ts::windows_to_posix_path(ts::posix_to_windows_path(posix, *table), *table), posix)
          << in;
    }
}

TEST(WindowsPathPredicates, Table) {
  struct Row {
    const char* path;
    bool absolute;
    bool unc;
    char drive;
  };
  const Row rows[] = {
      {"C:\\x", true, false, 'C'},   {"c:/x", true, false, 'C'},   {"C:x", false, false, 'C'},
      {"C:", false, false, 'C'},     {"\\x", false, false, 0},     {"x\\y", false, false, 0},
      {"\\\\s\\sh", true, true, 0},  {"//s/sh", true, true, 0},    {"\\\\", false, false, 0},
      {"\\\\?\\d:\\x", true, false, 'D'}, {"\\\\?\\UNC\\s\\x", true, true, 0},
      {"1:\\x", false, false, 0},    {"", false, false, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ts::windows_path_is_absolute(r.path), r.absolute) << r.path;
    EXPECT_EQ(ts::windows_path_is_unc(r.path), r.unc) << r.path;
    EXPECT_EQ(ts::windows_path_drive(r.path), r.drive) << r.path;
    EXPECT_EQ(ts::windows_path_has_drive(r.path), r.drive != 0) << r.path;
  }
}

TEST(DriveTable, RejectsBadMappings) {
  ts::DriveTable t;
  EXPECT_FALSE(t.set('1', "/x"));
  EXPECT_FALSE(t.set('C', "relative/dir"));
  EXPECT_FALSE(t.set('C', ""));
  EXPECT_FALSE(t.is_mapped('C'));
  EXPECT_EQ(t.root('C'), "/");
  EXPECT_TRUE(t.set('C', "/a/./b/../c//"));
  EXPECT_EQ(t.root('c'), "/a/c");
  t.clear('C');
  EXPECT_FALSE(t.is_mapped('C'));
}

class ProcessDriveTable : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("TESSARY_DRIVE_Q");
    unsetenv("TESSARY_DRIVE_R");
    ts::reset_drive_table();
  }
};

TEST_F(ProcessDriveTable, ReadsTheEnvironment) {
  setenv("TESSARY_DRIVE_Q", "/srv/q", 1);
  setenv("TESSARY_DRIVE_R", "not/absolute", 1);
  ts::reset_drive_table();
  EXPECT_EQ(ts::drive_table().root('Q'), "/srv/q");
  EXPECT_FALSE(ts::drive_table().is_mapped('R'));
  EXPECT_EQ(ts::windows_to_posix_path("q:\\f"), "/srv/q/f");
  EXPECT_EQ(ts::windows_to_posix_path("R:\\f"), "/f");
  EXPECT_EQ(ts::posix_to_windows_path("/srv/q/f"), "Q:\\f");
}

TEST_F(ProcessDriveTable, CanBeReplaced) {
  ts::DriveTable t;
  t.set('Z', "/z");
  ts::set_drive_table(t);
  EXPECT_EQ(ts::windows_to_posix_path("Z:\\a"), "/z/a");
  ts::reset_drive_table();
  EXPECT_EQ(ts::windows_to_posix_path("Z:\\a"), "/a");
}

}  // namespace
