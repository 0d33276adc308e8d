// The matrix product's accuracy on ill-conditioned sums against exact sums in MPFR, beside the
// double-double sum term by term (the rule the product takes where its offset sums do not
// hold): per condition class, the largest and mean relative error of each, and how many
// elements differ and which is closer; and how many elements differ in their bits between the
// processor's kernels and the portable ones.
//
//   product_accuracy [batches per order and condition (default 4)]
//
// Each batch is a 16 x k times k x 16 product whose diagonal elements are dot products of
// condition about 10^5 .. 10^35 built by Ogita, Rump and Oishi's generator (half the terms of
// random exponents, the rest chosen to cancel the sum so far), orders k = 50 .. 500; the other
// elements pair unrelated rows and columns of those (terms of many sizes).
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "compensated_product.h"

namespace {

std::mt19937_64 random_engine(2026);

double uniform() { return std::uniform_real_distribution<double>(-1.0, 1.0)(random_engine); }

// Wide enough for any sum of products of the exponents used here.
constexpr mpfr_prec_t PRECISION = 4096;

void exact_dot(mpfr_t sum, const double* x, int x_step, const double* y, int y_step, int k) {
  mpfr_t term;
  mpfr_init2(term, PRECISION);
  mpfr_set_zero(sum, 1);
  for (int p = 0; p < k; ++p) {
    mpfr_set_d(term, x[p * x_step], MPFR_RNDN);
    mpfr_mul_d(term, term, y[p * y_step], MPFR_RNDN);
    mpfr_add(sum, sum, term, MPFR_RNDN);
  }
  mpfr_clear(term);
}

// x . y of condition about `condition`, shuffled.
void generate_dot(int n, double condition, double* x, double* y) {
  const int half = n / 2;
  const double b = std::log2(condition);
  for (int i = 0; i < half; ++i) {
    int e = static_cast<int>(std::lround((uniform() + 1) / 2 * b / 2));
    if (i == 0) e = static_cast<int>(std::lround(b / 2)) + 1;
    if (i == half - 1) e = 0;
    x[i] = std::ldexp(uniform(), e);
    y[i] = std::ldexp(uniform(), e);
  }
  mpfr_t sum;
  mpfr_init2(sum, PRECISION);
  for (int i = half; i < n; ++i) {
    const int e = static_cast<int>(std::lround(b / 2 - (b / 2) * (i - half) / std::max(1, n - half - 1)));
    x[i] = std::ldexp(uniform(), e);
    exact_dot(sum, x, 1, y, 1, i);
    y[i] = (std::ldexp(uniform(), e) - mpfr_get_d(sum, MPFR_RNDN)) / x[i];
  }
  mpfr_clear(sum);
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), random_engine);
  const std::vector<double> xs(x, x + n), ys(y, y + n);
  for (int i = 0; i < n; ++i) {
    x[i] = xs[order[i]];
    y[i] = ys[order[i]];
  }
}

// The double-double sum term by term, added to 0.
double double_double_dot(const double* x, int x_step, const double* y, int k) {
  double hi = 0, lo = 0;
  for (int p = 0; p < k; ++p) {
    const double a = x[p * x_step], b = y[p];
    const double sum = hi + a * b, z = sum - hi;
    lo += (hi - (sum - z)) + std::fma(a, b, -z);
    hi = sum;
  }
  return hi + lo;
}

struct Stats {
  long count = 0, differ = 0, product_closer = 0, double_double_closer = 0;
  double worst_product = 0, worst_double_double = 0, sum_product = 0, sum_double_double = 0;
};

}  // namespace

int main(int argc, char** argv) {
  constexpr int M = 16;
  const int batches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
  std::map<int, Stats> classes;  // condition class; the unrelated pairs at 100 +
  long levels_differ = 0;         // elements whose bits differ between the processor's kernels and the portable ones
  mpfr_t exact, error;
  mpfr_init2(exact, PRECISION);
  mpfr_init2(error, PRECISION);
  for (const int k : {50, 100, 200, 500})
    for (const double condition : {1e5, 1e10, 1e15, 1e20, 1e25, 1e30, 1e35})
      for (int batch = 0; batch < batches; ++batch) {
        std::vector<double> a(static_cast<size_t>(M * k)), b(static_cast<size_t>(k * M));
        std::vector<double> x(static_cast<size_t>(k)), y(static_cast<size_t>(k));
        for (int i = 0; i < M; ++i) {
          generate_dot(k, condition, x.data(), y.data());
          for (int p = 0; p < k; ++p) {
            a[i + p * M] = x[p];
            b[p + i * k] = y[p];
          }
        }
        std::vector<double> c(static_cast<size_t>(M * M), 0.0), portable = c;
        if (!xfn_detail::compensated_product(c.data(), M, a.data(), M, b.data(), k, M, k, M, false).empty())
          std::printf("an element left the double range\n");
        xfn_detail::compensated_product(portable.data(), M, a.data(), M, b.data(), k, M, k, M, false,
                                        xfn_detail::ProductKernel::Portable);
        for (int x = 0; x < M * M; ++x) levels_differ += std::memcmp(&c[x], &portable[x], sizeof(double)) != 0;
        for (int j = 0; j < M; ++j)
          for (int i = 0; i < M; ++i) {
            exact_dot(exact, a.data() + i, M, b.data() + j * k, 1, k);
            const double nearest = mpfr_get_d(exact, MPFR_RNDN);
            double magnitudes = 0;
            for (int p = 0; p < k; ++p) magnitudes += std::fabs(a[i + p * M] * b[p + j * k]);
            const double cond = nearest == 0 ? 1e300 : magnitudes / std::fabs(nearest);
            const auto relative = [&](double v) {
              mpfr_sub_d(error, exact, v, MPFR_RNDN);
              const double e = std::fabs(mpfr_get_d(error, MPFR_RNDN));
              return nearest == 0 ? e : e / std::fabs(nearest);
            };
            const double product = c[i + j * M];
            const double dd = double_double_dot(a.data() + i, M, b.data() + j * k, k);
            const double ep = relative(product), ed = relative(dd);
            const int cls = std::min(8, cond < 1 ? 0 : static_cast<int>(std::log10(cond) / 5)) + (i == j ? 0 : 100);
            Stats& s = classes[cls];
            ++s.count;
            s.worst_product = std::max(s.worst_product, ep);
            s.worst_double_double = std::max(s.worst_double_double, ed);
            s.sum_product += ep;
            s.sum_double_double += ed;
            if (product != dd) {
              ++s.differ;
              ++(ep < ed ? s.product_closer : s.double_double_closer);
            }
          }
      }
  mpfr_clear(exact);
  mpfr_clear(error);
  std::printf("elements          condition  count  worst: product  double-double  mean: product  double-double"
              "  differ  product closer  double-double closer\n");
  for (const auto& [cls, s] : classes)
    std::printf("%-16s 10^%-2d..  %6ld  %14.3g %14.3g %14.3g %14.3g %7ld %15ld %21ld\n",
                cls >= 100 ? "unrelated pairs" : "generated dots", 5 * (cls % 100), s.count, s.worst_product,
                s.worst_double_double, s.sum_product / s.count, s.sum_double_double / s.count, s.differ,
                s.product_closer, s.double_double_closer);
  std::printf("elements whose bits differ between the processor's kernels (%s) and the portable ones: %ld\n",
              xfn_detail::product_kernel_available(xfn_detail::ProductKernel::Avx512) ? "AVX-512"
              : xfn_detail::product_kernel_available(xfn_detail::ProductKernel::Avx2) ? "AVX2"
                                                                                        : "portable",
              levels_differ);
  return 0;
}
