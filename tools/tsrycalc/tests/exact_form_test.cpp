// The exact form of request values: what the value text form would misread comes back as the
// very same value, texts that are no value are refused at their place, and typed scripts'
// request scripts read in it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "exact_form.h"
#include "script.h"
#include "testsupport/core_text.h"
#include "testsupport/test_collector.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/equality.h"
#include "valueops/parse_anyval.h"

namespace tsrycalc {
namespace {

class ExactForm : public ::testing::Test {
 protected:
  Anyval* id(const char* name) { return value_of(aIdentifier::mk(gc, name)); }
  Anyval* num(double re, double im = 0) { return value_of(make_number(gc, re, im)); }
  Anyval* list(std::initializer_list<Anyval*> items) {
    Cons* cells = nullptr;
    for (auto it = std::rbegin(items); it != std::rend(items); ++it) cells = Cons::mk(gc, *it, cells);
    return value_of(aList::mk(gc, cells, 0));
  }
  std::string text(const Anyval* v) {
    std::string out, problem;
    EXPECT_TRUE(append_exact_text(v, out, problem)) << problem;
    return out;
  }
  Anyval* back(const std::string& t) {
    ExactProblem problem;
    Anyval* v = read_exact_text(gc, t, problem);
    EXPECT_EQ(problem.message, "") << t;
    return v;
  }

  ItsAllocator* gc = ts::testing::test_collector();
};

// Values whose value text the reader would take for another value, or could not read at all.
TEST_F(ExactForm, ValuesTheTextFormMisreadsComeBackTheSame) {
  UnitPowers metre{};
  metre.dims[1] = 1;
  const struct {
    const char* what;
    Anyval* value;
    const char* text;
  } rows[] = {
      {"a number before a name that begins with E", list({id("-mult"), num(2), id("E")}), "('-mult n1p+1 'E)"},
      {"names beginning with e, i and j", list({num(48), id("e1"), id("in"), id("j")}), "(n1.8p+5 'e1 'in 'j)"},
      {"a prime and a Greek letter", list({id("y'"), id("\\p")}), "('y%27 '%5cp)"},
      {"infinity's Symbol code", id("\\\xA5"), "'%5c%a5"},
      {"the engine's marks", id("gg-rf-"), "'gg-rf-"},
      {"a name with a blank, a percent sign and a period", id("a b%.c"), "'a%20b%25.c"},
      {"a string with quotes, a semicolon and a line feed", value_of(aString::mk(gc, "say \"a;b\"\n")),
       "\"say%20%22a%3bb%22%0a\""},
      {"a complex number", num(0.1, -2.5), "n1.999999999999ap-4/-1.4p+1"},
      {"an empty list and a missing part", list({list({}), nullptr}), "(() ~)"},
      {"a translator's error", list({id("-CompileError"), error_value(gc, "error in constant", 2)}),
       "('-CompileError !error%20in%20constant:2)"},
      {"a number with a unit", value_of(aUnitedValue::mk(gc, value_of(aUnit::mk(gc, metre)), num(3))),
       "u(n0p+0 n1p+0 n0p+0 n0p+0 n0p+0 n0p+0 n0p+0 n0p+0 n0p+0 n1.8p+1)"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(text(r.value), r.text);
    Anyval* read = back(r.text);
    EXPECT_TRUE(DeepEquals(read, r.value)) << ts::testing::core_text(read);
  }
  // A missing value alone.
  EXPECT_EQ(text(nullptr), "~");
  ExactProblem problem;
  EXPECT_EQ(read_exact_text(gc, "~", problem), nullptr);
  EXPECT_EQ(problem.message, "");
}

TEST_F(ExactForm, NumbersKeepEveryBit) {
  const double numbers[] = {0.0, -0.0, 1.0, 0.1, 1.0 / 3, -1e-310, std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
  for (double re : numbers) {
    for (double im : {0.0, -0.0, 2.5}) {
      const Anyval* read = back(text(num(re, im)));
      ASSERT_TRUE(is_kind(read, Num)) << re;
      EXPECT_EQ(std::memcmp(&as<sComplex>(read)->data.rp, &re, sizeof re), 0) << re;
      EXPECT_EQ(std::memcmp(&as<sComplex>(read)->data.ip, &im, sizeof im), 0) << re << " " << im;
    }
  }
  const Anyval* nan = back(text(num(std::nan(""))));
  ASSERT_TRUE(is_kind(nan, Num));
  EXPECT_TRUE(std::isnan(as<sComplex>(nan)->data.rp));
}

TEST_F(ExactForm, DeepValuesBothWays) {
  Anyval* v = num(1);
  for (int i = 0; i < 10000; ++i) v = list({id("-NEG"), v});
  const std::string t = text(v);
  EXPECT_EQ(text(back(t)), t);
  std::string problem, out;
  for (int i = 0; i < 20000; ++i) v = list({v});
  EXPECT_FALSE(append_exact_text(v, out, problem));
  EXPECT_EQ(problem, "the value is nested too deeply");
  ExactProblem read_problem;
  EXPECT_EQ(read_exact_text(gc, std::string(30000, '(') + std::string(30000, ')'), read_problem), nullptr);
  EXPECT_EQ(read_problem.message, "the value is nested too deeply");
  EXPECT_EQ(read_problem.offset, 20000u);
}

TEST_F(ExactForm, ValuesWithoutAFormAreNamed) {
  std::string out, problem;
  EXPECT_FALSE(append_exact_text(list({id("f"), value_of(aMatrix::mk(gc, 2, 2, nullptr, nullptr))}), out, problem));
  EXPECT_NE(problem.find("has no exact form"), std::string::npos) << problem;
}

TEST_F(ExactForm, TextsThatAreNoValueAreRefusedAtTheirPlace) {
  const struct {
    std::string text;
    size_t offset;
    const char* message;
  } rows[] = {
      {"", 0, "the text ends where a value is expected"},
      {"(", 1, "the text ends where a value is expected"},
      {"('a 'b", 6, "the text ends inside a list"},
      {"('a  'b)", 4, "a value is expected"},
      {"('a )", 4, "a value is expected"},
      {"('a)x", 4, "text after the value"},
      {"('a)('b)", 4, "text after the value"},
      {"x", 0, "a value is expected"},
      {"(2 3)", 1, "a value is expected"},
      {"n", 1, "a hexadecimal number is expected"},
      {"nzz", 1, "a hexadecimal number is expected"},
      {"n1p+1/", 1, "a hexadecimal number is expected"},
      {"('a n1p+1x)", 5, "a hexadecimal number is expected"},
      {"'a%2", 2, "% must be followed by two hexadecimal digits"},
      {"'a%zz", 2, "% must be followed by two hexadecimal digits"},
      {"'a%00b", 2, "a NUL byte"},
      {"'a\x01", 2, "this byte must be written %HH"},
      {"'a\\b", 2, "this byte must be written %HH"},
      {"\"abc", 0, "this string is not closed"},
      {"\"a b\"", 2, "this byte must be written %HH"},
      {"!key", 1, "an error is written !KEY:N"},
      {"!key:x", 1, "an error is written !KEY:N"},
      {"u('a)", 4, "a unit takes nine exponents and a value"},
      {"u(n0 n0 n0 n0 n0 n0 n0 n0 'm n1)", 31, "a unit's exponents are real numbers"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    ExactProblem problem;
    EXPECT_EQ(read_exact_text(gc, r.text, problem), nullptr);
    EXPECT_EQ(problem.message, r.message);
    EXPECT_EQ(problem.offset, r.offset);
  }
}

// A typed script's request script: every value in the exact form, directives as they stand.
TEST_F(ExactForm, TypedScriptsRequestScriptsReadInIt) {
  const Script s = read_script(gc,
                               "('-DEFINE 'E n1.9p+7)\n"
                               "('-EVAL ('-mult n1p+1 'E))\n"
                               "@unit 'cm\n"
                               "@update 1 ('-DEFINE 'E n1p+0)\n"
                               "@set TOL n1p-7\n"
                               "@reduce_units on\n"
                               "@print\n",
                               ValueForm::exact);
  ASSERT_EQ(s.size(), 7u);
  EXPECT_TRUE(DeepEquals(s[1].value, list({id("-EVAL"), list({id("-mult"), num(2), id("E")})})));
  EXPECT_EQ(s[2].kind, StepKind::Unit);
  EXPECT_EQ(s[2].request, 2);
  EXPECT_TRUE(is_named(s[2].value, "cm"));
  EXPECT_EQ(s[3].kind, StepKind::Update);
  EXPECT_EQ(s[4].name, "TOL");
  EXPECT_EQ(as<sComplex>(s[4].value)->data.rp, 0.0078125);
  try {
    read_script(gc, "('-EVAL 'x)\n('-EVAL 2 E)\n", ValueForm::exact);
    ADD_FAILURE() << "read";
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), "line 2, column 9: cannot read the request: a value is expected, near \"2 E)\"");
  }
}

}  // namespace
}  // namespace tsrycalc
