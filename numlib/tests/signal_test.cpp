// Convolution, transforms, windows and resampling: worked cases, refusals and the mended faults.
#include <cmath>

#include "numlib/signal.h"
#include "numlib_fixture.h"

namespace {

using D = std::vector<double>;

void expect_near(const D& got, const D& want, double tol = 1e-12) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << "at " << i;
}

// ---- convolution and correlation

TEST(Convolution, OneDimensionalOriginAndZeroBoundary) {
  const D x = {1, 2, 3, 4, 5, 6, 7, 8};
  Matrix in(1, 8, MUTIL_DOUBLE, x), h(1, 3, MUTIL_DOUBLE, D{1, 2, 3}), y(1, 8, MUTIL_DOUBLE);
  auto xs = [&](int j) { return j < 0 || j > 7 ? 0.0 : x[size_t(j)]; };
  ASSERT_EQ(siguniv_convolve(&in.m, &h.m, 1, 1, 1, 2, 0, nullptr, &y.m), 0);
  for (int j = 0; j < 8; ++j)
    EXPECT_DOUBLE_EQ(y.values<double>()[j], xs(j + 1) * 1 + xs(j) * 2 + xs(j - 1) * 3);
  ASSERT_EQ(siguniv_correlate(&in.m, &h.m, 1, 1, 1, 2, 0, nullptr, &y.m), 0);
  for (int j = 0; j < 8; ++j)
    EXPECT_DOUBLE_EQ(y.values<double>()[j], xs(j - 1) * 1 + xs(j) * 2 + xs(j + 1) * 3);
}

TEST(Convolution, BoundaryRulesReadOutsideIndices) {
  // A one-tap kernel at offsets -2, -1, +1, +2 shows which sample each outside index reads.
  struct Case {
    uint32_t rule;
    D reads;  // indices -1, -2, 4, 5
  } cases[] = {{0, {0, 0, 0, 0}}, {1, {13, 12, 10, 11}}, {2, {10, 11, 13, 12}}, {3, {10, 10, 13, 13}}};
  Matrix in(1, 4, MUTIL_DOUBLE, D{10, 11, 12, 13});
  for (const Case& c : cases) {
    // Correlation with kernel (1, 0, 0) and origin 1 reads x[j - 2]; (0, 0, 1) origin 3 x[j + 2].
    Matrix left(1, 3, MUTIL_DOUBLE, D{1, 0, 0}), right(1, 3, MUTIL_DOUBLE, D{0, 0, 1});
    Matrix y(1, 4, MUTIL_DOUBLE);
    ASSERT_EQ(siguniv_correlate(&in.m, &left.m, 1, 1, 1, 1, c.rule, nullptr, &y.m), 0);
    EXPECT_EQ(y.values<double>()[1], c.reads[0]) << c.rule;
    EXPECT_EQ(y.values<double>()[0], c.reads[1]) << c.rule;
    ASSERT_EQ(siguniv_correlate(&in.m, &right.m, 1, 1, 1, 3, c.rule, nullptr, &y.m), 0);
    EXPECT_EQ(y.values<double>()[2], c.reads[2]) << c.rule;
    EXPECT_EQ(y.values<double>()[3], c.reads[3]) << c.rule;
  }
}

TEST(Convolution, StepsCentreOutputsOnTheGrid) {
  std::vector<double> x(72);
  for (int i = 0; i < 72; ++i) x[size_t(i)] = i;
  Matrix in(8, 9, MUTIL_DOUBLE, x), h(1, 1, MUTIL_DOUBLE, D{1}), y(4, 3, MUTIL_DOUBLE);
  ASSERT_EQ(siguniv_convolve(&in.m, &h.m, 2, 3, 1, 1, 0, nullptr, &y.m), 0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(y.values<double>()[size_t(i * 3 + j)], 2 * i * 9 + 3 * j);
}

TEST(Convolution, RefusalsAndTheirOrder) {
  Matrix in(4, 4, MUTIL_DOUBLE), h(3, 3, MUTIL_DOUBLE), big(5, 4, MUTIL_DOUBLE), y(4, 4, MUTIL_DOUBLE);
  EXPECT_EQ(siguniv_convolve(&in.m, &h.m, 1, 1, 1, 1, 0, nullptr, &big.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(siguniv_convolve(&in.m, &h.m, 1, 1, 1, 1, 0, nullptr, &in.m), MUTIL_ERR_ILLEGAL_ADDRESS);
  EXPECT_EQ(siguniv_convolve(&in.m, &h.m, 0, 1, 1, 1, 0, nullptr, &y.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(siguniv_convolve(&in.m, &h.m, 1, 1, 4, 1, 0, nullptr, &y.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(siguniv_convolve(nullptr, &h.m, 1, 1, 1, 1, 0, nullptr, &y.m), MUTIL_ERR_NULL_POINTER);
  // Boundary 4: the first output element is cleared, nothing else is written.
  y.data<double>()[0] = 7, y.data<double>()[1] = 9;
  EXPECT_EQ(siguniv_convolve(&in.m, &h.m, 1, 1, 1, 1, 4, nullptr, &y.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(y.values<double>()[0], 0);
  EXPECT_EQ(y.values<double>()[1], 9);
}

TEST(Convolution, ElementTypesOfTheUniversalRoutine) {
  Matrix d(1, 2, MUTIL_DOUBLE, D{1, 2}), u(1, 2, MUTIL_UINT8, std::vector<uint8_t>{200, 1});
  Matrix k8(1, 1, MUTIL_UINT8, std::vector<uint8_t>{2}), y8(1, 2, MUTIL_UINT8);
  Matrix yd(1, 2, MUTIL_DOUBLE), yf(1, 2, MUTIL_FLOAT), kd(1, 1, MUTIL_DOUBLE, D{2});
  // Floating input into an integer output: 5; an output type without a routine: 5.
  EXPECT_EQ(siguniv_convolve(&d.m, &k8.m, 1, 1, 1, 1, 0, nullptr, &y8.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(siguniv_convolve(&d.m, &kd.m, 1, 1, 1, 1, 0, nullptr, &yf.m), MUTIL_ERR_ILLEGAL_TYPE);
  // Unsigned 8-bit sums wrap: 200 * 2 = 144.
  ASSERT_EQ(siguniv_convolve(&u.m, &k8.m, 1, 1, 1, 1, 0, nullptr, &y8.m), 0);
  EXPECT_EQ(y8.values<uint8_t>(), (std::vector<uint8_t>{144, 2}));
  // An 8-bit input is converted for a double output.
  ASSERT_EQ(siguniv_convolve(&u.m, &kd.m, 1, 1, 1, 1, 0, nullptr, &yd.m), 0);
  EXPECT_EQ(yd.values<double>(), (D{400, 2}));
}

TEST(Convolution, ComplexKernelIsNotConjugated) {
  Matrix x(1, 1, MUTIL_DCOMPLEX, D{1, 0}), h(1, 1, MUTIL_DCOMPLEX, D{0, 1}), y(1, 1, MUTIL_DCOMPLEX);
  ASSERT_EQ(siguniv_correlate(&x.m, &h.m, 1, 1, 1, 1, 0, nullptr, &y.m), 0);
  EXPECT_EQ((std::vector<double>(y.data<double>(), y.data<double>() + 2)), (D{0, 1}));
  // Convolution with an asymmetric complex kernel equals the direct sum.
  Matrix x3(1, 3, MUTIL_DCOMPLEX, D{1, 1, 2, 0, 0, -1}), h2(1, 2, MUTIL_DCOMPLEX, D{0, 1, 2, 0});
  Matrix y3(1, 3, MUTIL_DCOMPLEX);
  ASSERT_EQ(siguniv_convolve(&x3.m, &h2.m, 1, 1, 1, 1, 0, nullptr, &y3.m), 0);
  // y[j] = h0 x[j] + h1 x[j - 1]
  const D want = {-1, 1, 2, 4, 5, 0};
  expect_near(D(y3.data<double>(), y3.data<double>() + 6), want);
}

TEST(Convolution, SetsCheckTheirParameterCounts) {
  _mat_set in{}, k{}, out{};
  const int32_t two[] = {2};
  ASSERT_EQ(matset_malloc(&in, 1, two), 0);
  ASSERT_EQ(matset_malloc(&k, 1, two), 0);
  ASSERT_EQ(matset_malloc(&out, 1, two), 0);
  ASSERT_EQ(matset_malloc_matrices(&in, 3, 3, MUTIL_DOUBLE), 0);
  ASSERT_EQ(matset_malloc_matrices(&k, 1, 1, MUTIL_DOUBLE), 0);
  ASSERT_EQ(matset_malloc_matrices(&out, 3, 3, MUTIL_DOUBLE), 0);
  for (int m = 0; m < 2; ++m) {
    for (int i = 0; i < 9; ++i) static_cast<double*>(in.mats[m].data)[i] = i + 10 * m;
    static_cast<double*>(k.mats[m].data)[0] = m + 1;
  }
  int32_t ones3[] = {1, 1, 1}, ones2[] = {1, 1}, steps[] = {1, 2};
  _s32_mat three{1, 3, 3, ones3}, pair{1, 2, 2, ones2}, st{1, 2, 2, steps};
  EXPECT_EQ(sigset_convolve(&in, &k, &three, &three, &pair, &pair, 0, nullptr, &out),
            MUTIL_ERR_ILLEGAL_SIZE);
  ASSERT_EQ(sigset_convolve(&in, &k, &st, &st, &pair, &pair, 0, nullptr, &out), 0);
  EXPECT_EQ(static_cast<double*>(out.mats[0].data)[4], 4);
  // Matrix 1: doubled, sampled every second row and column.
  EXPECT_EQ(static_cast<double*>(out.mats[1].data)[1], 2 * (10 + 2));
  matset_free_matrices(&in), matset_free_matrices(&k), matset_free_matrices(&out);
  matset_free(&in), matset_free(&k), matset_free(&out);
}

// ---- transforms

TEST(Transforms, WorkedValues) {
  Matrix e0(4, 1, MUTIL_DOUBLE, D{1, 0, 0, 0}), e1(4, 1, MUTIL_DOUBLE, D{0, 1, 0, 0});
  Matrix y(4, 1, MUTIL_DOUBLE);
  ASSERT_EQ(siguniv_transform_hartley(&e0.m, nullptr, &y.m), 0);
  expect_near(y.values<double>(), {0.5, 0.5, 0.5, 0.5});
  ASSERT_EQ(siguniv_transform_hartley(&e1.m, nullptr, &y.m), 0);
  expect_near(y.values<double>(), {0.5, 0.5, -0.5, -0.5});
  Matrix ones(4, 1, MUTIL_DOUBLE, D{1, 1, 1, 1});
  ASSERT_EQ(siguniv_transform_discrete_cosine_II_pow2(&ones.m, nullptr, &y.m), 0);
  expect_near(y.values<double>(), {2, 0, 0, 0});
  Matrix c3(3, 1, MUTIL_DOUBLE, D{1, 1, 1}), y3(3, 1, MUTIL_DOUBLE);
  ASSERT_EQ(siguniv_transform_discrete_cosine_II(&c3.m, nullptr, &y3.m), 0);
  expect_near(y3.values<double>(), {std::sqrt(3.0), 0, 0});
  // Fourier: (0, 1, 0, 0) gives (1, -i, -1, i); a one-row matrix comes back unchanged.
  Matrix f(4, 1, MUTIL_DCOMPLEX, D{0, 0, 1, 0, 0, 0, 0, 0}), fy(4, 1, MUTIL_DCOMPLEX);
  ASSERT_EQ(siguniv_transform_discrete_fourier(&f.m, 0, nullptr, &fy.m), 0);
  expect_near(D(fy.data<double>(), fy.data<double>() + 8), {1, 0, 0, -1, -1, 0, 0, 1});
  Matrix row(1, 4, MUTIL_DOUBLE, D{1, 2, 3, 4}), ry(1, 4, MUTIL_DCOMPLEX);
  ASSERT_EQ(siguniv_transform_discrete_fourier(&row.m, 1, nullptr, &ry.m), 0);
  expect_near(D(ry.data<double>(), ry.data<double>() + 8), {1, 0, 2, 0, 3, 0, 4, 0});
}

TEST(Transforms, ShapeAndTypeRefusals) {
  Matrix v6(6, 1, MUTIL_DOUBLE), y6(6, 1, MUTIL_DOUBLE), sq(2, 2, MUTIL_DOUBLE), ysq(2, 2, MUTIL_DOUBLE);
  Matrix c4(4, 1, MUTIL_DOUBLE), yc4(4, 1, MUTIL_DOUBLE), m35(3, 5, MUTIL_DOUBLE), y35(3, 5, MUTIL_DOUBLE);
  Matrix one(1, 1, MUTIL_DOUBLE, D{7}), yone(1, 1, MUTIL_DOUBLE), fl(4, 1, MUTIL_FLOAT);
  Matrix u8(4, 1, MUTIL_UINT8), cx(4, 1, MUTIL_DCOMPLEX);
  EXPECT_EQ(siguniv_transform_hartley(&v6.m, nullptr, &y6.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(siguniv_transform_discrete_cosine_II_pow2(&sq.m, nullptr, &ysq.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(siguniv_transform_discrete_cosine_II_2d_pow2(&c4.m, 0, nullptr, &yc4.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(siguniv_transform_discrete_cosine_II_2d_pow2(&m35.m, 0, nullptr, &y35.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(siguniv_transform_discrete_cosine_II_2d(&c4.m, 0, nullptr, &yc4.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(siguniv_transform_hartley(&fl.m, nullptr, &yc4.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(siguniv_transform_discrete_fourier(&c4.m, 0, nullptr, &yc4.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(siguniv_transform_discrete_fourier(&u8.m, 0, nullptr, &cx.m), MUTIL_ERR_ILLEGAL_TYPE);
  using F = _mutil_errcode (*)(const _univ_mat*, mutil_interrupt_context*, _univ_mat*);
  for (F f : {siguniv_transform_hartley, siguniv_transform_discrete_cosine_II_pow2,
              siguniv_transform_discrete_cosine_II_inverse_pow2, siguniv_transform_discrete_cosine_II}) {
    yone.data<double>()[0] = 0;
    ASSERT_EQ(f(&one.m, nullptr, &yone.m), 0);
    EXPECT_EQ(yone.values<double>()[0], 7);
  }
}

// ---- windows

TEST(Windows, WorkedValues) {
  using W = _mutil_errcode (*)(mutil_interrupt_context*, _univ_mat*);
  struct Case {
    W f;
    D want;
  } cases[] = {
      {siguniv_window_triangle, {0.4, 0.8, 0.8, 0.4}},
      {siguniv_window_triangle, {1 / 3.0, 2 / 3.0, 1, 2 / 3.0, 1 / 3.0}},
      {siguniv_window_hanning, {0.5, 1, 0.5}},
      {siguniv_window_blackman, {0.34, 1, 0.34}},
      {siguniv_window_hamming, {0.08, 1, 0.08}},
      {siguniv_window_nuttall, {0, 1.0000000, 0}},
      {siguniv_window_born_jordan, {0.5, 1, 1, 0.5}},
      {siguniv_window_born_jordan, {1 / 3.0, 0.5, 1, 0.5, 1 / 3.0}},
      {siguniv_window_rectangle, {1, 1}},
      // Length 1.
      {siguniv_window_rectangle, {1}}, {siguniv_window_triangle, {1}},
      {siguniv_window_born_jordan, {1}}, {siguniv_window_nuttall, {0}},
      {siguniv_window_hamming, {1}},
  };
  for (const Case& c : cases) {
    Matrix w(1, int32_t(c.want.size()), MUTIL_DOUBLE);
    ASSERT_EQ(c.f(nullptr, &w.m), 0);
    expect_near(w.values<double>(), c.want, 1e-7);
  }
}

TEST(Windows, ParameterWindows) {
  Matrix w10(10, 1, MUTIL_DOUBLE), w5(5, 1, MUTIL_DOUBLE), w3(3, 1, MUTIL_DOUBLE), w1(1, 1, MUTIL_DOUBLE);
  ASSERT_EQ(siguniv_window_raised_cosine(0.5, nullptr, &w10.m), 0);
  expect_near(w10.values<double>(), {0.25, 0.75, 1, 1, 1, 1, 1, 1, 0.75, 0.25});
  for (const double r : {0.0, 0.3, 1.0}) {
    ASSERT_EQ(siguniv_window_raised_cosine(r, nullptr, &w1.m), 0);
    EXPECT_EQ(w1.values<double>()[0], 1);
  }
  ASSERT_EQ(siguniv_window_gaussian(2.5, nullptr, &w5.m), 0);
  expect_near(w5.values<double>(), {0.0439, 0.4578, 1, 0.4578, 0.0439}, 5e-5);
  ASSERT_EQ(siguniv_window_chebyshev(50, nullptr, &w5.m), 0);
  expect_near(w5.values<double>(), {0.20543, 0.70099, 1, 0.70099, 0.20543}, 5e-5);
  ASSERT_EQ(siguniv_window_chebyshev(50, nullptr, &w3.m), 0);
  expect_near(w3.values<double>(), {0.50316, 1, 0.50316}, 5e-5);
  Matrix w8(8, 1, MUTIL_DOUBLE), w2(2, 1, MUTIL_DOUBLE);
  ASSERT_EQ(siguniv_window_chebyshev(0, nullptr, &w8.m), 0);
  expect_near(w8.values<double>(), {3.73926, 0.90504, 0.96762, 1, 1, 0.96762, 0.90504, 3.73926}, 5e-5);
  ASSERT_EQ(siguniv_window_chebyshev(40, nullptr, &w2.m), 0);
  expect_near(w2.values<double>(), {1, 1});
  for (const double beta : {0.0, 3.0}) {
    ASSERT_EQ(siguniv_window_kaiser(beta, nullptr, &w1.m), 0);
    EXPECT_EQ(w1.values<double>()[0], 1);
  }
}

TEST(Windows, EvenChebyshevStaysFiniteAndSymmetric) {
  // Even lengths meet the argument -1 at the half frequency, where rounding may step past it.
  for (int n = 2; n <= 200; n += 2) {
    for (const double a : {0.0, 20.0, 45.0, 60.0, 100.0, 150.0}) {
      Matrix w(n, 1, MUTIL_DOUBLE);
      ASSERT_EQ(siguniv_window_chebyshev(a, nullptr, &w.m), 0);
      const D v = w.values<double>();
      for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(std::isfinite(v[size_t(i)])) << n << " " << a << " at " << i;
        ASSERT_NEAR(v[size_t(i)], v[size_t(n - 1 - i)], 1e-9);
      }
      EXPECT_EQ(v[size_t(n / 2)], 1);
    }
  }
}

TEST(Windows, Refusals) {
  Matrix m23(2, 3, MUTIL_DOUBLE), w(4, 1, MUTIL_DOUBLE), f(4, 1, MUTIL_FLOAT);
  EXPECT_EQ(siguniv_window_hanning(nullptr, &m23.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(sigdbl_window_raised_cosine(1.5, nullptr, nullptr), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(siguniv_window_gaussian(0, nullptr, &w.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(siguniv_window_kaiser(-1, nullptr, &w.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(siguniv_window_chebyshev(NAN, nullptr, &w.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(siguniv_window_rectangle(nullptr, &f.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(siguniv_window_kaiser(1, nullptr, &f.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(siguniv_window_rectangle(nullptr, nullptr), MUTIL_ERR_NULL_POINTER);
}

// ---- resampling

TEST(Sampling, DirectionsAndShapes) {
  Matrix x7(1, 7, MUTIL_DOUBLE, D{0, 1, 2, 3, 4, 5, 6});
  struct Case {
    int a, b, rdir, cdir, rows, cols;
    D want;
  } cases[] = {
      {1, 3, 0, 0, 1, 3, {0, 3, 6}},
      {1, 2, 0, 0, 1, 4, {0, 2, 4, 6}},
      {1, 1, 0, 0, 1, 7, {0, 1, 2, 3, 4, 5, 6}},
      {2, 1, 1, 0, 2, 7, {0, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0}},
      {5, 1, 0, 0, 1, 7, {0, 1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    _univ_mat out{};
    ASSERT_EQ(siguniv_sample(&x7.m, c.a, c.b, uint8_t(c.rdir), uint8_t(c.cdir), nullptr, &out), 0);
    EXPECT_EQ(out.nrow, c.rows);
    EXPECT_EQ(out.ncol, c.cols);
    EXPECT_EQ(D(static_cast<double*>(out.data), static_cast<double*>(out.data) + out.nelem), c.want);
    matuniv_free(&out);
  }
  Matrix x3(1, 3, MUTIL_DOUBLE, D{1, 2, 3});
  _univ_mat up{};
  ASSERT_EQ(siguniv_sample(&x3.m, 1, 2, 0, 1, nullptr, &up), 0);
  EXPECT_EQ(D(static_cast<double*>(up.data), static_cast<double*>(up.data) + up.nelem),
            (D{1, 0, 2, 0, 3, 0}));
  matuniv_free(&up);
  // 4 x 4: rows 0 and 2, each element followed by a zero.
  std::vector<int16_t> v(16);
  for (int i = 0; i < 16; ++i) v[size_t(i)] = int16_t(i);
  Matrix m4(4, 4, MUTIL_SINT16, v);
  _univ_mat o{};
  ASSERT_EQ(siguniv_sample(&m4.m, 2, 2, 0, 1, nullptr, &o), 0);
  EXPECT_EQ(o.type, MUTIL_SINT16);
  EXPECT_EQ(std::vector<int16_t>(static_cast<int16_t*>(o.data), static_cast<int16_t*>(o.data) + 16),
            (std::vector<int16_t>{0, 0, 1, 0, 2, 0, 3, 0, 8, 0, 9, 0, 10, 0, 11, 0}));
  matuniv_free(&o);
  Matrix f(2, 2, MUTIL_FLOAT, std::vector<float>{1, 2, 3, 4});
  _univ_mat fo{};
  ASSERT_EQ(siguniv_sample(&f.m, 1, 1, 1, 1, nullptr, &fo), 0);
  EXPECT_EQ(fo.type, MUTIL_FLOAT);
  matuniv_free(&fo);
}

TEST(Sampling, BadDirectionAndHugeFactorsAreRefused) {
  Matrix x(2, 2, MUTIL_UINT8);
  _univ_mat out{};
  out.data = nullptr;
  // A direction byte other than 0 or 1 was once taken as success without an output.
  EXPECT_EQ(siguniv_sample(&x.m, 1, 1, 2, 0, nullptr, &out), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(siguniv_sample(&x.m, 1, 1, 0, 7, nullptr, &out), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(out.data, nullptr);
  EXPECT_EQ(siguniv_sample(&x.m, 0, 1, 0, 0, nullptr, &out), MUTIL_ERR_ILLEGAL_VALUE);
  // R * a beyond 32 bits, and within 32 bits but beyond the size limit.
  EXPECT_EQ(siguniv_sample(&x.m, 2000000000, 1, 1, 0, nullptr, &out), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(siguniv_sample(&x.m, 1000000000, 2, 1, 1, nullptr, &out), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(out.data, nullptr);
  Matrix s8(1, 1, MUTIL_UINT8);
  s8.m.type = MUTIL_SINT8;
  EXPECT_EQ(siguniv_sample(&s8.m, 1, 1, 0, 0, nullptr, &out), MUTIL_ERR_ILLEGAL_TYPE);
  s8.m.type = MUTIL_UINT8;
}

// ---- interruption

TEST(SignalInterruption, LongRoutinesStop) {
  StopContext stop;
  Matrix img(64, 64, MUTIL_DOUBLE), k(15, 15, MUTIL_DOUBLE), y(64, 64, MUTIL_DOUBLE);
  EXPECT_EQ(siguniv_convolve(&img.m, &k.m, 1, 1, 8, 8, 2, &stop.ctx, &y.m), MUTIL_ERR_INTERRUPT);
  Matrix c(1024, 2, MUTIL_DCOMPLEX), cy(1024, 2, MUTIL_DCOMPLEX);
  EXPECT_EQ(siguniv_transform_discrete_fourier(&c.m, 0, &stop.ctx, &cy.m), MUTIL_ERR_INTERRUPT);
  Matrix v(1024, 1, MUTIL_DOUBLE), vy(1024, 1, MUTIL_DOUBLE);
  EXPECT_EQ(siguniv_transform_discrete_cosine_II(&v.m, &stop.ctx, &vy.m), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(siguniv_transform_hartley(&v.m, &stop.ctx, &vy.m), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(siguniv_window_chebyshev(50, &stop.ctx, &vy.m), MUTIL_ERR_INTERRUPT);
  _univ_mat out{};
  EXPECT_EQ(siguniv_sample(&img.m, 1, 1, 1, 1, &stop.ctx, &out), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(out.data, nullptr);
  EXPECT_GT(stop.engine.polls, 0);
}

}  // namespace
