// "max" and "min".
#include "matrixlib/extremes.h"

#include <cstring>
#include <random>

#include "shape_test_fixture.h"

namespace shape_test {
namespace {

class ExtremesTest : public ShapeTest {
 protected:
  Anyval* largest(Args args) {
    return max(&ctx_, static_cast<int32_t>(args.size()), args.data());
  }
  Anyval* smallest(Args args) {
    return min(&ctx_, static_cast<int32_t>(args.size()), args.data());
  }
};

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(ExtremesTest, NumbersAndMatrices) {
  Args args = {num(3), value(matrix(2, 2, {1, 5, 2, 0}))};
  EXPECT_EQ(number_of(largest(args)).rp, 5);
  EXPECT_EQ(number_of(smallest(args)).rp, 0);
  EXPECT_EQ(number_of(largest({num(-7)})).rp, -7);
}

TEST_F(ExtremesTest, PartsAreReducedSeparately) {
  scalar_val z = number_of(largest({num(1, 5), num(4, 2)}));
  EXPECT_EQ(z.rp, 4);
  EXPECT_EQ(z.ip, 5);
  z = number_of(smallest({num(1, 5), num(4, 2)}));
  EXPECT_EQ(z.rp, 1);
  EXPECT_EQ(z.ip, 2);
  // A real-only matrix takes no part in the imaginary comparison.
  z = number_of(largest({num(0, -1), value(matrix(1, 1, {5}))}));
  EXPECT_EQ(z.rp, 5);
  EXPECT_EQ(z.ip, -1);
}

TEST_F(ExtremesTest, MatricesWithoutRealPlane) {
  // Only the imaginary plane takes part; the missing real plane is no row of zeros.
  scalar_val z = number_of(largest({num(-5), value(matrix(2, 1, {}, {1, -2}))}));
  EXPECT_EQ(z.rp, -5);
  EXPECT_EQ(z.ip, 1);
  z = number_of(smallest({value(matrix(2, 1, {}, {3, 2}, 4))}));
  EXPECT_EQ(z.rp, 0);
  EXPECT_EQ(z.ip, 2);
  z = number_of(largest({num(-2, -3), value(matrix(2, 2, {}))}));  // neither plane
  EXPECT_EQ(z.rp, -2);
  EXPECT_EQ(z.ip, -3);
}

TEST_F(ExtremesTest, StringsCompareAsBytes) {
  Anyval* apple = str("apple");
  Anyval* pear = str("pear");
  EXPECT_EQ(largest({apple, pear}), pear);
  EXPECT_EQ(smallest({apple, pear}), apple);
  Anyval* a1 = str("a");
  Anyval* a2 = str("a");
  EXPECT_EQ(smallest({str("b"), a1, a2}), a1);  // of equal strings the first stays
  Anyval* high = str("\xe9");
  EXPECT_EQ(largest({str("z"), high}), high);  // unsigned bytes
}

TEST_F(ExtremesTest, StringMatrices) {
  aMatrix* m = cells(3, 1, {"b", "d", "a"});
  Anyval* d = value(embedded_value(m->data.rvp[1]));
  EXPECT_EQ(largest({value(m)}), d);
  Anyval* e = str("e");
  EXPECT_EQ(largest({value(m), e}), e);
  EXPECT_EQ(largest({str("c"), value(m)}), d);
  // Unmarked string matrices too.
  aMatrix* plain = cells(1, 2, {"y", "x"}, false);
  EXPECT_EQ(smallest({value(plain)}), value(embedded_value(plain->data.rvp[plain->_anr])));
}

TEST_F(ExtremesTest, Refusals) {
  aMatrix* nested = matrix(1, 2, {1, 0});
  embed(nested, 0, 1, value(matrix(1, 1, {2})));
  const char* mix = "cannot mix scalar and string for this function";
  const struct {
    const char* what;
    Args args;
    ErrorInfo expected;
  } cases[] = {
      {"number then string", {num(1), str("a")}, {mix, 0, 0}},
      {"string then number", {str("a"), num(1)}, {mix, 0, 0}},
      {"string then numbers", {str("a"), value(matrix(1, 1, {1}))}, {mix, 0, 0}},
      {"string then plane-less matrix", {str("a"), value(matrix(1, 1, {}))}, {mix, 0, 0}},
      {"number then strings", {num(1), value(cells(1, 1, {"a"}))}, {mix, 0, 0}},
      {"mixed matrix", {value(cells(1, 2, {"a", 1.0}))}, {mix, 0, 0}},
      {"mixed matrix, number first", {value(cells(2, 1, {1.0, "a"}))}, {mix, 0, 0}},
      {"function second", {num(1), function_value()}, {"XfnMustBeStringScalarOrArray", 2, 0}},
      {"function first", {function_value(), num(1)}, {"XfnMustBeStringScalarOrArray", 1, 0}},
      {"list third", {num(1), num(2), list()}, {"XfnMustBeStringScalarOrArray", 3, 0}},
      {"nested first", {value(nested)}, {"may not be nesetd", 1, 0}},
      {"nested third", {num(1), num(2), value(nested)}, {"may not be nesetd", 1, 0}},
      {"none", {}, {"too few arguments", 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_of(largest(c.args)), c.expected);
    EXPECT_EQ(error_of(smallest(c.args)), c.expected);
  }
}

TEST_F(ExtremesTest, TheFirstElementInRowOrderWinsATie) {
  // [[-1, -0], [+0, -2]]: row by row -0 is reached first and +0 does not exceed it. A scan
  // down the columns would meet +0 first.
  const double nz = -0.0;
  scalar_val z = number_of(largest({value(matrix(2, 2, {-1, nz, 0.0, -2}, {}, 3))}));
  EXPECT_TRUE(same_bits(z.rp, nz));
  z = number_of(smallest({value(matrix(2, 2, {1, 0.0, nz, 2}))}));
  EXPECT_TRUE(same_bits(z.rp, 0.0));
  // Nor does an equal value of a later argument replace the running one.
  z = number_of(largest({num(0.0), value(matrix(1, 1, {nz}))}));
  EXPECT_TRUE(same_bits(z.rp, 0.0));
}

TEST_F(ExtremesTest, NaNs) {
  // A NaN anywhere, also where it would be compared with nothing, is an invalid operation for
  // both twins, as for every matrix routine.
  const double nan = std::nan("");
  const ErrorInfo fault{"floating point error", 0, 0};
  for (const bool max_first : {true, false}) {
    auto extreme = [&](Args args) { return max_first ? largest(args) : smallest(args); };
    EXPECT_EQ(error_of(extreme({value(matrix(1, 3, {1, nan, 3}))})), fault);
    EXPECT_EQ(error_of(extreme({num(2), value(matrix(1, 1, {nan}))})), fault);
    EXPECT_EQ(error_of(extreme({value(matrix(1, 2, {nan, 3}))})), fault);
    EXPECT_EQ(error_of(extreme({num(nan), num(1)})), fault);
    EXPECT_EQ(error_of(extreme({num(1, nan)})), fault);
    EXPECT_EQ(error_of(extreme({value(matrix(1, 1, {nan}))})), fault);
    EXPECT_EQ(error_of(extreme({value(matrix(1, 1, {1}, {nan}))})), fault);
  }
}

TEST_F(ExtremesTest, TheTaggedZeroIsTheNumberZero) {
  aMatrix* m = matrix(1, 2, {-1, 0});
  m->data.rvp[m->_anr] = make_embedded(nullptr);
  const scalar_val z = number_of(largest({value(m)}));
  EXPECT_EQ(z.rp, 0);
}

// The running extreme of a row-by-row scan, written plainly.
struct Reference {
  bool largest;
  double re = 0, im = 0;
  bool has_nan = false;  // an element is NaN: the routine refuses it
  void update(double& r, double x) {
    if (largest ? x > r : x < r) r = x;
  }
  void add(const std::vector<double>& re_rows, const std::vector<double>& im_rows, bool first) {
    for (double x : re_rows) has_nan = has_nan || std::isnan(x);
    for (double x : im_rows) has_nan = has_nan || std::isnan(x);
    for (size_t k = 0; k < re_rows.size(); ++k) {
      if (first && k == 0) {
        re = re_rows[0];
        im = im_rows.empty() ? im : im_rows[0];
        continue;
      }
      update(re, re_rows[k]);
      if (!im_rows.empty()) update(im, im_rows[k]);
    }
  }
};

TEST_F(ExtremesTest, RandomMatricesAgreeWithARowByRowScan) {
  std::mt19937 engine(11);
  std::uniform_int_distribution<int> pick(0, 9);
  std::uniform_int_distribution<int> size(1, 9);
  // Few distinct values, signed zeros and NaNs, so that ties and their order matter.
  const double values[] = {-2, -1, -0.0, 0.0, 1, 2, std::nan(""), -0.0, 0.0, 3};
  int checked_values = 0;
  for (int trial = 0; trial < 300; ++trial) {
    for (bool largest_first : {true, false}) {
      Reference ref{largest_first};
      Args args;
      const int count = 1 + trial % 3;
      for (int a = 0; a < count; ++a) {
        const int rows = size(engine), cols = size(engine);
        std::vector<double> re(static_cast<size_t>(rows) * cols), im(re.size());
        for (size_t k = 0; k < re.size(); ++k) {
          re[k] = values[pick(engine)];
          im[k] = values[pick(engine)];
          // NaNs in one trial of ten; the others compare values.
          if (trial % 10 != 0 && std::isnan(re[k])) re[k] = 3;
          if (trial % 10 != 0 && std::isnan(im[k])) im[k] = 3;
        }
        const bool with_imag = pick(engine) < 5;
        if (!with_imag) im.clear();
        args.push_back(value(matrix(rows, cols, re, im, rows + trial % 2)));
        ref.add(re, im, a == 0);
      }
      Anyval* result = largest_first ? largest(args) : smallest(args);
      if (ref.has_nan) {
        EXPECT_EQ(error_of(result), (ErrorInfo{"floating point error", 0, 0})) << "trial " << trial;
        continue;
      }
      const scalar_val z = number_of(result);
      EXPECT_TRUE(same_bits(z.rp, ref.re) || (std::isnan(z.rp) && std::isnan(ref.re)))
          << "trial " << trial << ": " << z.rp << " vs " << ref.re;
      EXPECT_TRUE(same_bits(z.ip, ref.im) || (std::isnan(z.ip) && std::isnan(ref.im)))
          << "trial " << trial << ": " << z.ip << " vs " << ref.im;
      ++checked_values;
    }
  }
  EXPECT_GT(checked_values, 200);  // most cases compare values, not only faults
}

TEST_F(ExtremesTest, TheKernelTakesTheAllocator) {
  Args args = {num(1), num(9), num(4)};
  EXPECT_EQ(number_of(extreme_element(gc_, 3, args.data(), true)).rp, 9);
  EXPECT_EQ(number_of(extreme_element(gc_, 3, args.data(), false)).rp, 1);
}

}  // namespace
}  // namespace shape_test
