// Invariants of "eigenvals" and "eigenvecs" on random matrices with fixed seeds:
// A v_k = lambda_k v_k for the k-th value of eigenvals and the k-th column of eigenvecs, unit
// columns, orthonormal vectors where the matrix is symmetric, the trace as the sum of the
// eigenvalues, and real eigenvalues for Hermitian matrices.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "eigen_test_fixture.h"
#include "matrixkernels/eigen.h"

namespace {

using namespace eigen_test;

// Backward-stable cores leave residuals of a modest multiple of n eps |A|.
long double residual_tolerance(int n, long double norm) { return 16.0L * n * EPS * norm; }
// Orthonormality of the symmetric solver's vectors.
long double orthonormality_tolerance(int n) { return 16.0L * n * EPS; }

struct Case {
  Kind kind;
  int n;
  uint32_t seed;
};

class Invariants : public EigenTest {};

std::vector<Case> cases() {
  std::vector<Case> out;
  for (auto kind : {Kind::general, Kind::symmetric, Kind::complex, Kind::hermitian})
    for (int n : {1, 2, 3, 5, 10, 20, 50})
      out.push_back({kind, n, static_cast<uint32_t>(7 * n + 1)});
  return out;
}

const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::general:
      return "general";
    case Kind::symmetric:
      return "symmetric";
    case Kind::complex:
      return "complex";
    case Kind::hermitian:
      return "hermitian";
  }
  return "?";
}

TEST_F(Invariants, ResidualsUnitColumnsAndTraces) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(std::string(kind_name(c.kind)) + " n " + std::to_string(c.n));
    aMatrix* a = random(c.kind, c.n, c.seed);
    Anyval* v = eigenvals(&ctx_, value(a), value(number(1e-3)));
    Anyval* w = eigenvecs(&ctx_, value(a));
    ASSERT_EQ(v->type, Mat) << error_of(v).key;
    ASSERT_EQ(w->type, Mat) << error_of(w).key;
    auto* values = reinterpret_cast<aMatrix*>(v);
    auto* vectors = reinterpret_cast<aMatrix*>(w);
    ASSERT_EQ(values->rows(), c.n);
    ASSERT_EQ(vectors->rows(), c.n);
    ASSERT_EQ(vectors->cols(), c.n);
    const std::vector<cd> lambda = column(values);
    const long double norm = frobenius(a);

    EXPECT_LE(worst_residual(a, lambda, vectors), residual_tolerance(c.n, norm));

    long double worst_unit = 0;
    for (int k = 0; k < c.n; ++k) {
      long double s = 0;
      for (int i = 0; i < c.n; ++i) s += std::norm(cld(at(vectors, i, k)));
      const long double d = std::fabs(std::sqrt(s) - 1);
      if (!(d <= worst_unit)) worst_unit = d;
    }
    EXPECT_LE(worst_unit, 4.0L * c.n * EPS);

    cld trace = 0, sum = 0;
    for (int k = 0; k < c.n; ++k) {
      trace += cld(at(a, k, k));
      sum += cld(lambda[k]);
    }
    EXPECT_LE(std::abs(trace - sum), residual_tolerance(c.n, norm));

    if (c.kind == Kind::symmetric) {
      EXPECT_LE(orthonormality_error(vectors), orthonormality_tolerance(c.n));
      for (const cd& z : lambda) EXPECT_EQ(z.imag(), 0.0);
    }
    if (c.kind == Kind::hermitian) {
      // Real eigenvalues; vectors orthogonal within eps |A| over the smallest gap.
      long double gap = std::numeric_limits<long double>::infinity();
      for (int p = 0; p < c.n; ++p) {
        EXPECT_LE(std::fabs(lambda[p].imag()), residual_tolerance(c.n, norm));
        for (int q = 0; q < p; ++q)
          gap = std::min<long double>(gap, std::abs(lambda[p] - lambda[q]));
      }
      const long double tolerance =
          c.n == 1 ? orthonormality_tolerance(1) : residual_tolerance(c.n, norm) / gap;
      EXPECT_LE(orthonormality_error(vectors), tolerance);
    }
  }
}

// General matrices up to n = 60: the residual of every eigenpair stays within the rounding
// of an orthogonal method, 2 sqrt(n) eps |A|_F |v| (reference LAPACK's dgeev and zgeev give
// 4 to 6 eps on these sizes; an iteration kept in doubles gave up to 30 eps at n = 60).
TEST_F(Invariants, GeneralEigenpairsAsAccurateAsOrthogonalMethods) {
  for (Kind kind : {Kind::general, Kind::complex}) {
    for (int n : {5, 10, 20, 40, 60}) {
      for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(std::string(kind_name(kind)) + " n " + std::to_string(n) + " seed " +
                     std::to_string(seed));
        aMatrix* a = random(kind, n, 1000 * seed + n);
        Anyval* v = eigenvals(&ctx_, value(a), value(number(1e-3)));
        Anyval* w = eigenvecs(&ctx_, value(a));
        ASSERT_EQ(v->type, Mat) << error_of(v).key;
        ASSERT_EQ(w->type, Mat) << error_of(w).key;
        const long double bound = 2 * std::sqrt(static_cast<long double>(n)) * EPS * frobenius(a);
        EXPECT_LE(worst_residual(a, column(reinterpret_cast<aMatrix*>(v)),
                                 reinterpret_cast<aMatrix*>(w)),
                  bound);
      }
    }
  }
}

}  // namespace
