// General eigenvector residuals of the matrix library beside reference LAPACK (dgeev) on random
// matrices: for each order, the largest ||A v - lambda v|| / (||A||_F ||v||) over the vectors of
// several matrices, on both sides, and their ratio product / reference.
//
//   matrix_residuals [matrices per order (default 20)] [graded | jordan | nonnormal]
//
// "graded" takes D A D^-1 for a random diagonal D of powers of two, which balancing undoes;
// "jordan" is nearly defective: H (J + 1e-10 E) H for Jordan blocks J of order 3, a random E
// and a reflector H; "nonnormal" has ill-conditioned eigenvalues: H T H for an upper
// triangular T whose elements above the diagonal are 10 times its diagonal's.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench_collector.h"
#include "collector/garbage_collector.h"
#include "matrix_bench_cases.h"
#include "platform/class_table.h"
#include "platform/unknown.h"
#include "values/allocator.h"


namespace {

using namespace matrix_bench;
using cd = std::complex<double>;

ItsAllocator* allocator() { return bench_collector(); }

enum class Kind { Random, Graded, Jordan, Nonnormal };

// H t H for the reflector H = I - 2 u u' / u'u of a random u (t is n x n, column-major).
std::vector<double> reflected(const std::vector<double>& t, int n, std::mt19937_64& random) {
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  std::vector<double> u(static_cast<size_t>(n));
  double uu = 0;
  for (double& x : u) {
    x = uniform(random);
    uu += x * x;
  }
  auto h = [&](int i, int j) { return (i == j ? 1.0 : 0.0) - 2.0 * u[i] * u[j] / uu; };
  std::vector<double> ht(t.size(), 0.0), a(t.size(), 0.0);
  for (int j = 0; j < n; ++j)
    for (int k = 0; k < n; ++k)
      for (int i = 0; i < n; ++i) ht[i + static_cast<size_t>(j) * n] += h(i, k) * t[k + static_cast<size_t>(j) * n];
  for (int j = 0; j < n; ++j)
    for (int k = 0; k < n; ++k)
      for (int i = 0; i < n; ++i) a[i + static_cast<size_t>(j) * n] += ht[i + static_cast<size_t>(k) * n] * h(k, j);
  return a;
}

Problem random_problem(int n, unsigned seed, Kind kind) {
  Problem p;
  p.n = n;
  std::mt19937_64 random(seed);
  std::normal_distribution<double> normal;
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  p.general.resize(static_cast<size_t>(n) * n);
  for (double& x : p.general) x = (seed & 1) ? normal(random) : uniform(random);
  if (kind == Kind::Jordan || kind == Kind::Nonnormal) {
    std::vector<double> t(p.general.size(), 0.0);
    auto at = [&](int i, int j) -> double& { return t[i + static_cast<size_t>(j) * n]; };
    for (int j = 0; j < n; ++j) {
      if (kind == Kind::Jordan) {
        at(j, j) = j % 3 == 0 ? uniform(random) : at(j - 1, j - 1);
        if (j % 3 != 0) at(j - 1, j) = 1.0;
        for (int i = 0; i < n; ++i) at(i, j) += 1e-10 * uniform(random);
      } else {
        at(j, j) = uniform(random);
        for (int i = 0; i < j; ++i) at(i, j) = 10.0 * uniform(random);
      }
    }
    p.general = reflected(t, n, random);
  }
  if (kind == Kind::Graded) {  // D A D^-1 with D spread over 2^-20 .. 2^20: balancing has work to do
    std::vector<int> e(static_cast<size_t>(n));
    for (int& k : e) k = static_cast<int>(random() % 41) - 20;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        double& x = p.general[i + static_cast<size_t>(j) * n];
        x = std::ldexp(x, e[i] - e[j]);
      }
  }
  return p;
}

// The largest residual of the result's eigenpairs.
double residual(const Problem& p, const Result& r) {
  const int n = p.n;
  const double* a = p.general.data();
  long double f = 0;
  for (double x : p.general) f += static_cast<long double>(x) * x;
  const double norm_a = std::sqrt(static_cast<double>(f));
  double worst = 0.0;
  for (size_t k = 0; k < r.vectors.size(); ++k) {
    const std::vector<cd>& v = r.vectors[k];
    const cd lambda = r.numbers[k];
    long double rr = 0, vv = 0;
    for (int i = 0; i < n; ++i) {
      std::complex<long double> s = -std::complex<long double>(lambda) * std::complex<long double>(v[i]);
      for (int j = 0; j < n; ++j)
        s += static_cast<long double>(a[i + static_cast<size_t>(j) * n]) * std::complex<long double>(v[j]);
      rr += std::norm(s);
      vv += std::norm(std::complex<long double>(v[i]));
    }
    worst = std::max(worst, static_cast<double>(std::sqrt(rr / vv)) / norm_a);
  }
  return worst;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const std::string kind_name = argc > 2 ? argv[2] : "random";
  const Kind kind = kind_name == "graded"      ? Kind::Graded
                    : kind_name == "jordan"    ? Kind::Jordan
                    : kind_name == "nonnormal" ? Kind::Nonnormal
                                               : Kind::Random;
  XfnCallContext ctx{allocator(), nullptr};
  const Operation* op = nullptr;
  for (const Operation& o : operations())
    if (std::string(o.name) == "eigenvectors") op = &o;
  if (!op) return 1;
  std::printf("%4s  %11s  %11s  %8s  %8s\n", "n", "product", "lapack", "max ratio", "median");
  const int orders[] = {5, 10, 20, 30, 40, 50, 60};
  for (int n : orders) {
    double worst_p = 0, worst_r = 0;
    std::vector<double> ratios;
    for (int s = 0; s < count; ++s) {
      const Problem p = random_problem(n, 1000u * n + s, kind);
      auto product = op->product(&ctx, p);
      auto reference = op->reference(p);
      if (const char* failed = product->run()) {
        std::printf("%4d  product failed: %s\n", n, failed);
        continue;
      }
      if (const char* failed = reference->run()) {
        std::printf("%4d  reference failed: %s\n", n, failed);
        continue;
      }
      const double rp = residual(p, product->result());
      const double rr = residual(p, reference->result());
      worst_p = std::max(worst_p, rp);
      worst_r = std::max(worst_r, rr);
      ratios.push_back(rp / rr);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("%4d  %11.2e  %11.2e  %8.2f  %8.2f\n", n, worst_p, worst_r,
                ratios.empty() ? NAN : ratios.back(),
                ratios.empty() ? NAN : ratios[ratios.size() / 2]);
  }
  return 0;
}
