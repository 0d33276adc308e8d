#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

#include "desktop/shell_utilities.h"

namespace {

TEST(HelpMap, PagesOfCommandsAndResources) {
  struct Case {
    uint32_t context;
    const char* page;
  };
  const Case cases[] = {
      {57600, "File_-_New.html"},
      {15002, "File_-_New.html"},
      {57607, "File_-_Print.html"},
      {59417, "View_-_Toolbars.html"},
      {504, "Making_notes_in_an_leafbound_book.htm"},
      {36007, "Insert_Reference_Dialog_Box.html"},
      {37003, "Result_Format_Dialog_Box_-_Tolerance_Tab.html"},
      {65280, "Window_-_More_Windows.html"},
      // Only the low 16 bits of a context number count.
      {0x20000u + 57601, "File_-_Open.html"},
      // Known without a page.
      {20017, ""},
  };
  const CHelpMap map;
  for (const Case& c : cases) {
    std::string page = "unchanged";
    EXPECT_TRUE(map.LookupTopic(c.context, page)) << c.context;
    EXPECT_EQ(page, c.page) << c.context;
  }
  std::string page;
  EXPECT_FALSE(map.LookupTopic(1, page));
  EXPECT_FALSE(map.LookupTopic(57666, page));
}

TEST(HelpMap, HoldsEveryIdentifierOfTheTable) {
  EXPECT_EQ(CHelpMap::size(), 407u);
  // 278 pages: every identifier of the table looked up gives one of them.
  const CHelpMap map;
  std::set<std::string> pages;
  for (uint32_t id = 0; id <= 0xFFFF; ++id) {
    std::string page;
    if (map.LookupTopic(id, page)) pages.insert(page);
  }
  EXPECT_EQ(pages.size(), 278u);
}

TEST(SystemErrorText, NamesTheError) {
  EXPECT_NE(desk::system_error_text(ENOENT).find("No such file"), std::string::npos);
  EXPECT_FALSE(desk::system_error_text(99999).empty());
}

}  // namespace
