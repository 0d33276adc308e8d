// The built-in "matrix" (m, n, f), with f evaluated through a fake engine call-back.
#include <string>
#include <vector>

#include "entries.h"
#include "lu_test_fixture.h"
#include "values/errors.h"

namespace lu_test {
namespace {

class MatrixFromFunction : public LuTest {
 protected:
  Anyval* call(double m, double n) {
    return ::matrix(&ctx_, value(number(m)), value(number(n)), value(core_.lambda()));
  }
  // f(i, j) = i + j, or i + j i when complex.
  void sum_function(bool complex = false) {
    core_.function = [this, complex](double i, double j) -> sAnyval* {
      return value(complex ? number(i, j) : number(i + j));
    };
  }
};

TEST_F(MatrixFromFunction, ElementsRowByRow) {
  sum_function();
  Anyval* r = call(2, 3);
  ASSERT_EQ(r->type, Mat) << key_of(r);
  const aMatrix* m = as<aMatrix>(r);
  EXPECT_EQ(m->rows(), 2);
  EXPECT_EQ(m->cols(), 3);
  EXPECT_EQ(rows_of(m), (std::vector<double>{0, 1, 2, 1, 2, 3}));
  EXPECT_EQ(m->data.ivp, nullptr);
  // The probe evaluates f(0, 0) first; then every element, row by row, each call framed by
  // the registration of its result slot.
  std::vector<std::string> expected;
  for (const char* at : {"0 0", "0 0", "0 1", "0 2", "1 0", "1 1", "1 2"}) {
    expected.push_back("register function");
    expected.push_back("register local");
    expected.push_back(std::string("eval ") + at);
    expected.push_back("unregister function");
  }
  EXPECT_EQ(core_.log, expected);
}

TEST_F(MatrixFromFunction, ComplexResultsKeepTheImaginaryPlane) {
  sum_function(true);
  Anyval* r = call(2, 2);
  ASSERT_EQ(r->type, Mat) << key_of(r);
  EXPECT_EQ(rows_of(as<aMatrix>(r)), (std::vector<double>{0, 0, 1, 1}));
  EXPECT_EQ(rows_of(as<aMatrix>(r), true), (std::vector<double>{0, 1, 0, 1}));
}

TEST_F(MatrixFromFunction, CountsComeFromTheGivenValues) {
  sum_function();
  Anyval* r = call(2.99999999999, 2);
  ASSERT_EQ(r->type, Mat) << key_of(r);
  EXPECT_EQ(as<aMatrix>(r)->rows(), 2);
}

TEST_F(MatrixFromFunction, ArgumentErrors) {
  sum_function();
  struct Case {
    const char* name;
    Anyval* m;
    Anyval* n;
    Anyval* f;
    const char* key;
    int argno;
  };
  Anyval* f = value(core_.lambda());
  Anyval* two = value(number(2));
  const Case cases[] = {
      {"m string", value(text("2")), two, f, "non-scalar value", 1},
      {"n matrix", two, value(matrix(1, 1, {2})), f, "non-scalar value", 2},
      {"f number", two, two, two, "must be function", 3},
      {"m complex", value(number(2, 1)), two, f, "must be real", 1},
      {"n complex", two, value(number(2, 1)), f, "must be real", 2},
      {"m zero", value(number(0)), value(number(3)), f, "must be positive", 1},
      {"n zero", value(number(3)), value(number(0)), f, "incorrect column dimensions", 2},
      {"n NaN", value(number(3)), value(number(NAN)), f, "incorrect column dimensions", 2},
      {"m fraction", value(number(2.5)), value(number(3)), f, "must be integer", 1},
      {"m just below one", value(number(1 - 1e-11)), two, f, "must be positive", 1},
      {"m too large", value(number(8000001)), value(number(1)), f, "size too large", 1},
      {"m infinite", value(number(INFINITY)), value(number(1)), f, "size too large", 1},
      {"n fraction", two, value(number(1.5)), f, "must be integer", 2},
      {"n too large", value(number(1)), value(number(8000001)), f, "size too large", 2},
      {"too many", value(number(3000)), value(number(3000)), f, "size too large", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core_.log.clear();
    const ErrorInfo e = error_of(::matrix(&ctx_, c.m, c.n, c.f));
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.argno, c.argno);
    EXPECT_EQ(e.location, 0);
    EXPECT_TRUE(core_.log.empty());  // refused before f is evaluated
  }
}

TEST_F(MatrixFromFunction, BadResultsOfTheFunction) {
  aError* failure = mkError(gc_, "my failure", 0, 0);
  // A string at (0, 0): the probe refuses it.
  core_.function = [this](double, double) -> sAnyval* { return value(text("no")); };
  ErrorInfo e = error_of(call(2, 2));
  EXPECT_EQ(e.key, "non-scalar value");
  EXPECT_EQ(e.argno, 3);

  // An error at (0, 0): a new error with its message, at argument 3.
  core_.function = [failure](double, double) -> sAnyval* { return value(failure); };
  Anyval* r = call(2, 2);
  e = error_of(r);
  EXPECT_EQ(e.key, "my failure");
  EXPECT_EQ(e.argno, 3);
  EXPECT_NE(r, value(failure));

  // An error only at (1, 1): that very value is the result.
  core_.function = [this, failure](double i, double j) -> sAnyval* {
    return i == 1 && j == 1 ? value(failure) : value(number(1));
  };
  EXPECT_EQ(call(2, 2), value(failure));

  // A string only at (1, 0).
  core_.function = [this](double i, double j) -> sAnyval* {
    return i == 1 && j == 0 ? value(text("x")) : value(number(1));
  };
  e = error_of(call(2, 2));
  EXPECT_EQ(e.key, "non-scalar value");
  EXPECT_EQ(e.argno, 3);
}

}  // namespace
}  // namespace lu_test
