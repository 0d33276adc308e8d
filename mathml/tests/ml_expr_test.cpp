#include "mathml/ml_expr.h"

#include <gtest/gtest.h>

#include <sstream>

#include "mathml/block_alloc.h"
#include "mathml/presentation_factory.h"

namespace mathml {
namespace {

class MLExprTest : public ::testing::Test {
 protected:
  std::string write(MLExpr* e) {
    std::ostringstream out;
    IndentWriter w(out);
    e->write(w);
    return out.str();
  }
  MLExpr* root(MLPresentationFactory& f, MLExpr* child) {
    MLExpr* math = f.make_wrapped("math", child);
    math->set_attribute(arena_, "mode", "display");
    return math;
  }

  block_alloc arena_;
  MLPresentationFactory plain_{arena_, nullptr, false, nullptr, 0, ""};
  MLPresentationFactory prefixed_{arena_, nullptr, false, nullptr, 0, "m"};
};

TEST_F(MLExprTest, RootOverARowIsSevenLines) {
  auto& f = plain_;
  MLExpr* row = f.wrap("mrow", {f.make_simple("mi", "x"), f.mo("+"), f.make_simple("mn", "1")});
  EXPECT_EQ(write(root(f, row)),
            "<math mode='display'>\n"
            "  <mrow>\n"
            "    <mi>x</mi>\n"
            "    <mo>+</mo>\n"
            "    <mn>1</mn>\n"
            "  </mrow>\n"
            "</math>");
}

TEST_F(MLExprTest, PrefixGoesOnEveryTag) {
  auto& f = prefixed_;
  EXPECT_EQ(write(root(f, f.make_simple("mi", "x"))),
            "<m:math mode='display'>\n  <m:mi>x</m:mi>\n</m:math>");
}

TEST_F(MLExprTest, AttributesInNameOrderAndReplaced) {
  MLExpr* e = plain_.mo("&sum;");
  e->set_attribute(arena_, "movablelimits", "true");
  e->set_attribute(arena_, "maxsize", "1");
  e->set_attribute(arena_, "movablelimits", "false");
  EXPECT_EQ(write(e), "<mo maxsize='1' movablelimits='false'>&sum;</mo>");
  MLExpr* i = plain_.mo("&int;");
  i->set_attribute(arena_, "maxsize", "1");
  i->set_attribute(arena_, "largeop", "true");
  EXPECT_EQ(write(i), "<mo largeop='true' maxsize='1'>&int;</mo>");
}

TEST_F(MLExprTest, SharedElementIsWrittenAtEachDepth) {
  auto& f = plain_;
  MLExpr* x = f.make_simple("mi", "x");
  MLExpr* tree = f.wrap("mrow", {x, f.wrap("mrow", {x, f.mo("!")})});
  EXPECT_EQ(write(tree),
            "<mrow>\n  <mi>x</mi>\n  <mrow>\n    <mi>x</mi>\n    <mo>!</mo>\n  </mrow>\n</mrow>");
  EXPECT_EQ(tree->leaf_count(), 3u);
}

TEST_F(MLExprTest, EmptyChildrenStillHaveTheirLineBreaks) {
  auto& f = plain_;
  MLExpr* seq = f.wrap("mrow", {f.make_simple("mi", "a"), f.make_null(), f.make_simple("mi", "b")});
  EXPECT_EQ(write(seq), "<mrow>\n  <mi>a</mi>\n\n  <mi>b</mi>\n</mrow>");
  EXPECT_EQ(write(f.wrap("mrow", MLExprList{})), "<mrow>\n\n</mrow>");
  EXPECT_EQ(seq->leaf_count(), 2u);
}

TEST_F(MLExprTest, OneElementSequenceUnwraps) {
  auto& f = plain_;
  MLExpr* x = f.make_simple("mi", "x");
  MLExpr* nested = f.make_sequence({f.make_sequence({x})});
  EXPECT_EQ(nested->unwrap(), x);
  EXPECT_EQ(write(f.make_wrapped("msqrt", nested)), "<msqrt>\n  <mi>x</mi>\n</msqrt>");
}

TEST_F(MLExprTest, EscapeFlagEscapesTextsOnceMore) {
  block_alloc arena;
  MLPresentationFactory escaping(arena, nullptr, true, nullptr, 0, "");
  EXPECT_EQ(write(escaping.make_simple("mo", "&InvisibleTimes;")),
            "<mo>&amp;InvisibleTimes;</mo>");
  EXPECT_EQ(write(escaping.make_simple("mi", "&quot;a&quot;", TEXT_QUOTED)),
            "<mi>&amp;quot;a&amp;quot;</mi>");
  EXPECT_EQ(write(escaping.make_simple("mo", "lim", TEXT_MOVABLE)),
            "<mo movablelimits='false'>lim</mo>");
}

}  // namespace
}  // namespace mathml
