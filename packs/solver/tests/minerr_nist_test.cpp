// MinErr on the NIST StRD nonlinear least-squares sets (tests/data/nist, copied unchanged
// from NIST): one equality per data point, the model's parameters as the unknowns, the
// automatic method choice. The answer is the least-squares point: NIST's certified
// parameters, and ERR the root of the certified residual sum of squares.
#include <cmath>
#include <functional>
#include <string>

#include "testsupport/nist_strd.h"
#include "solver_fixture.h"

namespace solver_test {
namespace {

using Model = double (*)(double x, const std::vector<double>& b);

using ts::testing::NistSet;

NistSet read_set(const std::string& name) {
  return ts::testing::read_nist_set(std::string(TS_TEST_DATA_DIR) + "/nist", name);
}

struct Case {
  const char* set;
  int start;
  Model model;
};

double misra1a(double x, const std::vector<double>& b) { return b[0] * (1 - std::exp(-b[1] * x)); }
double mgh09(double x, const std::vector<double>& b) {
  return b[0] * (x * x + x * b[1]) / (x * x + x * b[2] + b[3]);
}
double thurber(double x, const std::vector<double>& b) {
  return (b[0] + x * (b[1] + x * (b[2] + x * b[3]))) / (1 + x * (b[4] + x * (b[5] + x * b[6])));
}
double danwood(double x, const std::vector<double>& b) { return b[0] * std::pow(x, b[1]); }

class MinerrNist : public SolverTest, public ::testing::WithParamInterface<Case> {};

TEST_P(MinerrNist, AnswersTheCertifiedLeastSquaresPoint) {
  const Case c = GetParam();
  const NistSet s = read_set(c.set);
  ASSERT_FALSE(s.x.empty()) << c.set;
  const size_t p = s.certified.size();
  BlockSpec b;
  b.guesses = c.start == 1 ? s.start1 : s.start2;
  b.minerr = true;
  b.tol = 1e-6;
  b.ctol = 1e-6;
  const Model model = c.model;
  for (size_t i = 0; i < s.x.size(); ++i) {
    const double x = s.x[i], y = s.y[i];
    b.constraints.push_back([=](ItsAllocator* gc, Args a) {
      std::vector<double> params(p);
      for (size_t j = 0; j < p; ++j) params[j] = arg(a, j);
      return num(gc, model(x, params) - y);
    });
    b.relations += 'E';
  }
  double err = NAN;
  Anyval* answer = solve(b);
  const std::vector<double> got = unknowns(answer, &err);
  ASSERT_EQ(got.size(), p) << c.set << " type " << (answer ? static_cast<int>(static_cast<sAnyval*>(answer)->type) : -1) << " " << error_key(answer);
  for (size_t j = 0; j < p; ++j)
    EXPECT_NEAR(got[j], s.certified[j], 1e-6 * std::fabs(s.certified[j])) << c.set << " b" << j + 1;
  EXPECT_NEAR(err * err, s.rss, 1e-8 * s.rss) << c.set;
}

INSTANTIATE_TEST_SUITE_P(
    Sets, MinerrNist,
    ::testing::Values(Case{"Misra1a", 1, misra1a}, Case{"Misra1a", 2, misra1a},
                      Case{"MGH09", 1, mgh09}, Case{"MGH09", 2, mgh09},
                      Case{"Thurber", 1, thurber}, Case{"Thurber", 2, thurber},
                      Case{"BoxBOD", 2, misra1a},
                      Case{"DanWood", 1, danwood}, Case{"DanWood", 2, danwood}),
    [](const auto& info) { return std::string(info.param.set) + "_start" + std::to_string(info.param.start); });

}  // namespace
}  // namespace solver_test
