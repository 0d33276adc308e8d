// Operator and function applications as kernel text: the operator table, its flags and
// its refusals.
#include <gtest/gtest.h>

#include "keyword_set.h"
#include "writer_fixture.h"

namespace symbridge::testing {
namespace {

class ListWriter : public WriterTest {
 protected:
  ListWriter() {
    reset_keyword_set();
    fill_keyword_set({"simplify", "series", "solve"});
  }
  ~ListWriter() override { reset_keyword_set(); }

  TransResult write(const sAnyval* v, bool infix = false) { return writer_.translate_value(v, infix); }
};

struct ListCase {
  const char* sexpr;
  const char* text;
  int flags;
};

TEST_F(ListWriter, OperatorTable) {
  const ListCase cases[] = {
      {"(-NEG x)", "_ts_negate(x)", 0},
      {"(-FACTORIAL 5)", "(((5))!)", 0},
      {"(log 100)", "_ts_log((100),10)", 0},
      {"(log x 2)", "_ts_log(x,(2))", 0},
      {"(-sqrt 2)", "tsry_power((2),1/2)", 0x01},
      {"(-NTHROOTOP 2 y)", "tsry_power(y,1/2)", 0x01},
      {"(-NTHROOTOP 3 y)", "tsry_nthroot((3),y)", 0x01},
      {"(-POWER e x)", "tsry_power(E,x)", 0x04},
      {"(-POWER x (-div 1 2))", "tsry_power(x,tsry_divide((1),(2)))", 0x22},
      {"(exp x)", "exp(x)", 0x08},
      {"(atan2 x y)", "arctan(y,x)", 0},
      {"(-sum_op k f)", "ts_sum(f,k)", 0},
      {"(-prod_op k f)", "ts_product(f,k)", 0},
      {"(-subs_assign x 3)", "x=(3)", 0},
      {"(-COMPILE_LITERAL x)", "'x'", 0},
      {"(-maple_eval x)", "x", 0},
      {"(-maple_quote (f x))", "'f(x)'", 0x10},
      {"(-maple_quote_r (f x))", "f(x)", 0x10},
      {"(-maple_unit m)", "`%-m`", 0},
      {"(-maple_unit \"a`b\")", "`%-a-b%b`", 0},
      {"(-mkMatrix 2 2 a b c d)", "MATRIX([[a,b],[c,d]])", 0},
      {"(-SUBSCRIPT A k)", "ts_subscript(A,k,[])", 0},
      {"(-SUBSCRIPT A k j)", "ts_subscript(A,k,[j])", 0},
      {"(-symbolic_subscript A 1 k)", "ts_subscript(A,k,[])", 0},
      {"(-symbolic_subscript A 1 k j)", "ts_subscript(A,k,[j])", 0},
      {"(-EvalBoolSequence (-LTEQ -lthan) a b c)", "lthan(a,b)*LTEQ(b,c)", 0},
      {"(-INDEFINTEG (-lambda (x) (-POWER x 2)))", "indef_int((x)->tsry_power(x,(2)),x)", 0},
      {"(-LIMIT (-lambda (x) (sin x)) 0)", "tsry_limit((x)->sin(x),x=(0))", 0},
      {"(-LIMITPLUS (-lambda (x) x) 0)", "limitplus((x)->x,x=(0))", 0},
      {"(-DERIVATIVE (-lambda (x) (sin x)) x)", "tsry_diff_at_pt((x)->sin(x),x,x)", 0},
      {"(NthDerivative (-lambda (x) (sin x)) 2 x)", "tsry_nth_deriv_at_pt((x)->sin(x),x,(2),x)", 0},
      {"(KEYWORD_EXPR x (simplify))", "ts_eval(x,simplify)", 0},
      {"(KEYWORD_EXPR (exp x) (series (-EQUALS x 0) 3))", "ts_eval(exp(x),series,[x=(0),(3)])", 0x08},
      {"(KEYWORD_EXPR x (solve x simplify))", "ts_eval(x,solve,[x],simplify)", 0},
      {"(Solve 1 2 3 4 5 6 7)", "", 0},
      {"(2 x)", "(((2))(x))", 0},
      {"(f)", "f()", 0},
      {"(g x.1 @s)", "g(`%-x.1`,__STRING__(`%--s`))", 0},
      {"(-plus x 1)", "tsry_add(x,(1))", 0},
      // Names the kernel knows are quoted as operands and keyword items; applied, they call
      // the kernel's command; modifiers of keywords stand as they are.
      {"(-plus int 1)", "tsry_add(`%-int`,(1))", 0},
      {"(int (-mult expr Digits))", "int(tsry_multiply(`%-expr`,`%-Digits`))", 0},
      {"(KEYWORD_EXPR sum (solve diff))", "ts_eval(`%-sum`,solve,[`%-diff`])", 0},
      {"(KEYWORD_EXPR x (simplify trig real))", "ts_eval(x,simplify,[trig,real])", 0},
  };
  for (const ListCase& c : cases) {
    const TransResult r = write(sx(c.sexpr));
    EXPECT_EQ(r.text(), c.text) << c.sexpr;
    EXPECT_EQ(r.flags(), c.flags) << c.sexpr;
  }
}

TEST_F(ListWriter, InfixComparisonsAndSums) {
  EXPECT_EQ(write(sx("(-LTEQ a b)"), true).text(), "a<=b");
  EXPECT_EQ(write(sx("(-LTEQ a b)"), false).text(), "LTEQ(a,b)");
  aLambda* term = symbolic_lambda(engine_, {"k"}, "{0}^2");
  EXPECT_EQ(write(sx("(-range_sum 1 n %a)", term)).text(), "ts_sum(proc (k) (k^2) end,k=(1)..n)");
}

TEST_F(ListWriter, Refusals) {
  const std::pair<const char*, const char*> cases[] = {
      {"()", "MapleFail"},
      {"(\"MATRIX([[1]])\" x)", "IllegalFunctionValue"},
      {"(-mkMatrix 0 2)", "InvalMatrix"},
      {"(-mkMatrix 1.5 2 a b)", "InvalMatrix"},
      {"(-mkMatrix 2 2 a b c)", "MapleFail"},
      {"(-maple_quote)", "MapleFail"},
      {"(-SUBSCRIPT A)", "MapleFail"},
      {"(-symbolic_subscript A 0)", "MapleFail"},
      {"(-EvalBoolSequence (-lthan -lthan) a b)", "MapleFail"},
      {"(-INDEFINTEG x)", "MapleFail"},
      {"(-LIMIT (-lambda (3) x) 0)", "MapleFail"},
      {"(NthDerivative (-lambda (x) x) 0 x)", "MapleFail"},
      {"(-range_sum 1 n (-lambda (k) k))", "MapleFail"},
      {"(KEYWORD_EXPR x 3)", "MapleFail"},
      {"(KEYWORD_EXPR x (nokeyword))", "InvalKeyword"},
      {"(KEYWORD_EXPR x (simplify -EQUALS x))", "MapleFail"},
      {"(f -PLACEHOLDER)", "MapleIncomplete"},
  };
  for (const auto& [sexpr, key] : cases) EXPECT_EQ(refusal(sx(sexpr)), std::string(key)) << sexpr;
}

}  // namespace
}  // namespace symbridge::testing
