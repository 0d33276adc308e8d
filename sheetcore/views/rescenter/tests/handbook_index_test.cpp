#include <gtest/gtest.h>

#include <string>

#include "rescenter/handbook_index.h"

namespace {

std::string refs_bytes(std::initializer_list<std::pair<int, int>> refs) {
  std::string out;
  for (const auto& [page, region] : refs) {
    out.push_back(static_cast<char>(page & 0xFF));
    out.push_back(static_cast<char>(page >> 8));
    out.push_back(static_cast<char>(region & 0xFF));
    out.push_back(static_cast<char>(region >> 8));
  }
  return out;
}

TEST(IndexWords, SplitAtTheSecondCommaFromTheEnd) {
  std::vector<rc::IndexWord> words;
  ASSERT_TRUE(rc::ReadIndexWords(",0,0\r\na,b,3,120\r\nx=y[E],2,8\r\nnone,0,12\nlast,1,16", words));
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].display, "a,b");
  EXPECT_EQ(words[0].count, 3);
  EXPECT_EQ(words[0].offset, 120);
  EXPECT_EQ(words[1].display, "x=y  [Eq]");
  EXPECT_EQ(words[2].display, "last");  // the word of count 0 is not listed
  EXPECT_FALSE(rc::ReadIndexWords("good,1,0\nbad line\nlater,1,4\n", words));
  EXPECT_EQ(words.size(), 1u);
  EXPECT_FALSE(rc::ReadIndexWords("huge,1,99999999999999999999999\n", words));
}

TEST(IndexWords, TableHoldsAtMost8999Words) {
  std::string text;
  for (int i = 0; i < 9100; ++i) text += "w" + std::to_string(i) + ",1,0\n";
  std::vector<rc::IndexWord> words;
  EXPECT_FALSE(rc::ReadIndexWords(text, words));
  EXPECT_EQ(words.size(), rc::kMaxIndexWords);
}

TEST(IndexReferences, RecordsMustLieInsideTheFile) {
  const std::string rfs = refs_bytes({{4, 1}, {4, 2}, {7, 1}, {4, 3}});
  std::vector<rc::hbk_ref> refs;
  ASSERT_TRUE(rc::ReadIndexReferences(rfs, {"w", 4, 0}, refs));
  EXPECT_EQ(refs[2].page, 7);
  EXPECT_EQ(refs[3].region, 3);
  EXPECT_FALSE(rc::ReadIndexReferences(rfs, {"w", 5, 0}, refs));
  EXPECT_FALSE(rc::ReadIndexReferences(rfs, {"w", 1, 16}, refs));
  EXPECT_FALSE(rc::ReadIndexReferences(rfs, {"w", 1, -4}, refs));
  EXPECT_FALSE(rc::ReadIndexReferences(rfs, {"w", 0x7FFFFFFF, 4}, refs));
  EXPECT_TRUE(rc::ReadIndexReferences(rfs, {"w", 1, 12}, refs));
}

TEST(IndexReferences, RunsOfOnePageInFileOrder) {
  std::vector<rc::hbk_ref> refs;
  ASSERT_TRUE(rc::ReadIndexReferences(refs_bytes({{4, 1}, {4, 2}, {7, 1}, {4, 3}}), {"w", 4, 0}, refs));
  const std::vector<rc::IndexPageRun> runs = rc::GroupIndexRuns(refs);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].page, 4);
  EXPECT_EQ(runs[0].count, 2);
  EXPECT_EQ(runs[1].page, 7);
  EXPECT_EQ(runs[2].page, 4);
  EXPECT_EQ(runs[2].count, 1);
  EXPECT_EQ(refs[0].last, 1);
  EXPECT_EQ(refs[1].last, 2);
  EXPECT_EQ(refs[2].last, 3);
}

}  // namespace
