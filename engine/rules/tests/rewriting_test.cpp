// Rewriting engine values by rule tables: one table, two engines (bodies as written and
// reversed), queried from either side; and engines read from rule text in a stream.
#include <gtest/gtest.h>

#include <sstream>

#include "rules/builtin_predicate.h"
#include "rules_fixture.h"
#include "testsupport/value_makers.h"

namespace {

using rules_test::answer;
using rules_test::ask;
using rules_test::engine;

// Expressions (value form, first argument) and presentation markup (second argument).
const std::vector<const char*> CONTENT = {
    "( (trans $x (math $y))     (itrans $x $y) ) ",
    "( (itrans (-SUBSCRIPT $m $subs) (apply (selector) $tm | $tsubs))         (itrans $m $tm) "
    "                  (maptrans $subs $tsubs) )",
    "( (itrans (-lambda $bv $body) (lambda | $R ))      (lhelp ($bv $body) $R) )",
    "( (lhelp (($bv | $bvs) $body) ($x | $r))      (wrap-bv $bv $x)      (lhelp ($bvs $body) $r) )",
    "( (lhelp (() $body) ($tbody))      (itrans $body $tbody) )",
    "( (wrap-bv $v (bvar (ci $v))) ) ",
    "( (itrans (-NEG $x) (apply (minus) $tx))      (itrans $x $tx) )",
    "( (itrans $x (cn $x))      (ts_type $x real) )",
    "( (iseg $n ($x | $r) ($x | $r1) $R)     (incr $n1 $n)     (iseg $n1 $r $r1 $R) )",
    "( (iseg 0 $L () $L) )",
    "( (length ($x | $r) $n)     (incr $n1 $n)     (length $r $n1) )",
    "( (length () 0 ) )",
    "( (itrans (-mkMatrix $r 1 | $e) (vector | $ve) )     (maptrans $e $ve)     (length $ve $r) )",
    "( (itrans (-mkMatrix $r $c | $e) (matrix | $matrows) )      (mhelp ($r $c | $e) $matrows) )",
    "( (mhelp ($rows $cols | $e) ((matrixrow | $te) | $rest))      (iseg $cols $e $t1 $R) "
    "     (incr $rm1 $rows)      (maptrans $t1 $te)      (mhelp ($rm1 $cols | $R) $rest) )",
    "( (mhelp (0 $cols) () ) )",
    "( (itrans ($op | $ARGS) (apply $top | $R) )     (maptrans ($op | $ARGS) ($top | $R)) )",
    "( (maptrans ($x | $r) ($y | $s))     (itrans $x $y)     (maptrans $r $s) )",
    "( (maptrans () ()) )",
    "( (itrans $x ($y) )      (ts_lookup $x $y) )",
    "( (itrans $x (ci $x)) )",
};

struct Translation {
  const char* value;
  const char* markup;
};

const Translation TRANSLATIONS[] = {
    {"x", "(math (ci x))"},
    {"2", "(math (cn 2))"},
    {"(-plus 1 x)", "(math (apply (plus) (cn 1) (ci x)))"},
    {"(-NEG (-POWER x 2))", "(math (apply (minus) (apply (power) (ci x) (cn 2))))"},
    {"(-SUBSCRIPT v (1))", "(math (apply (selector) (ci v) (cn 1)))"},
    {"(-lambda (x y) (-mult x y))",
     "(math (lambda (bvar (ci x)) (bvar (ci y)) (apply (times) (ci x) (ci y))))"},
    {"(f a)", "(math (apply (ci f) (ci a)))"},
};

TEST(RuleRewriting, ValuesToMarkup) {
  auto e = engine(CONTENT, 0, &rules_test::mathml_list());
  for (const Translation& t : TRANSLATIONS)
    EXPECT_EQ(ask(*e, std::string("(trans ") + t.value + " $r)"), std::string("$r=") + t.markup)
        << t.value;
}

TEST(RuleRewriting, MarkupToValuesThroughReversedBodies) {
  auto e = engine(CONTENT, 1, &rules_test::mathml_list());
  for (const Translation& t : TRANSLATIONS)
    EXPECT_EQ(ask(*e, std::string("(trans $r ") + t.markup + ")"), std::string("$r=") + t.value)
        << t.markup;
}

TEST(RuleRewriting, MatricesBothWays) {
  auto forward = engine(CONTENT, 0, &rules_test::mathml_list());
  auto backward = engine(CONTENT, 1, &rules_test::mathml_list());
  const char* value = "(-mkMatrix 2 2 1 2 3 4)";
  const char* markup =
      "(math (matrix (matrixrow (cn 1) (cn 2)) (matrixrow (cn 3) (cn 4))))";
  EXPECT_EQ(ask(*forward, std::string("(trans ") + value + " $r)"), std::string("$r=") + markup);
  EXPECT_EQ(ask(*backward, std::string("(trans $r ") + markup + ")"), std::string("$r=") + value);
  EXPECT_EQ(ask(*forward, "(trans (-mkMatrix 3 1 a b c) $r)"),
            "$r=(math (vector (ci a) (ci b) (ci c)))");
}

TEST(RuleRewriting, ValuesOfOtherKindsPassThroughAsConstants) {
  auto e = engine({"((wrap $x (box $x)))", "((unwrap (box $x) $x))"});
  ItsAllocator* gc = e->allocator();
  Anyval* text = ts::testing::str(gc, "a text");
  Anyval* matrix = reinterpret_cast<Anyval*>(ts::testing::real_matrix(gc, {{1, 2}}));
  const QueryResult wrapped = e->query(anyval_format(gc, "(wrap (%a %a) $r)", text, matrix));
  ASSERT_TRUE(wrapped.success);
  EXPECT_EQ(ts::testing::show(wrapped.bindings.at("$r")), "(box (\"a text\" [1 x 2]))");
  const QueryResult unwrapped =
      e->query(anyval_format(gc, "(unwrap %a $v)", wrapped.bindings.at("$r")));
  ASSERT_TRUE(unwrapped.success);
  const auto items = ts::testing::items(unwrapped.bindings.at("$v"));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], reinterpret_cast<sAnyval*>(text));  // the same values, not copies
  EXPECT_EQ(items[1], reinterpret_cast<sAnyval*>(matrix));
}

TEST(RuleRewriting, EngineFromRuleTextInAStream) {
  std::istringstream rules(
      "\n; differentiation of sums and products\n"
      "((d $x $x 1))\n"
      "((d (-plus $a $b) $x (-plus $da $db)) (d $a $x $da) (d $b $x $db))\n"
      "((d (-mult $a $b) $x (-plus (-mult $da $b) (-mult $a $db))) (d $a $x $da) (d $b $x $db))\n"
      "((d $c $x 0) (!= $c $x))\n"
      "stop\n"
      "((d never $x 5))\n");
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  AnyLog e(rules, 0, nullptr);
  EXPECT_EQ(ask(e, "(d (-plus x 3) x $r)"), "$r=(-plus 1 0)");
  EXPECT_EQ(ask(e, "(d (-mult x y) x $r)"), "$r=(-plus (-mult 1 y) (-mult x 0))");
  EXPECT_EQ(ask(e, "(d never x $r)"), "$r=0");  // reading stopped at the first non-list
}

TEST(RuleRewriting, StreamEnginesReadUpToTheFirstMalformedValue) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  std::istringstream rules("((p 1))\n((p , 2))\n((q 3))\n");
  AnyLog e(rules, 0, nullptr);
  EXPECT_EQ(ask(e, "(p $x)"), "$x=1");
  EXPECT_THROW(ask(e, "(q $x)"), std::runtime_error);
  std::istringstream none("");
  EXPECT_EQ(answer(AnyLog(none, 1, nullptr).query(anyval_format(e.allocator(), "(!)"))), "true");
  // A ';' as the very first character begins a name, not a comment: no clause is read.
  std::istringstream leading(";note\n((p 1))\n");
  AnyLog unread(leading, 0, nullptr);
  EXPECT_THROW(ask(unread, "(p $x)"), std::runtime_error);
}

}  // namespace
