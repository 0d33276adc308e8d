// Names relative to a document's folder and back, path parts, and the working folder.
#include "fileio/path_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(PathHelpers, MakesNamesRelativeToTheFolder) {
  struct Case {
    const char* path;
    const char* base;
    const char* relative;
  } const cases[] = {
      {"C:\\A\\C\\x.txt", "C:\\A\\B", "..\\C\\x.txt"},
      {"C:\\A\\B\\x", "C:\\A\\B", "x"},
      {"C:\\A\\D.txt", "C:\\A\\B\\C", "..\\..\\D.txt"},
      {"C:\\A\\BC\\x", "C:\\A\\B", "..\\BC\\x"},
      {"C:\\A\\B\\x", "C:/A/B", "x"},
      {"C:\\A\\B\\x", "C:\\A\\B\\", "x"},
      {"D:\\A\\x", "C:\\A", "D:\\A\\x"},
      {"sub\\x.dat", "C:\\A", "sub\\x.dat"},
      {"C:\\A\\x", "", "C:\\A\\x"},
      {"/home/u/work/data.csv", "/home/u/work", "data.csv"},
      {"/home/u/data/d.csv", "/home/u/work", "..\\data\\d.csv"},
  };
  for (const Case& c : cases) EXPECT_EQ(fileio::MakeRelativePath(c.path, c.base, '\\', true), c.relative) << c.path;
}

TEST(PathHelpers, ResolvesStoredNames) {
  struct Case {
    const char* name;
    const char* base;
    const char* full;
  } const cases[] = {
      {"D:\\data.txt", "C:\\work", "D:\\data.txt"},
      {"\\\\server\\share\\x", "C:\\work", "\\\\server\\share\\x"},
      {"/abs/x.csv", "/home/u", "/abs/x.csv"},
      {"sub\\x.dat", "C:\\work", "C:\\work\\sub\\x.dat"},
      {"..\\data\\d.csv", "/home/u/work", "/home/u/data/d.csv"},
      {"data.csv", "/home/u/work/", "/home/u/work/data.csv"},
      {"..\\..\\..\\x", "/a", "/x"},
      {"sub\\x.dat", "http://example.com/sheets/", "http://example.com/sheets/sub/x.dat"},
      {"x.dat", "", "x.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(fileio::ResolvePath(c.name, c.base), c.full) << c.name;
}

TEST(PathHelpers, RelativeNamesResolveBackToThePath) {
  const std::string base = "/home/u/sheets/project";
  for (const char* path : {"/home/u/sheets/project/a.csv", "/home/u/sheets/other/b.txt", "/home/u/c.dat", "/etc/d"})
    EXPECT_EQ(fileio::ResolvePath(fileio::MakeRelativePath(path, base, '\\', true), base), path);
}

TEST(PathHelpers, SplitsPaths) {
  const fileio::PathParts a("C:\\dir\\sub\\name.tar.gz");
  EXPECT_EQ(a.drive, "C:");
  EXPECT_EQ(a.directory, "\\dir\\sub\\");
  EXPECT_EQ(a.name, "name.tar");
  EXPECT_EQ(a.extension, ".gz");
  const fileio::PathParts b("/home/u/out");
  EXPECT_EQ(b.drive, "");
  EXPECT_EQ(b.directory, "/home/u/");
  EXPECT_EQ(b.name, "out");
  EXPECT_EQ(b.extension, "");
}

TEST(PathHelpers, WorkingFolderComesBack) {
  const auto before = std::filesystem::current_path();
  {
    fileio::WorkingFolderGuard guard("/");
    EXPECT_EQ(std::filesystem::current_path(), "/");
  }
  EXPECT_EQ(std::filesystem::current_path(), before);
  { fileio::WorkingFolderGuard guard("/no/such/folder/here"); }
  EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(PathHelpers, ALocalNameIsResolvedAgainstTheDocumentsFolder) {
  const fileio::DataFileLocator local(fileio::DataFileLocator::kRead, "..\\x.csv", "/home/u/w");
  EXPECT_EQ(local.local_path(), "/home/u/x.csv");
}

}  // namespace
