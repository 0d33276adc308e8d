// Elementary built-ins applied element by element to real vectors: the answers are those of one
// call per element to the bit (numbers print in the shortest text that reads back exactly),
// and vectors with elements outside the real answers, not finite or of another shape answer as
// the element-by-element path always has.
#include <string>
#include <vector>

#include "calc_fixture.h"

namespace tsrycalc_test {
namespace {

// A printed matrix on one line (longer ones print a line a row).
std::string one_line(std::string text) {
  for (size_t at; (at = text.find("\n  ")) != std::string::npos;) text.replace(at, 3, " ");
  return text;
}

struct FunctionCase {
  const char* name;
  std::vector<const char*> elements;
};

TEST(VectorisedFunctions, AnswersAreThoseOfOneCallPerElement) {
  const std::vector<const char*> any = {"0.25", "-1.5", "3", "1e-300", "0", "-700", "123.456",
                                        "1.5707963267948966"};
  const std::vector<const char*> positive = {"0.25", "3", "1e-300", "700", "1", "123.456",
                                             "2.2250738585072014e-308"};
  const std::vector<const char*> unit_interval = {"-1", "-0.5", "0", "0.75", "1", "1e-300"};
  const FunctionCase cases[] = {
      {"sin", any},   {"cos", any},  {"tan", any},  {"exp", any},      {"sinh", any},
      {"cosh", any},  {"tanh", any}, {"atan", any}, {"-sqrt", positive}, {"ln", positive},
      {"log", positive}, {"asin", unit_interval}, {"acos", unit_interval},
      {"erf", any},   {"erfc", any},
      {"erfc", {"1+1i", "0.05+7i", "-2.5-0.1i", "0.5", "27"}},
  };
  for (const FunctionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string n = std::to_string(c.elements.size());
    std::string script = "(-DEFINE v (-mkMatrix " + n + " 1";
    for (const char* x : c.elements) script += std::string(" ") + x;
    script += "))\n(-EVAL (-vectorize (" + std::string(c.name) + " v)))\n";
    for (const char* x : c.elements) script += "(-EVAL (" + std::string(c.name) + " " + x + "))\n";
    const Calculation run = calculate(script);
    std::string expected = "(-mkMatrix " + n + " 1";
    for (size_t k = 0; k < c.elements.size(); ++k) expected += " " + printed(run, static_cast<int>(k) + 3);
    EXPECT_EQ(one_line(printed(run, 2)), expected + ")") << run.output;
  }
}

// A matrix of several columns: its plane read as one column, the answers those of one call per
// element in the matrix's shape.
TEST(VectorisedFunctions, MatricesAnswerAsOneCallPerElement) {
  const Calculation run = calculate(
      "(-EVAL (-vectorize (tanh (-mkMatrix 2 3 -3 0.5 1e-300 7 -0.25 2))))\n"
      "(-EVAL (tanh -3))\n(-EVAL (tanh 0.5))\n(-EVAL (tanh 1e-300))\n"
      "(-EVAL (tanh 7))\n(-EVAL (tanh -0.25))\n(-EVAL (tanh 2))\n");
  std::string expected = "(-mkMatrix 2 3";
  for (int k = 2; k <= 7; ++k) expected += " " + printed(run, k);
  EXPECT_EQ(one_line(printed(run, 1)), expected + ")") << run.output;
}

// Answers of the element-by-element path for what the one call does not take.
TEST(VectorisedFunctions, OtherOperandsAnswerElementByElement) {
  const std::string script =
      "(-DEFINE big ∞)\n"
      "(-EVAL (-vectorize (-sqrt (-mkMatrix 3 1 0.25 -1.5 3))))\n"
      "(-EVAL (-vectorize (exp (-mkMatrix 2 1 1 1000))))\n"
      "(-EVAL (-vectorize (sin (-mkMatrix 2 1 1 1e13))))\n"
      "(-EVAL (-vectorize (ln (-mkMatrix 2 2 1 2 3 4))))\n"
      "(-EVAL (-vectorize (sin (-mkMatrix 2 1 big 1))))\n"
      "(-EVAL (-vectorize (exp (-mkMatrix 2 1 1 -1000))))\n"
      "(-EVAL (-vectorize (atan (-mkMatrix 2 1 big 1))))\n"
      "(-EVAL (-vectorize (asin (-mkMatrix 2 1 0.5 2))))\n"
      "(-EVAL (-vectorize (ln (-mkMatrix 2 1 0.5 0))))\n"
      "(-EVAL (-vectorize (-sqrt (-mkMatrix 2 1 1+1i 4))))\n"
      "(-EVAL (-vectorize (cosh (-mkMatrix 3 1 -2 0 800))))\n"
      "(-EVAL (-vectorize (sin (-mult (-mkMatrix 2 1 1 2) m))))\n";
  const Calculation run = calculate(script);
  const char* expected[] = {
      "(-mkMatrix 3 1 0.5 0+1.224744871391589i 1.7320508075688772)",
      "error: overflow",
      "error: significance lost",
      "(-mkMatrix 2 2 0 0.6931471805599453 1.0986122886681098 1.3862943611198906)",
      "error: significance lost",
      "(-mkMatrix 2 1 2.718281828459045 0)",
      "(-mkMatrix 2 1 1.5707963267948966 0.7853981633974483)",
      "(-mkMatrix 2 1 0.5235987755982989 1.5707963267948966-1.3169578969248168i)",
      "error: domain error (argument 1 of ln)",
      "(-mkMatrix 2 1 1.09868411346781+0.45508986056222733i 2)",
      "error: overflow",
  };
  for (size_t k = 0; k < std::size(expected); ++k)
    EXPECT_EQ(printed(run, static_cast<int>(k) + 2), expected[k]) << run.output;
  // A vector with units goes element by element: sin asks for no unit.
  EXPECT_EQ(printed(run, 13).rfind("error: ", 0), 0u) << run.output;
}

}  // namespace
}  // namespace tsrycalc_test
