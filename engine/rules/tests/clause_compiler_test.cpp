// The code that clauses and queries compile to, read through the engine's listing.
#include <gtest/gtest.h>

#include "rules_fixture.h"

namespace {

using rules_test::ask;
using rules_test::engine;

TEST(RuleCompiler, RecursiveClauseAndFact) {
  auto e = engine({"( (length ($x | $r) $n)     (incr $n1 $n)     (length $r $n1) )",
                   "( (length () 0 ) )"});
  // $n1 and $r live across goals (permanent); $n1 is first put in the last goal (unsafe).
  EXPECT_EQ(e->listing(),
            "0 HALT\n"
            "1 TRY_ME_ELSE @30\n"
            "2 ALLOCATE 2\n"
            "3 GET_LIST list, R0\n"
            "6 UNIFY_VARIABLE R2\n"
            "8 UNIFY_VARIABLE Y0\n"
            "10 GET_VARIABLE R3, R1\n"
            "13 PUT_VARIABLE Y1, R0\n"
            "16 PUT_VALUE R3, R1\n"
            "19 CALL_BUILTIN2 incr 2\n"
            "21 PUT_VALUE Y0, R0\n"
            "24 PUT_UNSAFE_VALUE Y1, R1\n"
            "27 DEALLOCATE\n"
            "28 EXECUTE @1 2\n"
            "30 TRUST_ME\n"
            "31 GET_CONSTANT (), R0\n"
            "34 GET_CONSTANT 0, R1\n"
            "37 PROCEED\n");
}

TEST(RuleCompiler, ClauseShapes) {
  const struct {
    std::vector<const char*> rules;
    const char* listing;
  } cases[] = {
      // one goal: no environment, the goal is a jump; $x stays in a register
      {{"((p $x) (q $x))", "((q 1))"},
       "0 HALT\n1 GET_VARIABLE R1, R0\n4 PUT_VALUE R1, R0\n7 EXECUTE @9 1\n"
       "9 GET_CONSTANT 1, R0\n12 PROCEED\n"},
      // a cut as last goal after an environment
      {{"((c) (p) (!))", "((p))"},
       "0 HALT\n1 ALLOCATE 0\n2 CALL @7 0\n4 DEALLOCATE\n5 CUT\n6 PROCEED\n7 PROCEED\n"},
      // a mark as the only goal
      {{"((m) (#))"}, "0 HALT\n1 MARK\n2 PROCEED\n"},
      // a head list: one pair after the other on fresh temporaries
      {{"((h (a b)))"},
       "0 HALT\n1 GET_LIST list, R0\n4 UNIFY_CONSTANT a\n6 UNIFY_VARIABLE R1\n"
       "8 GET_LIST list, R1\n11 UNIFY_CONSTANT b\n13 UNIFY_CONSTANT ()\n15 PROCEED\n"},
      // a goal list: the nested lists are built by GET_LIST on their temporaries
      {{"((g) (h (a (b))))", "((h $x))"},
       "0 HALT\n1 PUT_LIST list, R0\n4 UNIFY_CONSTANT a\n6 UNIFY_VARIABLE R1\n"
       "8 GET_LIST list, R1\n11 UNIFY_VARIABLE R2\n13 UNIFY_CONSTANT ()\n"
       "15 GET_LIST list, R2\n18 UNIFY_CONSTANT b\n20 UNIFY_CONSTANT ()\n22 EXECUTE @24 1\n"
       "24 GET_VARIABLE R1, R0\n27 PROCEED\n"},
      // three clauses: try, retry, trust
      {{"((r 1))", "((r 2))", "((r 3))"},
       "0 HALT\n1 TRY_ME_ELSE @6\n2 GET_CONSTANT 1, R0\n5 PROCEED\n6 RETRY_ME_ELSE @11\n"
       "7 GET_CONSTANT 2, R0\n10 PROCEED\n11 TRUST_ME\n12 GET_CONSTANT 3, R0\n15 PROCEED\n"},
      // a variable goal and a predicate literal
      {{"((v $p) ($p 1))", "((w &v-%-1))"},
       "0 HALT\n1 GET_VARIABLE R1, R0\n4 PUT_CONSTANT 1, R0\n7 EXECUTE_VAR 1 R1\n"
       "9 GET_CONSTANT &@1, R0\n12 PROCEED\n"},
      // a built-in literal; a goal whose name is no identifier stays unresolved
      {{"((b &incr-%-2))", "((n) (3 x))"},
       "0 HALT\n1 GET_CONSTANT &incr, R0\n4 PROCEED\n5 PUT_CONSTANT x, R0\n8 UNRESOLVED (-EXECUTE 3 1)\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine(c.rules)->listing(), c.listing) << c.rules[0];
}

TEST(RuleCompiler, PermanentVariablesAndTheirOrder) {
  // $y occurs in two goals (permanent); $x only in the head and the first goal, $z only in
  // the last goal (both temporary).
  auto e = engine({"((k $x $y) (p $x $y) (p $y $z))", "((p $a $a))"});
  EXPECT_EQ(e->listing(),
            "0 HALT\n1 ALLOCATE 1\n2 GET_VARIABLE R2, R0\n5 GET_VARIABLE Y0, R1\n"
            "8 PUT_VALUE R2, R0\n11 PUT_VALUE Y0, R1\n14 CALL @25 2\n"
            "16 PUT_VALUE Y0, R0\n19 PUT_VARIABLE R2, R1\n22 DEALLOCATE\n23 EXECUTE @25 2\n"
            "25 GET_VARIABLE R2, R0\n28 GET_VALUE R2, R1\n31 PROCEED\n");
  EXPECT_EQ(ask(*e, "(k 1 $y)"), "$y=1");
}

TEST(RuleCompiler, QueryCodeFollowsTheProgram) {
  auto e = engine({"((p $a $b))"});
  const std::string program = e->listing();
  ASSERT_EQ(program, "0 HALT\n1 GET_VARIABLE R2, R0\n4 GET_VARIABLE R3, R1\n7 PROCEED\n");
  // The goal's variable is the argument of a head of its own, kept in a temporary.
  ask(*e, "(p (a) $n)");
  EXPECT_EQ(e->listing().substr(program.size()),
            "8 GET_VARIABLE R2, R0\n11 PUT_LIST list, R0\n14 UNIFY_CONSTANT a\n"
            "16 UNIFY_CONSTANT ()\n18 PUT_VALUE R2, R1\n21 EXECUTE @1 2\n");
  // The next query replaces that code.
  ask(*e, "(p 1 2)");
  EXPECT_EQ(e->listing().substr(program.size()),
            "8 PUT_CONSTANT 1, R0\n11 PUT_CONSTANT 2, R1\n14 EXECUTE @1 2\n");
}

}  // namespace
