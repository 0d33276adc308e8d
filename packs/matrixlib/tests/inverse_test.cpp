// The real inverse, the inverse of a matrix value and its value entry.
#include <vector>

#include "lu_test_fixture.h"
#include "matrixkernels/inverse.h"

namespace lu_test {
namespace {

using Inverse = LuTest;

TEST_F(Inverse, OfADiagonalMatrix) {
  aMatrix* m = matrix(2, 2, {2, 0, 0, 4});
  aMatrix* r = nullptr;
  ASSERT_EQ(inv(&ctx_, m, &r, true), nullptr);
  EXPECT_EQ(rows_of(r), (std::vector<double>{0.5, 0, 0, 0.25}));
  EXPECT_EQ(r->data.ivp, nullptr);
  EXPECT_EQ(rows_of(m), (std::vector<double>{2, 0, 0, 4}));
}

TEST_F(Inverse, SingularMatrices) {
  aMatrix* r = nullptr;
  EXPECT_STREQ(inv(&ctx_, matrix(2, 2, {1, 2, 2, 4}), &r, true), "singular matrix");
  EXPECT_STREQ(inv(&ctx_, matrix(3, 3, {1, 2, 3, 0, 0, 0, 3, 2, 1}), &r, true),
               "singular matrix");
  EXPECT_STREQ(inv(&ctx_, matrix(2, 2, {2, 2, 1, 1 + EPS}), &r, true), "singular matrix");
  EXPECT_EQ(inv(&ctx_, matrix(2, 2, {2, 2, 1, 1 + EPS}), &r, false), nullptr);
}

TEST_F(Inverse, Refusals) {
  aMatrix* r = nullptr;
  EXPECT_STREQ(inv(&ctx_, matrix(2, 2, {}, {1, 0, 0, 1}), &r, true), "Unknown error");
  EXPECT_STREQ(inv(&ctx_, matrix(2, 3, {1, 2, 3, 4, 5, 6}), &r, true), "must be square");
}

TEST_F(Inverse, ValueEntryErrors) {
  aMatrix* nested = matrix(2, 2, {1, 0, 0, 1});
  nested->_flags |= MATRIX_HAS_EMBEDDED;
  sRange range{Rng, nullptr, nullptr, nullptr};
  sFunction function{};
  function.type = Fun;
  struct Case {
    const char* name;
    Anyval* argument;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {"lambda", value(core_.lambda()), "illegal context", 1},
      {"function", value(&function), "illegal context", 1},
      {"range", value(&range), "illegal context", 1},
      {"string", value(text("abc")), "must be array", 1},
      {"number", value(number(2)), "must be array", 1},
      {"nested", value(nested), "may not be nested", 0},
      {"not square", value(matrix(1, 2, {1, 2})), "must be square", 0},
      {"singular", value(matrix(2, 2, {1, 2, 2, 4})), "singular matrix", 0},
      {"no planes", value(matrix(2, 2, {})), "singular matrix", 0},
      {"overflow", value(matrix(2, 2, {1e-310, 0, 0, 1})), "overflow", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ErrorInfo e = error_of(inv(&ctx_, c.argument));
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.argno, c.argno);
    EXPECT_EQ(e.location, 0);
  }
}

TEST_F(Inverse, ValueEntryChoosesRealOrComplex) {
  Anyval* real = inv(&ctx_, value(matrix(2, 2, {2, 0, 0, 4})));
  ASSERT_EQ(real->type, Mat);
  EXPECT_EQ(as<aMatrix>(real)->data.ivp, nullptr);
  EXPECT_EQ(rows_of(as<aMatrix>(real)), (std::vector<double>{0.5, 0, 0, 0.25}));

  Anyval* complex = inv(&ctx_, value(matrix(2, 2, {0, 0, 1, 0}, {0, 2, 0, 0})));
  ASSERT_EQ(complex->type, Mat);
  EXPECT_EQ(rows_of(as<aMatrix>(complex)), (std::vector<double>{0, 1, 0, 0}));
  EXPECT_EQ(rows_of(as<aMatrix>(complex), true), (std::vector<double>{0, 0, -0.5, 0}));
}

}  // namespace
}  // namespace lu_test
