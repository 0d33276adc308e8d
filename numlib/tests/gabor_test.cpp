// Gabor kernels, banks, the decimated transform and its inverse.
#include <cmath>

#include "numlib/wavelet.h"
#include "numlib_fixture.h"

namespace {

using D = std::vector<double>;

dcomplex cpx(const _univ_mat& m, int r, int c) { return static_cast<dcomplex*>(m.data)[r * m.ncol + c]; }

_wav_gabor_param params(double sigma, int noct, int nvoice, int norient, double theta) {
  _wav_gabor_param p{};
  p.sigma = sigma, p.aspect = 1, p.freq = 2, p.spacing = 1;
  p.noct = noct, p.nvoice = nvoice, p.norient = norient, p.theta = theta;
  return p;
}

struct SetGuard {
  _mat_set s{};
  ~SetGuard() {
    if (s.mats) matset_free_matrices(&s), matset_free(&s);
  }
};

TEST(Gabor, KernelWithoutCarrierIsANormalisedGaussian) {
  Matrix k(5, 5, MUTIL_DCOMPLEX);
  ASSERT_EQ(wavuniv_kernel_gabor_2d(1, 1, 0, 0, 1, 0, nullptr, &k.m), 0);
  double sum = 0, energy = 0;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      const dcomplex v = cpx(k.m, r, c);
      EXPECT_EQ(v.im, 0);
      sum += v.re, energy += v.re * v.re;
    }
  EXPECT_NEAR(sum, 0, 1e-12);
  EXPECT_NEAR(energy, 1, 1e-12);
  // Shape: centre minus corner, relative to centre minus edge, follows exp(-r^2/2).
  const double centre = cpx(k.m, 2, 2).re, edge = cpx(k.m, 2, 3).re, corner = cpx(k.m, 3, 3).re;
  const double mean = (centre - (centre - edge) / (1 - std::exp(-0.5)));  // the removed mean
  EXPECT_NEAR((corner - mean) / (centre - mean), std::exp(-1.0), 1e-12);
}

TEST(Gabor, KernelParameterChecks) {
  Matrix k(3, 3, MUTIL_DCOMPLEX), d(3, 3, MUTIL_DOUBLE);
  EXPECT_EQ(wavuniv_kernel_gabor_2d(1, 1, 1, 2, 1, 0, nullptr, &k.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(wavuniv_kernel_gabor_2d(1, 1, 12.566370614359172, 0, 1, 0, nullptr, &k.m), 0);
  EXPECT_EQ(wavuniv_kernel_gabor_2d(1, 1, 12.5664, 0, 1, 0, nullptr, &k.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(wavuniv_kernel_gabor_2d(1, 1, 1, 0, 1, 0, nullptr, &d.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(wavuniv_kernel_gabor_2d(0, 1, 1, 0, 1, 0, nullptr, &k.m), MUTIL_ERR_ILLEGAL_VALUE);
}

TEST(Gabor, KernelOfZeroEnergyIsRefused) {
  // One sample at the origin: nothing is left after the mean is removed.
  Matrix k(1, 1, MUTIL_DCOMPLEX);
  EXPECT_EQ(wavuniv_kernel_gabor_2d(1, 1, 1, 0, 1, 0, nullptr, &k.m), MUTIL_ERR_ILLEGAL_VALUE);
}

TEST(Gabor, BankScalesOrientationsAndSizes) {
  SetGuard bank;
  _wav_gabor_param p = params(0.5, 2, 1, 4, 0.4);
  ASSERT_EQ(wavset_kernel_gabor_2d(&p, nullptr, &bank.s), 0);
  ASSERT_EQ(bank.s.nmat, 8);
  EXPECT_EQ(bank.s.ndim, 3);
  for (int m = 0; m < 8; ++m) {
    const int o = m / 4, k = m % 4;
    const double s = 0.5 * (o == 0 ? 2 : 4), phi = M_PI / 2 - 0.4 - k * (M_PI - 0.4) / 4;
    const double a = 6 * s, c = std::cos(phi), sn = std::fabs(std::sin(phi));
    EXPECT_EQ(bank.s.mats[m].nrow, 2 * int(std::floor((a * c + a * sn) / 2)) + 1) << m;
    EXPECT_EQ(bank.s.mats[m].ncol, 2 * int(std::floor((a * sn + a * c) / 2)) + 1) << m;
    // Each kernel equals the kernel routine's with its scale and angle.
    Matrix one(bank.s.mats[m].nrow, bank.s.mats[m].ncol, MUTIL_DCOMPLEX);
    ASSERT_EQ(wavuniv_kernel_gabor_2d(s, 1, 2 / (o == 0 ? 2.0 : 4.0), phi, 1, 0, nullptr, &one.m), 0);
    EXPECT_EQ(std::memcmp(one.m.data, bank.s.mats[m].data, size_t(one.m.nelem) * 16), 0) << m;
  }
  _wav_gabor_param bad = p;
  bad.theta = 4;
  SetGuard none;
  EXPECT_EQ(wavset_kernel_gabor_2d(&bad, nullptr, &none.s), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(wavset_kernel_gabor_2d(nullptr, nullptr, &none.s), MUTIL_ERR_NULL_POINTER);
}

TEST(Gabor, QuarterTurnSwapsTheKernelAxes) {
  SetGuard bank;
  _wav_gabor_param p = params(0.4, 1, 1, 2, 0);
  p.aspect = 2;
  ASSERT_EQ(wavset_kernel_gabor_2d(&p, nullptr, &bank.s), 0);
  const _univ_mat &a = bank.s.mats[0], &b = bank.s.mats[1];  // pi/2 and 0
  ASSERT_EQ(a.nrow, b.ncol);
  ASSERT_EQ(a.ncol, b.nrow);
  EXPECT_NE(a.nrow, a.ncol);
  for (int r = 0; r < a.nrow; ++r)
    for (int c = 0; c < a.ncol; ++c) {
      EXPECT_NEAR(cpx(a, r, c).re, cpx(b, c, r).re, 1e-12);
      EXPECT_NEAR(std::fabs(cpx(a, r, c).im), std::fabs(cpx(b, c, r).im), 1e-12);
    }
}

class GaborImage : public ::testing::Test {
 protected:
  GaborImage() : image(8, 8, MUTIL_DCOMPLEX) {
    for (int i = 0; i < 64; ++i) image.data<dcomplex>()[i] = {std::sin(i * 0.37), std::cos(i * 0.11)};
  }
  Matrix image;
};

TEST_F(GaborImage, CoefficientsAreCorrelationsAtTheDecimatedGrid) {
  _wav_gabor_param p = params(0.3, 1, 1, 2, 0);
  SetGuard coefs, bank;
  ASSERT_EQ(wavuniv_transform_gabor_2d(&image.m, &p, 0, nullptr, &coefs.s), 0);
  EXPECT_EQ(p.image_nrow, 8);
  EXPECT_EQ(p.image_ncol, 8);
  ASSERT_EQ(wavset_kernel_gabor_2d(&p, nullptr, &bank.s), 0);
  ASSERT_EQ(coefs.s.nmat, 2);
  for (int m = 0; m < 2; ++m) {
    const _univ_mat& q = coefs.s.mats[m];
    const _univ_mat& k = bank.s.mats[m];
    ASSERT_EQ(q.nrow, 4);
    ASSERT_EQ(q.ncol, 4);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        double re = 0, im = 0;
        for (int r = 0; r < k.nrow; ++r)
          for (int t = 0; t < k.ncol; ++t) {
            const int y = 2 * i + r - k.nrow / 2, x = 2 * j + t - k.ncol / 2;
            if (y < 0 || y >= 8 || x < 0 || x >= 8) continue;
            const dcomplex a = cpx(image.m, y, x), b = cpx(k, r, t);
            re += a.re * b.re - a.im * b.im;
            im += a.re * b.im + a.im * b.re;
          }
        EXPECT_NEAR(cpx(q, i, j).re, re, 1e-12);
        EXPECT_NEAR(cpx(q, i, j).im, im, 1e-12);
      }
  }
}

TEST(Gabor, OctaveLimitAndSizes) {
  Matrix img(64, 64, MUTIL_DCOMPLEX);
  _wav_gabor_param p = params(0.25, 6, 1, 1, 0);
  SetGuard coefs;
  ASSERT_EQ(wavuniv_transform_gabor_2d(&img.m, &p, 1, nullptr, &coefs.s), 0);
  EXPECT_EQ(coefs.s.mats[0].nrow, 32);
  EXPECT_EQ(coefs.s.mats[5].nrow, 1);
  p.noct = 7;
  SetGuard none;
  EXPECT_EQ(wavuniv_transform_gabor_2d(&img.m, &p, 1, nullptr, &none.s), MUTIL_ERR_ILLEGAL_VALUE);
  Matrix d(8, 8, MUTIL_DOUBLE);
  EXPECT_EQ(wavuniv_transform_gabor_2d(&d.m, &p, 1, nullptr, &none.s), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST_F(GaborImage, InverseAccumulatesAndChecksTheSet) {
  _wav_gabor_param p = params(0.3, 2, 1, 2, 0);
  SetGuard coefs;
  ASSERT_EQ(wavuniv_transform_gabor_2d(&image.m, &p, 2, nullptr, &coefs.s), 0);
  Matrix once(8, 8, MUTIL_DCOMPLEX), twice(8, 8, MUTIL_DCOMPLEX);
  ASSERT_EQ(wavuniv_transform_gabor_inverse_2d(&coefs.s, &p, nullptr, &once.m), 0);
  ASSERT_EQ(wavuniv_transform_gabor_inverse_2d(&coefs.s, &p, nullptr, &twice.m), 0);
  ASSERT_EQ(wavuniv_transform_gabor_inverse_2d(&coefs.s, &p, nullptr, &twice.m), 0);
  double norm = 0;
  for (int i = 0; i < 64; ++i) {
    const dcomplex a = once.data<dcomplex>()[i], b = twice.data<dcomplex>()[i];
    EXPECT_NEAR(b.re, 2 * a.re, 1e-12);
    EXPECT_NEAR(b.im, 2 * a.im, 1e-12);
    norm += a.re * a.re + a.im * a.im;
  }
  EXPECT_GT(norm, 0);
  // A set of other dimensions, or matrices larger than the transform made them: 4.
  _wav_gabor_param other = p;
  other.norient = 1;
  EXPECT_EQ(wavuniv_transform_gabor_inverse_2d(&coefs.s, &other, nullptr, &once.m), MUTIL_ERR_ILLEGAL_SIZE);
  Matrix small(4, 4, MUTIL_DCOMPLEX);
  EXPECT_EQ(wavuniv_transform_gabor_inverse_2d(&coefs.s, &p, nullptr, &small.m), MUTIL_ERR_ILLEGAL_SIZE);
  Matrix d(8, 8, MUTIL_DOUBLE);
  EXPECT_EQ(wavuniv_transform_gabor_inverse_2d(&coefs.s, &p, nullptr, &d.m), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(Gabor, Interruption) {
  StopContext stop;
  Matrix img(32, 32, MUTIL_DCOMPLEX);
  _wav_gabor_param p = params(0.5, 2, 1, 2, 0);
  SetGuard coefs;
  EXPECT_EQ(wavuniv_transform_gabor_2d(&img.m, &p, 0, &stop.ctx, &coefs.s), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(coefs.s.mats, nullptr);
}

}  // namespace
