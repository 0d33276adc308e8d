// Rule text read from a stream, one value at a time.
#include "rules/rule_text_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "testsupport/test_collector.h"
#include "testsupport/value_text.h"

namespace {

using ts::testing::show;

// Every value of the text, shown, then "null" for the read that gave none.
std::string read_all(const std::string& text) {
  std::istringstream in(text);
  RuleTextReader reader(ts::testing::test_collector(), in);
  std::string shown;
  for (int i = 0; i < 20; ++i) {
    Anyval* v = reader.read_value();
    shown += show(v);
    if (v == nullptr) return shown;
    shown += " | ";
  }
  return shown + "...";
}

TEST(RuleTextReader, Forms) {
  ASSERT_NE(ts::testing::test_collector(), nullptr);
  const struct {
    std::string text;
    const char* values;
  } cases[] = {
      {"(a (b c) 1.5)", "(a (b c) 1.5) | null"},
      {"'x '3", "(-COMPILE_LITERAL x) | 3 | null"},
      {"`(a ,b ^(c d))", "(-mkListOfUV (-COMPILE_LITERAL a) b c d) | null"},
      {"@abc @\"two words\" \"two words\"", "\"abc\" | \"two words\" | two words | null"},
      {"-5 -x - -.5", "-5 | -x | - | -0.5 | null"},
      {"(1e3)", "(1000) | null"},            // the ')' ends the number token
      {"(7abc)", "(7) | null"},              // "%lf" reads the leading number
      {"(a\n;comment (x)\n b)", "(a b) | null"},
      {"(a ;comment\n)", "(a) | null"},
      {"(a;b)", "(a;b) | null"},             // ';' only after a blank starts a comment
      {";x (a)", ";x | (a) | null"},         // at the very start too
      {"(a , b)", "null"},                   // ',' outside a backquote
      {"(^x)", "null"},                      // splice of a non-list
      {"`x", "null"},
      {"(a %a)", "null"},                    // directives have no arguments here
      {"(a b", "null"},                      // cut off by the end
      {"(1e)", "null"},
      {"", "null"},
      {"  \n ", "null"},
      {"abc", "abc | null"},                 // a name ends at the end of the input
      {"\"open", "open | null"},
      {std::string("(a \0 b)", 7), "null"},  // NUL cannot start a form
      {std::string("ab\0cd", 5), "ab | null"},
      {"(a) )", "(a) | null"},
      {"@", "\"\" | null"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_all(c.text), c.values) << c.text;
}

TEST(RuleTextReader, NestingIsBounded) {
  ASSERT_NE(ts::testing::test_collector(), nullptr);
  const std::string deep(5000, '(');
  EXPECT_EQ(read_all(deep + "a" + std::string(5000, ')')), "null");
  EXPECT_EQ(read_all(std::string(5000, '\'') + "a"), "null");
  const std::string fine(900, '(');
  EXPECT_NE(read_all(fine + "a" + std::string(900, ')')), "null");
}

TEST(RuleTextReader, ReadsOnAfterEachValue) {
  ASSERT_NE(ts::testing::test_collector(), nullptr);
  std::istringstream in("(a) -b (c)");
  RuleTextReader reader(ts::testing::test_collector(), in);
  EXPECT_EQ(show(reader.read_value()), "(a)");
  EXPECT_EQ(show(reader.read_value()), "-b");  // looked two characters ahead
  EXPECT_EQ(show(reader.read_value()), "(c)");
  EXPECT_EQ(reader.read_value(), nullptr);
  EXPECT_EQ(reader.read_value(), nullptr);
}

}  // namespace
