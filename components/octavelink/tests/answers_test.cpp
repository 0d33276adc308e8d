// Reading the script program's answers, and quoting texts into its commands.
#include "octavelink/answers.h"

#include <gtest/gtest.h>

namespace {

using namespace octavelink;

TEST(Answers, Version) {
  const struct {
    std::string answer;
    const char* text;
    int major;
  } good[] = {{"ans = 7.3.0\n", "7.3.0", 7},
              {"\r\nans = \r\n\r\n5.2.0.3084\r\n\r\n", "5.2.0.3084", 5},
              {"ans = 10.1\nmore\n", "10.1", 10}};
  for (const auto& c : good) {
    const auto v = read_version_answer(c.answer);
    ASSERT_TRUE(v) << c.answer;
    EXPECT_EQ(v->text, c.text);
    EXPECT_EQ(v->major, c.major);
  }
  const std::vector<std::string> bad_answers = {
      "", "ans = ", "error: version undefined", "ans = 7", "ans = .3",
      std::string(5000, '9') + ".1"};
  for (const std::string& bad : bad_answers)
    EXPECT_FALSE(read_version_answer(bad)) << bad.substr(0, 40);
  // A long version text is cut at 99 characters.
  const auto longer = read_version_answer("ans = 1." + std::string(500, '2'));
  ASSERT_TRUE(longer);
  EXPECT_EQ(longer->text.size(), 99u);
}

TEST(Answers, LastErrorAndFigure) {
  EXPECT_EQ(read_error_answer("ans = \n"), "");
  EXPECT_EQ(read_error_answer("ans = boom here\n"), "boom here");
  EXPECT_EQ(read_error_answer("no mark at all"), "no mark at all");
  // Only the first MAX_ANSWER_BYTES count.
  EXPECT_EQ(read_error_answer("ans = " + std::string(5000, 'x')).size(), MAX_ANSWER_BYTES - 6);

  for (const char* yes : {"yes\n", "YES", " Yes \r\n"}) EXPECT_TRUE(read_figure_answer(yes));
  for (const char* no : {"no\n", "", "yes please", "ye"}) EXPECT_FALSE(read_figure_answer(no));
}

TEST(Answers, QuotedLiterals) {
  EXPECT_EQ(quoted_literal("/tmp/a b"), "'/tmp/a b'");
  EXPECT_EQ(quoted_literal("it's'); system('x"), "'it''s''); system(''x'");
  EXPECT_FALSE(quoted_literal("a\nb"));
  EXPECT_FALSE(quoted_literal(std::string("a\0b", 3)));
}

}  // namespace
