// The built-ins "eigenvals" and "eigenvecs": the value entries, the typed overloads, the
// choice of core and the scratch copy.
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "eigen_test_fixture.h"
#include "matrixkernels/eigen.h"
#include "values/embedded.h"

namespace {

using namespace eigen_test;

class EigenBuiltins : public EigenTest {
 protected:
  Anyval* vals(aMatrix* m, double tol = 1e-3) {
    return eigenvals(&ctx_, value(m), value(number(tol)));
  }
  Anyval* vecs(aMatrix* m) { return eigenvecs(&ctx_, value(m)); }

  static aMatrix* as_matrix(Anyval* v) {
    EXPECT_EQ(v->type, Mat) << "error " << error_of(v).key;
    return v->type == Mat ? reinterpret_cast<aMatrix*>(v) : nullptr;
  }
};

TEST_F(EigenBuiltins, UpperTriangularTwoByTwo) {
  aMatrix* a = matrix(2, 2, {1, 1, 0, 2});
  aMatrix* values = as_matrix(vals(a));
  ASSERT_NE(values, nullptr);
  ASSERT_EQ(values->rows(), 2);
  ASSERT_EQ(values->cols(), 1);
  ASSERT_NE(values->data.ivp, nullptr);  // a plane of zeros
  EXPECT_EQ(column(values), (std::vector<cd>{1.0, 2.0}));

  aMatrix* vectors = as_matrix(vecs(a));
  ASSERT_NE(vectors, nullptr);
  const double h = 1 / std::sqrt(2.0);
  EXPECT_EQ(at(vectors, 0, 0), cd(1));
  EXPECT_EQ(at(vectors, 1, 0), cd(0));
  EXPECT_NEAR(at(vectors, 0, 1).real(), h, 2 * EPS);
  EXPECT_NEAR(at(vectors, 1, 1).real(), h, 2 * EPS);
  EXPECT_EQ(at(vectors, 0, 1).imag(), 0.0);
  EXPECT_EQ(at(vectors, 1, 1).imag(), 0.0);
}

TEST_F(EigenBuiltins, RotationGivesConjugatePairs) {
  aMatrix* a = matrix(2, 2, {0, -1, 1, 0});
  aMatrix* values = as_matrix(vals(a));
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(column(values), (std::vector<cd>{{0, 1}, {0, -1}}));

  aMatrix* vectors = as_matrix(vecs(a));
  ASSERT_NE(vectors, nullptr);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(at(vectors, i, 1), std::conj(at(vectors, i, 0)));
  for (int k = 0; k < 2; ++k)
    EXPECT_NEAR(std::norm(at(vectors, 0, k)) + std::norm(at(vectors, 1, k)), 1.0, 4 * EPS);
}

TEST_F(EigenBuiltins, ArgumentErrors) {
  aMatrix* nested = matrix(2, 2, {1, 0, 0, 1});
  nested->data.rvp[1] = make_embedded(value(aString::mk(gc_, "x")));
  nested->_flags |= MATRIX_HAS_EMBEDDED;
  const struct {
    Anyval* argument;
    const char* key;
    int argno;
  } cases[] = {
      {value(aString::mk(gc_, "text")), "must be array", 0},
      {value(number(4)), "must be array", 0},
      {value(matrix(2, 3, {1, 2, 3, 4, 5, 6})), "must be square", 1},
      {value(nested), "may not be nested", 1},
  };
  for (const auto& c : cases) {
    for (Anyval* result :
         {eigenvals(&ctx_, c.argument, value(number(0))), eigenvecs(&ctx_, c.argument)}) {
      const ErrorInfo e = error_of(result);
      EXPECT_EQ(e.key, c.key);
      EXPECT_EQ(e.argno, c.argno) << c.key;
      EXPECT_EQ(e.location, 0) << c.key;
    }
  }
  EXPECT_TRUE(core_.deleted.empty());
}

TEST_F(EigenBuiltins, TolDoesNotChangeTheResult) {
  for (Kind kind : {Kind::general, Kind::symmetric, Kind::complex}) {
    aMatrix* a = random(kind, 7, 21);
    const std::vector<cd> first = column(as_matrix(vals(a, 1e-3)));
    for (double tol : {0.0, 1e-12, 10.0}) EXPECT_EQ(column(as_matrix(vals(a, tol))), first);
  }
}

TEST_F(EigenBuiltins, TheCoreFollowsTheKindOfMatrix) {
  // Symmetric real: real eigenvalues without an imaginary plane.
  aMatrix* symmetric = as_matrix(vals(matrix(2, 2, {2, 1, 1, 2})));
  EXPECT_EQ(symmetric->data.ivp, nullptr);
  // The same numbers with an imaginary plane of zeros go to the complex core.
  aMatrix* complex = as_matrix(vals(matrix(2, 2, {2, 1, 1, 2}, {0, 0, 0, 0})));
  EXPECT_NE(complex->data.ivp, nullptr);
  // Only an imaginary plane: i [[1, 5], [0, 2]] has eigenvalues i and 2i.
  aMatrix* imaginary = as_matrix(vals(matrix(2, 2, {}, {1, 5, 0, 2})));
  std::vector<cd> got = column(imaginary);
  if (got[0].imag() > got[1].imag()) std::swap(got[0], got[1]);
  EXPECT_NEAR(std::abs(got[0] - cd(0, 1)), 0.0, 8 * EPS);
  EXPECT_NEAR(std::abs(got[1] - cd(0, 2)), 0.0, 8 * EPS);
  // The symmetric vectors are the columns of the orthogonal matrix.
  aMatrix* vectors = as_matrix(vecs(matrix(3, 3, {2, -1, 0, -1, 2, -1, 0, -1, 2})));
  EXPECT_LE(orthonormality_error(vectors), 16 * 3 * EPS);
}

TEST_F(EigenBuiltins, TheArgumentIsNeverChanged) {
  for (Kind kind : {Kind::general, Kind::symmetric, Kind::complex, Kind::hermitian}) {
    aMatrix* a = random(kind, 6, 8);
    const Snapshot before = snapshot(a);
    as_matrix(vals(a));
    EXPECT_EQ(snapshot(a), before);
    as_matrix(vecs(a));
    EXPECT_EQ(snapshot(a), before);
  }
}

TEST_F(EigenBuiltins, EigenvalsHandsItsScratchCopyToTheEngine) {
  aMatrix* a = matrix(2, 2, {1, 2, 3, 4});
  as_matrix(vals(a));
  ASSERT_EQ(core_.deleted.size(), 1u);
  EXPECT_NE(core_.deleted[0], reinterpret_cast<sAnyval*>(a));
  EXPECT_EQ(core_.deleted[0]->type, Mat);

  // The symmetric vectors are made in the copy, which is the result and is not deleted.
  core_.deleted.clear();
  Anyval* vectors = vecs(matrix(2, 2, {2, 1, 1, 2}));
  EXPECT_EQ(vectors->type, Mat);
  EXPECT_TRUE(core_.deleted.empty());
}

TEST_F(EigenBuiltins, CoreFailuresAndFaultsBecomeErrorValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A NaN defeats every convergence test; the error names no argument. An ordered comparison
  // with the NaN raises the invalid-operation flag, which the guard reports first where the
  // compiler emits signalling comparisons.
  for (Anyval* r : {vals(matrix(3, 3, {1, 2, 3, 4, nan, 6, 7, 8, 10})),
                    vecs(matrix(3, 3, {1, 2, 3, 4, nan, 6, 7, 8, 10}))}) {
    const ErrorInfo e = error_of(r);
    EXPECT_TRUE(e.key == "too many iterations" || e.key == "floating point error") << e.key;
    EXPECT_EQ(e.argno, 0);
    EXPECT_EQ(e.location, 0);
  }
  // A difference past the double range overflows inside the symmetric core.
  const ErrorInfo e = error_of(vals(matrix(2, 2, {1e308, 1e308, 1e308, -1e308})));
  EXPECT_EQ(e.key, "overflow");
  EXPECT_EQ(e.argno, 0);
}

// Real general matrices, row by row: 0 uniform, 1 graded, 2 block triangular, 3 companion,
// 4 sparse (rows isolated by the balancing, and negligible subdiagonal elements that become
// significant again during the iteration).
std::vector<double> general_case(int shape, int n, uint32_t seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> a(static_cast<size_t>(n) * n);
  for (double& x : a) x = u(engine);
  const auto at = [&](int i, int j) -> double& { return a[static_cast<size_t>(i) * n + j]; };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      if (shape == 1) at(i, j) = std::ldexp(at(i, j), 3 * (j - i));
      if (shape == 2 && i > j && (i / 5) != (j / 5)) at(i, j) = 0.0;
      if (shape == 3) at(i, j) = i == 0 ? at(i, j) : (j == i - 1 ? 1.0 : 0.0);
      if (shape == 4 && (i + 2 * j) % 3 == 0) at(i, j) = 0.0;
    }
  return a;
}

TEST_F(EigenBuiltins, GeneralEigenvaluesAreThoseOfTheVectorsPathBitForBit) {
  // eigenvals runs the iteration without the transformations; its values must be the very
  // numbers eigenvecs' core finds.
  for (int shape = 0; shape < 5; ++shape)
    for (int n : {2, 3, 7, 10, 17, 33, 64, 101}) {
      const std::vector<double> entries = general_case(shape, n, 100 * shape + n);
      const aMatrix* values = as_matrix(vals(matrix(n, n, entries)));
      ASSERT_NE(values, nullptr);
      const Snapshot x = snapshot(values);  // before the next call collects it
      aMatrix* with_vectors = nullptr;
      aMatrix* vectors = nullptr;
      ASSERT_EQ(evec(&ctx_, matrix(n, n, entries), &with_vectors, &vectors), nullptr);
      const Snapshot y = snapshot(with_vectors);
      ASSERT_EQ(x.re.size(), y.re.size());
      for (size_t k = 0; k < x.re.size(); ++k) {
        EXPECT_EQ(x.re[k], y.re[k]) << "shape " << shape << " n " << n << " value " << k;
        EXPECT_EQ(x.im[k], y.im[k]) << "shape " << shape << " n " << n << " value " << k;
      }
    }
}

TEST_F(EigenBuiltins, TypedOverloadsAnswerTheSame) {
  aMatrix* a = random(Kind::general, 5, 13);
  const std::vector<cd> by_entry = column(as_matrix(vals(a)));
  const std::vector<cd> typed = column(as_matrix(eigenvals(&ctx_, a, 0.5)));
  EXPECT_EQ(typed, by_entry);
  const ErrorInfo e = error_of(eigenvecs(&ctx_, matrix(1, 2, {1, 2})));
  EXPECT_EQ(e.key, "must be square");
  EXPECT_EQ(e.argno, 1);
}

}  // namespace
