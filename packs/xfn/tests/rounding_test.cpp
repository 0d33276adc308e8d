// Rounding, truncation, modulus, signs and the imaginary part: the tolerant kernels case by
// case, and the dispatch patterns of their entries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "value_fixture.h"
#include "xfn/rounding.h"

namespace {

using xfn_test::any;
using xfn_test::argno_of;
using xfn_test::key_of;

using Entry1 = Anyval* (*)(XfnCallContext*, Anyval*);
using Entry2 = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*);

constexpr double TWO_52 = 4503599627370496.0;

class RoundingTest : public xfn_test::ValueTest {
 protected:
  static scalar_val number_of(const Anyval* v) {
    if (v == nullptr || v->type != Num) return {NAN, NAN};
    return reinterpret_cast<const sComplex*>(v)->data;
  }
  // Both parts exactly, the sign of zeros included; a NaN never matches.
  static bool same(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }
};

struct Case1 {
  const char* name;
  Entry1 entry;
  double re, im;
  double out_re, out_im;
};

TEST_F(RoundingTest, OneOperandKernels) {
  const Case1 cases[] = {
      // Within one unit above a whole number the ceiling is that number.
      {"ceil", ceil, 3.0000000000000004, 0, 3, 0},
      {"ceil", ceil, 3.1, 0, 4, 0},
      {"ceil", ceil, -0.5, 0, 0, 0},  // +0, not -0
      {"ceil", ceil, -3.0000000000000004, 0, -3, 0},
      {"ceil", ceil, 1.2, -2.5, 2, -2},
      // From 2^52 on every double is whole: no snap to a neighbour.
      {"ceil", ceil, TWO_52 + 1, 0, TWO_52 + 1, 0},
      {"ceil", ceil, -(TWO_52 + 2), 0, -(TWO_52 + 2), 0},
      {"floor", floor, 2.9999999999999996, 0, 3, 0},
      {"floor", floor, 2.5, 0, 2, 0},
      {"floor", floor, -2.5, 0, -3, 0},
      {"floor", floor, -0.0, 0, -0.0, 0},
      {"floor", floor, 1.5, 2.9999999999999996, 1, 3},
      {"floor", floor, TWO_52 + 1, 0, TWO_52 + 1, 0},
      {"floor", floor, 1e300, 0, 1e300, 0},
      {"csgn", csign, -0.0, 2, 1, 0},
      {"csgn", csign, 0, 0, 0, 0},
      {"csgn", csign, -3, 5, -1, 0},
      {"csgn", csign, 3, -5, 1, 0},
      {"csgn", csign, 0, -2, -1, 0},
      {"round", round, 2.5, 0, 3, 0},
      {"round", round, -2.5, 0, -3, 0},
      {"round", round, 0.4, 0, 0, 0},
      {"round", round, -0.4, 0, -0.0, 0},
      // The largest double below a half: the sum with 0.5 is held exactly.
      {"round", round, 0.49999999999999994, 0, 0, 0},
      {"round", round, 1.5, 2.5, 2, 3},
      {"round", round, TWO_52 + 1, 0, TWO_52 + 1, 0},
      {"round", round, -(TWO_52 + 3), 0, -(TWO_52 + 3), 0},
      {"trunc", trunc, -2.7, 0, -2, 0},
      {"trunc", trunc, 2.9999999999999996, 0, 3, 0},
      {"trunc", trunc, -2.9999999999999996, 0, -3, 0},
      {"trunc", trunc, 2.7, -2.7, 2, -2},
      {"trunc", trunc, TWO_52 + 1, 0, TWO_52 + 1, 0},
      {"sign", sign, 0, 0, 0, 0},
      {"sign", sign, -2, 0, -1, 0},
      {"sign", sign, 1e-300, 0, 1, 0},
      {"signum", signum, 0, 0, 1, 0},
      {"signum", signum, -2, 0, -1, 0},
      {"signum", signum, 3, 4, 0.6, 0.8},
      // |z| beyond the double range; z / |z| is not.
      {"signum", signum, 1e308, -1e308, std::sqrt(0.5), -std::sqrt(0.5)},
  };
  for (const Case1& c : cases) {
    const scalar_val r = number_of(c.entry(ctx(), number(c.re, c.im)));
    EXPECT_TRUE(same(r.rp, c.out_re) && same(r.ip, c.out_im))
        << c.name << "(" << c.re << ", " << c.im << ") = " << r.rp << ", " << r.ip;
  }
}

struct Case2 {
  const char* name;
  Entry2 entry;
  double re, im, b;
  double out_re, out_im;
};

TEST_F(RoundingTest, KernelsWithANumber) {
  const Case2 cases[] = {
      {"Floor", Floor, 7.5, 0, 2, 6, 0},
      {"Floor", Floor, -7.5, 0, 2, -8, 0},
      {"Floor", Floor, 7.5, 0, -2, 6, 0},
      {"Floor", Floor, 2, 3.5, 2, 2, 2},
      {"Floor", Floor, 0.75, 0, 0.25, 0.75, 0},  // a whole step, nudged up and back
      // A step below one unit of x: the nudge passes over multiples, the floor is x itself.
      {"Floor", Floor, 1e308, -1e308, 1e-308, 1e308, -1e308},
      {"Floor", Floor, 3.0000000000000004, 0, 1e-300, 3.0000000000000004, 0},
      {"Ceil", Ceil, 1e308, -1e308, 1e-308, 1e308, -1e308},
      {"Trunc", Trunc, 1e308, -1e308, 1e-308, 1e308, -1e308},
      // Within one unit below a multiple the snap to it stays.
      {"Floor", Floor, 2.9999999999999996, 0, 1, 3, 0},
      {"Ceil", Ceil, 7.5, 0, 2, 8, 0},
      {"Ceil", Ceil, -7.5, 0, 2, -6, 0},
      {"Ceil", Ceil, 1, -3, 2, 2, -2},
      {"floor2", floor2, -7.5, 0, 2, -6, 0},
      {"floor2", floor2, 7.5, -7.5, 2, 6, -6},
      // Within s eps below a whole step counts as the step.
      {"floor2", floor2, 3.9999999999999996, 0, 4, 4, 0},
      {"floor2", floor2, -3.9999999999999996, 0, 4, -4, 0},
      {"round", round, 7, 0, 5, 5, 0},
      {"round", round, 7.5, 0, 5, 10, 0},
      {"round", round, -7.5, 0, 5, -10, 0},
      {"round", round, 7.5, 7, -5, 10, 5},
      {"Round", Round, 3.14159, 0, 2, 3.14, 0},
      {"Round", Round, -3.14159, 0, 3, -3.142, 0},
      {"Round", Round, 1234, 0, -2, 1200, 0},
      {"Round", Round, 2.5, -2.5, 0, 3, -3},
      {"Round", Round, 3.14159, 0, 400, 3.14159, 0},
      {"Round", Round, 3.14159, 2.5, -400, 0, 0},
      {"Round", Round, 1e300, 0, 5, 1e300, 0},
      {"Trunc", Trunc, 7.9, 0, 2, 6, 0},
      {"Trunc", Trunc, -7.9, 0, 2, -6, 0},
      {"Trunc", Trunc, 7.9, -7.9, -2, 6, -6},
      {"mod", Mod, 7, 0, 3, 1, 0},
      {"mod", Mod, -7, 0, 3, -1, 0},
      {"mod", Mod, 7, 0, -3, 1, 0},
      {"mod", Mod, 7.5, 0, 2, 1.5, 0},
      {"mod", Mod, -6, 0, 3, 0, 0},
      {"mod", Mod, 0.3, 0, 0.1, 0, 0},  // a whole multiple up to rounding
      {"mod", Mod, 1e-310, 0, 3, 0, 0},
  };
  for (const Case2& c : cases) {
    const scalar_val r = number_of(c.entry(ctx(), number(c.re, c.im), number(c.b)));
    EXPECT_TRUE(r.rp == c.out_re && r.ip == c.out_im)
        << c.name << "(" << c.re << ", " << c.im << "; " << c.b << ") = " << r.rp << ", "
        << r.ip;
  }
}

TEST_F(RoundingTest, KernelKeysAndTheirArguments) {
  struct Case {
    const char* name;
    Anyval* result;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {"Floor", Floor(ctx(), number(1, 2), number(0, 1)), "must be real", 2},
      {"Floor", Floor(ctx(), number(7.5), number(0)), "must be nonzero", 2},
      {"Ceil", Ceil(ctx(), number(7.5), number(-0.0)), "must be nonzero", 2},
      {"floor2", floor2(ctx(), number(7.5), number(0)), "must be nonzero", 2},
      {"floor2", floor2(ctx(), number(7.5), number(1e-308)), "must be nonzero", 2},
      {"floor2", floor2(ctx(), number(7.5), number(-2)), "must be positive", 2},
      {"floor2", floor2(ctx(), number(7.5), number(2, 1)), "must be real", 2},
      {"round", round(ctx(), number(7.5), number(5, 1)), "must be real", 2},
      {"Round", Round(ctx(), number(7.5), number(1.5)), "must be integer", 2},
      {"Round", Round(ctx(), number(7.5), number(2, 1)), "must be real", 2},
      {"Trunc", Trunc(ctx(), number(7.5), number(2, 1)), "must be real", 2},
      // A zero step has no remainder: the invalid operation of the floating-point unit.
      {"Trunc", Trunc(ctx(), number(7.5), number(0)), "floating point error", 0},
      {"mod", Mod(ctx(), number(7), number(0)), "must be nonzero", 2},
      {"mod", Mod(ctx(), number(1e40), number(3)), "significance lost", 0},
      {"mod", Mod(ctx(), number(0, 1), number(2)), "must be real", 1},
      {"mod", Mod(ctx(), number(7), number(2, 1)), "must be real", 2},
      {"sign", sign(ctx(), number(0, 1)), "must be real", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key_of(c.result), c.key) << c.name;
    if (c.result->type == Err) {
      EXPECT_EQ(argno_of(c.result), c.argno) << c.name;
    }
  }
}

TEST_F(RoundingTest, RoundTakesOneOrTwoValues) {
  Anyval* one[] = {number(2.5)};
  EXPECT_EQ(number_of(round(ctx(), 1, one)).rp, 3.0);
  Anyval* two[] = {number(7.5), number(5)};
  EXPECT_EQ(number_of(round(ctx(), 2, two)).rp, 10.0);
  Anyval* three[] = {number(1), number(2), number(3)};
  for (int count : {0, 3}) {
    Anyval* r = round(ctx(), count, three);
    EXPECT_EQ(key_of(r), "too many arguments") << count;
    EXPECT_EQ(argno_of(r), 0) << count;
  }
}

TEST_F(RoundingTest, VectorsElementByElement) {
  Anyval* v = any(column({2.5, -7.9, 3.0000000000000004}));
  EXPECT_EQ(real_column(round(ctx(), v)), (std::vector<double>{3, -8, 3}));
  EXPECT_EQ(real_column(ceil(ctx(), v)), (std::vector<double>{3, -7, 3}));
  EXPECT_EQ(real_column(Trunc(ctx(), v, number(2))), (std::vector<double>{2, -6, 2}));
  EXPECT_EQ(real_column(Mod(ctx(), v, number(2))),
            (std::vector<double>{0.5, -7.9 + 6, 3.0000000000000004 - 2}));
  EXPECT_EQ(real_column(floor2(ctx(), number(7.5), any(column({2, 3})))),
            (std::vector<double>{6, 6}));
  EXPECT_EQ(real_column(floor2(ctx(), v, number(2))), (std::vector<double>{2, -6, 2}));
  // A complex vector keeps its imaginary plane.
  Anyval* c = any(matrix({{1.5}, {2}}, {{-1.5}, {0.5}}));
  const Anyval* r = round(ctx(), c);
  EXPECT_EQ(at(r, 0, 0).rp, 2.0);
  EXPECT_EQ(at(r, 0, 0).ip, -2.0);
  EXPECT_EQ(at(r, 1, 0).ip, 1.0);
  // A failing element fails the whole call.
  EXPECT_EQ(key_of(sign(ctx(), any(matrix({{1}, {2}}, {{0}, {1}})))), "must be real");
}

TEST_F(RoundingTest, DispatchPatterns) {
  Anyval* square = any(matrix({{1, 2}, {3, 4}}));
  Anyval* vec = any(column({1, 2}));
  struct Case {
    const char* name;
    Anyval* result;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      // One operand.
      {"ceil", ceil(ctx(), square), "XfnMustBeScalarOrVector", 1},
      {"floor", floor(ctx(), text("x")), "XfnMustBeScalarOrVector", 1},
      {"trunc", trunc(ctx(), range(1, 2, 3)), "illegal context", 1},
      {"csgn", csign(ctx(), lambda()), "illegal context", 1},
      {"signum", signum(ctx(), function()), "illegal context", 1},
      // A number second, examined first.
      {"mod", Mod(ctx(), number(3), vec), "non-scalar value", 2},
      {"mod", Mod(ctx(), text("x"), vec), "non-scalar value", 2},
      {"mod", Mod(ctx(), number(3), lambda()), "illegal context", 2},
      {"mod", Mod(ctx(), lambda(), number(3)), "illegal context", 1},
      {"mod", Mod(ctx(), square, number(3)), "XfnMustBeScalarOrVector", 1},
      {"Floor", Floor(ctx(), number(3), text("x")), "non-scalar value", 2},
      {"Ceil", Ceil(ctx(), range(1, 2, 3), number(1)), "illegal context", 1},
      {"Round", Round(ctx(), text("x"), number(1)), "XfnMustBeScalarOrVector", 1},
      {"round", round(ctx(), number(1), square), "non-scalar value", 2},
      // floor2: a vector first needs a number second.
      {"floor2", floor2(ctx(), vec, vec), "non-scalar value", 2},
      {"floor2", floor2(ctx(), vec, function()), "illegal context", 2},
      {"floor2", floor2(ctx(), number(1), square), "XfnMustBeScalarOrVector", 2},
      {"floor2", floor2(ctx(), number(1), lambda()), "illegal context", 2},
      {"floor2", floor2(ctx(), square, number(1)), "XfnMustBeScalarOrVector", 1},
      {"floor2", floor2(ctx(), lambda(), number(1)), "illegal context", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key_of(c.result), c.key) << c.name;
    if (c.result->type == Err) {
      EXPECT_EQ(argno_of(c.result), c.argno) << c.name;
    }
  }
}

TEST_F(RoundingTest, ImaginaryPart) {
  const scalar_val z = number_of(Im(ctx(), number(3, 4)));
  EXPECT_EQ(z.rp, 4.0);
  EXPECT_EQ(z.ip, 0.0);

  // A real 2 x 3 matrix gives a 2 x 3 zero matrix.
  const Anyval* zeros = Im(ctx(), any(matrix({{1, 2, 3}, {4, 5, 6}})));
  ASSERT_EQ(zeros->type, Mat);
  const auto* m = reinterpret_cast<const sMatrix*>(zeros);
  EXPECT_EQ(m->data.dims[0], 2);
  EXPECT_EQ(m->data.dims[1], 3);
  EXPECT_EQ(m->data.ivp, nullptr);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(at(zeros, i, j).rp, 0.0);

  // The imaginary plane, with its stride, becomes the real plane.
  sMatrix* strided = nullptr;
  double* re = aMatrix::mkDbl(gc(), 6);
  double* im = aMatrix::mkDbl(gc(), 6);
  for (int k = 0; k < 6; ++k) im[k] = 10 + k;
  ASSERT_EQ(gc()->mkMatrix(&strided, re, im, 2, 2, 48), S_OK);
  ASSERT_EQ(strided->_anr, 3);
  const Anyval* parts = Im(ctx(), any(strided));
  ASSERT_EQ(parts->type, Mat);
  EXPECT_EQ(reinterpret_cast<const sMatrix*>(parts)->_anr, 3);
  EXPECT_EQ(at(parts, 0, 0).rp, 10.0);
  EXPECT_EQ(at(parts, 1, 0).rp, 11.0);
  EXPECT_EQ(at(parts, 0, 1).rp, 13.0);
  EXPECT_EQ(at(parts, 1, 1).rp, 14.0);
  EXPECT_EQ(reinterpret_cast<const sMatrix*>(parts)->data.ivp, nullptr);

  aMatrix* nested = matrix({{1, 2}});
  embed(nested, 0, 1, text("s"));
  Anyval* r = Im(ctx(), any(nested));
  EXPECT_EQ(key_of(r), "may not be nested");
  EXPECT_EQ(argno_of(r), 1);
  r = Im(ctx(), text("x"));
  EXPECT_EQ(key_of(r), "XfnMustBeScalarOrArray");
  EXPECT_EQ(argno_of(r), 1);
  r = Im(ctx(), function());
  EXPECT_EQ(key_of(r), "illegal context");
  EXPECT_EQ(argno_of(r), 1);
}

}  // namespace
