#include <gtest/gtest.h>

#include <string>

#include "rescenter/book_page_table.h"

namespace {

rc::CBookPageTable table_of(std::initializer_list<const char*> names) {
  rc::CBookPageTable table;
  for (const char* n : names) table.AddPage(n, nullptr, false, false, nullptr);
  return table;
}

TEST(NamePool, HashesAndComparesWithoutCase) {
  rc::CNamePool pool;
  const int id = pool.Add("Intro.TSD");
  EXPECT_GT(id, 0);
  EXPECT_EQ(pool.Add("intro.tsd"), id);
  EXPECT_EQ(pool.Find("INTRO.tsd"), id);
  EXPECT_STREQ(pool.GetName(id), "Intro.TSD");
  EXPECT_EQ(pool.Find("other"), 0);
  EXPECT_EQ(pool.Add(nullptr), 0);
  // h = 2h + lower(c): "ab" gives 2 * 97 + 98.
  EXPECT_EQ(rc::CNamePool::Hash("AB"), 2u * 97u + 98u);
  // Bytes from 128 up count as negative numbers.
  EXPECT_EQ(rc::CNamePool::Hash("\xff"), static_cast<unsigned>(-1));
}

TEST(NamePool, CollidingNamesProbeDownwardAndFillToCapacity) {
  rc::CNamePool pool;
  int added = 0;
  for (int i = 0; i < rc::CNamePool::kSlots + 10; ++i)
    if (pool.Add(("page" + std::to_string(i)).c_str()) != 0) ++added;
  EXPECT_EQ(added, rc::CNamePool::kSlots - 1);
  EXPECT_NE(pool.Find("page17"), 0);
  EXPECT_EQ(pool.Add("one more"), 0);
}

TEST(BookPageTable, NavigationPagesByFixedNames) {
  EXPECT_EQ(table_of({"toc.tsd", "a"}).GetTocName(), "TOC.TSD");
  EXPECT_EQ(table_of({"SPLASH.TSD", "TOC"}).GetStartPageName(), "SPLASH.TSD");
  EXPECT_EQ(table_of({"TOC", "b"}).GetStartPageName(), "TOC");
  EXPECT_EQ(table_of({"a", "b"}).GetStartPageName(), "");
  EXPECT_EQ(table_of({"INDEX", "IDX"}).GetIndexName(), "IDX");
  rc::CBookPageTable toc = table_of({"a", "toc.tsd"});
  toc.GoToIndex(0);
  EXPECT_TRUE(toc.FindPage(toc.GetTocName().c_str()));
  EXPECT_EQ(toc.GetCurrentIndex(), 1);
}

TEST(BookPageTable, NextAndPreviousPassOverSkippedPagesOnlyWhenAsked) {
  rc::CBookPageTable table;
  table.AddPage("A", nullptr, false, false, nullptr);
  table.AddPage("B", nullptr, true, false, nullptr);
  table.AddPage("C", nullptr, false, true, "Third");
  ASSERT_TRUE(table.GoToIndex(0));
  ASSERT_TRUE(table.Next());
  EXPECT_TRUE(table.IsCurrentSkipped());
  ASSERT_TRUE(table.Next());
  EXPECT_STREQ(table.GetCurrentPageName(), "C");
  EXPECT_TRUE(table.IsCurrentAutosave());
  EXPECT_FALSE(table.Next());
  EXPECT_STREQ(table.GetCurrentPageName(), "C");
  EXPECT_TRUE(table.FindPage("B"));  // a skipped page is still found by name
  EXPECT_STREQ(table.GetPageNameAt(1), "B");
  EXPECT_EQ(table.GetPageNameAt(3), nullptr);
  EXPECT_FALSE(table.GoToIndex(5));
  EXPECT_EQ(table.GetCurrentIndex(), 2);
}

TEST(BookPageTable, PageNamesWinOverFileNamesNearestForwardFirst) {
  rc::CBookPageTable table;
  table.AddPage("one", nullptr, false, false, nullptr);
  table.AddPage("two", "X", false, false, nullptr);
  table.AddPage("three", nullptr, false, false, nullptr);
  table.AddPage("four", nullptr, false, false, nullptr);
  table.AddPage("X", "x5.tsd", false, false, "Five");
  table.AddPage("dup", nullptr, false, false, "first dup");
  table.AddPage("dup", nullptr, false, false, "second dup");
  table.GoToIndex(0);
  ASSERT_TRUE(table.FindPage("X"));
  EXPECT_EQ(table.GetCurrentIndex(), 4);
  EXPECT_STREQ(table.GetFileName("X"), "x5.tsd");
  EXPECT_STREQ(table.GetFileName("one"), "one");
  EXPECT_EQ(table.GetFileName("nobody"), nullptr);
  // From the last page the backward search finds the nearer duplicate.
  table.GoToIndex(6);
  ASSERT_TRUE(table.FindPage("dup"));
  EXPECT_EQ(table.GetCurrentIndex(), 6);
  table.GoToIndex(0);
  ASSERT_TRUE(table.FindPage("dup"));
  EXPECT_EQ(table.GetCurrentIndex(), 5);
  // Only a file name: the first page that names it.
  table.GoToIndex(6);
  ASSERT_TRUE(table.FindPage("x5.tsd"));
  EXPECT_EQ(table.GetCurrentIndex(), 4);
}

TEST(BookPageTable, TitlesAreCutTo63CharactersAndEmptyTableFindsNothing) {
  rc::CBookPageTable table;
  EXPECT_FALSE(table.FindPage("TOC"));
  EXPECT_EQ(table.GetTocName(), "");
  EXPECT_EQ(table.GetIndexName(), "");
  EXPECT_FALSE(table.Next());
  EXPECT_FALSE(table.Prev());
  EXPECT_TRUE(table.IsCurrentSkipped());
  const std::string long_title(70, 't');
  table.AddPage("p", nullptr, false, false, long_title.c_str());
  EXPECT_EQ(table.GetTitle("p"), std::string(63, 't'));
  table.Clear();
  EXPECT_EQ(table.GetCount(), 0);
  EXPECT_FALSE(table.ContainsName("p"));
}

}  // namespace
