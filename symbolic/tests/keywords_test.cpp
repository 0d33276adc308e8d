// Symbolic keywords: recognition, flattening of keyword items, comparison operators, quoting.
#include <gtest/gtest.h>

#include "bridge_fixture.h"
#include "anyval_to_str.h"
#include "keyword_set.h"
#include "symbridge/keywords.h"

namespace symbridge::testing {
namespace {

class Keywords : public ::testing::Test {
 protected:
  Keywords() {
    reset_keyword_set();
    fill_keyword_set({"simplify", "series", "parfrac", "real", "exp"});
  }
  ~Keywords() override { reset_keyword_set(); }

  static std::string flat(const char* sexpr) {
    Cons* chain = static_cast<Cons*>(as<sList>(sx(sexpr))->_list);
    std::string out;
    for (Cons* c = flatten_keyword_list(gc(), chain); c != nullptr; c = c->tl())
      out += (out.empty() ? "" : " ") + show(c->hd());
    return out;
  }
};

TEST_F(Keywords, KeywordNames) {
  EXPECT_STREQ(keyword_name(sx("simplify")), "simplify");
  EXPECT_STREQ(keyword_name(sx("_FONT_3_simplify")), "simplify");
  EXPECT_STREQ(keyword_name(sx("@simplify")), "simplify");
  EXPECT_STREQ(keyword_name(sx("dead_series")), "dead_series");
  for (const char* modifier : {"exp", "ln", "tan", "real", "parfrac", "RealRange"})
    EXPECT_EQ(keyword_name(sx(modifier)), nullptr) << modifier;
  EXPECT_EQ(keyword_name(sx("3")), nullptr);
  EXPECT_EQ(keyword_name(nullptr), nullptr);
  EXPECT_EQ(keyword_name(sx("simplifyx")), nullptr);
}

TEST_F(Keywords, BeforeTheKernelReportsOnlyDeadSeriesIsAKeyword) {
  reset_keyword_set();
  EXPECT_EQ(keyword_name(sx("simplify")), nullptr);
  EXPECT_STREQ(keyword_name(sx("dead_series")), "dead_series");
  fill_keyword_set({"simplify"});
  zedorevo_free_globals();
  EXPECT_EQ(keyword_name(sx("simplify")), nullptr);
  EXPECT_STREQ(keyword_name(sx("dead_series")), "dead_series");
}

TEST_F(Keywords, InfixOperators) {
  EXPECT_STREQ(translate_as_infix_binary(sx("@-GTEQ")), ">=");
  EXPECT_STREQ(translate_as_infix_binary(sx("-NOTEQUALS")), "<>");
  EXPECT_EQ(translate_as_infix_binary(sx("-plus")), nullptr);
  EXPECT_EQ(translate_as_infix_binary(sx("2")), nullptr);
}

TEST_F(Keywords, Flattening) {
  EXPECT_EQ(flat("(simplify (-EQUALS x 0))"), "simplify -EQUALS x 0");
  EXPECT_EQ(flat("(-TREE_LIST_OP a b)"), "a b");
  EXPECT_EQ(flat("((simplify (series x)) ())"), "simplify series x ()");
  EXPECT_EQ(flat("((f x))"), "(f x)");
  EXPECT_EQ(flat("(-TREE_SEQUENCE_OP)"), "");
}

TEST_F(Keywords, KeywordItemsAsKernelText) {
  XfnCallContext ctx = context();
  CAnyvalToStr writer;
  writer.set_context(&ctx);
  auto items = [&](const char* sexpr) {
    return translate_keyword_items(writer, static_cast<Cons*>(as<sList>(sx(sexpr))->_list)).text();
  };
  EXPECT_EQ(items("(series -EQUALS x 0 3)"), "series,[x=(0),(3)]");
  EXPECT_EQ(items("(simplify series)"), "simplify,series");
  EXPECT_EQ(items("(simplify real series x)"), "simplify,[real],series,[x]");
}

TEST_F(Keywords, MapleQuote) {
  EXPECT_EQ(show(maple_quote(gc(), sx("x"), false)), "(-COMPILE_LITERAL x)");
  EXPECT_EQ(show(maple_quote(gc(), sx("(-NUMERIC_EVAL v)"), false)), "(-NUMERIC_EVAL v)");
  EXPECT_EQ(show(maple_quote(gc(), sx("(-SYMBOLIC_EVAL (f x))"), false)),
            "(-SYMBOLIC_EVAL (-maple_quote (-NUMERIC_EVAL (-mkListOfUV (-COMPILE_LITERAL f) "
            "(-COMPILE_LITERAL x)))))");
  EXPECT_EQ(show(maple_quote(gc(), sx("(g 2)"), true)),
            "(-SYMBOLIC_EVAL (-maple_quote_r (-NUMERIC_EVAL (-mkListOfUV (-COMPILE_LITERAL g) "
            "(-COMPILE_LITERAL 2)))))");
}

}  // namespace
}  // namespace symbridge::testing
