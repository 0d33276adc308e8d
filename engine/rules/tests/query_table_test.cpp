// Queries with their answers: facts and rules, recursion, backtracking order, failure.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "rules_fixture.h"

namespace {

using rules_test::ask;
using rules_test::engine;
using rules_test::expect_answers;
using rules_test::numbers_text;

const std::vector<const char*> FAMILY = {
    "((parent tom bob))",
    "((parent tom liz))",
    "((parent bob ann))",
    "((parent bob pat))",
    "((parent pat jim))",
    "((grandparent $x $z) (parent $x $y) (parent $y $z))",
    "((ancestor $x $y) (parent $x $y))",
    "((ancestor $x $y) (parent $x $z) (ancestor $z $y))",
    "((sibling $x $y) (parent $p $x) (parent $p $y) (!= $x $y))",
};

const std::vector<const char*> LISTS = {
    "((app () $l $l))",
    "((app ($h | $t) $l ($h | $r)) (app $t $l $r))",
    "((member $x ($x | $r)))",
    "((member $x ($y | $r)) (member $x $r))",
    "((nrev () ()))",
    "((nrev ($h | $t) $r) (nrev $t $rt) (app $rt ($h) $r))",
    "((len () 0))",
    "((len ($x | $r) $n) (len $r $m) (incr $m $n))",
    "((last ($x) $x))",
    "((last ($x | $r) $y) (last $r $y))",
    "((split2 $a $b $l) (app $a $b $l) (len $a 2))",
    "((same $x $x))",
};

TEST(RuleQueries, FactsAndRules) {
  auto e = engine(FAMILY);
  expect_answers(*e, {
      {"(parent tom bob)", "true"},
      {"(parent bob tom)", "false"},
      {"(parent tom $c)", "$c=bob"},  // the first fact in table order
      {"(parent $p ann)", "$p=bob"},
      {"(parent $p $c)", "$c=bob $p=tom"},
      {"(grandparent tom $g)", "$g=ann"},
      {"(grandparent $g jim)", "$g=bob"},
      {"(ancestor tom jim)", "true"},  // two recursive steps
      {"(ancestor jim tom)", "false"},
      {"(sibling ann $s)", "$s=pat"},  // ann itself is refused first
      {"(sibling liz $s)", "$s=bob"},
  });
}

TEST(RuleQueries, ListsAndRecursion) {
  auto e = engine(LISTS);
  expect_answers(*e, {
      {"(app (1 2) (3) $r)", "$r=(1 2 3)"},
      {"(app $x $y (1 2))", "$x=() $y=(1 2)"},
      {"(app $x (3) (1 2 3))", "$x=(1 2)"},
      {"(app (1 | $t) (2) (1 5 2))", "$t=(5)"},
      {"(app (a b | $t) () (a b c d))", "$t=(c d)"},
      {"(app ((1 2) (3)) ((4)) $r)", "$r=((1 2) (3) (4))"},
      {"(member b (a b c))", "true"},
      {"(member d (a b c))", "false"},
      {"(member $x (a b c))", "$x=a"},
      {"(member 2 (1 2.0))", "true"},        // numbers by value
      {"(member x (@x))", "false"},          // an identifier is no string
      {"(member @x (a @x))", "true"},
      {"(nrev (1 2 3) $r)", "$r=(3 2 1)"},
      {"(nrev () $r)", "$r=()"},
      {"(len (a b c) $n)", "$n=3"},
      {"(last (a b c) $x)", "$x=c"},
      {"(split2 $a $b (1 2 3 4))", "$a=(1 2) $b=(3 4)"},  // backtracks through app's splits
      {"(same (f $x 2) (f 1 $y))", "$x=1 $y=2"},
      {"(same ($a | $b) (1 2 3))", "$a=1 $b=(2 3)"},
      {"(same ($a) (1))", "$a=1"},  // a pair whose rest is the empty list
  });
}

TEST(RuleQueries, ReverseOfAHundredElements) {
  auto e = engine(LISTS);
  const std::string list = numbers_text(1, 100);
  std::string reversed = "(";
  for (int i = 100; i >= 1; --i) reversed += std::to_string(i) + (i > 1 ? " " : "");
  reversed += ")";
  EXPECT_EQ(ask(*e, "(nrev " + list + " $r)"), "$r=" + reversed);
  EXPECT_EQ(ask(*e, "(nrev " + list + " " + reversed + ")"), "true");
  EXPECT_EQ(ask(*e, "(len " + list + " $n)"), "$n=100");
}

TEST(RuleQueries, BacktrackingOrder) {
  auto e = engine({
      "((p 1))",
      "((p 2))",
      "((o first))",
      "((p 3))",
      "((o second))",
      "((r 3))",
      "((r 2))",
      "((q $x) (p $x) (r $x))",
      "((pair $x $y) (p $x) (p $y) (!= $x $y) (> $x $y))",
      "((choice a))",
      "((choice $x) (p $x))",
      "((t $x) (incr $a $b))",  // incr with no bound argument fails
      "((t ok))",
  });
  expect_answers(*e, {
      {"(p $x)", "$x=1"},
      {"(o $x)", "$x=first"},  // clauses keep table order across other predicates
      {"(q $x)", "$x=2"},
      {"(pair $x $y)", "$x=2 $y=1"},
      {"(choice $x)", "$x=a"},
      {"(t $x)", "$x=ok"},
  });
}

TEST(RuleQueries, Failures) {
  auto e = engine({
      "((p 1))",
      "((mk ($a $b)))",
      "((free $x))",
      "((half ($a | $b)))",
      "((app () $l $l))",
      "((app ($h | $t) $l ($h | $r)) (app $t $l $r))",
  });
  expect_answers(*e, {
      {"(p 4)", "false"},
      {"(app (1) (2) (1 3))", "false"},
      {"(app (1) (2) (1 2 3))", "false"},
      {"(p 1)", "true"},          // no variables: true with nothing bound
      {"(mk $x)", "false"},       // a list whose elements stay unbound
      {"(free $y)", "false"},     // an unbound answer
      {"(half $y)", "false"},     // a rest that is no list
      {"(app $x $y $x)", "$x=() $y=()"},
  });
}

TEST(RuleQueries, ReverseBodiesDecideWhatBuiltInsCanCompute) {
  const std::vector<const char*> length = {
      "( (length ($x | $r) $n)     (incr $n1 $n)     (length $r $n1) )",
      "( (length () 0 ) )",
  };
  auto written = engine(length, 0);
  auto reversed = engine(length, 1);
  EXPECT_EQ(ask(*written, "(length (a b c) 3)"), "true");
  EXPECT_EQ(ask(*reversed, "(length (a b c) 3)"), "true");
  EXPECT_EQ(ask(*reversed, "(length (a b c) $n)"), "$n=3");
  EXPECT_EQ(ask(*written, "(length (a b c) $n)"), "false");  // incr meets two unbound arguments
}

TEST(RuleQueries, PredicateLiteralsAndVariableGoals) {
  auto e = engine({
      "((p 1))",
      "((call1 $p $x) ($p $x))",
      "((call2 $p $x $y) ($p $x $y) (p 1))",
      "((apply-all $p () ()))",
      "((apply-all $p ($x | $xs) ($y | $ys)) ($p $x $y) (apply-all $p $xs $ys))",
      "((q 1))",
      "((q 2))",
      "((q 3))",
      "((pick $p $x) ($p $x) (> $x 1))",
  });
  expect_answers(*e, {
      {"(call1 &p-%-1 $x)", "$x=1"},
      {"(call2 &incr-%-2 4 $y)", "$y=5"},
      {"(apply-all &incr-%-2 (1 2 3) $r)", "$r=(2 3 4)"},
      {"(pick &q-%-1 $x)", "$x=2"},  // backtracking into a predicate called through a variable
      {"(call1 $p 1)", "false"},  // an unbound variable as predicate
      {"(call1 x 1)", "false"},   // a constant as predicate
      {"($p 1)", "false"},
  });
  EXPECT_THROW(ask(*e, "(call1 &nosuch-%-1 $x)"), std::runtime_error);
}

TEST(RuleQueries, RulePredicatesHideBuiltIns) {
  auto e = engine({"((incr $x hidden))"});
  EXPECT_EQ(ask(*e, "(incr 1 $y)"), "$y=hidden");
  EXPECT_EQ(ask(*e, "(+ 1 2 $z)"), "$z=3");  // the other built-ins stay
}

TEST(RuleQueries, EngineAnswersQueryAfterQuery) {
  auto e = engine(LISTS);
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(ask(*e, "(app (" + std::to_string(i) + ") (x) $r)"),
              "$r=(" + std::to_string(i) + " x)");
    ASSERT_EQ(ask(*e, "(member z (a b))"), "false");
  }
}

// Construction refuses what it cannot compile; each case names the failure it expects.
TEST(RuleConstruction, Errors) {
  const auto message_of = [](const std::vector<const char*>& rules, int reverse) -> std::string {
    try {
      engine(rules, reverse);
    } catch (const char* key) {
      return std::string("text: ") + key;
    } catch (const std::logic_error& e) {
      return std::string("logic: ") + e.what();
    } catch (const std::runtime_error& e) {
      return std::string("runtime: ") + e.what();
    }
    return "built";
  };
  const struct {
    std::vector<const char*> rules;
    int reverse;
    const char* expected;
  } cases[] = {
      {{"abc", "((p 1))"}, 0, "built"},              // not a list: skipped
      {{"((1 2) (p))", "((p))"}, 0, "built"},        // a head without a name: skipped
      {{"abc"}, 1, "logic: reverse_clause: bad input"},
      {{"()"}, 1, "logic: reverse_clause: bad input"},
      {{"((p $x) (nosuch $x))"}, 0, "runtime: unresolved predicate: nosuch-%-1"},
      {{"((p $x) (incr $x))"}, 0, "runtime: unresolved predicate: incr-%-1"},
      {{"((member $x ($x | $r)))", "((p) (q &member))", "((q $x))"}, 0,
       "runtime: unresolved predicate: member"},
      {{"((p $x) q)"}, 0, "text: expected list"},
      {{"((p) ($q 1))"}, 0, "text: unresolved var used as predicate"},
      {{"((p %a))"}, 0, "text: bad format"},
      {{"((p 1e))"}, 0, "text: bad number"},
      {{"((p 1)", "((q))"}, 0, "text: bad format"},
      {{}, 0, "built"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(message_of(c.rules, c.reverse), c.expected) << (c.rules.empty() ? "" : c.rules[0]);
}

TEST(RuleConstruction, GoalsThatAreNotLists) {
  auto e = engine({"((p 1))"});
  EXPECT_THROW(e->query(rules_test::goal(*e, "p")), const char*);
  EXPECT_THROW(e->query(rules_test::goal(*e, "()")), const char*);
  EXPECT_THROW(ask(*e, "(p $x $y)"), std::runtime_error);  // no p of two arguments
}

}  // namespace
