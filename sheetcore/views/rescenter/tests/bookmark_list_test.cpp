#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "rescenter/bookmark_list.h"
#include "testsupport/scoped_home.h"

namespace {

rc::BOOKMARKENTRY folder(const char* title, int level, uint16_t flags = 0) {
  rc::BOOKMARKENTRY e;
  e.strTitle = title;
  e.nLevel = level;
  e.wFlags = flags;
  return e;
}

rc::BOOKMARKENTRY mark(const char* title, const char* url, int level, const char* book = "", uint16_t kind = 1) {
  rc::BOOKMARKENTRY e;
  e.strTitle = title;
  e.strURL = url;
  e.strBook = book;
  e.nID = rc::RegisteredMessageId(url);
  e.nLevel = level;
  e.wKind = kind;
  return e;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BookmarkFile : public testing::Test {
 protected:
  ts::testing::ScopedHome home;
  std::string path = home.path() + "/tsrybkmk.htm";
};

TEST_F(BookmarkFile, EmptyListWritesHeaderAndOneLevelAndReadsBack) {
  rc::CBookmarkList list;
  ASSERT_TRUE(list.Load(path.c_str()));
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(list.at(0).strTitle, rc::kAddBookmarkTitle);
  EXPECT_EQ(list.m_root.strTitle, "Bookmarks");
  EXPECT_EQ(list.m_root.wFlags, 0);
  ASSERT_TRUE(list.Save(nullptr));
  EXPECT_EQ(file_text(path),
            "<!DOCTYPE TESSARY-Bookmark-file-1>\r\n"
            "<!-- This is an automatically generated file. It will be read and overwritten. Do Not Edit! -->\r\n"
            "<TITLE>Bookmarks File</TITLE>\r\n<H2>Bookmarks</H2>\r\n\r\n<DL><p>\r\n</DL><p>\r\n");
  rc::CBookmarkList again;
  ASSERT_TRUE(again.Load(path.c_str()));
  EXPECT_EQ(again.size(), 2u);
  EXPECT_EQ(again.m_root.wFlags, 1);
}

TEST_F(BookmarkFile, TreeRoundTripsWithLevelsKindsAndFlags) {
  rc::CBookmarkList list;
  list.Load(path.c_str());
  list.m_root.strTitle = "Mine";
  list.AddTail(folder("Guides", 0, 1));
  list.AddTail(mark("Intro", "/books/guide/intro.tsd", 1, "/books/guide/", 1));
  list.AddTail(folder("Deep", 1));
  list.AddTail(mark("Web", "http://example.org/x.htm", 2, "", 2));
  list.AddTail(folder("Second", 0));
  list.AddTail(mark("Last", "/last.tsd", 1));
  list.AddTail(folder("Empty last", 0, 3));
  ASSERT_TRUE(list.Save(nullptr));
  const std::string text = file_text(path);
  EXPECT_NE(text.find("<DT><H3 >Guides</H3><!1>\r\n<DL><p>\r\n"), std::string::npos);
  EXPECT_NE(text.find("<DT><A HREF=\"/books/guide/intro.tsd\">Intro</A><!/books/guide/;1;0>\r\n"), std::string::npos);
  // Before the second top-level folder: its sibling's subtree closes (two levels deep).
  EXPECT_NE(text.find("</DL><p>\r\n</DL><p>\r\n<DT><H3 >Second"), std::string::npos);
  const std::string tail = "Empty last</H3><!3>\r\n<DL><p>\r\n</DL><p>\r\n</DL><p>\r\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  rc::CBookmarkList again;
  ASSERT_TRUE(again.Load(path.c_str()));
  ASSERT_EQ(again.size(), list.size());
  EXPECT_EQ(again.m_root.strTitle, "Mine");
  for (size_t i = 2; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(again.at(i).strTitle, list.at(i).strTitle);
    EXPECT_EQ(again.at(i).strURL, list.at(i).strURL);
    EXPECT_EQ(again.at(i).strBook, list.at(i).strBook);
    EXPECT_EQ(again.at(i).nLevel, list.at(i).nLevel);
    EXPECT_EQ(again.at(i).nID, list.at(i).nID);
    EXPECT_EQ(again.at(i).wKind, list.at(i).wKind);
    EXPECT_EQ(again.at(i).wFlags, list.at(i).wFlags);
  }
}

TEST(BookmarkText, ForeignListsAndCutFields) {
  rc::CBookmarkList list;
  list.ReadBody(
      "<DL><p>\n<DT><H3 ADD_DATE=\"1\">Folder</H3>\n<DL><p>\n"
      "<DT><A HREF=\"http://a\" ADD_DATE=\"2\">A</A>\n</DL><p>\n"
      "<DT><A HREF=\"/x\">X</A><!/b;o;ok;2;3>\n"
      "<DT><A HREF=\"/y\">Y</A><!;7>\n"
      "<H2>Title</H2><DT><H3>not a folder</H3>\n</DL><p>\n");
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list.at(0).strTitle, "Folder");
  EXPECT_EQ(list.at(0).wFlags, 0);
  EXPECT_EQ(list.at(1).nLevel, 1);
  EXPECT_EQ(list.at(1).wKind, 4);
  EXPECT_EQ(list.at(1).wFlags, 0);
  EXPECT_EQ(list.at(2).strBook, "/b");  // a book folder is cut at its semicolon
  EXPECT_EQ(list.at(3).wKind, 7);
  EXPECT_EQ(list.m_root.strTitle, "Title");
  EXPECT_EQ(rc::RegisteredMessageId("http://a"), list.at(1).nID);
  EXPECT_GE(list.at(1).nID, 0xC000u);
}

TEST(BookmarkText, MalformedLinesThrowAndKeepWhatWasRead) {
  for (const char* bad : {"<H2>no end\n", "<DT><H3 no end\n", "<DT><H3 >title without end\n",
                          "<DT><A HREF=\"/open\n", "<DT><A HREF=\"/x\">no end\n", "<DT><A HREF=\"/x\">t</A><!book\n"}) {
    rc::CBookmarkList list;
    EXPECT_THROW(list.ReadBody(std::string("<DT><A HREF=\"/ok\">ok</A>\n") + bad), rc::BookmarkFormatError) << bad;
    EXPECT_EQ(list.size(), 1u) << bad;
  }
}

TEST(BookmarkTree, SubtreeOperationsRelevelEntries) {
  rc::CBookmarkList list;
  list.AddTail(mark("cmd1", "c1", 0));
  list.AddTail(mark("cmd2", "c2", 0));
  list.AddTail(folder("F", 0));
  list.AddTail(mark("in F", "/f1", 1));
  list.AddTail(folder("G", 1));
  list.AddTail(mark("in G", "/g1", 2));
  list.AddTail(mark("after", "/a", 0));
  rc::CBookmarkList copy;
  list.CopySubtree(copy, 2);
  EXPECT_EQ(copy.size(), 4u);
  // Pasting onto a bookmark makes siblings; onto a folder at depth 1, first children at 2.
  const size_t last = list.InsertListAfter(4, copy);
  EXPECT_EQ(last, 8u);
  EXPECT_EQ(list.at(5).nLevel, 2);
  EXPECT_EQ(list.at(8).nLevel, 4);
  list.RemoveSubtree(5);
  EXPECT_EQ(list.size(), 7u);
  EXPECT_EQ(list.at(5).strTitle, "in G");
  list.RemoveSubtree(3);  // a bookmark: only itself
  EXPECT_EQ(list.size(), 6u);
  list.RemoveSubtree(2);  // a folder: up to the next entry of its level
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.at(2).strTitle, "after");
  const size_t at = list.InsertEntryAfter(rc::CBookmarkList::npos, mark("first", "/first", 5));
  EXPECT_EQ(at, 2u);
  EXPECT_EQ(list.at(2).nLevel, 0);
}

TEST(BookmarkTree, ClipboardTextAndMovesKeepSubtreesWhole) {
  rc::CBookmarkList list;
  list.AddTail(mark("cmd1", "c1", 0));
  list.AddTail(mark("cmd2", "c2", 0));
  list.AddTail(folder("F", 0));
  list.AddTail(mark("in F", "/f1", 1));
  list.AddTail(mark("top", "/t", 0));
  list.AddTail(folder("G", 0));
  const std::string text = list.SubtreeText(2);
  EXPECT_EQ(text.find("<DL><p>\r\n<DT><H3 >F"), 0u);
  // Paste on a bookmark: right after it; on a folder: its first child.
  EXPECT_EQ(list.PasteText(4, text), 6u);
  EXPECT_EQ(list.at(5).strTitle, "F");
  EXPECT_EQ(list.at(5).nLevel, 0);
  EXPECT_EQ(list.at(6).nLevel, 1);
  EXPECT_EQ(list.PasteText(7, text), 9u);
  EXPECT_EQ(list.at(8).strTitle, "F");
  EXPECT_EQ(list.at(8).nLevel, 1);
  std::string error;
  EXPECT_EQ(list.PasteText(2, "<DT><A HREF=\"/broken", &error), rc::CBookmarkList::npos);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(list.size(), 10u);
  // A folder cannot go into itself; moved onto the root it becomes the first top-level entry.
  EXPECT_FALSE(list.MoveSubtree(7, 9));
  ASSERT_TRUE(list.MoveSubtree(7, rc::CBookmarkList::npos));
  EXPECT_EQ(list.at(2).strTitle, "G");
  EXPECT_EQ(list.at(3).strTitle, "F");
  EXPECT_EQ(list.at(3).nLevel, 1);
  EXPECT_EQ(list.at(4).nLevel, 2);
  EXPECT_EQ(list.size(), 10u);
  // A bookmark dropped on a bookmark follows it as its sibling.
  ASSERT_TRUE(list.MoveSubtree(4, 6));
  EXPECT_EQ(list.at(6).strTitle, "in F");
  EXPECT_EQ(list.at(6).nLevel, 1);  // the level of the bookmark it was dropped on
  EXPECT_EQ(list.at(5).strTitle, "in F");
}

}  // namespace
