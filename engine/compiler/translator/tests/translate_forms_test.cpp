// The form table, special names, marked names and applications: request text in, core text out.
// Without an environment every name that is not local is free; names read in function position
// carry "-f-", in symbolic mode "-s-".
#include "translator_fixture.h"

namespace translator_test {
namespace {

class FormTable : public TranslatorTest {
 protected:
  void expect(std::initializer_list<Row> rows, bool locations = false) {
    for (const Row& row : rows) EXPECT_EQ(body(row.request, locations), row.core) << row.request;
  }
};

TEST_F(FormTable, OneOperandForms) {
  expect({
      {"(-PARENS x)", "x"},
      {"(-PARENS x y)", "(%apply -PARENS-f- x y)"},  // two operands: an ordinary application
      {"(-CompileError oops)", "<oops>"},
      {"(-COMPILE_LITERAL (f a))", "(%literal (f a))"},
      {"(-COMPILE_LITERAL_WITH_DEPS (f a))", "(%literal (f a))"},
      {"(-EVAL_LITERAL (f a))", "(%literal (%apply f-f- a))"},
      {"(-FUNC_LITERAL g)", "g-f-"},
      {"(-FUNC_LITERAL (h 1))", "(%apply h-f- 1)"},
      {"(-return x)", "(%return x)"},
      {"(-sequence (a (f b)))", "(%sequence a (%apply f-f- b))"},
      {"(-TOP_LEVEL_LAMBDA x)", "x"},
      {"(-SYMBOLIC_EVAL x)", "(%symeval 1 x-s-)"},
      {"(-SYMBOLIC_QUOTE x)", "(%symeval 3 x-s-)"},
      {"(-SYMBOLIC_OPTIMIZE (f x))", "(%symeval 5 (%apply f-s--f- x-s-))"},
      {"(-NUMERIC_EVAL x)", "(%numeval x)"},
      {"(-SYMBOLIC_EVAL (-NUMERIC_EVAL x))", "(%symeval 1 (%numeval x))"},
      {"(-NUMERIC_EVAL (-SYMBOLIC_EVAL x))", "(%numeval (%symeval 1 x-s-))"},
      {"(-POP_MODE x)", "(%popmode x)"},
      {"(-SYMBOLIC_EVAL (-POP_MODE x))", "(%symeval 1 (%popmode x-s-))"},
      {"(-vectorize (f x))", "(%vectorize (%apply f-f- x))"},
      {"(-RAW_ERROR x)", "x-re-"},
      {"(-MATRIX_DEF x)", "x-md-"},
      {"(-RAW_ERROR (-MATRIX_DEF (f x)))", "(%apply f-f--re--md- x-re--md-)"},
      {"(-RANGE_LOOP_PROTECT k)", "k-r-"},
      {"(-RANGE_LOOP_PROTECT (f k))", "(%apply f-f--r- k-r-)"},
  });
  EXPECT_EQ(free_names("(-COMPILE_LITERAL (f a))"), "");
  EXPECT_EQ(free_names("(-COMPILE_LITERAL_WITH_DEPS (f a))"), "a f-f-");
}

TEST_F(FormTable, TwoOperandForms) {
  expect({
      {"(-UnitSwitch a b)", "b"},
      {"(-symbolic_switch a b)", "b"},
      {"(-SYMBOLIC_EVAL (-symbolic_switch a b))", "(%symeval 1 a-s-)"},
      {"(-SYMBOLIC_EVAL (-NUMERIC_EVAL (-symbolic_switch a b)))", "(%symeval 1 (%numeval b))"},
      {"(-SUBSCRIPT m (i j))",
       "(%subscript m ((%apply -originate-f- i ORIGIN) (%apply -originate-f- j ORIGIN)))"},
      {"(-SUBSCRIPT m (i ..))", "(%subscript m ((%apply -originate-f- i ORIGIN) ..))"},
      {"(-SYMBOLIC_EVAL (-SUBSCRIPT m (.. i)))",
       "(%symeval 1 (%apply -symbolic_subscript-s--f- m-s- ORIGIN-s- (%symexpr \"MAT_COL\") "
       "(%apply -sub-s--f- i-s- ORIGIN-s-)))"},
      {"(-colref m c)", "(%apply -colref-f- m (%apply -originate-f- c ORIGIN))"},
      {"(-colref m ..)", "(%apply -colref-f- m ..)"},
      {"(-SYMBOLIC_EVAL (-colref m c))", "(%symeval 1 (%apply -colref-s--f- m-s- c-s-))"},
      {"(-and a b)", "(%apply -and_op-f- a (%lambda (-foobarvar) b))"},
      {"(-or a b)", "(%apply -or_op-f- a (%lambda (-foobarvar) b))"},
      {"(-vectorize (-and a b))", "(%vectorize (%apply -and_func-f- a b))"},
      {"(-vectorize (-or a b))", "(%vectorize (%apply -or_func-f- a b))"},
      {"(-sequence ((-vectorize x) (-and a b)))",
       "(%sequence (%vectorize x) (%apply -and_op-f- a (%lambda (-foobarvar) b)))"},
      {"(-RANGE_TO_LOOP x y)", "x"},
      {"(-RANGE_TO_LOOP_LHS x y)", "x"},
      {"(-onerror a b)", "(%onerror a b)"},
      {"(-while t (f t))", "(%while t (%apply f-f- t))"},
      {"(-range 1 10)", "(%apply -mkRange-f- 1 10)"},
      {"(-range 1 3 10)", "(%apply -mkRange-f- 1 10 3)"},
      {"(-RANGE_LOOP_PROTECT (i j) (f i n))", "(%apply f-f--rf- i-r- n-rf-)"},
      {"(-RANGE_LOOP_PROTECT 7 (f i))", "(%apply f-f--rf- i-rf-)"},  // an empty name set
  });
  EXPECT_EQ(free_names("(-UnitSwitch a b)"), "b a");
  EXPECT_EQ(free_names("(-RANGE_TO_LOOP x y)"), "x");
  EXPECT_EQ(free_names("(-symbolic_switch a b)"), "b");
}

TEST_F(FormTable, ChainedComparisons) {
  expect({
      {"(-LTEQ (-lthan a b) c)",
       "(%apply -EvalBoolSequence-f- (%numeval (%apply -mkList-f- (%literal -LTEQ) "
       "(%literal -lthan))) a b c)"},
      {"(-lthan a (-GTEQ b (-EQUALS c d)))",
       "(%apply -EvalBoolSequence-f- (%numeval (%apply -mkList-f- (%literal -lthan) "
       "(%literal -GTEQ) (%literal -EQUALS))) a b c d)"},
      {"(-lthan a b)", "(%apply -lthan-f- a b)"},
      {"(-NOTEQUALS (f a) b)", "(%apply -NOTEQUALS-f- (%apply f-f- a) b)"},
      {"(-gthan (-lthan a b c) d)", "(%apply -gthan-f- (%apply -lthan-f- a b c) d)"},
  });
}

TEST_F(FormTable, ThreeAndMoreOperands) {
  expect({
      {"(if c a b)", "(%opcode 1 c a b)"},
      {"(_FONT_3_if c a b)", "(%opcode 1 c a b)"},
      {"(_FONT__if c a b)", "(%apply _FONT__if-f- c a b)"},  // no digits: no font prefix
      {"(-lambda -IgnoreVectorizeOp (x) x)", "(%lambda (x) x :flags 0x4)"},
      {"(-lambda (-IgnoreVectorizeOp -LocalScoping) (x) x)", "(%lambda (x) x :flags 0x4)"},
      {"(-lambda () (x) x)", "(%lambda (x) x)"},
      {"(-range 1 3 10)", "(%apply -mkRange-f- 1 10 3)"},
      // The stepped loop runs over (-range first second last).
      {"(-for i 1 2 10 (f i))",
       "(%apply (%lambda () (%for i (%apply -mkRange-f- 1 10 2) (%apply f-f- i)) :size 1 :locals "
       "(i)))"},
      {"(-for i (-range 1 n) (f i) (g i))",
       "(%apply (%lambda () (%for i (%apply -mkRange-f- 1 n) (%apply f-f- i) (%apply g-f- i)) "
       ":size 1 :locals (i)))"},
      {"(-mkUnitedValue x 1 2 3 4 5 6 7 8)", "x"},
      {"(-mkUnitedValue x 1 2 3 4 5 6 7)", "(%apply -mkUnitedValue-f- x 1 2 3 4 5 6 7)"},
      {"()", "0"},
      {"((f a) b)", "(%apply (%apply f-f- a) b)"},
      {"(3 b)", "(%apply 3 b)"},
  });
}

TEST_F(FormTable, SpecialNames) {
  expect({
      {"-not_available", "(%literal -not_available)"},
      {"-STATIC_ENV", "1"},
      {"..", ".."},
      {"-break", "%break"},
      {"-continue", "%continue"},
      {"(f -break)", "(%apply f-f- %break)"},
      {"(READBIN f)", "(%apply READBIN-f- f CWD)"},
      {"(-DoSketch a b)", "(%apply -DoSketch-f- a b CWD)"},
  });
  EXPECT_EQ(free_names("(READBIN f)"), "CWD f READBIN-f-");
}

TEST_F(FormTable, ErrorsCarryTheirKeyAndLocation) {
  // Locations are the preorder numbers of the request's lists and identifiers, from 1.
  expect(
      {
          {"(if c a)", "<too few arguments @1>"},
          {"(if a b c d)", "<too many arguments @1>"},
          {"(f (_FONT_12_if a b))", "<too few arguments @3>"},
          {"(f -PLACEHOLDER)", "<missing operand @3>"},
          {"(-SUBSCRIPT m (i j k))", "<too many subscripts @1>"},
          {"(-SUBSCRIPT m i)", "<Subscript list not found>"},
          {"(-lambda x x)", "<cannot be defined>"},
          {"(-lambda (x 1) x)", "<cannot be defined @3>"},
          {"(-lambda (x -PLACEHOLDER) x)", "<missing operand @5>"},
          {"(-lambda bogus (x) x)", "<cannot be defined>"},
          {"(-lambda (-IgnoreVectorizeOp 3) (x) x)", "<cannot be defined>"},
          {"(-lambda 3 (x) x)", "<cannot be defined>"},
          {"(-lambda (x -REST) x)", "<cannot be defined>"},
          {"(-lambda (-REST a b) a)", "<cannot be defined>"},
          {"(-let x y)", "<NoDefnListInLet>"},
          {"(-let (x) y)", "<NoListInDefn>"},
          {"(-let ((a 1 2)) y)", "<DefnListLengthNot2 @4>"},
          {"(-let ((1 2)) y)", "<LHSOfDefnNotIdentifier>"},
          {"(-localassign 3 v)", "<cannot be defined @1>"},
          {"(-localassign (-mkMatrix 2 2 a b c) v)", "<cannot be defined @1>"},
          {"(-localassign (-mkMatrix r 2 a b) v)", "<cannot be defined @1>"},
          {"(-localassign (f x) v)", "<cannot be defined @1>"},
          {"(-for 3 r b)", "<not a name>"},
          {"(-for -PLACEHOLDER r b)", "<not a name @3>"},
          {"(-ifblock x o)", "<Argument to sequence must be a list.>"},
          {"(-sequence x)", "<Argument to sequence must be a list. @1>"},
          {"(-CompileError bad_thing)", "<bad_thing>"},
      },
      true);
}

TEST_F(FormTable, ApplicationsCarryTheListLocation) {
  expect(
      {
          {"(f (g x))", "(%apply f-f-@2 (%apply g-f-@4 x@5)@3)@1"},
          {"(-SUBSCRIPT m (i))", "(%subscript m@3 ((%apply -originate-f- i@5 ORIGIN)@5)@4)@1"},
      },
      true);
}

TEST_F(FormTable, CompileErrorFormCarriesItsOwnErrorValue) {
  aError* carried = mkError(gc(), "my key", 2, 17);
  Anyval* source = value(aList::mk(
      gc(),
      Cons::mk(gc(), value(aIdentifier::mk(gc(), "-CompileError")),
               Cons::mk(gc(), value(carried), nullptr)),
      0));
  Anyval* program = compiled(source);
  ASSERT_EQ(program->type, Lam);
  EXPECT_EQ(as<sLambda>(program)->_body, value(carried));
  EXPECT_EQ(ts::testing::core_text(value(carried)), "<my key @17 #2>");
}

}  // namespace
}  // namespace translator_test
