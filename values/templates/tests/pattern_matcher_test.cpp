#include "valuetemplates/pattern_matcher.h"

#include <gtest/gtest.h>

#include "testsupport/template_test_support.h"
#include "testsupport/thrown.h"
#include "valuetemplates/template_reader.h"
#include "values/identifier_tables.h"

namespace {

using template_test::show;

class PatternMatcher : public ::testing::Test {
 protected:
  // The template text read as a value.
  Anyval* val(const char* text) {
    const char* cursor = text;
    return read_template_value(&alloc_, &cursor);
  }

  ts::testing::TestAllocator alloc_;
  template_test::Values make_{&alloc_};
};

TEST_F(PatternMatcher, ShapesWithoutCaptures) {
  const struct {
    const char* value;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"(a b)", "(*%a *%a)", true},
      {"(a b c)", "(*%a *%a)", false},  // elements left over
      {"(a)", "(*%a *%a)", false},      // list runs out first
      {"(a b c)", "(*%a *%...)", true},
      {"()", "(*%a *%...)", false},
      {"()", "()", true},
      {"(foo 1)", "(foo *%n)", true},
      {"(@foo 1)", "(foo *%n)", true},  // a string of that text
      {"(Foo 1)", "(foo *%n)", false},  // case-sensitive
      {"(foo x)", "(foo *%n)", false},
      {"(foo (a))", "(foo *%l)", true},
      {"(foo a)", "(foo *%l)", false},
      {"(foo a)", "(foo *%i)", true},
      {"(foo @a)", "(foo *%i)", false},
      {"x", "(*%a)", false},             // a list pattern needs a list
      {"x", "x", true},
      {"(-DEFINE (f x) 2)", "(-DEFINE *%a *%a)", true},
      {"(a ; comment\n b)", "(a ; (\n b)", true},
      {"((a b) c)", "((a *%a) *%...)", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(anyval_matches(val(c.value), c.pattern), c.matches) << c.value << " ~ " << c.pattern;
}

TEST_F(PatternMatcher, CapturesInPatternOrder) {
  Anyval* name = nullptr;
  Anyval* value = nullptr;
  EXPECT_TRUE(anyval_matches(val("(x (1 2))"), "(%a %a)", &name, &value));
  EXPECT_EQ(show(name), "x");
  EXPECT_EQ(show(value), "(1 2)");

  Anyval* v = nullptr;
  Anyval* s = nullptr;
  Cons* rest = reinterpret_cast<Cons*>(&alloc_);  // overwritten by the match
  EXPECT_TRUE(anyval_matches(val("(-NUMERIC_EVAL (-range (-EQUALS i 1) n))"),
                             "(-NUMERIC_EVAL (-range (-EQUALS %i %a) %...))", &v, &s, &rest));
  EXPECT_EQ(show(v), "i");
  EXPECT_EQ(show(s), "1");
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(list_length(rest), 1);
  EXPECT_EQ(show(rest->hd()), "n");

  // A rest capture of an exhausted list receives null.
  Anyval* only = nullptr;
  rest = reinterpret_cast<Cons*>(&alloc_);
  EXPECT_TRUE(anyval_matches(val("(a)"), "(%a %...)", &only, &rest));
  EXPECT_EQ(rest, nullptr);

  // Numbers include big complex numbers.
  Anyval* n = nullptr;
  Anyval* big = reinterpret_cast<Anyval*>(aBigComplex::mk(&alloc_, aString::mk(&alloc_, "1"),
                                                         nullptr));
  EXPECT_TRUE(anyval_matches(big, "%n", &n));
  EXPECT_EQ(n, big);
}

TEST_F(PatternMatcher, NullElementsAndUnknownDirectives) {
  Cons* cells = make_.chain({make_.id("f"), nullptr});
  Anyval* list = reinterpret_cast<Anyval*>(aList::mk(&alloc_, cells, 0));
  Anyval* a = nullptr;
  EXPECT_FALSE(anyval_matches(list, "(f %a)", &a)) << "a capturing element fails on null";
  EXPECT_TRUE(anyval_matches(list, "(f *%a)"));
  EXPECT_FALSE(anyval_matches(list, "(f *%i)"));
  EXPECT_FALSE(anyval_matches(nullptr, "(f)"));
  EXPECT_FALSE(anyval_matches(nullptr, "f"));

  // "%q" builds nothing and takes no capture argument: (%q %a) is the pattern (%a).
  Anyval* x = nullptr;
  EXPECT_TRUE(anyval_matches(val("(y)"), "(%q %a)", &x));
  EXPECT_EQ(show(x), "y");
  EXPECT_FALSE(anyval_matches(val("y"), "%q"));
}

TEST_F(PatternMatcher, FailedMatchMayHaveWrittenEarlierCaptures) {
  Anyval* first = nullptr;
  Anyval* second = nullptr;
  EXPECT_FALSE(anyval_matches(val("(a b c)"), "(%a %a)", &first, &second));
  EXPECT_EQ(show(first), "a");
}

// The engine's templates, as the compiler and the bridge use them.
TEST_F(PatternMatcher, AnyvalFormatBuildsTheEngineTemplates) {
  Anyval* x = make_.id("x");
  Anyval* y = make_.id("y");
  Anyval* z = make_.num(3);
  EXPECT_EQ(show(anyval_format(&alloc_, "(-let ((%a %a))   %a)", x, y, z)), "(-let ((x y)) 3)");
  EXPECT_EQ(show(anyval_format(&alloc_, "`(%a ,%a)", x, y)),
            "(-mkListOfUV (-COMPILE_LITERAL x) y)");
  Cons* abc = make_.chain({make_.id("a"), make_.id("b"), make_.id("c")});
  EXPECT_EQ(show(anyval_format(&alloc_, "(-mkListOfUV ^%c)", abc)), "(-mkListOfUV a b c)");
  EXPECT_EQ(show(anyval_format(&alloc_, "'%a", x)), "(-COMPILE_LITERAL x)");
  EXPECT_EQ(show(anyval_format(&alloc_, "'3")), "3");
  EXPECT_EQ(show(anyval_format(&alloc_, "@foo")), "\"foo\"");
  EXPECT_EQ(show(anyval_format(&alloc_, "(a ; comment up to the end\nb)")), "(a b)");
  EXPECT_EQ(show(anyval_format(&alloc_, "(Compile10 (-mkEnv %a) '%a)", x, y)),
            "(Compile10 (-mkEnv x) (-COMPILE_LITERAL y))");
  EXPECT_EQ(show(anyval_format(&alloc_, "(-SINGLE_DEFINE %i %a)", "v", z)),
            "(-SINGLE_DEFINE v 3)");

  auto key = [&](const char* text) {
    return ts::testing::thrown_key([&] { anyval_format(&alloc_, text); });
  };
  EXPECT_EQ(key("%q"), "bad format");
  EXPECT_EQ(key("1e"), "bad number");
  EXPECT_EQ(key("(2e+ x)"), "bad number");
  EXPECT_EQ(key("e1"), "");  // a word
  EXPECT_EQ(key("-."), "bad number");
  EXPECT_EQ(key("@ foo"), "@ must be followed by string");
}

}  // namespace
