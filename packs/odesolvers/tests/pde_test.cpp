// Partial differential equations by the method of lines: the heat equation against its exact
// solution through "-pdesolve", the driver's checks, "-pdeinterp", and numol's generated call
// and its boundary helpers.
#include <cmath>
#include <numbers>

#include "gcext/gc_containers.h"
#include "ode_fixture.h"
#include "odesolvers/entries.h"
#include "testsupport/value_text.h"
#include "values/embedded.h"

namespace ode_test {
namespace {

constexpr double PI = std::numbers::pi;

class Pde : public OdeTest {
 protected:
  // u_t = u_xx on [0, 1] with u = 0 at both ends (or the given kinds), u(x, t0) = sin(pi x).
  Anyval* heat(double t0, double t1, int tpts, int xpts = 21, Anyval* kinds = nullptr) {
    Anyval* rhs = function(
        [this](Args a) -> sAnyval* {
          return reinterpret_cast<sAnyval*>(column(vector_of(a.at(4))));
        },
        6);
    Anyval* initial = function(
        [this](Args a) -> sAnyval* {
          return reinterpret_cast<sAnyval*>(number(std::sin(PI * number_of(a.at(0)))));
        },
        1);
    Anyval* zero = function([this](Args) -> sAnyval* { return reinterpret_cast<sAnyval*>(column({0})); });
    return pdesolve(&ctx_, number(0), number(1), number(xpts), number(t0), number(t1),
                    number(tpts), number(1), number(0), number(1), rhs, initial, number(0),
                    number(0), number(0), number(0), number(0), number(0),
                    kinds ? kinds : matrix(1, 2, {2, 2}), zero, zero, zero, zero);
  }
  static ts::gc_vector<sAnyval*> matrices(const void* list) {
    ts::gc_vector<sAnyval*> out;
    for (const sCons* c = static_cast<const sList*>(list)->_list; c; c = c->_tl) out.push_back(c->_hd);
    return out;
  }
};

TEST_F(Pde, HeatEquationAgainstItsExactSolution) {
  Anyval* r = heat(0, 0.2, 5);
  ASSERT_TRUE(is_kind(r, List)) << key_of(r);
  const auto solution = matrices(r);
  ASSERT_EQ(solution.size(), 1u);
  const sMatrix* u = as_matrix(solution[0]);
  ASSERT_EQ(u->data.dims[0], 21);
  ASSERT_EQ(u->data.dims[1], 5);
  // The solver's tolerances are 1e-6; the fourth-order differences on 21 points add less.
  constexpr double ACCURACY = 1e-4;
  for (int c = 0; c < 5; ++c) {
    const double t = 0.05 * c;
    for (int i = 0; i < 21; ++i) {
      const double x = i / 20.0;
      EXPECT_NEAR(real_at(u, i, c), std::exp(-PI * PI * t) * std::sin(PI * x), ACCURACY)
          << "x = " << x << ", t = " << t;
    }
    EXPECT_EQ(real_at(u, 0, c), 0.0);
    EXPECT_EQ(real_at(u, 20, c), 0.0);
  }
}

TEST_F(Pde, TheTimeAxisRunsFromTheStartTime) {
  Anyval* r = heat(0.1, 0.3, 3);
  ASSERT_TRUE(is_kind(r, List)) << key_of(r);
  const sMatrix* u = as_matrix(matrices(r)[0]);
  ASSERT_EQ(u->data.dims[1], 3);
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(real_at(u, 10, c), std::exp(-PI * PI * 0.1 * c), 1e-4);
  EXPECT_EQ(key_of(heat(0.3, 0.1, 3)), "pde: the end time must come after the start time");
}

TEST_F(Pde, DriverChecks) {
  EXPECT_EQ(key_of(heat(0, 0.1, 3, 4)), "pde: unknown error");
  Anyval* r = heat(0, 0.1, 1);
  EXPECT_EQ(key_of(r), "must be greater than one");
  EXPECT_EQ(argno_of(r), 6);
  EXPECT_EQ(key_of(heat(0, 0.1, 3, 21, number(2))), "expected n by 2 matrix");
  // Rows of kinds beyond the equations are ignored.
  EXPECT_TRUE(is_kind(heat(0, 0.1, 3, 21, matrix(2, 2, {2, 2, 2, 2})), List));
}

TEST_F(Pde, WithoutSecondDerivativesTheRightHandSideGetsZeros) {
  std::vector<std::pair<bool, bool>> seen;
  Anyval* rhs = function(
      [&](Args a) -> sAnyval* {
        seen.push_back({is_kind(a.at(4), Num) && number_of(a.at(4)) == 0,
                        is_kind(a.at(5), Num) && number_of(a.at(5)) == 0});
        return reinterpret_cast<sAnyval*>(number(-vector_of(a.at(2))[0]));
      },
      6);
  Anyval* initial = function([this](Args) -> sAnyval* { return reinterpret_cast<sAnyval*>(number(1)); }, 1);
  Anyval* r = pdesolve(&ctx_, number(0), number(1), number(5), number(0), number(1), number(2),
                       number(1), number(0), number(0), rhs, initial, number(0), number(0),
                       number(0), number(0), number(0), number(0), matrix(1, 2, {1, 1}), number(0),
                       number(0), number(0), number(0));
  ASSERT_TRUE(is_kind(r, List)) << key_of(r);
  ASSERT_FALSE(seen.empty());
  for (const auto& [uxx_zero, v_zero] : seen) {
    EXPECT_TRUE(uxx_zero);
    EXPECT_TRUE(v_zero);
  }
  // u' = -u from 1: e^-1 at t = 1 everywhere.
  EXPECT_NEAR(real_at(as_matrix(matrices(r)[0]), 2, 1), std::exp(-1.0), 1e-5);
}

TEST_F(Pde, Interpolation) {
  Anyval* m = matrix(3, 2, {0, 10, 1, 11, 2, 12});  // rows x = 0, 0.5, 1; columns t = 0, 1
  auto at = [&](double x, double t) {
    Anyval* r = pdeinterp(&ctx_, number(0), number(1), number(0), number(1), m, number(x), number(t));
    return is_kind(r, Num) ? number_of(r) : std::nan("");
  };
  EXPECT_DOUBLE_EQ(at(0.25, 0.5), 0.5 + 5);
  EXPECT_DOUBLE_EQ(at(1.0, 0.0), 2.0);   // the last cell with fraction 1
  EXPECT_DOUBLE_EQ(at(1.5, 0.0), 3.0);   // extrapolated from the last cell
  EXPECT_DOUBLE_EQ(at(0.0, 2.0), 20.0);
  EXPECT_EQ(key_of(pdeinterp(&ctx_, number(0), number(1), number(0), number(1), number(3),
                             number(0), number(0))),
            "must be array");
}

class Numol : public OdeTest {
 protected:
  // A 1 x 3 boundary-condition row whose entries are numbers or nested strings.
  Anyval* condition_rows(int rows, const std::vector<std::vector<const char*>>& texts,
                         const Vector& numbers) {
    double* plane = nullptr;
    gc_->mkDblVec(&plane, rows * 3);
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < 3; ++j) {
        const char* t = texts[i][j];
        plane[i + rows * j] = t ? make_embedded(reinterpret_cast<sAnyval*>(aString::mk(gc_, t)))
                                : numbers[i * 3 + j];
      }
    sMatrix* m = nullptr;
    gc_->mkMatrix(&m, plane, nullptr, rows, 3, rows * 3 * 8);
    m->_flags |= MATRIX_HAS_EMBEDDED;
    return value(m);
  }
};

TEST_F(Numol, BoundaryKindsFromTheConditionMatrix) {
  Anyval* m = condition_rows(3, {{nullptr, "NA", "D"}, {"NA", "NA", "whatever"}, {nullptr, nullptr, "N"}},
                             {1, 0, 0, 0, 0, 0, 4, 5, 0});
  Anyval* k = numol_help1(&ctx_, m);
  ASSERT_TRUE(is_kind(k, Mat)) << key_of(k);
  EXPECT_EQ(row(k, 0), (Vector{2, 1}));
  EXPECT_EQ(row(k, 1), (Vector{1, 1}));
  EXPECT_EQ(row(k, 2), (Vector{3, 3}));
  Anyval* values = numol_help2(&ctx_, number(0), text("D"), m);
  ASSERT_TRUE(is_kind(values, List)) << key_of(values);
  EXPECT_EQ(ts::testing::show(values), "(1)");
  EXPECT_EQ(ts::testing::show(numol_help2(&ctx_, number(1), text("N"), m)), "(5)");
  EXPECT_EQ(ts::testing::show(numol_help2(&ctx_, number(0), text("N"), m)), "(4)");
  // A kind that is none of "D", "N" and "NA", or an entry of another kind.
  Anyval* bad = condition_rows(1, {{nullptr, "NA", "X"}}, {1, 0, 0});
  EXPECT_EQ(key_of(numol_help1(&ctx_, bad)), "numol: bad boundary");
  Anyval* bad_entry = condition_rows(1, {{"1", "NA", "D"}}, {0, 0, 0});
  EXPECT_EQ(key_of(numol_help1(&ctx_, bad_entry)), "numol: bad boundary");
  EXPECT_EQ(key_of(numol_help1(&ctx_, number(1))), "numol: bad boundary");
}

TEST_F(Numol, TheGeneratedCallAndTheReshapedSolution) {
  sAnyval* form = nullptr;
  engine_.compile = [&](sAnyval* f) {
    form = f;
    return reinterpret_cast<sAnyval*>(engine_.lambda(1, [](ItsAllocator*, Args) { return nullptr; }));
  };
  // Two equations' solutions of 3 points by 2 times.
  engine_.eval_in_env = [&](sLambda*, sAnyval* arg, sAnyval** out) {
    EXPECT_EQ(number_of(arg), 1.0);
    Cons* second = Cons::mk(gc_, matrix(3, 2, {1, 2, 3, 4, 5, 6}), nullptr);
    *out = reinterpret_cast<sAnyval*>(aList::mk(gc_, Cons::mk(gc_, matrix(3, 2, {7, 8, 9, 10, 11, 12}), second), 0));
    return S_OK;
  };
  Anyval* rhs = function([](Args) { return nullptr; }, 5);
  Anyval* r = numol(&ctx_, column({0, 1}), number(3), column({0, 1}), number(2), number(1),
                    number(1), rhs, rhs, number(0));
  ASSERT_TRUE(is_kind(r, Mat)) << key_of(r);
  EXPECT_EQ(rows_of(r), 3);
  EXPECT_EQ(row(r, 0), (Vector{7, 8, 1, 2}));
  EXPECT_EQ(row(r, 2), (Vector{11, 12, 5, 6}));
  // The call: -pdesolve and its 22 arguments; no boundary function gives all-ones kinds.
  ASSERT_TRUE(is_kind(form, List));
  const auto items = ts::testing::items(form);
  ASSERT_EQ(items.size(), 23u);
  EXPECT_EQ(ts::testing::show(items[0]), "-pdesolve");
  EXPECT_EQ(ts::testing::show(items[9]), "1");
  ASSERT_TRUE(is_kind(items[18], Mat));
  EXPECT_EQ(row(items[18], 1), (Vector{1, 1}));
  EXPECT_EQ(ts::testing::show(items[10]).substr(0, 9), "(-lambda ");

  r = numol(&ctx_, column({0, 1, 2}), number(3), column({0, 1}), number(2), number(1), number(0),
            rhs, rhs, number(0));
  EXPECT_EQ(key_of(r), "must be matrix 2x1");
  EXPECT_EQ(argno_of(r), 1);
  engine_.compile = nullptr;
  EXPECT_EQ(key_of(numol(&ctx_, column({0, 1}), number(3), column({0, 1}), number(2), number(1),
                         number(0), rhs, rhs, number(0))),
            "unknown error");
}

}  // namespace
}  // namespace ode_test
