// Kernel output read back into value trees: the grammar's precedence, numbers, names, the
// kernel's function forms in the engine's vocabulary, and what the reader refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bridge_fixture.h"
#include "symbridge/kernel_output.h"
#include "testsupport/param_names.h"

namespace symbridge::testing {
namespace {

std::string read(const std::string& text) {
  return show(translate_kernel_output(gc(), text.data(), text.size()));
}

struct OutputCase {
  const char* text;
  const char* value;
};

class KernelOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(KernelOutput, ReadsAs) { EXPECT_EQ(read(GetParam().text), GetParam().value) << GetParam().text; }

INSTANTIATE_TEST_SUITE_P(
    Grammar, KernelOutput,
    ::testing::Values(
        // precedence as the grammar nests it
        OutputCase{"x+1", "(-plus x #1)"}, OutputCase{"a-b+c", "(-plus (-sub a b) c)"},
        OutputCase{"a+b-c", "(-plus a (-sub b c))"}, OutputCase{"a*b/c", "(-mult a (-div b c))"},
        OutputCase{"a/b/c", "(-div a (-mult b c))"}, OutputCase{"-x^2", "(-NEG (-POWER x #2))"},
        OutputCase{"-a*b", "(-mult (-NEG a) b)"}, OutputCase{"2*-3", "(-mult #2 (-NEG #3))"},
        OutputCase{"a--b", "(-sub a (-NEG b))"}, OutputCase{"2^3!", "(-POWER #2 (-FACTORIAL #3))"},
        OutputCase{"a^b^c", "(-POWER (-POWER a b) c)"}, OutputCase{"(a+b)*c", "(-mult (-plus a b) c)"},
        // numbers
        OutputCase{"2*I", "(-mult #2 #+1i)"}, OutputCase{"2I", "#+2i"}, OutputCase{"3.5i", "#+3.5i"},
        OutputCase{"4j", "#+4i"}, OutputCase{"1.5e-3", "(-mult #1.5 (-POWER #10 #-3))"},
        OutputCase{".5e3", "(-mult #5. (-POWER #10 #2))"}, OutputCase{"1e400", "(-mult #1 (-POWER #10 #400))"},
        OutputCase{"1e9999999999", "#1"}, OutputCase{"0.31415926535897932384e31",
                                                    "(-mult #0.31415926535897932384 (-POWER #10 #31))"},
        // names
        OutputCase{"E", "E"}, OutputCase{"Ix", "Ix"}, OutputCase{"`%-x.1`", "x.1"},
        OutputCase{"`%-a-p%`", "a'"}, OutputCase{"`a b`", "a b"}, OutputCase{"infinity", "\\\xA5"},
        OutputCase{"arctan(x)", "(atan x)"}, OutputCase{"tsry_add(a, b)", "(-plus a b)"},
        OutputCase{"`%-sin-bi-`(x)", "(sin x)"}, OutputCase{"__STRING__(`%--abc`)", "\"abc\""},
        // the kernel's function forms
        OutputCase{"int(f, x = 0 .. 1)", "(SmartInteg (-lambda (x) f) #0 #1 TOL 0 0 0)"},
        OutputCase{"int(f, x)", "(-INDEFINTEG f x)"}, OutputCase{"int(f)", "(int f)"},
        OutputCase{"diff(f, x)", "(NthDerivative (-lambda (x) f) #1)"},
        OutputCase{"diff(f, [x, x, 2])", "(NthDerivative (-lambda (x) f) #2)"},
        OutputCase{"tsry_abs(1, x)", "(-div (-abs x) x)"}, OutputCase{"tsry_abs(2, x)", "#0"},
        OutputCase{"arctan(y, x)", "(atan2 x y)"}, OutputCase{"surd(x, 3)", "(-POWER x (-div #1 #3))"},
        OutputCase{"series(f, x, 3)", "f"}, OutputCase{"sum(k, k = 1 .. n)", "(-range_sum (-lambda (k) k) #1 n)"},
        OutputCase{"sum(f, i)", "(-sum_2_args i f)"}, OutputCase{"product(k, k = 1 .. n)",
                                                              "(-range_product (-lambda (k) k) #1 n)"},
        OutputCase{"ts_get_mat_subs(A, 2, [i, j])", "(-SUBSCRIPT A (i j))"},
        OutputCase{"D(f)(3)", "(-sequence ((= t #3) (NthDerivative (-lambda (t) (f t)) #1)))"},
        OutputCase{"`@@`(D, 2)(f)(t)", "(-sequence ((= t1 t) (NthDerivative (-lambda (t1) (f t1)) #2)))"},
        OutputCase{"D[1, 1](f)(x, y)", "(-sequence ((= t x) (NthDerivative (-lambda (t) (f t y)) #2)))"},
        OutputCase{"PIECEWISE([a, x < 1], [b, x < 2], [c, otherwise])",
                   "(-sequence ((-ifblock ({a . (-lthan x #1)} {b . (-lthan (-LTEQ #1 x) #2)}) c)))"},
        OutputCase{"BOOL_SOLUTION(RealRange(Open(0), infinity), x)", "(-lthan #0 x)"},
        OutputCase{"BOOL_SOLUTION(RealRange(-infinity, infinity), x)",
                   "(-mult (-lthan (-NEG \\\xA5) x) (-lthan x \\\xA5))"},
        OutputCase{"INERT_EQUALS(a, b)", "(-EQUALS a b)"},
        // items: relations, equations, ranges, lists, sets, matrices, sequences, procedures
        OutputCase{"x < 3", "(-lthan x #3)"}, OutputCase{"3 >= x", "(-GTEQ #3 x)"},
        OutputCase{"x = 0 .. 1", "(= x (.. #0 #1))"}, OutputCase{"{}", "()"}, OutputCase{"[]", "()"},
        OutputCase{"[1,,2]", "(#1 null #2)"}, OutputCase{"MATRIX([[1, 2], [3]])", "(-mkMatrix 2 2 #1 #2 #3 0)"},
        OutputCase{"VECTOR([a, b])", "(-mkMatrix 2 1 a b)"}, OutputCase{"a,b,c", "(-mkMatrix 3 1 a b c)"},
        OutputCase{"-2, 2", "(-mkMatrix 2 1 (-NEG #2) #2)"}, OutputCase{"x:=3", "#3"},
        OutputCase{"f(x):=x^2", "(-POWER x #2)"}, OutputCase{"proc (x) x^2 end", "(-lambda (x) (-POWER x #2))"},
        OutputCase{"A[1, 2]", "(-SUBSCRIPT A (#1 #2))"}),
    ts::testing::ParamNameOf<&OutputCase::text>());

TEST(KernelOutputRefusals, ParseErrorsAndRefusedShapes) {
  for (const char* text : {"", "a<>b", "a->b", "a|b", "\"text\"", "a^-2", "1..2", "1..x", "(a<b)",
                           "1.5E3", "D[1, 2](f)(x, y)", "PIECEWISE([a, x < 1])", "PIECEWISE([a, x > 1], [b, otherwise])",
                           "sum(f, k = 1)", "`@x`", "x:=", "a b"})
    EXPECT_EQ(read(text), "<CouldNotParse>") << text;
}

TEST(KernelOutputRefusals, DeepNestingEndsThePoliteWay) {
  const std::string deep = std::string(20000, '(') + "x" + std::string(20000, ')');
  EXPECT_EQ(read(deep), "<CouldNotParse>");
  std::string long_list = "[1";
  for (int i = 0; i < 1000; ++i) long_list += ",1";
  EXPECT_NE(read(long_list + "]"), "<CouldNotParse>");
}

TEST(KernelOutputRefusals, NoNulTerminatorIsNeeded) {
  const char text[] = {'x', '+', '1', '9'};
  EXPECT_EQ(show(translate_kernel_output(gc(), text, 3)), "(-plus x #1)");
}

}  // namespace
}  // namespace symbridge::testing
