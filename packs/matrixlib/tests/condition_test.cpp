// Condition numbers: cond_p(A) = norm_p(A) norm_p(A^-1), the real 2-norm case by the ratio of
// the extreme singular values, and the family's differences in error reporting.
#include "matrixlib/condition.h"

#include <cmath>
#include <ostream>

#include "norms_test_fixture.h"
#include "values/records.h"

namespace norms_test {
namespace {

using Entry = Anyval* (*)(XfnCallContext*, Anyval*);

struct Member {
  const char* name;
  Entry entry;
  long double (*reference_norm)(const Dense&);  // null: the 2-norm, by the embedding
};

const Member MEMBERS[] = {
    {"cond1", static_cast<Entry>(cond1), column_sum_norm},
    {"cond2", static_cast<Entry>(cond2), nullptr},
    {"conde", static_cast<Entry>(conde), frobenius_norm},
    {"condi", static_cast<Entry>(condi), row_sum_norm},
};

// The product of two norms with the inverse's rounding amplified by the condition number.
double condition_tolerance(int n, double cond) { return 64.0 * n * EPS * cond * cond; }

class ConditionTest : public MatrixTest {
 protected:
  double cond_of(Entry entry, aMatrix* m) { return real_of(entry(&ctx_, value(m))); }
};

TEST_F(ConditionTest, DiagonalExample) {
  aMatrix* m = matrix(2, 2, {1, 0, 0, 2});
  EXPECT_DOUBLE_EQ(cond_of(cond1, m), 2.0);
  EXPECT_DOUBLE_EQ(cond_of(cond2, m), 2.0);
  EXPECT_NEAR(cond_of(conde, m), 2.5, 2.5 * EPS);
  EXPECT_DOUBLE_EQ(cond_of(condi, m), 2.0);
}

TEST_F(ConditionTest, OnlyAnImaginaryPlaneIsComplex) {
  aMatrix* m = matrix(2, 2, {}, {2, 0, 0, 4});
  EXPECT_DOUBLE_EQ(cond_of(cond1, m), 2.0);
  EXPECT_NEAR(cond_of(cond2, m), 2.0, 2.0 * 64 * EPS);
  EXPECT_NEAR(cond_of(conde, m), std::sqrt(20.0) * std::sqrt(0.3125), 8 * EPS);
  EXPECT_DOUBLE_EQ(cond_of(condi, m), 2.0);
}

TEST_F(ConditionTest, SingularMatrices) {
  EXPECT_ERROR_AT(cond2(&ctx_, value(matrix(2, 2, {0, 0, 0, 0}))), "singular matrix", 0, 0);
  aMatrix* rank_one = matrix(2, 2, {1, 2, 2, 4});
  aMatrix* complex_rank_one = matrix(2, 2, {1, 2, 2, 4}, {1, 2, 2, 4});
  for (const Member& c : MEMBERS) {
    SCOPED_TRACE(c.name);
    if (c.entry != static_cast<Entry>(cond2)) {
      EXPECT_ERROR_AT(c.entry(&ctx_, value(rank_one)), "singular matrix", 0, 0);
    }
    EXPECT_ERROR_AT(c.entry(&ctx_, value(complex_rank_one)), "singular matrix", 0, 0);
  }
}

TEST_F(ConditionTest, ArgumentErrors) {
  aMatrix* wide = matrix(2, 3, {1, 2, 3, 4, 5, 6});
  aMatrix* marked = matrix(2, 2, {1, 0, 0, 1});
  marked->_flags = MATRIX_HAS_EMBEDDED;
  EXPECT_ERROR_AT(cond1(&ctx_, value(wide)), "must be square", 0, 1);
  EXPECT_ERROR_AT(cond2(&ctx_, value(wide)), "must be square", 1, 0);
  EXPECT_ERROR_AT(conde(&ctx_, value(wide)), "must be square", 1, 0);
  EXPECT_ERROR_AT(condi(&ctx_, value(wide)), "must be square", 1, 0);
  for (const Member& c : MEMBERS) {
    SCOPED_TRACE(c.name);
    EXPECT_ERROR_AT(c.entry(&ctx_, string_value("text")), "must be array", 0, 0);
    EXPECT_ERROR_AT(c.entry(&ctx_, number(4)), "must be array", 0, 0);
    EXPECT_ERROR_AT(c.entry(&ctx_, value(marked)), "may not be nested", 1, 0);
  }
}

struct Case {
  int n;
  uint32_t seed;
  bool complex;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.n << (c.complex ? " complex" : " real") << " seed " << c.seed;
}

class ConditionDefinitions : public ConditionTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ConditionDefinitions, ProductOfTheNormsOfMatrixAndInverse) {
  const Case c = GetParam();
  aMatrix* m = random_matrix(c.n, c.n, c.seed, c.complex);
  // Diagonal weight keeps the test matrices comfortably regular.
  for (int k = 0; k < c.n; ++k) m->data.rvp[k + k * c.n] += 2.0;
  const Dense d = dense(m);
  const Dense inverse = reference_inverse(d);
  for (const Member& member : MEMBERS) {
    SCOPED_TRACE(member.name);
    const long double expected = member.reference_norm
                                     ? member.reference_norm(d) * member.reference_norm(inverse)
                                     : static_cast<long double>(spectral_norm_by_embedding(d)) *
                                           spectral_norm_by_embedding(inverse);
    const double got = cond_of(member.entry, m);
    EXPECT_NEAR(got, static_cast<double>(expected),
                condition_tolerance(c.n, static_cast<double>(expected)));
  }
  // The argument is left as it was.
  EXPECT_EQ(max_difference(dense(m), d), 0.0L);
}

INSTANTIATE_TEST_SUITE_P(RandomMatrices, ConditionDefinitions,
                         ::testing::Values(Case{1, 1, false}, Case{2, 2, true}, Case{3, 3, false},
                                           Case{5, 4, true}, Case{8, 5, false}, Case{12, 6, true}),
                         [](const auto& info) {
                           return std::to_string(info.param.n) +
                                  (info.param.complex ? "_complex" : "_real");
                         });

TEST_F(ConditionTest, RealTwoNormIsTheRatioOfExtremeSingularValues) {
  // diag(10, 1, 0.1) rotated: cond2 = 100.
  const double c = 0.6, s = 0.8;
  aMatrix* m = matrix(3, 3, {10 * c, -s, 0, 10 * s, c, 0, 0, 0, 0.1});
  EXPECT_NEAR(cond_of(cond2, m), 100.0, 100.0 * 64 * EPS);
}

}  // namespace
}  // namespace norms_test
