// Answers come back in the Maple notation that the symbolic bridge reads: precedence made
// explicit, giac's function names mapped, ranges, matrices and sequences in Maple's forms.
#include <gtest/gtest.h>

#include "kernel_fixture.h"
#include "testsupport/param_names.h"

namespace tskernel::testing {
namespace {

struct AnswerCase {
  const char* statement;
  const char* answer;
};

class Answers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, PrintedInTheBridgeNotation) {
  const Reply reply = evaluate(GetParam().statement);
  EXPECT_EQ(reply.output, GetParam().answer) << GetParam().statement;
  EXPECT_EQ(reply.error, "") << GetParam().statement;
}

INSTANTIATE_TEST_SUITE_P(
    Kernel, Answers,
    ::testing::Values(
        // calculus
        AnswerCase{"expand((x+1)^2);", "x^2+2*x+1"}, AnswerCase{"diff(sin(x),x);", "cos(x)"},
        AnswerCase{"int(x^2,x);", "x^3/3"}, AnswerCase{"factor(x^2-1);", "(x-1)*(x+1)"},
        // operators: negative exponents in parentheses, negated terms and products
        AnswerCase{"x^(-y);", "x^(-y)"}, AnswerCase{"a-(b+c);", "a-b-c"},
        AnswerCase{"a-2*x;", "a-2*x"}, AnswerCase{"-x^2;", "-x^2"}, AnswerCase{"-(a+b)*c;", "(-a-b)*c"},
        AnswerCase{"1/(x+1);", "1/(x+1)"}, AnswerCase{"(a+b)/(c+d);", "(a+b)/(c+d)"},
        AnswerCase{"x^y^z;", "x^(y^z)"}, AnswerCase{"(x+1)!;", "(x+1)!"},
        AnswerCase{"x^(1/3);", "x^(1/3)"}, AnswerCase{"sqrt(x);", "x^(1/2)"},
        // numbers
        AnswerCase{"2/3;", "2/3"}, AnswerCase{"3+2*I;", "3+2*I"}, AnswerCase{"-I;", "-I"}, AnswerCase{"x*I;", "x*I"},
        AnswerCase{"2^70;", "1180591620717411303424"}, AnswerCase{"-5;", "-5"},
        AnswerCase{"evalf(1/3,20);", "0.33333333333333333333"},
        // giac's names in the bridge's spelling
        AnswerCase{"abs(x);", "tsry_abs(x)"}, AnswerCase{"asin(x);", "arcsin(x)"},
        AnswerCase{"log10(x);", "ln(x)/ln(10)"}, AnswerCase{"pi;", "Pi"},
        AnswerCase{"-infinity;", "-infinity"}, AnswerCase{"Gamma(x);", "GAMMA(x)"},
        AnswerCase{"int(exp(-x),x=0..infinity);", "1"}, AnswerCase{"surd(x,3);", "surd(x, 3)"},
        // items: relations, ranges, lists, sets, sequences, matrices, procedures
        AnswerCase{"x=0..1;", "x = 0 .. 1"}, AnswerCase{"[a,[b,c]];", "[a, [b, c]]"},
        AnswerCase{"{a};", "{a}"}, AnswerCase{"a,b,c;", "a, b, c"},
        AnswerCase{"matrix([[1,2],[3,4]]);", "MATRIX([[1, 2], [3, 4]])"},
        AnswerCase{"proc(u) u^2 end;", "proc (u) u^2 end"},
        AnswerCase{"int(f(x),x=0..1);", "int(f(x), x = 0 .. 1)"},
        AnswerCase{"piecewise(x<1,a,b);", "PIECEWISE([a, x < 1], [b, otherwise])"}, AnswerCase{"a>=b;", "b <= a"},
        // names that are not plain words, or that the bridge's scanner reserves
        AnswerCase{"`a b`+`%-x.1`;", "`a b`+`%-x.1`"}, AnswerCase{"`VECTOR`;", "`VECTOR`"},
        // statements ended by ":" show nothing
        AnswerCase{"tsry_test_hidden:=1:", ""}, AnswerCase{"tsry_test_hidden2:=1: 7;", "7"}),
    ts::testing::ParamNameOf<&AnswerCase::statement>());

TEST(KernelErrors, SyntaxErrorsAndRaisedKeys) {
  EXPECT_EQ(evaluate("sin(;").error, "Error, syntax error");
  EXPECT_EQ(evaluate("sin(;").output, "");
  EXPECT_EQ(evaluate("ts_raise(InvalKeyword);").error, "Error, (in tessary) InvalKeyword");
  // The key survives nested procedures.
  const Reply nested = evaluate(
      "tsry_test_inner:=proc(u) if u>1 then ts_raise(MapleFail) fi; u end proc: "
      "tsry_test_outer:=proc(u) tsry_test_inner(u)+1 end proc: tsry_test_outer(5);");
  EXPECT_EQ(nested.error, "Error, (in tessary) MapleFail");
  EXPECT_EQ(nested.output, "");
  // A text that is no key is not passed on as one.
  EXPECT_EQ(evaluate("ts_raise(\"a;b\");").error, "Error, (in tessary) MapleFail");
}

}  // namespace
}  // namespace tskernel::testing

namespace tskernel::testing {
namespace {

// The primitives the procedure library is written with.
TEST(KernelPrimitives, KindsCallsAndApplication) {
  EXPECT_EQ(evaluate("[ts_kind(1), ts_kind(x=1), ts_kind(x<1), ts_kind([1]), ts_kind([[1]]), "
                     "ts_kind(x), ts_kind(infinity), ts_kind(2/3)];")
                .output,
            "[\"integer\", \"equation\", \"relation\", \"list\", \"matrix\", \"name\", "
            "\"infinity\", \"rational\"]");
  EXPECT_EQ(evaluate("ts_call(\"sum\", f, i);").output, "sum(f, i)");
  // A parameter's value reaches a command that would take the parameter's name.
  EXPECT_EQ(evaluate("tsry_test_int:=proc(f,v) ts_apply(int, f(v), v) end proc: "
                     "tsry_test_int((u)->u^2, x);")
                .output,
            "x^3/3");
  EXPECT_EQ(evaluate("ts_solution_rows(ts_list(csolve([x^2=y,x+y=2],[x,y])), [x,y]);").output,
            "[[1, 1], [-2, 4]]");
}

}  // namespace
}  // namespace tskernel::testing

namespace tskernel::testing {
namespace {

// The worksheet's assume-positive option: the quoted call's function names stay functions
// while its variables are taken as positive.
TEST(AssumePositive, NamesOfFunctionsStayFunctions) {
  const struct {
    const char* statement;
    const char* answer;
  } cases[] = {
      {"ts_assume_positive('tsry_simplify(sqrt(x^2))');", "x"},
      {"ts_assume_positive('tsry_menu_solve(x^2=4,x)');", "2"},
      {"ts_assume_positive('sqrt(y^2)*x');", "x*y"},
  };
  for (const auto& c : cases) {
    const Reply reply = evaluate(c.statement);
    EXPECT_EQ(reply.output, c.answer) << c.statement << " " << reply.error;
  }
}

}  // namespace
}  // namespace tskernel::testing
