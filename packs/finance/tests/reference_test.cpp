// pmt, pv, fv, nper, rate and irr against Octave's financial package
// (data/make_finance_reference.m), with both payment types.
#include <cmath>

#include "finance_fixture.h"

namespace finance_test {
namespace {

struct Reference {
  const char* name;
  int count;
  double args[13];
  double want, allowed;
};
const Reference kReference[] = {
#include "data/finance_reference.inc"
};

TEST_F(FinanceTest, MatchTheOctaveFinancialPackage) {
  int failures = 0, checked = 0;
  for (const Reference& r : kReference) {
    std::vector<double> args(r.args, r.args + r.count);
    Anyval* got = r.name == std::string("irr") ? call("irr", {column(args)}) : call(r.name, args);
    ++checked;
    const double v = real_of(got);
    if (!(std::fabs(v - r.want) <= r.allowed) && ++failures <= 20)
      ADD_FAILURE() << r.name << "(" << args[0] << ", " << args[1] << ", " << args[2] << ", "
                    << args[3] << ", " << args[4] << ") = " << v << ", want " << r.want
                    << " within " << r.allowed << " " << error_of(got);
  }
  EXPECT_EQ(failures, 0);
  EXPECT_GT(checked, 850);
}

}  // namespace
}  // namespace finance_test
