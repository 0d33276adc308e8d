// regress against the NIST StRD linear least-squares sets of one predictor (tests/data/
// nist_linear, see the README there): ill-conditioned polynomial bases whose certified
// coefficients are checked to the digits a double solver can keep. The expected values are
// the high-precision solutions of nist_linear_reference.txt, which agree with NIST's
// certified values.
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "statistical_fixture.h"

namespace stat_test {
namespace {

struct LinearSet {
  int degree = 0;
  std::vector<double> x, y;
};

LinearSet read_set(const std::string& name) {
  LinearSet s;
  std::ifstream in(std::string(TS_TEST_DATA_DIR) + "/nist_linear/" + name + ".txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first[0] == '#' || first == "certified") continue;
    if (first == "degree") {
      words >> s.degree;
      continue;
    }
    double y = 0;
    words >> y;
    s.x.push_back(std::strtod(first.c_str(), nullptr));
    s.y.push_back(y);
  }
  return s;
}

// set name -> expected coefficients b0, b1, ...
std::map<std::string, std::vector<double>> reference_coefficients() {
  std::map<std::string, std::vector<double>> rows;
  std::ifstream in(TS_TEST_DATA_DIR "/nist_linear_reference.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, value;
    size_t index = 0;
    words >> name >> index >> value;
    auto& b = rows[name];
    if (b.size() <= index) b.resize(index + 1);
    b[index] = std::strtod(value.c_str(), nullptr);
  }
  return rows;
}

// Log relative error: the number of correct significant digits.
double digits(double got, double want) {
  if (got == want) return 16;
  return -std::log10(std::fabs(got - want) / std::fabs(want));
}

struct Case {
  const char* name;
  double min_digits;
};

class NistLinear : public StatTest, public ::testing::WithParamInterface<Case> {};

TEST_P(NistLinear, RegressKeepsTheCertifiedDigits) {
  const Case c = GetParam();
  const LinearSet s = read_set(c.name);
  const auto reference = reference_coefficients();
  ASSERT_EQ(reference.count(c.name), 1u);
  const std::vector<double>& want = reference.at(c.name);
  ASSERT_EQ(want.size(), static_cast<size_t>(s.degree) + 1);
  ASSERT_FALSE(s.x.empty());
  const std::vector<double> r =
      elements(call("regress", {column(s.x), column(s.y), num(s.degree)}));
  ASSERT_EQ(r.size(), want.size() + 3);
  for (size_t j = 0; j < want.size(); ++j)
    EXPECT_GE(digits(r[3 + j], want[j]), c.min_digits) << c.name << " b" << j << " = " << r[3 + j];
}

// Filip's basis has a condition number near 1e15 even with scaled columns: 7 digits is what
// a double least-squares solver keeps there.
INSTANTIATE_TEST_SUITE_P(Sets, NistLinear,
                         ::testing::Values(Case{"Filip", 7}, Case{"Pontius", 10},
                                           Case{"Wampler1", 10}, Case{"Wampler2", 10},
                                           Case{"Wampler3", 10}, Case{"Wampler4", 10},
                                           Case{"Wampler5", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stat_test
