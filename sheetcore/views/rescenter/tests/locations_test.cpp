#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "rescenter/locations.h"
#include "testsupport/scoped_home.h"

namespace {

struct SplitCase {
  const char* location;
  const char* folder;
  const char* name;
  const char* extension;
};

class SplitLocationTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLocationTest, GivesFolderNameAndExtension) {
  const SplitCase& c = GetParam();
  const rc::SplitParts parts = rc::SplitLocation(c.location);
  EXPECT_EQ(parts.folder, c.folder);
  EXPECT_EQ(parts.name, c.name);
  EXPECT_EQ(parts.extension, c.extension);
}

INSTANTIATE_TEST_SUITE_P(
    Locations, SplitLocationTest,
    testing::Values(SplitCase{"C:\\books\\intro.tsd", "C:\\books\\", "intro", "tsd"},
                    SplitCase{"/books/guide/intro.tsd\nIntroduction", "/books/guide/", "intro", "tsd"},
                    SplitCase{"http://host/docs/page.htm?x=1", "http://host/docs/", "page", "htm"},
                    SplitCase{"http://host/docs/page.htm?a.b=c.d", "http://host/docs/", "page", "htm"},
                    SplitCase{"http://host", "http://host", "", ""},
                    SplitCase{"readme", "", "readme", ""},
                    SplitCase{"archive.tar.gz", "", "archive.tar", "gz"}));

TEST(LocationStrings, FileAndTitleParts) {
  EXPECT_EQ(rc::GetLocationTitle("/a/b.tsd"), "/a/b.tsd");
  EXPECT_EQ(rc::GetLocationTitle("/a/b.tsd\nIntro"), "Intro");
  EXPECT_EQ(rc::GetLocationFile("/a/b.tsd\nIntro"), "/a/b.tsd");
  std::string loc = "/a/b.tsd";
  rc::SetLocationTitle(loc, "One");
  EXPECT_EQ(loc, "/a/b.tsd\nOne");
  rc::SetLocationTitle(loc, "Two");
  EXPECT_EQ(loc, "/a/b.tsd\nTwo");
  rc::SetLocationFile(loc, "/c.tsd");
  EXPECT_EQ(loc, "/c.tsd\nTwo");
  EXPECT_EQ(rc::CompareLocationFiles("/A/B.tsd\nx", "/a/b.TSD\nyy"), 0);
  EXPECT_NE(rc::CompareLocationFiles("/a/b.tsd", "/a/c.tsd"), 0);
}

TEST(LocationStrings, WebLocationsByPrefixInAnyCase) {
  for (const char* web : {"http://x", "HTTP:", "Ftp://a", "GOPHER:b", "https://secure"})
    EXPECT_TRUE(rc::IsWebLocation(web)) << web;
  for (const char* local : {"file:///a", "/http:/x", "", "htt"}) EXPECT_FALSE(rc::IsWebLocation(local)) << local;
}

TEST(PathArray, FindsFirstFolderHoldingTheFileAndWebFoldersUnchecked) {
  ts::testing::ScopedHome home;
  const std::filesystem::path root = std::filesystem::path(home.path());
  std::filesystem::create_directories(root / "one");
  std::filesystem::create_directories(root / "two");
  std::ofstream(root / "two" / "p.tsd") << "x";
  rc::CPathArray paths;
  paths.Add((root / "one").string() + "/");
  paths.Add((root / "two").string() + "/");
  EXPECT_EQ(paths.FindFile("p.tsd"), (root / "two" / "p.tsd").string());
  EXPECT_EQ(paths.FindFile("missing.tsd"), "");
  rc::CPathArray web_first;
  web_first.Add("http://books.example/guide/");
  web_first.Add((root / "two").string() + "/");
  EXPECT_EQ(web_first.FindFile("p.tsd"), "http://books.example/guide/p.tsd");
  EXPECT_EQ(rc::CheckPathKind((root / "two" / "p.tsd").string()), rc::kPathFile);
  EXPECT_EQ(rc::CheckPathKind((root / "two").string()), rc::kPathFolder);
  EXPECT_EQ(rc::CheckPathKind((root / "nothing").string()), rc::kPathMissing);
  EXPECT_EQ(rc::CheckPathKind("http://never.touched/x"), rc::kPathFile);
}

}  // namespace
