// Keystrokes typed into a new equation, in the typed-key syntax, against the tree they leave
// (printed as tree_print.h prints it) and, where the equation has a request form, the request
// the equation sends in the value text form. The cursor's place shows through what the next key
// does: a row moves the cursor and then types, so the tree tells where it went.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keystroke_fixture.h"

namespace {

struct KeyRow {
  const char* typed;
  const char* tree;     // as print_tree prints the top node
  const char* request;  // the request in the value text form; "" when not asked
};

class KeystrokeTable : public KeystrokeTest {
 protected:
  void check(const std::vector<KeyRow>& rows) {
    for (const KeyRow& row : rows) {
      SCOPED_TRACE(std::string("typed: ") + row.typed);
      start();
      type(row.typed);
      EXPECT_EQ(tree(), row.tree) << (current() ? print_tree(current()) : std::string("none")) << " pos " << (current() ? current()->getPos() : 0);
      if (*row.request != '\0') expect_request(row.request);
      expect_cursor_in_tree();
    }
  }
};

// Every operator key after a name, with its second operand typed.
TEST_F(KeystrokeTable, OperatorKeys) {
  check({
      {"a+b", "(PLUS a b)", ""},
      {"a-b", "(MINUS a b)", ""},
      {"a*b", "(TIMES a b)", ""},
      {"a/b", "(DIVIDE a b)", ""},
      {"a^b", "(POWER a b)", ""},
      {"a<b", "(LTHAN a b)", ""},
      {"a>b", "(GTHAN a b)", ""},
      {"a;b", "(RANGE a b)", ""},
      {"a[b", "(SUBSCRIPT a b)", ""},
      {"a!", "(FACTORIAL a -)", ""},
      {"a\"", "(CONJUGATE a -)", ""},
      {"\\a", "(SQRT - a)", ""},
      {"|a", "(ABSVAL - a)", ""},
      {"a+", "(PLUS a _)", ""},
      {"a*", "(TIMES a _)", ""},
      {"a/", "(DIVIDE a _)", ""},
      {"a^", "(POWER a _)", ""},
      {"+", "(PLUS _ _)", ""},
      {"*b", "(TIMES b _)", ""},
      {"a{Equal}b", "(EQUALS a b)", ""},
      {"a{NotEqual}b", "(NOTEQUALS a b)", ""},
      {"a{GreaterEqual}b", "(GTEQ a b)", ""},
      {"a{LessEqual}b", "(LTEQ a b)", ""},
      {"a{Cross}b", "(CROSSPROD a b)", ""},
      {"a{Transpose}", "(TRANSPOSE a -)", ""},
      {"a{Vectorize}", "(VECTORIZE a -)", ""},
      {"a{Column}b", "(MATCOL a b)", ""},
      {"{VectorSum}a", "(SIGMASUM - a)", ""},
      {"a{And}b", "(AND a b)", ""},
      {"a{Or}b", "(OR a b)", ""},
      {"a{Xor}b", "(XOR a b)", ""},
      {"{Not}a", "(NOT - a)", ""},
      {"a{IntegerDivide}b", "(IDIVIDE a b)", ""},
      {"{NthRoot}", "(NTHROOT _ _)", ""},
      {"x:2", "(DEFINE x 2)", "(%DEFINE x 2)"},
      {"x~2", "(GLOBEQ x 2)", ""},
      {"ab+cd", "(PLUS ab cd)", ""},
      {"2.5*x1", "(TIMES 2.5 x1)", ""},
  });
}

// Operators whose drawing delimits their operand keep what is typed next inside it; Right
// leaves them at their closing stop.
TEST_F(KeystrokeTable, StickyOperators) {
  check({
      {"a/b+c", "(DIVIDE a (PLUS b c))", ""},
      {"a^2+1", "(POWER a (PLUS 2 1))", ""},
      {"\\x+1", "(SQRT - (PLUS x 1))", ""},
      {"|x-1", "(ABSVAL - (MINUS x 1))", ""},
      {"a[i+1", "(SUBSCRIPT a (PLUS i 1))", ""},
      // Right after a fraction's denominator stops after the fraction, inside an argument list
      // too; a parenthesis typed into the denominator stays in it.
      {"a/b{Right}+c", "(PLUS (DIVIDE a b) c)", ""},
      {"6/3{Right}*2", "(TIMES (DIVIDE 6 3) 2)", ""},
      {"a/b{Right}^2", "(POWER (PARENS - (DIVIDE a b)) 2)", ""},
      {"max(7/2{Right},1)", "(PAIR max (PARENS - (SEQUENCE (DIVIDE 7 2) 1)))", ""},
      {"{Equal}F/(x^2{Right}){Tab}c", "(EQUALS (DIVIDE F (PARENS - (POWER x 2))) c)", ""},
      {"a/(b+c){Right}*d", "(TIMES (DIVIDE a (PARENS - (PLUS b c))) d)", ""},
      {"x^(a+b)*2", "(POWER x (TIMES (PARENS - (PLUS a b)) 2))", ""},
      {"a^2{Right}+1", "(PLUS (POWER a 2) 1)", ""},
      {"\\x{Right}+1", "(PLUS (SQRT - x) 1)", ""},
      {"|x{Right}*2", "(TIMES (ABSVAL - x) 2)", ""},
      {"a[i{Right}+1", "(PLUS (SUBSCRIPT a i) 1)", ""},
      {"a/b{Space}+c", "(PLUS (DIVIDE a b) c)", ""},
      {"a+b{Space}/c", "(DIVIDE (PLUS a b) c)", ""},
      {"a*b{Space}/c", "(DIVIDE (TIMES a b) c)", ""},
      {"y:x^2{Right}+1", "(DEFINE y (PLUS (POWER x 2) 1))", ""},
  });
}

// Typed parentheses, the bracket command, and what ')' does without an open parenthesis.
TEST_F(KeystrokeTable, Parentheses) {
  check({
      {"(a+b)", "(PARENS - (PLUS a b))", ""},
      {"(a+b)*c", "(TIMES (PARENS - (PLUS a b)) c)", ""},
      {"a*(b+c)", "(TIMES a (PARENS - (PLUS b c)))", ""},
      {"a-(b-c)", "(MINUS a (PARENS - (MINUS b c)))", ""},
      {"(a)", "(PARENS - a)", ""},
      {"f(x)", "(PAIR f (PARENS - x))", ""},
      {"f(x,y)", "(PAIR f (PARENS - (SEQUENCE x y)))", ""},
      {"a)", "a", ""},
      {"a+b)", "(PLUS a b)", ""},
      {"a+b{Space}{Parentheses}", "(PARENS - (PLUS a b))", ""},
      {"a{Parentheses}", "(PARENS - a)", ""},
      {"a+b{Space}*c", "(TIMES (PARENS - (PLUS a b)) c)", ""},
      {"a+b{Space}^2", "(POWER (PARENS - (PLUS a b)) 2)", ""},
      {"a+b{Space}-c", "(MINUS (PLUS a b) c)", ""},
      {"f(x,y):x+y", "(DEFINE (PAIR f (PARENS - (SEQUENCE x y))) (PLUS x y))",
       "(%DEFINE f (%lambda (x y) (%plus x y)))"},
      // The brackets the layout gives a range sum's or product's low-precedence body group it
      // whole: the body reaches the request.
      {"{Sum}2+1/k{Tab}k{Tab}1{Tab}10", "(VBINDSUM (BIND 1 10) (BIND k (PARENS - (PLUS 2 (DIVIDE 1 k)))))",
       "(%range_sum 1 10 (%lambda (k) (%plus 2 (%div 1 k))))"},
      {"{Product}1+k{Tab}k{Tab}1{Tab}4", "(VBINDPROD (BIND 1 4) (BIND k (PARENS - (PLUS 1 k))))",
       "(%range_product 1 4 (%lambda (k) (%plus 1 k)))"},
  });
}

// A minus with nothing on its left is a negation.
TEST_F(KeystrokeTable, UnaryMinus) {
  check({
      {"-", "(UMINUS - _)", ""},
      {"-x", "(UMINUS - x)", ""},
      {"a*-b", "(TIMES a (UMINUS - b))", ""},
      {"a+-b", "(PLUS a (UMINUS - b))", ""},
      {"x:-2", "(DEFINE x (UMINUS - 2))", ""},
      {"a^-1", "(POWER a (UMINUS - 1))", ""},
      {"a{Insert}-", "(UMINUS - a)", ""},
  });
}

// Operators typed after a complete operand regroup by precedence; equal precedence groups to
// the left.
TEST_F(KeystrokeTable, PrecedenceRebuilds) {
  check({
      {"a+b*c", "(PLUS a (TIMES b c))", ""},
      {"a*b+c", "(PLUS (TIMES a b) c)", ""},
      {"a+b/c", "(PLUS a (DIVIDE b c))", ""},
      {"a-b+c", "(PLUS (MINUS a b) c)", ""},
      {"a+b-c", "(MINUS (PLUS a b) c)", ""},
      {"a*b*c", "(TIMES (TIMES a b) c)", ""},
      {"a*b^2", "(TIMES a (POWER b 2))", ""},
      {"a+b-c*d", "(MINUS (PLUS a b) (TIMES c d))", ""},
      {"a<b+c", "(LTHAN a (PLUS b c))", ""},
      {"a+b<c", "(LTHAN (PLUS a b) c)", ""},
      {"a!*b", "(TIMES (FACTORIAL a -) b)", ""},
      {"x:a+b", "(DEFINE x (PLUS a b))", "(%DEFINE x (%plus a b))"},
      {"x:a*b+c", "(DEFINE x (PLUS (TIMES a b) c))", ""},
      {"x:a+b*c", "(DEFINE x (PLUS a (TIMES b c)))", ""},
      {"i:1;5", "(DEFINE i (RANGE 1 5))", ""},
      {"a{Equal}b+c", "(EQUALS a (PLUS b c))", ""},
      {"a{And}b{Or}c", "(OR (AND a b) c)", ""},
  });
}

// Characters that edit names go into the name at the cursor; a placeholder typed into becomes a
// name; '[' starts a subscript and '.' a literal subscript inside the name.
TEST_F(KeystrokeTable, TypingIntoNamesAndSubscripts) {
  check({
      {"abc", "abc", ""},
      {"2x", "2x", ""},
      {"x.1", "x.1", ""},
      {"x_1", "x_1", ""},
      {"ab{Left}c", "acb", ""},
      {"ab{Left}{Left}c", "cab", ""},
      {"abc{Backspace}", "ab", ""},
      {"abc{Left}{Backspace}", "ac", ""},
      {"abc{Left}{Delete}", "ab", ""},
      {"abc{Left}{Left}{Left}{Delete}", "bc", ""},
      {"a[i", "(SUBSCRIPT a i)", ""},
      {"a[ij", "(SUBSCRIPT a ij)", ""},
      {"v[i:2", "(DEFINE (SUBSCRIPT v i) 2)", ""},
      {"a+bc{Left}d", "(PLUS a bdc)", ""},
  });
}

// Greek letters by the Greek command after the letter that stands for them, and the constants.
TEST_F(KeystrokeTable, GreekAndConstants) {
  check({
      {"a{Greek}", "\\a", ""},
      {"a{Greek}{Greek}", "a", ""},
      {"a{Greek}{Backspace}", "_", ""},
      {"ab{Greek}{Backspace}", "a", ""},
      {"b{Greek}a{Left}{Backspace}", "a", ""},
      {"b{Greek}a{Left}{Left}{Delete}", "a", ""},
      {"{Pi}", "\\p", ""},
      {"2*{Pi}", "(TIMES 2 \\p)", ""},
      {"w{Greek}:2", "(DEFINE \\w 2)", ""},
      // Their UTF-8 characters type the same names as the keys.
      {"x:\xe2\x88\x9e", "(DEFINE x \\\xA5)", ""},
      {"x:{Infinity}", "(DEFINE x \\\xA5)", ""},
      {"2*\xcf\x80", "(TIMES 2 \\p)", ""},
  });
}

// A matrix made at a placeholder: elements down the columns, Tab from element to element.
TEST_F(KeystrokeTable, Matrices) {
  check({
      {"{Matrix 2 2}", "(PARENS - [_ _ _ _])", ""},
      {"{Matrix 1 3}", "(PARENS - [_ _ _])", ""},
      {"{Matrix 2 1}1", "(PARENS - [1 _])", ""},
      {"{Matrix 2 1}1{Tab}2", "(PARENS - [1 2])", ""},
      {"M:{Matrix 2 1}1{Tab}2", "(DEFINE M (PARENS - [1 2]))", ""},
      {"M:{Matrix 2 2}1{Tab}2{Tab}3{Tab}4", "(DEFINE M (PARENS - [1 2 3 4]))", ""},
      {"{Matrix 2 2}a+b", "(PARENS - [(PLUS a b) _ _ _])", ""},
      {"{Matrix 2 1}{Backspace}", "(PARENS - [_ _])", ""},
  });
}

// Backspace and Delete at names, operators, placeholders and whole marked expressions.
TEST_F(KeystrokeTable, BackspaceAndDelete) {
  check({
      {"{Backspace}", "_", ""},
      {"{Delete}", "_", ""},
      {"a{Backspace}", "_", ""},
      {"a{Left}{Delete}", "_", ""},
      {"a+b{Backspace}", "(PLUS a _)", ""},
      {"a+b{Backspace}{Backspace}", "a", ""},
      {"a+b{Left}{Backspace}", "ab", ""},
      {"a*b{Left}{Left}{Delete}", "(OPHOLDER a b)", ""},
      {"a*b{Left}{Left}{Delete}{Delete}", "ab", ""},
      // The cursor stands after the new placeholder: Backspace turns the sum into the
      // operator placeholder (a power has no such rule and goes); a second one removes it.
      {"a+{Backspace}", "(OPHOLDER a _)", ""},
      {"a+{Backspace}{Backspace}", "a", ""},
      {"a^{Backspace}", "a", ""},
      {"-{Backspace}", "_", ""},
      {"-{Delete}", "_", ""},
      {"f({Backspace}", "f", ""},
      {"f({Delete}", "f", ""},
      {"x+y{Space}{Backspace}", "(PLUS x y)", ""},
      {"x+y{Space}{Backspace}{Backspace}", "_", ""},
      {"(a+b){Home}{Backspace}", "(PLUS a b)", ""},
      {"a!{Backspace}", "(FACTORIAL a -)", ""},
      {"a!{Backspace}{Backspace}", "_", ""},
      {"x:2{Backspace}", "(DEFINE x _)", ""},
      {"x:2{Backspace}{Backspace}", "x", ""},
      {"a/b{Backspace}{Backspace}", "a", ""},
      {"\\x{Backspace}{Backspace}", "_", ""},
  });
}

// The cursor stops: Left and Right through names and operators, Up and Down between a
// fraction's parts, Tab between placeholders, Insert's side swap.
TEST_F(KeystrokeTable, CursorMovement) {
  check({
      {"a+b{Left}c", "(PLUS a cb)", ""},
      {"a+b{Left}{Left}c", "(PLUS ac b)", ""},
      {"a+b{Left}{Left}{Left}c", "(PLUS ca b)", ""},
      {"a+b{Left}{Right}c", "(PLUS a bc)", ""},
      {"ab{Left}{Left}{Right}c", "acb", ""},
      {"+{Tab}b", "(PLUS _ b)", ""},
      {"+{Tab}{Tab}c", "(PLUS c _)", ""},
      {"+{Backtab}b", "(PLUS _ b)", ""},
      {"a{Insert}+b", "(PLUS b a)", ""},
      {"a/b{Up}c", "(DIVIDE ac b)", ""},
      {"a/{Up}c", "(DIVIDE ac _)", ""},
      {"a/b{Up}{Down}c", "(DIVIDE a bc)", ""},
      // End goes to the last leaf's right side, not to the closing stop of the top operator.
      {"a+b{End}*c", "(PLUS a (TIMES b c))", ""},
      {"a+b{Left}{Left}{Left}{End}*c", "(PLUS a (TIMES b c))", ""},
      {"a+b{Home}c", "(PLUS ca b)", ""},
  });
}

// Space grows the selection to the enclosing operand, then the next operator applies to it.
TEST_F(KeystrokeTable, SpaceGrowsTheSelection) {
  check({
      {"a+b*c{Space}^2", "(PLUS a (POWER (PARENS - (TIMES b c)) 2))", ""},
      {"a+b*c{Space}{Space}^2", "(POWER (PARENS - (PLUS a (TIMES b c))) 2)", ""},
      {"a+b{Space}{Space}*c", "(PLUS a (TIMES b c))", ""},
      {"a^2{Space}*b", "(TIMES (POWER a 2) b)", ""},
      {"x^2{Space}&", "(INTEGRAL (BIND _ _) (BIND _ (POWER x 2)))", ""},
      {"a*b{Space}+c", "(PLUS (TIMES a b) c)", ""},
  });
}

// Program lines: a line added after the selected statement, loops with their condition first.
TEST_F(KeystrokeTable, ProgramLines) {
  check({
      {"a{AddLine}b", "(PROGRAM a b)", ""},
      {"{While}a{Tab}b", "(WHILE b a)", ""},
      // A loop's header is LOCAL_ASSIGN(variable, range), made around the placeholder the
      // cursor stands on: the range comes first, then the body, then (wrapping) the variable.
      {"{For}1;3{Tab}b{Tab}i", "(FOR b (LOCAL_ASSIGN i (RANGE 1 3)))", ""},
      {"{For}{Backtab}i{Tab}1;3{Tab}b", "(FOR b (LOCAL_ASSIGN i (RANGE 1 3)))", ""},
      {"f(n):s{{0{Space}{AddLine}s", "(DEFINE (PAIR f (PARENS - n)) (PROGRAM (LOCAL_ASSIGN s 0) s))", ""},
  });
  // The header is made with the loop, not by its layout: keys sent before the equation is laid
  // out again (as a worksheet without a window sends them) reach the variable too.
  start();
  region->key(CMD_PROG_FOR, NO_MODIFIERS);
  EXPECT_EQ(tree(), "(FOR _ (LOCAL_ASSIGN _ _))");
  for (int code : {int{CMD_BACKTAB}, int{'i'}, int{CMD_TAB}, int{'3'}}) region->key(code, NO_MODIFIERS);
  EXPECT_EQ(tree(), "(FOR _ (LOCAL_ASSIGN i 3))");
}

// Evaluations and definitions: the request each equation sends.
TEST_F(KeystrokeTable, EvaluationsAndDefinitions) {
  check({
      {"x:2=", "(DEFINE x 2)", "(%DEFINE x 2)"},
      // A definition typed inside a name takes the operator placeholder's place; the cursor
      // goes back to the name's end.
      {"{Infinity}{Left}r{ImpliedTimes}u~", "(GLOBEQ r u\\\xA5)", ""},
      {"a{ImpliedTimes}bc{Left}:", "(DEFINE a bc)", ""},
  });
  for (const KeyRow& row : std::vector<KeyRow>{
           {"x=", "", "(%EVAL x)"},
           {"a+b=", "", "(%EVAL (%plus a b))"},
       }) {
    SCOPED_TRACE(std::string("typed: ") + row.typed);
    start();
    type(row.typed);
    EXPECT_EQ(tree().rfind("(COMPUTE ", 0), 0u) << tree();
    expect_request(row.request);
  }
}

}  // namespace
