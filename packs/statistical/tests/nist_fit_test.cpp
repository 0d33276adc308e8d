// genfit (the nonlinear fit) against the NIST StRD nonlinear regression sets (tests/data/nist, see the
// README there): every set whose model is a function of one predictor, from both of NIST's
// starting points, compared with the certified parameters and residual sum of squares.
//
// The model is a C++ function value (the test engine runs it) giving the value and its exact
// partial derivatives, computed with dual numbers.
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "testsupport/nist_strd.h"
#include "statistical/fitting.h"
#include "statistical_fixture.h"

namespace stat_test {
namespace {

// A value with its derivatives with respect to the (at most 9) parameters.
struct Dual {
  double v = 0;
  std::array<double, 9> d{};
};
Dual constant(double c) { return {c, {}}; }
Dual operator+(Dual a, const Dual& b) {
  a.v += b.v;
  for (int i = 0; i < 9; ++i) a.d[i] += b.d[i];
  return a;
}
Dual operator-(Dual a, const Dual& b) {
  a.v -= b.v;
  for (int i = 0; i < 9; ++i) a.d[i] -= b.d[i];
  return a;
}
Dual operator*(const Dual& a, const Dual& b) {
  Dual r{a.v * b.v, {}};
  for (int i = 0; i < 9; ++i) r.d[i] = a.d[i] * b.v + a.v * b.d[i];
  return r;
}
Dual operator/(const Dual& a, const Dual& b) {
  Dual r{a.v / b.v, {}};
  for (int i = 0; i < 9; ++i) r.d[i] = (a.d[i] * b.v - a.v * b.d[i]) / (b.v * b.v);
  return r;
}
Dual chain(const Dual& a, double value, double derivative) {
  Dual r{value, {}};
  for (int i = 0; i < 9; ++i) r.d[i] = derivative * a.d[i];
  return r;
}
Dual exp(const Dual& a) { return chain(a, std::exp(a.v), std::exp(a.v)); }
Dual sin(const Dual& a) { return chain(a, std::sin(a.v), std::cos(a.v)); }
Dual cos(const Dual& a) { return chain(a, std::cos(a.v), -std::sin(a.v)); }
Dual atan(const Dual& a) { return chain(a, std::atan(a.v), 1 / (1 + a.v * a.v)); }
Dual pow(const Dual& a, double e) { return chain(a, std::pow(a.v, e), e * std::pow(a.v, e - 1)); }
// x^b for a constant x > 0 and a parameter b.
Dual pow(double x, const Dual& b) {
  return chain(b, std::pow(x, b.v), std::pow(x, b.v) * std::log(x));
}
Dual operator*(double c, const Dual& a) { return constant(c) * a; }
Dual operator+(double c, const Dual& a) { return constant(c) + a; }
Dual operator-(double c, const Dual& a) { return constant(c) - a; }
Dual operator-(const Dual& a) { return constant(0) - a; }

constexpr double PI = 3.14159265358979323846;
constexpr double RSS_TOL = 1e-9;
constexpr double PARAMETER_TOL = 1e-6;

using Model = std::function<Dual(double x, const std::vector<Dual>& b)>;

// NIST's model formulas, parameters b[0] .. = b1 ...
const std::map<std::string, Model>& models() {
  static const std::map<std::string, Model> m = {
      {"Misra1a", [](double x, auto& b) { return b[0] * (1 - exp(-b[1] * constant(x))); }},
      {"Misra1b", [](double x, auto& b) { return b[0] * (1 - pow(1 + b[1] * constant(x / 2), -2)); }},
      {"Misra1c", [](double x, auto& b) { return b[0] * (1 - pow(1 + 2 * b[1] * constant(x), -0.5)); }},
      {"Misra1d", [](double x, auto& b) { return b[0] * b[1] * constant(x) / (1 + b[1] * constant(x)); }},
      {"Chwirut1", [](double x, auto& b) { return exp(-b[0] * constant(x)) / (b[1] + b[2] * constant(x)); }},
      {"Chwirut2", [](double x, auto& b) { return exp(-b[0] * constant(x)) / (b[1] + b[2] * constant(x)); }},
      {"DanWood", [](double x, auto& b) { return b[0] * pow(x, b[1]); }},
      {"BoxBOD", [](double x, auto& b) { return b[0] * (1 - exp(-b[1] * constant(x))); }},
      {"Rat42", [](double x, auto& b) { return b[0] / (1 + exp(b[1] - b[2] * constant(x))); }},
      {"MGH09", [](double x, auto& b) {
         return b[0] * (constant(x * x) + constant(x) * b[1]) / (constant(x * x) + constant(x) * b[2] + b[3]);
       }},
      {"MGH17", [](double x, auto& b) {
         return b[0] + b[1] * exp(-constant(x) * b[3]) + b[2] * exp(-constant(x) * b[4]);
       }},
      {"Kirby2", [](double x, auto& b) {
         return (b[0] + b[1] * constant(x) + b[2] * constant(x * x)) /
                (1 + b[3] * constant(x) + b[4] * constant(x * x));
       }},
      {"Hahn1", [](double x, auto& b) {
         return (b[0] + b[1] * constant(x) + b[2] * constant(x * x) + b[3] * constant(x * x * x)) /
                (1 + b[4] * constant(x) + b[5] * constant(x * x) + b[6] * constant(x * x * x));
       }},
      {"Thurber", [](double x, auto& b) {
         return (b[0] + b[1] * constant(x) + b[2] * constant(x * x) + b[3] * constant(x * x * x)) /
                (1 + b[4] * constant(x) + b[5] * constant(x * x) + b[6] * constant(x * x * x));
       }},
      {"Roszman1", [](double x, auto& b) {
         return b[0] - b[1] * constant(x) - atan(b[2] / (constant(x) - b[3])) / constant(PI);
       }},
      {"ENSO", [](double x, auto& b) {
         const double w = 2 * PI * x;
         return b[0] + b[1] * constant(std::cos(w / 12)) + b[2] * constant(std::sin(w / 12)) +
                b[4] * cos(constant(w) / b[3]) + b[5] * sin(constant(w) / b[3]) +
                b[7] * cos(constant(w) / b[6]) + b[8] * sin(constant(w) / b[6]);
       }},
      {"Lanczos1", nullptr}, {"Lanczos2", nullptr}, {"Lanczos3", nullptr},
      {"Gauss1", nullptr}, {"Gauss2", nullptr}, {"Gauss3", nullptr},
  };
  return m;
}

Dual lanczos(double x, const std::vector<Dual>& b) {
  const Dual X = constant(x);
  return b[0] * exp(-b[1] * X) + b[2] * exp(-b[3] * X) + b[4] * exp(-b[5] * X);
}
Dual gauss(double x, const std::vector<Dual>& b) {
  const Dual X = constant(x);
  auto bump = [&](const Dual& c, const Dual& w) { return (X - c) * (X - c) / (w * w); };
  return b[0] * exp(-b[1] * X) + b[2] * exp(-bump(b[3], b[4])) + b[5] * exp(-bump(b[6], b[7]));
}

Model model_of(const std::string& name) {
  if (name.rfind("Lanczos", 0) == 0) return lanczos;
  if (name.rfind("Gauss", 0) == 0) return gauss;
  return models().at(name);
}

using ts::testing::NistSet;

NistSet read_set(const std::string& name) {
  return ts::testing::read_nist_set(std::string(TS_TEST_DATA_DIR) + "/nist", name);
}

struct FitCase {
  const char* set;
  int start;
  // The outcomes where the method does not reach NIST's values (see kCases).
  const char* expected_error = nullptr;
  double valley_rss = 0;
};

class NistFit : public StatTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(NistFit, ReachesTheCertifiedValues) {
  const FitCase c = GetParam();
  const NistSet s = read_set(c.set);
  ASSERT_FALSE(s.x.empty()) << c.set;
  ASSERT_EQ(s.x.size(), s.y.size());
  const int p = static_cast<int>(s.certified.size());
  const Model model = model_of(c.set);
  aLambda* f = engine.lambda(2, [&](ItsAllocator*, std::span<Anyval* const> a) -> Anyval* {
    const double x = real_of(a[0]);
    const aMatrix* P = matrix_of(a[1]);
    std::vector<Dual> b(p);
    for (int i = 0; i < p; ++i) {
      b[i].v = P->data.rvp[i];
      b[i].d[i] = 1;
    }
    const Dual r = model(x, b);
    std::vector<double> out{r.v};
    for (int i = 0; i < p; ++i) out.push_back(r.d[i]);
    return column(out);
  });
  const std::vector<double>& guess = c.start == 1 ? s.start1 : s.start2;
  // Through genfit's table record, TOL last.
  Anyval* v = call("genfit", {column(s.x), column(s.y), column(guess), as_any(f), num(1e-3)});
  if (c.expected_error != nullptr) {
    EXPECT_EQ(error_of(v).key, c.expected_error) << c.set << " from start " << c.start;
    return;
  }
  ASSERT_EQ(error_of(v).key, "(not an error)") << c.set << " from start " << c.start;
  const std::vector<double> b = elements(v);
  ASSERT_EQ(static_cast<int>(b.size()), p);
  if (c.valley_rss > 0) {
    double r2 = 0;
    std::vector<Dual> bv(p);
    for (int i = 0; i < p; ++i) bv[i].v = b[i];
    for (size_t i = 0; i < s.x.size(); ++i) r2 += std::pow(s.y[i] - model(s.x[i], bv).v, 2);
    EXPECT_TRUE(rel_close(r2, c.valley_rss, 1e-6)) << c.set << " start " << c.start << ": " << r2;
    return;
  }
  double rss = 0;
  std::vector<Dual> bd(p);
  for (int i = 0; i < p; ++i) bd[i].v = b[i];
  for (size_t i = 0; i < s.x.size(); ++i) {
    const double r = s.y[i] - model(s.x[i], bd).v;
    rss += r * r;
  }
  // The certified values carry 11 digits. The fit stops when its steps no longer change the
  // residual sum at all, so the sum agrees to near its own rounding, but never closer than
  // the rounding of the model values themselves (a few eps of each y, squared, per point:
  // Lanczos1's sum is 1e-25); the parameters agree to about the square root of that, as the
  // sum is flat in them at its minimum.
  double ymax = 0;
  for (double y : s.y) ymax = std::max(ymax, std::fabs(y));
  const double floor = s.x.size() * std::pow(8 * EPS * ymax, 2);
  EXPECT_LE(std::fabs(rss - s.rss), RSS_TOL * s.rss + floor)
      << c.set << " start " << c.start << ": " << rss;
  for (int i = 0; i < p; ++i)
    EXPECT_TRUE(rel_close(b[i], s.certified[i], PARAMETER_TOL))
        << c.set << " start " << c.start << " b" << i + 1 << " = " << b[i] << " certified "
        << s.certified[i];
}

const FitCase kCases[] = {
    {"Misra1a", 1}, {"Misra1a", 2}, {"Misra1b", 1}, {"Misra1b", 2}, {"Misra1c", 1},
    {"Misra1c", 2}, {"Misra1d", 1}, {"Misra1d", 2}, {"Chwirut1", 1}, {"Chwirut1", 2},
    {"Chwirut2", 1}, {"Chwirut2", 2}, {"DanWood", 1}, {"DanWood", 2}, {"Lanczos1", 1},
    {"Lanczos1", 2}, {"Lanczos2", 1}, {"Lanczos2", 2}, {"Lanczos3", 1}, {"Lanczos3", 2},
    {"Gauss1", 1}, {"Gauss1", 2}, {"Gauss2", 1}, {"Gauss2", 2}, {"Gauss3", 1},
    {"Gauss3", 2}, {"Kirby2", 1}, {"Kirby2", 2}, {"Hahn1", 1}, {"Hahn1", 2},
    {"Thurber", 1}, {"Thurber", 2}, {"MGH09", 1}, {"MGH09", 2},
    // From NIST's far start the damped steps settle in the flat valley b2 = -b3, b5 large,
    // a local minimum of the sum (3.0937) well above the certified one.
    {"MGH17", 1, nullptr, 3.0937053263290437},
    {"MGH17", 2},
    // From (1, 1) the start call's first trial makes exp(-b2 x) overflow, and an error of
    // the start call ends the fit.
    {"BoxBOD", 1, "overflow"},
    {"BoxBOD", 2}, {"Rat42", 1}, {"Rat42", 2},
    {"Roszman1", 1}, {"Roszman1", 2}, {"ENSO", 1}, {"ENSO", 2},
};

INSTANTIATE_TEST_SUITE_P(Sets, NistFit, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                           return std::string(info.param.set) + "_start" +
                                  std::to_string(info.param.start);
                         });

}  // namespace
}  // namespace stat_test
