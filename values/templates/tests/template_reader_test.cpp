#include "valuetemplates/template_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "gcext/gc_containers.h"
#include "testsupport/template_test_support.h"
#include "valuetemplates/template_chars.h"
#include "values/identifier_tables.h"

namespace {

using template_test::items;
using template_test::show;

class TemplateReader : public ::testing::Test, public ts::gc_scanned {
 protected:
  // Reads the whole text as one value with no placeholder values.
  std::string read(const char* text) {
    const char* cursor = text;
    return show(read_template_value(&alloc_, &cursor));
  }
  // The key thrown for the text, or "" when it reads.
  std::string failure(const char* text) {
    const char* cursor = text;
    try {
      read_template_value(&alloc_, &cursor);
    } catch (const char* key) {
      EXPECT_EQ(cursor, text) << "a failed read moves the cursor";
      return key;
    }
    return "";
  }

  ts::testing::TestAllocator alloc_;
  template_test::Values make_{&alloc_};
};

TEST_F(TemplateReader, PlainForms) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"(a b)", "(a b)"},
      {"(a ; a comment (with parentheses\n b)", "(a b)"},
      {"(a\t;one\r;two\n b)", "(a b)"},
      {"(a;b c)", "(a;b c)"},  // no separator before ';': an ordinary character
      {";x", ";x"},
      {"  (  )  ", "()"},
      {"(-1.5 -x)", "(-1.5 -x)"},
      {"(.5 -.25 1e3 7abc)", "(0.5 -0.25 1000 7)"},
      {"a(b", "a(b"},
      {"(f(x) y)", "(f(x)"},  // a token ends at ')' but not at '('
      {"\"two words\"", "two words"},
      {"@\"two words\"", "\"two words\""},
      {"@tok", "\"tok\""},
      {"((a) ((b)) c)", "((a) ((b)) c)"},
      {"(-mkListOfUV ^(p q) r)", "(-mkListOfUV p q r)"},
      {"(^() a)", "(a)"},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.text), c.shown) << c.text;
}

TEST_F(TemplateReader, QuotedPosition) {
  EXPECT_EQ(read("'x"), "(-COMPILE_LITERAL x)");
  EXPECT_EQ(read("'3"), "3");
  EXPECT_EQ(read("'-2.5"), "-2.5");
  EXPECT_EQ(read("'(a (b c))"), "(-COMPILE_LITERAL (a (b c)))");
  EXPECT_EQ(read("'@s"), "(-COMPILE_LITERAL \"s\")");
  EXPECT_EQ(read("' \"q r\""), "(-COMPILE_LITERAL q r)");
  EXPECT_EQ(read("(-EVAL (Compile 0 '(-SYMBOLIC_EVAL x)))"),
            "(-EVAL (Compile 0 (-COMPILE_LITERAL (-SYMBOLIC_EVAL x))))");
  EXPECT_EQ(read("'`(a)"), "(-COMPILE_LITERAL (-mkListOfUV (-COMPILE_LITERAL a)))");

  // The wrapper's head is the shared identifier value.
  const char* text = "'x";
  Anyval* v = read_template_value(&alloc_, &text);
  EXPECT_EQ(items(v).at(0), reinterpret_cast<sAnyval*>(compileliteral_sUnIdent));
}

TEST_F(TemplateReader, BackquotedListQuotesAllButCommaAndCaret) {
  Anyval* v = make_.id("v");
  Cons* cells = make_.chain({make_.id("p"), make_.id("q")});
  const char* text = "`(f ,%a ^%c 2)";
  EXPECT_EQ(show(read_template_value(&alloc_, &text, v, cells)),
            "(-mkListOfUV (-COMPILE_LITERAL f) v p q 2)");
  EXPECT_EQ(*text, '\0');
  EXPECT_EQ(read("`  ((a) b)"),
            "(-mkListOfUV (-COMPILE_LITERAL (a)) (-COMPILE_LITERAL b))");
}

TEST_F(TemplateReader, PlaceholdersTakeArgumentsInTextOrder) {
  Anyval* a = make_.num(1, 2);
  Cons* cells = make_.chain({make_.num(7), make_.str("s")});
  const char* text = "(%s %a (%i %c) %n %f)";
  Anyval* v = read_template_value(&alloc_, &text, "text", a, "name", cells, 2, 0.5);
  EXPECT_EQ(show(v), "(\"text\" 1+2i (name (7 \"s\")) 2 0.5)");
  EXPECT_EQ(items(v).at(1), a) << "%a is the value itself, not a copy";
  const sAnyval* made_list = items(items(v).at(2)).at(1);
  EXPECT_EQ(as<sList>(made_list)->_list, cells) << "%c makes a list over the cells given";

  const char* quoted = "('%a '%n)";
  EXPECT_EQ(show(read_template_value(&alloc_, &quoted, make_.id("v"), 3)),
            "((-COMPILE_LITERAL v) (-COMPILE_LITERAL 3))");

  const char* nulls = "(%a %c %i)";
  EXPECT_EQ(show(read_template_value(&alloc_, &nulls, static_cast<Anyval*>(nullptr),
                                     static_cast<Cons*>(nullptr), static_cast<const char*>(""))),
            "(null () )");
}

TEST_F(TemplateReader, MatrixPlaceholderGivesTheLiteralList) {
  aMatrix* m = make_.matrix(2, 2, {1, 3, 2, 4});
  const char* text = "(-DEFINE x %m)";
  EXPECT_EQ(show(read_template_value(&alloc_, &text, reinterpret_cast<Anyval*>(m))),
            "(-DEFINE x (-mkMatrix 2 2 1 2 3 4))");

  aMatrix* big = make_.matrix(200, 60, std::vector<double>(200 * 60, 1.0));
  const char* alone = "%m";
  EXPECT_EQ(show(read_template_value(&alloc_, &alone, reinterpret_cast<Anyval*>(big))),
            "(-mkMatrix 200 60 <matrix too big>)");

  const char* other = "%m";
  Anyval* s = make_.str("not a matrix");
  EXPECT_EQ(read_template_value(&alloc_, &other, s), s);
}

TEST_F(TemplateReader, CursorAdvancesOneValueAtATime) {
  const char* text = " (a) b  @c ";
  const char* cursor = text;
  EXPECT_EQ(show(read_template_value(&alloc_, &cursor)), "(a)");
  EXPECT_EQ(show(read_template_value(&alloc_, &cursor)), "b");
  EXPECT_EQ(show(read_template_value(&alloc_, &cursor)), "\"c\"");
  EXPECT_EQ(std::string(cursor), " ");
  EXPECT_EQ(failure(cursor), "bad format") << "nothing left to read";
}

TEST_F(TemplateReader, MalformedTemplatesThrowTheirKey) {
  const struct {
    const char* text;
    const char* key;
  } cases[] = {
      {"(,x)", "bad format"},      // comma outside a backquoted list
      {"%q", "bad format"},        // unknown placeholder letter
      {"%", "bad format"},
      {"(^x)", "bad format"},      // splice of a non-list
      {"^(a)", "bad format"},      // splice outside a list
      {",x", "bad format"},
      {"`x", "bad format"},        // backquote without a list
      {"`", "bad format"},
      {"(a b", "bad format"},      // unclosed list
      {"(a ;)", "bad format"},     // the comment hides the closing parenthesis
      {"\"open", "bad format"},    // unclosed quoted name
      {"@\"open", "bad format"},
      {"", "bad format"},
      {")", "bad format"},
      {"'", "bad format"},
      {"('", "bad format"},
      {".x", "bad number"},
      {"-.", "bad number"},
      {"(1 ..)", "bad number"},
      {"1e", "bad number"},        // "%lf" needs the exponent's digits
      {"(1E- x)", "bad number"},
      {"(@ x)", "@ must be followed by string"},  // '@' takes no blank
      {"@", "@ must be followed by string"},
      {"(a @)", "@ must be followed by string"},
      {"@3", "@ must be followed by string"},      // a number, not a word
      {"@(a)", "@ must be followed by string"},
      {"@%a", "@ must be followed by string"},
  };
  for (const auto& c : cases) EXPECT_EQ(failure(c.text), c.key) << c.text;
}

TEST_F(TemplateReader, NestingIsBoundedNotRecursedWithoutLimit) {
  auto nested = [](int depth, char open, const char* inner, char close) {
    return std::string(depth, open) + inner + std::string(close ? depth : 0, close);
  };
  const int limit = VALUE_TEXT_MAX_NESTING;
  EXPECT_EQ(failure(nested(limit, '(', "x", ')').c_str()), "");
  EXPECT_EQ(failure(nested(limit + 1, '(', "x", ')').c_str()), "bad format");
  EXPECT_EQ(failure(nested(200000, '(', "", 0).c_str()), "bad format");
  EXPECT_EQ(failure(nested(200000, '\'', "x", 0).c_str()), "bad format");
  EXPECT_EQ(failure(nested(200000, '`', "", 0).c_str()), "bad format");
  std::string backquotes;
  for (int k = 0; k < 100000; ++k) backquotes += "`(";
  EXPECT_EQ(failure(backquotes.c_str()), "bad format");
}

// Placeholder values from an object: reads past the arguments given fail cleanly.
class ListedArguments final : public TemplateArguments {
 public:
  explicit ListedArguments(Anyval* only) : only_(only) {}
  Anyval* value() override {
    if (used_++ > 0) throw "bad format";
    return only_;
  }
  Cons* cells() override { throw "bad format"; }
  const char* text() override { throw "bad format"; }
  int integer() override { throw "bad format"; }
  double real() override { return std::bit_cast<double>(uint64_t{0xFFFF000000001234}); }

 private:
  Anyval* only_;
  int used_ = 0;
};

TEST_F(TemplateReader, ArgumentObjectSuppliesPlaceholders) {
  Anyval* v = make_.id("v");
  ListedArguments args(v);
  const char* text = "(x %a)";
  EXPECT_EQ(show(read_template_value_with(&alloc_, &text, args)), "(x v)");

  ListedArguments again(v);
  const char* two = "(%a %a)";
  EXPECT_THROW(read_template_value_with(&alloc_, &two, again), const char*);

  // A NaN handed in is stored as the default NaN: it can never read as a reference.
  ListedArguments nan_source(v);
  const char* f = "%f";
  Anyval* number = read_template_value_with(&alloc_, &f, nan_source);
  const double stored = as<sComplex>(number)->data.rp;
  EXPECT_EQ(std::bit_cast<uint64_t>(stored),
            std::bit_cast<uint64_t>(std::numeric_limits<double>::quiet_NaN()));
}

TEST(TemplateChars, BlankAndNumberCharacters) {
  for (char c : std::string("\t\n\r ")) EXPECT_TRUE(is_blank(c)) << int(c);
  for (char c : std::string("\v\fa;(")) EXPECT_FALSE(is_blank(c)) << int(c);
  for (char c : std::string("0123456789.")) EXPECT_TRUE(is_number_char(c)) << c;
  for (char c : std::string("-+eE ,")) EXPECT_FALSE(is_number_char(c)) << c;

  sComplex z{};
  set_number(&z, 1.5, -2);
  EXPECT_EQ(z.type, Num);
  EXPECT_EQ(z.data.rp, 1.5);
  EXPECT_EQ(z.data.ip, -2);
}

}  // namespace
