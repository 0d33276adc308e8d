// Matrix results of scripts against numpy (tests/data/make_matrix_reference.py).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "script_fixture.h"

namespace {

struct Reference {
  const char* script;
  long rows;
  long cols;
  std::vector<double> re;
  std::vector<double> im;
};

const Reference kReferences[] = {
#include "data/matrix_reference.inc"
};

bool close(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b)); }

}  // namespace

TEST(MatrixReference, ScriptsAgreeWithNumpy) {
  for (const Reference& ref : kReferences) {
    flo2_test::Script s;
    ASSERT_TRUE(s.compile_and_run(ref.script)) << ref.script << ": " << s.compile_error << s.error();
    const CValue* r = s.value("r");
    ASSERT_NE(r, nullptr) << ref.script;
    EXPECT_EQ(r->getRows(), ref.rows) << ref.script;
    EXPECT_EQ(r->getCols(), ref.cols) << ref.script;
    EXPECT_EQ(r->isComplex(), !ref.im.empty()) << ref.script;
    for (size_t i = 0; i < ref.re.size(); ++i) {
      EXPECT_TRUE(close(r->getReElement(static_cast<long>(i)), ref.re[i])) << ref.script << " [" << i << "]";
      if (!ref.im.empty()) {
        EXPECT_TRUE(close(r->getImElement(static_cast<long>(i)), ref.im[i])) << ref.script << " [" << i << "]i";
      }
    }
  }
}

TEST(MatrixReference, MismatchesAndSingularMatricesFailWithTheirCodes) {
  struct Case {
    const char* script;
    int code;
  } cases[] = {
      {"r = {1, 2} + {1, 2, 3};", 0x10001F00},
      {"r = {1, 2} - {1, 2, 3};", 0x10002000},
      {"r = {1, 2} * {1, 2};", 0x10005600},
      {"r = {1, 2; 2, 4} \\ {1; 1};", 0x5F00},
      {"r = {1, 2} \\ {1; 1};", 0x5E00},
      {"r = {1, 2} ^ 2;", 0x5E00},
      {"r = 2 ^ {1, 2};", 0x6100},
      {"r = {1, 2} ./ {1, 0};", 0x10001600},
      {"r = {1, 2; 3}", 0x10001700},
      {"A = {1, 2}; r = A[3];", 0x10000A00},
      {"A = {1, 2; 3, 4}; r = A[1; 5];", 0x10001400},
      {"A = 5; r = A[2];", 0x10001D00},
      {"A = {1, 2}; r = A[1.5i];", 0x10000800},
      {"A = {1, 2}; A[1, 2] = {1, 2, 3};", 0x10001500},
      {"r = log(0);", 0x10005400},
      {"v = {1, 2}; r = 1:v;", 0x10000900},
      {"r = 1:0:5;", 0x10001800},
  };
  for (const Case& c : cases) {
    flo2_test::Script s;
    ASSERT_EQ(s.compile(std::string(c.script) + "\n"), 0) << c.script << s.compile_error;
    EXPECT_FALSE(s.run()) << c.script;
    EXPECT_EQ(s.exec->getErrorCode(), c.code) << c.script << ": " << s.error();
  }
}
