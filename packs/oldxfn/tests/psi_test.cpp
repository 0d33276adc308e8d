// The sample library's "Psi" against mpmath's digamma, through the whole chain, and from
// the programs with the library named in a test home's settings.
#include <cmath>
#include <cstdio>
#include <string>

#include "loader_fixture.h"

namespace oldxfn_test {
namespace {

struct Reference {
  double x, y, re, im;
};
const Reference kReference[] = {
#include "data/psi_reference.inc"
};

class PsiTest : public LoaderTest {
 protected:
  void SetUp() override {
    LoaderTest::SetUp();
    start({}, {module_file("digammafuncs")});
  }
};

TEST_F(PsiTest, MatchesTheReferenceAtTheNamedPointsAndOnTheGrid) {
  double worst = 0;
  for (const Reference& r : kReference) {
    SCOPED_TRACE(std::to_string(r.x) + " + " + std::to_string(r.y) + "i");
    Anyval* v = call("Psi", {num(r.x, r.y)});
    ASSERT_EQ(v->type, Num) << error_of(v);
    const double err = std::hypot(real(v) - r.re, imag(v) - r.im) / std::hypot(r.re, r.im);
    worst = std::max(worst, err);
    EXPECT_LT(err, 1e-11);
  }
  std::printf("Psi: worst relative error %.3g over %zu points\n", worst, std::size(kReference));
}

TEST_F(PsiTest, PolesAreADomainErrorOnTheArgument) {
  for (double x : {0.0, -3.0, -7.0})
    EXPECT_EQ(error_of(call("Psi", {num(x)})), (ErrorInfo{"domain error", 1, 0})) << x;
}

std::string run_program(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

TEST_F(PsiTest, XfncallAndARequestScriptCallPsi) {
  const std::string out = run_program(std::string(XFNCALL_PROGRAM) + " Psi 1");
  EXPECT_NE(out.find("-0.57721566490153"), std::string::npos) << out;
  const std::string script = home_.path() + "/psi.txt";
  FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("(-EVAL (Psi 7))\n", f);
  std::fclose(f);
  const std::string calc = run_program(std::string(TSRYCALC_PROGRAM) + " " + script);
  EXPECT_NE(calc.find("1.87278433"), std::string::npos) << calc;
}

}  // namespace
}  // namespace oldxfn_test
