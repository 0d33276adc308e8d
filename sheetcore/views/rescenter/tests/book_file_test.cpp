#include <gtest/gtest.h>

#include "rescenter/book_file.h"

namespace {

rc::BookFile read_ok(const std::string& text) {
  rc::BookFile book;
  EXPECT_EQ(rc::ReadBookText(text, book), rc::BookReadStatus::ok) << text;
  return book;
}

TEST(BookFile, VersionLineAfterCommentsAndBlankLines) {
  const rc::BookFile book = read_ok("; a comment\n\n   \t\n  ;another\n .version 3\r\nintro\n");
  EXPECT_EQ(book.version, 3.0);
  ASSERT_EQ(book.pages.size(), 1u);
  rc::BookFile refused;
  EXPECT_EQ(rc::ReadBookText(".version 2.9\nintro\n", refused), rc::BookReadStatus::bad_version);
  EXPECT_EQ(rc::ReadBookText("intro\n.version 3\n", refused), rc::BookReadStatus::bad_version);
  EXPECT_EQ(rc::ReadBookText("", refused), rc::BookReadStatus::bad_version);
  EXPECT_EQ(rc::ReadBookText(".version x\n", refused), rc::BookReadStatus::bad_version);
}

struct PageCase {
  const char* line;
  const char* name;
  const char* file;
  bool skip;
  bool autosave;
  const char* title;  // null: none
};

class PageLineTest : public testing::TestWithParam<PageCase> {};

TEST_P(PageLineTest, WordsMarksAndTitle) {
  const PageCase& c = GetParam();
  const rc::BookPageLine page = rc::ParsePageLine(c.line);
  EXPECT_EQ(page.name, c.name);
  EXPECT_EQ(page.file, c.file);
  EXPECT_EQ(page.skip, c.skip);
  EXPECT_EQ(page.autosave, c.autosave);
  EXPECT_EQ(page.has_title, c.title != nullptr);
  if (c.title != nullptr) EXPECT_EQ(page.title, c.title);
}

INSTANTIATE_TEST_SUITE_P(
    Book, PageLineTest,
    testing::Values(PageCase{"intro : Introduction", "intro", "", false, false, " Introduction"},
                    PageCase{"intro skip", "intro", "", true, false, nullptr},
                    PageCase{"intro intro.tsd autosave", "intro", "intro.tsd", false, true, nullptr},
                    PageCase{"intro intro.tsd other", "intro", "intro.tsd", false, false, nullptr},
                    PageCase{"intro autosave", "intro", "", false, true, nullptr},
                    PageCase{"intro a.tsd skip_autosave extra", "intro", "a.tsd", true, true, nullptr},
                    PageCase{"intro Skip", "intro", "Skip", false, false, nullptr},
                    PageCase{"p C:\\pages\\intro.tsd", "p", "C", false, false, "\\pages\\intro.tsd"}));

TEST(BookFile, KeywordLinesAreFoundAnywhereInTheLine) {
  const rc::BookFile book = read_ok(
      ".version 3.1\n.title Guide\npal.palette\nmy.path.tsd\n  .path  pages  \nthe.title.tsd\nintro\n");
  EXPECT_TRUE(book.has_title);
  EXPECT_EQ(book.title, ".tsd");  // the later ".title" line wins
  ASSERT_EQ(book.path_values.size(), 2u);
  EXPECT_EQ(book.path_values[0], ".tsd");
  EXPECT_EQ(book.path_values[1], "pages");
  ASSERT_EQ(book.pages.size(), 1u);
  EXPECT_EQ(book.pages[0].name, "intro");
}

TEST(BookFile, PathFoldersAgainstTheBookFolder) {
  EXPECT_EQ(rc::BookPathFolder("pages", "/books/"), "/books/pages/");
  EXPECT_EQ(rc::BookPathFolder("/abs/pages", "/books/"), "/abs/pages/");
  EXPECT_EQ(rc::BookPathFolder("http://h/p", "/books/"), "http://h/p/");
  EXPECT_EQ(rc::BookPathFolder("pages", "http://h/b/"), "http://h/b/pages/");
  EXPECT_EQ(rc::BookPathFolder("pages/", "/books/"), "/books/pages//");
}

TEST(BookFile, LongLinesWordsAndHostileSizesAreBounded) {
  // A line longer than 256 characters goes on as the next line.
  const std::string long_name(300, 'n');
  const rc::BookFile book = read_ok(".version 3\n" + long_name + "\n");
  ASSERT_EQ(book.pages.size(), 2u);
  EXPECT_EQ(book.pages[0].name.size(), rc::kBookWordLimit);
  EXPECT_EQ(book.pages[1].name, std::string(44, 'n'));
  std::string many = ".version 3\n";
  for (size_t i = 0; i <= rc::kMaxBookPages; ++i) many += "p" + std::to_string(i) + "\n";
  rc::BookFile refused;
  EXPECT_EQ(rc::ReadBookText(many, refused), rc::BookReadStatus::too_many_pages);
  EXPECT_TRUE(refused.pages.empty());
  const std::string huge(rc::kMaxBookFileBytes + 1, ' ');
  EXPECT_EQ(rc::ReadBookText(huge, refused), rc::BookReadStatus::too_large);
}

}  // namespace
