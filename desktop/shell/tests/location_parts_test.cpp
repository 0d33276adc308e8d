#include <gtest/gtest.h>

#include "desktop/location_parts.h"

namespace {

struct SplitCase {
  const char* text;
  const char* location;
  const char* tag;
  const char* folder;
  const char* name;
  const char* extension;
};

class LinkLocation : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LinkLocation, SplitsTagFolderNameAndExtension) {
  const SplitCase& c = GetParam();
  const desk::LocationParts p = desk::split_location(c.text);
  EXPECT_EQ(p.location, c.location);
  EXPECT_EQ(p.tag, c.tag);
  EXPECT_EQ(p.folder, c.folder);
  EXPECT_EQ(p.name, c.name);
  EXPECT_EQ(p.extension, c.extension);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkLocation,
    ::testing::Values(
        SplitCase{"/data/sheet.tsd#intro", "/data/sheet.tsd", "intro", "/data/", "sheet", "tsd"},
        SplitCase{"book.hbk#intro", "book.hbk", "intro", "", "book", "hbk"},
        // A "#" before the last "." is part of the name.
        SplitCase{"/a#b/c.tsd", "/a#b/c.tsd", "", "/a#b/", "c", "tsd"},
        SplitCase{"C:\\work\\beam.tsd", "C:\\work\\beam.tsd", "", "C:/work/", "beam", "tsd"},
        SplitCase{"http://host/dir/page.htm?x=1", "http://host/dir/page.htm?x=1", "", "host/dir/", "page", "htm"},
        // A URL without a "/" after its scheme is all folder.
        SplitCase{"http://host.example", "http://host.example", "", "host.example", "", ""},
        SplitCase{"readme", "readme", "", "", "readme", ""},
        // Only the text before a line break counts.
        SplitCase{"/x/y.tsd\nrest.txt", "/x/y.tsd\nrest.txt", "", "/x/", "y", "tsd"}));

TEST(LinkLocation, WebSchemesInAnyCase) {
  EXPECT_TRUE(desk::is_web_location("HTTP://x"));
  EXPECT_TRUE(desk::is_web_location("ftp:x"));
  EXPECT_TRUE(desk::is_web_location("Gopher://x"));
  EXPECT_FALSE(desk::is_web_location("https://x"));
  EXPECT_FALSE(desk::is_web_location("/http:/x"));
}

}  // namespace
