// Printing of program fragments: the two list manners, applications, lambdas, definitions,
// identifiers and statements.
#include "print_test_support.h"

namespace {

using namespace print_test;

class PrintProgramTest : public PrintTest {
 protected:
  Anyval* a = id("a");
  Anyval* b = id("b");
  Anyval* c = id("c");
};

TEST_F(PrintProgramTest, ListsOfOneTwoThree) {
  EXPECT_EQ(printed(list({a}), -1), "(a )");
  EXPECT_EQ(printed(list({a, b}), -1), "(a b )");
  EXPECT_EQ(printed(list({a, b, c}), -1), "(a  b  c )");
  EXPECT_EQ(printed(list({a, b, c}), 1), "\n  (a \n    b \n    c )");
  EXPECT_EQ(printed(list({a, nullptr}), -1), "(a NULL )");
  EXPECT_EQ(printed(list({nullptr, a, nullptr}), 0), " (NULL  a  NULL )");
  EXPECT_EQ(printed(list({}), 2), " ( )");
  EXPECT_EQ(printed(aGraphicsList::mk(&gc, chain({a, b}), 0), 0), " (a b )");
}

TEST_F(PrintProgramTest, ConsPrintedDirectly) {
  std::ostringstream out;
  chain({a, b, c})->printf(out, 0);
  EXPECT_EQ(out.str(), " (a  b  c )");
  std::ostringstream empty;
  values_print::guarded(empty, [&] { values_print::print_chain_value(empty, nullptr, 3); });
  EXPECT_EQ(empty.str(), " ( )");
}

TEST_F(PrintProgramTest, Applications) {
  Anyval* f = id("f");
  EXPECT_EQ(printed(aApply::mk(&gc, f, chain({a}), 0), 0), " (fa)");
  EXPECT_EQ(printed(aApply::mk(&gc, f, chain({a, b}), 0), 0), " (fa b)");
  EXPECT_EQ(printed(aApply::mk(&gc, f, chain({a, b, c}), 0), 1), "\n  (fa \n    b \n    c)");
  EXPECT_EQ(printed(aApply::mk(&gc, f, nullptr, 0), -1), "(f)");
}

TEST_F(PrintProgramTest, LambdaAndLet) {
  const int size = 2, level = 1;
  const unsigned flags = 0;
  aLambda* lam = aLambda::mk(&gc, chain({a}), b, nullptr, nullptr, size, level, flags, nullptr);
  EXPECT_EQ(printed(lam, 0), " (lambda {1 2} (a ) b )");
  EXPECT_EQ(printed(lam, 1), "\n  (lambda {1 2} (a )\n    b\n  )");

  Defn* def = Defn::mk(&gc, a, num(1));
  aLet* let = aLet::mk(&gc, chain({any(def)}), b, 1);
  EXPECT_EQ(printed(let, 0), " (let (( a 1) ) b )");
  EXPECT_EQ(printed(let, 1), "\n  (let\n      (( a 1) )\n    b\n    )");
  EXPECT_EQ(printed(def, 0), " ( a 1 )");
}

TEST_F(PrintProgramTest, DefinitionChains) {
  Defn* def = Defn::mk(&gc, a, num(1));
  Defns* defs = Defns::mk(&gc, def, Defns::mk(&gc, nullptr, nullptr));
  std::ostringstream out;
  defs->printf(out, 0);
  EXPECT_EQ(out.str(), " ( ( a 1 ) NULL )");
  std::ostringstream indented;
  defs->printf(indented, 1);
  EXPECT_EQ(indented.str(), "\n  (\n    (\n      a\n      1\n    )\n    NULL\n  )");
}

TEST_F(PrintProgramTest, IdentifierBindings) {
  EXPECT_EQ(printed(aIdentifier::mk(&gc, "x", sLocalDef{3, 0}), 0), " x\\L3");
  EXPECT_EQ(printed(aIdentifier::mk(&gc, "x", sLocalDef{3, 2}), -1), "x\\L3#2");
  EXPECT_EQ(printed(aIdentifier::mk(&gc, "x", sLocalDef{-1, -4}), -1), "x\\L-1#-4");
  reset_global_id_counter();
  GlobalList* cell = GlobalList::mk(&gc, nullptr, Global::mk(&gc), nullptr);
  EXPECT_EQ(printed(aIdentifier::mk(&gc, "g", cell, nullptr, 0), 1), "\n  g\\G1");
  EXPECT_EQ(printed(a, 1), "\n  a");
  // A global binding without its cell cannot be read.
  EXPECT_EQ(printed(aIdentifier::mk(&gc, "g", nullptr, nullptr, 0), -1), "g\\G" + INTERNAL_ERROR);
}

TEST_F(PrintProgramTest, Statements) {
  aRange* range = aRange::mk(&gc, num(1), num(2), num(3));
  struct Case {
    Anyval* value;
    int k;
    std::string expected;
  };
  const Case cases[] = {
      {any(aIfBlock::mk(&gc, chain({a}), b)), 0, " (ifblock (a ) b )"},
      {any(aIfBlock::mk(&gc, chain({a}), b)), 1, "\n  (ifblock (a )\n    b\n  )"},
      {any(aLocalAssign::mk(&gc, a, num(1))), 0, " (localassign  a 1 )"},
      {any(aWhile::mk(&gc, a, b)), 0, " (while a b )"},
      {any(aWhile::mk(&gc, a, b)), 1, "\n  (while a\n    b\n  )"},
      {any(aSequence::mk(&gc, chain({a, b}))), 0, " (sequence  a  b )"},
      {any(aSequence::mk(&gc, chain({a, nullptr}))), 1, "\n  (sequence \n    a \n    NULL\n  )"},
      {any(range), -1, "(range 1 2 3 )"},
      {any(aSubscript::mk(&gc, a, chain({b}), 0)), -1, "(SUBSCRIPT a (b ))"},
      {any(aSubscript::mk(&gc, a, chain({b, c}), 0)), 1, "\n  (SUBSCRIPT a\n    (b c )\n  )"},
      {any(aFor::mk(&gc, a, any(range), b, nullptr)), 0, " for a = (range 1 2 3 ) b"},
      {any(aSymbolicExpression::mk(&gc, "x+1", 0)), 0, " (SymbolicExpression x+1 )"},
      {any(aSymbolicExpression::mk(&gc, "x+1", 0)), -1, "(SymbolicExpressionx+1)"},
      {any(aEvalLiteral::mk(&gc, a)), 0, " Literal: a"},
      {any(aBreak::mk(&gc)), 1, "\n  break"},
      {any(aContinue::mk(&gc)), 1, "continue"},
      {any(aOnError::mk(&gc, a, b)), 0, " (OnError  a   b )"},
      {any(aReturn::mk(&gc, a)), 1, "(return a )"},
      {any(aVectorize::mk(&gc, a)), 0, " (Vectorize a )"},
      {any(aSymbolicEval::mk(&gc, a, 0)), 0, " (SymbolicEval a )"},
      {any(aUnitSymbolicEval::mk(&gc, a, true)), 0, " (UnitSymbolicEval  a )"},
      {any(aNumericEval::mk(&gc, a)), 0, " (NumericEval a )"},
      {any(aRedef::mk(&gc, a, false)), 0, " (Redef a )"},
      {any(aPopMode::mk(&gc, a)), 1, "\n  (PopMode  a )"},
  };
  for (const Case& c : cases) EXPECT_EQ(printed(c.value, c.k), c.expected);
}

}  // namespace
