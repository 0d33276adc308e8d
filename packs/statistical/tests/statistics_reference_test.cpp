// The densities, splines, interp, Var/cvar/corr, hist, line, linfit and ksmooth against
// independent values (tests/data/statistics_reference.txt, made by statistics_reference.py
// beside it with mpmath, scipy and numpy), called through the pack's table. The worst relative
// error of each density family is printed.
#include <algorithm>
#include <cfloat>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "statistical_fixture.h"

namespace stat_test {
namespace {

struct Density {
  std::string name;
  std::vector<double> args;
  double want = 0;
  std::string text;
};

// One case of a vector function: its fields by name.
struct Block {
  std::string kind, tag;
  std::map<std::string, std::vector<double>> fields;
  const std::vector<double>& operator[](const std::string& f) const { return fields.at(f); }
};

struct Reference {
  std::vector<Density> densities;
  std::vector<Block> blocks;
};

const Reference& reference() {
  static const Reference r = [] {
    Reference ref;
    std::ifstream in(TS_TEST_DATA_DIR "/statistics_reference.txt");
    std::string line;
    Block* open = nullptr;
    auto numbers = [](std::istringstream& s) {
      std::vector<double> v;
      std::string w;
      while (s >> w) v.push_back(std::strtod(w.c_str(), nullptr));
      return v;
    };
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream s(line);
      std::string head;
      s >> head;
      if (head == "d") {
        Density d;
        d.text = line;
        s >> d.name;
        d.args = numbers(s);
        d.want = d.args.back();
        d.args.pop_back();
        ref.densities.push_back(d);
      } else if (head == "begin") {
        ref.blocks.emplace_back();
        open = &ref.blocks.back();
        s >> open->kind >> open->tag;
      } else if (head == "end") {
        open = nullptr;
      } else if (open != nullptr) {
        open->fields[head] = numbers(s);
      }
    }
    return ref;
  }();
  return r;
}

std::vector<const Block*> blocks_of(const std::string& kind) {
  std::vector<const Block*> out;
  for (const Block& b : reference().blocks)
    if (b.kind == kind) out.push_back(&b);
  return out;
}

class Reference_ : public StatTest {
 protected:
  Anyval* value(aMatrix* m) { return ts::testing::value(m); }
  void expect_near_all(const std::vector<double>& got, const std::vector<double>& want,
                       double tol, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i)
      EXPECT_NEAR(got[i], want[i], tol * (1 + std::fabs(want[i]))) << what << " #" << i;
  }
};

TEST_F(Reference_, DensitiesAgreeWithTheirClosedForms) {
  ASSERT_GE(reference().densities.size(), 100u);
  std::map<std::string, double> worst;
  for (const Density& d : reference().densities) {
    ts::gc_vector<Anyval*> args;
    for (double a : d.args) args.push_back(num(a));
    Anyval* r = call_n(d.name.c_str(), args);
    const double got = real_of(r);
    ASSERT_FALSE(std::isnan(got)) << d.text << " " << error_of(r);
    if (std::fabs(d.want) < DBL_MIN) {
      EXPECT_LE(std::fabs(got), DBL_MIN) << d.text;
      continue;
    }
    const double err = std::fabs(got - d.want) / std::fabs(d.want);
    double& w = worst[d.name];
    w = std::max(w, err);
    // The exponent of the closed forms is a difference of log-Gamma terms as large as the
    // arguments: extended precision leaves about 2^-64 of their size; the exponential turns
    // an absolute error in its argument into a relative one of the same size.
    double scale = 0;
    for (double a : d.args) scale = std::max(scale, std::fabs(a));
    double tol = 64 * EPS * (1 + std::fabs(std::log(std::fabs(d.want)))) +
                 1e-18 * scale * (1 + std::log1p(scale));
    // Populations above 10000 take the normal approximation of the hypergeometric law.
    if (d.name == "dhypergeom" && d.args[1] + d.args[2] > 10000) tol = 2e-2;
    EXPECT_LE(err, tol) << d.text << ": got " << got;
  }
  for (const auto& [name, err] : worst) {
    std::cout << "worst relative error " << name << " " << err << "\n";
    RecordProperty("worst_" + name, std::to_string(err));
  }
  EXPECT_EQ(worst.size(), 17u);
}

TEST_F(Reference_, SplinesAndInterpAgreeWithScipy) {
  int cases = 0;
  for (const char* kind : {"cspline", "lspline", "pspline"})
    for (const Block* b : blocks_of(kind)) {
      Anyval* vx = column((*b)["x"]);
      Anyval* vy = column((*b)["y"]);
      Anyval* coef = call(kind, {vx, vy});
      expect_near_all(elements(call("interp", {coef, vx, vy, column((*b)["at"])})), (*b)["want"], 1e-12,
                      std::string(kind) + " " + b->tag);
      ++cases;
    }
  for (const char* kind : {"cspline2", "lspline2"})
    for (const Block* b : blocks_of(kind)) {
      const std::vector<double>& g1 = (*b)["g1"];
      const std::vector<double>& g2 = (*b)["g2"];
      const int n = static_cast<int>(g1.size());
      std::vector<double> coords;
      for (int i = 0; i < n; ++i) coords.insert(coords.end(), {g1[i], g2[i]});
      Anyval* vx = value(mat(n, 2, coords));
      Anyval* vy = value(mat(n, n, (*b)["z"]));
      Anyval* coef = call(kind[0] == 'c' ? "cspline" : "lspline", {vx, vy});
      const std::vector<double>& at = (*b)["at"];
      std::vector<double> got;
      for (size_t i = 0; i < at.size(); i += 2)
        got.push_back(real_of(call("interp", {coef, vx, vy, column({at[i], at[i + 1]})})));
      expect_near_all(got, (*b)["want"], 1e-12, std::string(kind) + " " + b->tag);
      ++cases;
    }
  for (const Block* b : blocks_of("bspline")) {
    Anyval* vx = column((*b)["x"]);
    Anyval* vy = column((*b)["y"]);
    Anyval* coef = call("bspline", {vx, vy, column((*b)["knots"]), num((*b)["degree"][0])});
    ASSERT_NE(matrix_of(coef), nullptr) << b->tag << " " << error_of(coef);
    expect_near_all(elements(call("interp", {coef, vx, vy, column((*b)["at"])})), (*b)["want"], 1e-11,
                    "bspline " + b->tag);
    ++cases;
  }
  EXPECT_EQ(cases, 10);
}

TEST_F(Reference_, VarianceCovarianceAndCorrelationAgreeWithNumpy) {
  const std::vector<const Block*> bs = blocks_of("spread");
  ASSERT_EQ(bs.size(), 2u);
  for (const Block* b : bs) {
    Anyval* a = column((*b)["re"], (*b)["im"]);
    Anyval* c = column((*b)["re2"], (*b)["im2"]);
    const double var = (*b)["var"][0];
    EXPECT_NEAR(real_of(call("Var", {a})), var, 1e-14 * var) << b->tag;
    EXPECT_NEAR(real_of(call("Stdev", {a})), std::sqrt(var), 1e-14 * std::sqrt(var)) << b->tag;
    Anyval* cv = call("cvar", {a, c});
    EXPECT_NEAR(real_of(cv), (*b)["cvar"][0], 1e-13) << b->tag;
    EXPECT_NEAR(imag_of(cv), (*b)["cvar"][1], 1e-13) << b->tag;
    Anyval* cr = call("corr", {a, c});
    EXPECT_NEAR(real_of(cr), (*b)["corr"][0], 1e-14) << b->tag;
    EXPECT_NEAR(imag_of(cr), (*b)["corr"][1], 1e-14) << b->tag;
  }
}

TEST_F(Reference_, HistogramsAgreeWithNumpy) {
  for (const Block* b : blocks_of("hist"))
    EXPECT_EQ(elements(call("hist", {num((*b)["bins"][0]), column((*b)["data"])})), (*b)["want"]) << b->tag;
  for (const Block* b : blocks_of("histedges"))
    EXPECT_EQ(elements(call("hist", {column((*b)["edges"]), column((*b)["data"])})), (*b)["want"]) << b->tag;
  EXPECT_EQ(blocks_of("hist").size() + blocks_of("histedges").size(), 4u);
}

TEST_F(Reference_, LinesLinfitAndKsmoothAgree) {
  for (const Block* b : blocks_of("line"))
    expect_near_all(elements(call("line", {column((*b)["x"]), column((*b)["y"])})), (*b)["want"], 1e-13, "line");
  aLambda* basis = engine.lambda(1, [this](ItsAllocator*, std::span<Anyval* const> a) -> Anyval* {
    const double x = real_of(a[0]);
    return column({1, x, std::sin(x)});
  });
  for (const Block* b : blocks_of("linfit"))
    expect_near_all(elements(call("linfit", {column((*b)["x"]), column((*b)["y"]), as_any(basis)})), (*b)["want"],
                    1e-12, "linfit");
  for (const Block* b : blocks_of("ksmooth"))
    expect_near_all(elements(call("ksmooth", {column((*b)["x"]), column((*b)["y"]), num((*b)["b"][0])})),
                    (*b)["want"], 1e-13, "ksmooth " + b->tag);
  EXPECT_EQ(blocks_of("line").size() + blocks_of("linfit").size() + blocks_of("ksmooth").size(), 4u);
}

}  // namespace
}  // namespace stat_test
