// The built-ins "lu" and "lsolve".
#include <vector>

#include "entries.h"
#include "lu_test_fixture.h"

namespace lu_test {
namespace {

using LuEntry = LuTest;

TEST_F(LuEntry, FactorsOfAPermutationMatrix) {
  Anyval* r = lu(&ctx_, value(matrix(2, 2, {0, 1, 1, 0})));
  ASSERT_EQ(r->type, Mat) << key_of(r);
  const aMatrix* f = as<aMatrix>(r);
  ASSERT_EQ(f->rows(), 2);
  ASSERT_EQ(f->cols(), 6);
  ASSERT_NE(f->data.ivp, nullptr);
  // P = [[0, 1], [1, 0]], L = U = identity.
  EXPECT_EQ(rows_of(f), (std::vector<double>{0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1}));
  EXPECT_EQ(rows_of(f, true), std::vector<double>(12, 0.0));
}

TEST_F(LuEntry, Errors) {
  aMatrix* nested = matrix(2, 2, {1, 0, 0, 1});
  nested->_flags |= MATRIX_HAS_EMBEDDED;
  struct Case {
    const char* name;
    Anyval* argument;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {"number", value(number(3)), "must be array", 0},
      {"string", value(text("M")), "must be array", 0},
      {"wide", value(matrix(2, 3, {1, 2, 3, 4, 5, 6})), "must be square", 1},
      {"tall", value(matrix(3, 2, {1, 2, 3, 4, 5, 6})), "must be square", 0},
      {"nested", value(nested), "may not be nested", 1},
      {"singular", value(matrix(2, 2, {1, 2, 2, 4})), "singular matrix", 0},
      {"complex singular", value(matrix(2, 2, {1, 2, 2, 4}, {1, 2, 2, 4})), "singular matrix", 0},
      {"no planes", value(matrix(2, 2, {})), "singular matrix", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ErrorInfo e = error_of(lu(&ctx_, c.argument));
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.argno, c.argno);
    EXPECT_EQ(e.location, 0);
  }
}

TEST_F(LuEntry, ComplexPivotsAreMadeZeroBased) {
  // Column 0 has its largest scaled modulus in row 2: P must bring row 2 to the top.
  aMatrix* m = matrix(3, 3, {1, 2, 3, 1, 1, 1, 9, 1, 1}, {0, 0, 0, 0, 0, 1, 0, 0, 0});
  Anyval* r = lu(&ctx_, value(m));
  ASSERT_EQ(r->type, Mat) << key_of(r);
  const aMatrix* f = as<aMatrix>(r);
  EXPECT_EQ(re_at(f, 0, 2), 1.0);
  EXPECT_EQ(re_at(f, 0, 0) + re_at(f, 0, 1), 0.0);
  // P M = L U; the largest element is 9 and each sum has 3 terms.
  EXPECT_LE(factorisation_difference(m, f), 3 * 9 * 4 * EPS);
}

TEST_F(LuEntry, SolveRealAndComplexSystems) {
  Anyval* x = lsolve(&ctx_, value(matrix(2, 2, {4, 2, 1, 3})), value(matrix(2, 1, {8, 7})));
  ASSERT_EQ(x->type, Mat) << key_of(x);
  EXPECT_NEAR(re_at(as<aMatrix>(x), 0, 0), 1.0, 4 * EPS);
  EXPECT_NEAR(re_at(as<aMatrix>(x), 1, 0), 2.0, 4 * EPS);
  EXPECT_EQ(as<aMatrix>(x)->data.ivp, nullptr);

  // A real matrix with a complex right-hand side: solved as complex.
  Anyval* z = lsolve(&ctx_, value(matrix(2, 2, {2, 0, 0, 4})), value(matrix(2, 1, {}, {2, 8})));
  ASSERT_EQ(z->type, Mat) << key_of(z);
  EXPECT_EQ(rows_of(as<aMatrix>(z)), (std::vector<double>{0, 0}));
  EXPECT_EQ(rows_of(as<aMatrix>(z), true), (std::vector<double>{1, 2}));

  // A right-hand side without planes is all zeros.
  Anyval* zero = lsolve(&ctx_, value(matrix(2, 2, {2, 1, 1, 2})), value(matrix(2, 1, {})));
  ASSERT_EQ(zero->type, Mat) << key_of(zero);
  EXPECT_EQ(rows_of(as<aMatrix>(zero)), (std::vector<double>{0, 0}));
}

TEST_F(LuEntry, SolveLeavesItsArgumentsAlone) {
  aMatrix* m = matrix(2, 2, {4, 2, 1, 3});
  aMatrix* v = matrix(2, 1, {8, 7});
  lsolve(&ctx_, value(m), value(v));
  EXPECT_EQ(rows_of(m), (std::vector<double>{4, 2, 1, 3}));
  EXPECT_EQ(rows_of(v), (std::vector<double>{8, 7}));
}

TEST_F(LuEntry, SolveErrors) {
  aMatrix* square = matrix(2, 2, {1, 0, 0, 1});
  aMatrix* nested_m = matrix(2, 2, {1, 0, 0, 1});
  nested_m->_flags |= MATRIX_HAS_EMBEDDED;
  aMatrix* nested_v = matrix(2, 1, {1, 2});
  nested_v->_flags |= MATRIX_HAS_EMBEDDED;
  struct Case {
    const char* name;
    Anyval* m;
    Anyval* v;
    const char* key;
    int argno;
    int location;
  };
  const Case cases[] = {
      {"m not array", value(number(1)), value(matrix(2, 1, {1, 2})), "must be array", 1, 0},
      {"v number", value(square), value(number(1)), "must be vector", 2, 0},
      {"v wide", value(square), value(matrix(2, 3, {1, 2, 3, 4, 5, 6})), "must be vector", 2, 0},
      {"m not square", value(matrix(2, 3, {1, 2, 3, 4, 5, 6})), value(matrix(3, 1, {1, 2, 3})),
       "must be square", 1, 0},
      {"v length", value(square), value(matrix(3, 1, {1, 2, 3})), "incompatible dimension", 0, 2},
      {"m nested", value(nested_m), value(matrix(2, 1, {1, 2})), "may not be nested", 1, 0},
      {"v nested", value(square), value(nested_v), "may not be nested", 2, 0},
      {"singular", value(matrix(2, 2, {1, 2, 2, 4})), value(matrix(2, 1, {1, 2})),
       "singular matrix", 0, 0},
      {"complex singular", value(matrix(2, 2, {1, 2, 2, 4})), value(matrix(2, 1, {1, 2}, {1, 0})),
       "singular matrix", 0, 0},
      {"overflow", value(matrix(2, 2, {1e-310, 0, 0, 1})), value(matrix(2, 1, {1, 1})),
       "overflow", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ErrorInfo e = error_of(lsolve(&ctx_, c.m, c.v));
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.argno, c.argno);
    EXPECT_EQ(e.location, c.location);
  }
}

}  // namespace
}  // namespace lu_test
