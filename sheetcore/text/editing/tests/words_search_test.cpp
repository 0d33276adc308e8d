// Words, string search, the search interface of Find and Replace, and text extraction.
#include <memory>

#include "sheettext/text_search.h"
#include "sheettext/text_words.h"
#include "text_fixture.h"

namespace {

class Words : public TextEditing {
 protected:
  void set_text(const std::string& t) {
    if (!t.empty()) txt::insert_string(*region, t.data(), static_cast<int32_t>(t.size()));
    steps.clear();
  }
  std::pair<int32_t, int32_t> word_at(int32_t p) {
    int32_t s = p, e = -1;
    if (txt::get_curr_word(*region, s, e) == 0) return {-1, -1};
    return {s, e};
  }
  int32_t find(const char* what, int32_t from, int match_case, int whole_word) {
    int32_t found = -1, pos = from;
    return txt::find_string(*region, found, pos, what, -1, match_case, whole_word) != 0 ? found : -1;
  }
  static const txtSelection& as_text(const std::unique_ptr<Selection>& s) {
    return dynamic_cast<const txtSelection&>(*s);
  }
};

TEST_F(Words, TheWordAtAPosition) {
  set_text("Hello, world.  end");
  struct Case {
    int32_t at, start, end;
  };
  for (const Case c : {Case{0, 0, 6}, {5, 0, 6}, {6, 0, 6}, {7, 7, 13}, {13, 7, 13}, {14, 7, 13}, {17, 15, 18}}) {
    SCOPED_TRACE(c.at);
    EXPECT_EQ(word_at(c.at), std::make_pair(c.start, c.end));
  }
}

TEST_F(Words, NoWordsInEmptyOrBlankText) {
  int32_t s = 0, e = 0;
  EXPECT_EQ(txt::get_frst_word(*region, s, e), 0);
  int flags = 0;
  EXPECT_EQ(txt::get_frst_word(*region, flags), 0);
  EXPECT_EQ(flags & 4, 4);
  set_text("   ");
  EXPECT_EQ(word_at(1), std::make_pair(-1, -1));
}

TEST_F(Words, StepsFromWordToWord) {
  set_text("one two\tthree");
  int32_t s = 0, e = 0;
  ASSERT_EQ(txt::get_frst_word(*region, s, e), 1);
  EXPECT_EQ(std::make_pair(s, e), std::make_pair(0, 3));
  ASSERT_EQ(txt::get_next_word(*region, s, e), 1);
  EXPECT_EQ(std::make_pair(s, e), std::make_pair(4, 7));
  ASSERT_EQ(txt::get_next_word(*region, s, e), 1);
  EXPECT_EQ(txt::get_next_word(*region, s, e), 0);
  EXPECT_EQ(std::make_pair(s, e), std::make_pair(8, 13));
  ASSERT_EQ(txt::get_prev_word(*region, s, e), 1);
  EXPECT_EQ(std::make_pair(s, e), std::make_pair(4, 7));
  ASSERT_EQ(txt::get_last_word(*region, s, e), 1);
  EXPECT_EQ(s, 8);
}

TEST_F(Words, TheSpellCheckersStepsSelectEachWordThenEmptyTheSelection) {
  set_text("ab cd");
  int flags = 0x40;
  ASSERT_EQ(txt::get_frst_word(*region, flags), 1);
  EXPECT_EQ(flags & 0x81, 0x81);
  EXPECT_EQ(region->selection().end.pos, 2);
  ASSERT_EQ(txt::get_next_word(*region, flags), 1);
  EXPECT_EQ(region->selection().start.pos, 3);
  EXPECT_EQ(flags & 2, 2);
  EXPECT_EQ(txt::get_next_word(*region, flags), 0);
  EXPECT_EQ(flags & 4, 4);
  EXPECT_EQ(region->selection().flags, SelectRange::COLLAPSED);
  EXPECT_EQ(region->selection().start.pos, 0);
}

TEST_F(Words, FindStringRules) {
  struct Case {
    const char* text;
    const char* word;
    int match_case, whole_word;
    int32_t found;
  };
  const Case cases[] = {
      {"the cat.", "cat", 1, 1, 4},      {"a cat", "cat", 1, 1, 2},     {"concat", "cat", 1, 1, -1},
      {"cats", "cat", 1, 1, -1},         {"(cat", "cat", 1, 1, -1},     {"cat) x", "cat", 1, 1, 0},
      {"xABC", "abc", 0, 0, 1},          {"xABC", "abc", 1, 0, -1},     {"\xe9t\xc9T", "\xc9t", 0, 0, 2},
      {"ab", "abc", 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    select(0, region->get_size());
    if (region->get_size() > 0) txt::key(*region, txt::CMD_DELETE, "0 0 0");
    set_text(c.text);
    EXPECT_EQ(find(c.word, 0, c.match_case, c.whole_word), c.found);
  }
}

TEST_F(Words, SearchTextEscapes) {
  EXPECT_EQ(txt::expand_search_text("^^t"), "^\t");
  EXPECT_EQ(txt::expand_search_text("a^pb^l^\\"), "a\rb\n\\");
  EXPECT_EQ(txt::expand_search_text("x\\\\y"), "x\\y");
}

TEST_F(Words, SearchingAcrossAParagraphMarkAndOnwards) {
  set_text("xa\rbq a\rb");
  std::unique_ptr<Selection> at = txt::start_search(*region, 0);
  std::unique_ptr<Selection> m = txt::search(*region, *at, "a^pb", 1, 0, 0, 1);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(as_text(m).start(), 1u);
  m = txt::search(*region, *m, "a^pb", 1, 0, 0, 1);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(as_text(m).start(), 6u);
  EXPECT_EQ(txt::search(*region, *m, "a^pb", 1, 0, 0, 1), nullptr);
  // Backward from the second match finds the first.
  m = txt::search(*region, *m, "a^pb", 0, 0, 0, 1);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(as_text(m).start(), 1u);
  EXPECT_EQ(as_text(m).direction, -1);
  // Not text search, or another region's position: nothing.
  EXPECT_EQ(txt::search(*region, *at, "a", 1, 0, 0, 0), nullptr);
}

TEST_F(Words, RepeatedReplaceWalksThroughTheText) {
  set_text("cat cat cats");
  std::unique_ptr<Selection> at = txt::start_search(*region, 0);
  int replaced = 0;
  while (std::unique_ptr<Selection> m = txt::search(*region, *at, "cat", 1, 0, 1, 1)) {
    ASSERT_EQ(txt::can_replace(*region, *m, "cat", 0, 1), 1);
    at = txt::replace(*region, *m, "dog", 1);
    ASSERT_NE(at, nullptr);
    ++replaced;
  }
  EXPECT_EQ(replaced, 2);
  EXPECT_EQ(region->text(), "dog dog cats");
  EXPECT_EQ(codes(), (std::vector<unsigned>{txt::EK_REPLACE, txt::EK_REPLACE}));
}

TEST_F(Words, CanReplaceWithAndWithoutWholeWords) {
  set_text("cats");
  const txtSelection held(region, 0, 4);
  EXPECT_EQ(txt::can_replace(*region, held, "cat", 0, 0), 1);
  EXPECT_EQ(txt::can_replace(*region, held, "cat", 0, 1), 0);
  EXPECT_EQ(txt::can_replace(*region, held, "CATS", 1, 1), 0);
  EXPECT_EQ(txt::can_replace(*region, held, "CATS", 0, 1), 1);
}

TEST_F(Words, ShowingAParagraphMarkMatchPutsTheCaretBesideIt) {
  set_text("a\rb");
  txtSelection mark(region, 1, 2);
  mark.direction = 1;
  txt::SetCurrentSelection(*region, mark);
  EXPECT_EQ(region->selection().start.pos, 2);
  EXPECT_EQ(region->selection().flags, SelectRange::COLLAPSED);
  mark.direction = -1;
  txt::SetCurrentSelection(*region, mark);
  EXPECT_EQ(region->selection().start.pos, 1);
}

TEST_F(Words, ExtractingRanges) {
  set_text("abcdef");
  char buffer[8] = "zzzzzzz";
  EXPECT_EQ(txt::extract_string(*region, 2, 2, buffer), 0);
  EXPECT_EQ(txt::extract_string(*region, 4, 9, buffer), 0);
  caret(1);
  EXPECT_EQ(txt::extract_string(*region, buffer), 0);
  EXPECT_STREQ(buffer, "zzzzzzz");
  select(1, 4);
  ASSERT_EQ(txt::extract_string(*region, buffer), 1);
  EXPECT_STREQ(buffer, "bcd");
}

}  // namespace
