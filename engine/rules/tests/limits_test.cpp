// Bounded resources: a query that recurses or searches without end stops at its limits with
// AnyLogLimitError, and the engine goes on answering. Values held only by a running machine
// or by an answer survive collections.
#include <gtest/gtest.h>

#include <gc/gc.h>

#include <string>

#include "rules/builtin_predicate.h"
#include "rules_fixture.h"
#include "testsupport/value_makers.h"

namespace {

using rules_test::ask;
using rules_test::engine;

const std::vector<const char*> ENDLESS = {
    "((deep $n) (deep $n) (p))",          // the stack grows
    "((grow $x) (grow ($x)))",            // a last call: the heap grows
    "((spin) (spin))",                    // nothing grows
    "((length ($x | $r) $n) (incr $n1 $n) (length $r $n1))",
    "((length () 0))",
    "((same $x $x))",
    "((knot) (same $a (a $a)) (same $b (a $b)) (same $a $b))",  // unifies two cyclic terms
    "((p))",
};

TEST(RuleLimits, EndlessQueriesStopAtTheirLimits) {
  auto e = engine(ENDLESS);
  e->set_limits({1 << 14, 200'000});
  const struct {
    const char* goal;
    const char* message;
  } cases[] = {
      {"(deep a)", "stack is full"},
      {"(grow a)", "heap is full"},
      {"(spin)", "no answer after 200000 steps"},
      {"(length $l 2)", "is full"},  // keeps extending $l
      {"(knot)", "no answer after"},
      {"(same $y (a $y))", "answer too large"},  // an answer that holds itself
  };
  for (const auto& c : cases) {
    try {
      const QueryResult r = e->query(rules_test::goal(*e, c.goal));
      ADD_FAILURE() << c.goal << " answered " << rules_test::answer(r);
    } catch (const AnyLogLimitError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << c.goal << ": " << error.what();
    }
    // The engine keeps working.
    EXPECT_EQ(ask(*e, "(same (1 $x) ($y 2))"), "$x=2 $y=1") << "after " << c.goal;
  }
}

TEST(RuleLimits, WithinTheLimitsAnswersAreUnchanged) {
  auto e = engine({"((app () $l $l))", "((app ($h | $t) $l ($h | $r)) (app $t $l $r))",
                   "((nrev () ()))", "((nrev ($h | $t) $r) (nrev $t $rt) (app $rt ($h) $r))"});
  EXPECT_EQ(e->limits().max_cells, int64_t{1} << 22);
  e->set_limits({1 << 12, 1'000'000});
  EXPECT_EQ(ask(*e, "(nrev (1 2 3 4 5 6 7 8 9 10) $r)"), "$r=(10 9 8 7 6 5 4 3 2 1)");
  e->set_limits({1 << 12, 100});
  EXPECT_THROW(ask(*e, "(nrev (1 2 3 4 5 6 7 8 9 10) $r)"), AnyLogLimitError);
}

// A predicate that collects the garbage and then allocates numbers, which would reuse the
// memory of any value that the collector could not see.
class Collect final : public unary_predicate {
 public:
  Collect() : unary_predicate("collect") {}
  bool test(ItsAllocator* gc, Anyval*) override {
    GC_gcollect();
    for (int i = 0; i < 2000; ++i) ts::testing::num(gc, -1, -1);
    return true;
  }
};

TEST(RuleLimits, ValuesSurviveCollections) {
  Collect collect;
  const builtin_list extra{&collect};
  auto e = engine({"((count 0 ()))",
                   "((count $n ($n | $r)) (> $n 0) (incr $m $n) (collect x) (count $m $r))"},
                  0, &extra);
  QueryResult r = e->query(rules_test::goal(*e, "(count 30 $l)"));
  GC_gcollect();
  for (int i = 0; i < 20000; ++i) ts::testing::num(e->allocator(), -1, -1);
  ASSERT_TRUE(r.success);
  std::string expected = "(";
  for (int i = 30; i >= 1; --i) expected += std::to_string(i) + (i > 1 ? " " : ")");
  EXPECT_EQ(ts::testing::show(r.bindings["$l"]), expected);
}

}  // namespace
