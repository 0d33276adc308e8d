// Marks and cuts: a cut returns to the backtracking point of the most recent mark, across
// calls; without a mark it returns to the start of the query.
#include <gtest/gtest.h>

#include "rules_fixture.h"

namespace {

using rules_test::ask;
using rules_test::engine;
using rules_test::expect_answers;

const std::vector<const char*> CUTS = {
    "((p 1))",
    "((p 2))",
    "((p 3))",
    // committed to the first p
    "((first $x) (#) (p $x) (!))",
    // a later failure does not retry p, but the other clause of t is still tried
    "((t $x) (#) (p $x) (!) (> $x 1))",
    "((t none))",
    // without a mark the cut removes every choice point, the clause's own alternatives too
    "((t2 $x) (p $x) (!) (> $x 1))",
    "((t2 none))",
    // a mark in the caller and a cut in the callee remove the callee's alternatives as well
    "((outer $x) (#) (inner $x))",
    "((outer fallback))",
    "((inner $x) (p $x) (!) (> $x 1))",
    "((inner 9))",
    // a cut as first goal: p keeps its alternatives
    "((c1 $x) (#) (c1b $x))",
    "((c1b $x) (!) (p $x) (> $x 1))",
    "((c1b 7))",
    // a cut between goals: $x committed, $y still searched
    "((mid $x $y) (#) (p $x) (!) (p $y) (> $y $x))",
    // a mark as last goal
    "((marklast $x) (p $x) (#))",
    // nested marks pair with cuts last-in, first-out
    "((nest $x $y) (#) (p $x) (#) (p $y) (!) (> $y $x))",
    "((nest2 $x $y) (#) (p $x) (#) (p $y) (!) (> $x 1))",
    "((nest3 $x $y) (#) (p $x) (#) (p $y) (!) (!) (> $x 1))",
    // a cut as the last goal of a one-goal clause, after the caller's mark
    "((only $x) (#) (cutter $x) (is-identifier $x))",
    "((cutter $x) (!))",
    "((cutter five))",
};

TEST(RuleCuts, EveryPosition) {
  auto e = engine(CUTS);
  expect_answers(*e, {
      {"(first $x)", "$x=1"},
      {"(t $x)", "$x=none"},
      {"(t2 $x)", "false"},
      {"(outer $x)", "$x=fallback"},
      {"(c1 $x)", "$x=2"},
      {"(mid $x $y)", "$x=1 $y=2"},
      {"(marklast $x)", "$x=1"},
      {"(nest $x $y)", "false"},       // $y never gets past 1
      {"(nest2 $x $y)", "$x=2 $y=1"},  // the inner cut leaves the outer choice of $x
      {"(nest3 $x $y)", "false"},      // the second cut removes that one too
      {"(only $x)", "false"},          // cutter's second clause is cut away
      {"(!)", "true"},
      {"(#)", "true"},
  });
}

TEST(RuleCuts, BodiesRunBackwardsInReversedEngines) {
  // Written backwards, so that the reversed engine reads (#) (p $x) (!) (> $x 1).
  auto e = engine({"((p 1))", "((p 2))", "((t $x) (> $x 1) (!) (p $x) (#))", "((t none))"}, 1);
  EXPECT_EQ(ask(*e, "(t $x)"), "$x=none");
}

}  // namespace
