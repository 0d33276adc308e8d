// Plot forms become the call of the plot evaluator, compared as texts before translation.
#include <string>

#include "translation.h"
#include "worksheet_fixture.h"

namespace {

using legacy_test::gc;
using legacy_test::read;
using legacy_test::text;

// A plot of the given x list, y list, four axis limits and four settings; the arguments passed
// through are named after their place (A2, A8 ...).
std::string plot_text(const std::string& xs, const std::string& ys, const std::string& limits,
                      const std::string& settings) {
  return "(-plot " + xs + " A2 " + ys + " " + limits + " A8 A9 A10 A11 " + settings +
         " A16 A17 A18 A19 A20 A21 A22)";
}

class PlotForms : public legacy_test::Worksheet {
 protected:
  // The (-DoPlot ...) call of the plot, or the error it raises.
  std::string call(const std::string& plot) {
    GlobalList* entry = add("0", GLOBAL_EVAL);
    legacy::Translation t{gc(), legacy_test::functions(), entry};
    try {
      return text(legacy::plot_call(t, as<sList>(read(plot.c_str()))));
    } catch (const legacy::CompileError& e) {
      const sError* error = as<sError>(e.error);
      return text(e.error) + " argument " + std::to_string(error->param_no) + " at " + std::to_string(error->_error);
    }
  }
  static std::string element(const std::string& list, int k) {
    // The k-th element of a list text (0 the head), split at the outer level.
    int depth = 0;
    int index = 0;
    std::string item;
    for (size_t i = 1; i + 1 < list.size(); ++i) {
      const char c = list[i];
      if (c == ' ' && depth == 0) {
        if (index++ == k) return item;
        item.clear();
        continue;
      }
      if (c == '(') ++depth;
      if (c == ')') --depth;
      item += c;
    }
    return index == k ? item : "(none)";
  }
};

TEST_F(PlotForms, EmptyLimitsAndSettings) {
  const std::string c = call(plot_text("(t)", "((sin t))", "-PLACEHOLDER -PLACEHOLDER -PLACEHOLDER -PLACEHOLDER",
                                       "-PLACEHOLDER 5 -PLACEHOLDER -PLACEHOLDER"));
  EXPECT_EQ(element(c, 0), "-DoPlot");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(element(c, k), "(-lambda () 1)") << c;
  for (int k = 5; k <= 8; ++k) EXPECT_EQ(element(c, k), "1") << c;
  EXPECT_EQ(element(c, 9), "2e+307");
  EXPECT_EQ(element(c, 10), "5");
  // The arguments passed through, in their places.
  EXPECT_EQ(element(c, 13) + element(c, 16) + element(c, 18) + element(c, 19) + element(c, 20) + element(c, 21) +
                element(c, 25),
            "A8A11A2A17A18A16A22");
}

TEST_F(PlotForms, LimitsBecomeFunctionsInTheirOrder) {
  const std::string c = call(plot_text("(t)", "(t)", "1 2 -PLACEHOLDER 4", "1 2 3 4"));
  EXPECT_EQ(element(c, 1) + " " + element(c, 2) + " " + element(c, 3) + " " + element(c, 4),
            "(-lambda () 4) (-lambda () 1) (-lambda () 2) (-lambda () 1)");
  EXPECT_EQ(element(c, 5) + element(c, 6) + element(c, 7) + element(c, 8), "0010");
}

TEST_F(PlotForms, TracesByHowTheirVariableIsFound) {
  define("i", "(-range 0 10)");
  define("xs", "(-mkMatrix 2 1 1 2)");
  const std::string none = "-PLACEHOLDER -PLACEHOLDER -PLACEHOLDER -PLACEHOLDER";
  const struct {
    const char* xs;
    const char* ys;
    const char* traces;
  } cases[] = {
      // One x for three ys; the last trace first; both known: mode 0.
      {"(xs)", "(1 2 3)",
       "(-mkList (-mkPair 0 (-mkPair (-lambda () xs) (-lambda () 3))) (-mkPair 0 (-mkPair (-lambda () xs) "
       "(-lambda () 2))) (-mkPair 0 (-mkPair (-lambda () xs) (-lambda () 1))))"},
      // An empty x takes the one name y leaves free: mode 2 over it.
      {"(-PLACEHOLDER)", "((sin t))",
       "(-mkList (-mkPair 2 (-mkPair (-COMPILE_LITERAL (t)) (-lambda (t) (-mkPair t (sin t))))))"},
      // y over a range variable: mode 1.
      {"(i)", "((-mult i 2))", "(-mkList (-mkPair 1 (-mkPair (-mkList i) (-lambda (i) (-mkPair i (-mult i 2))))))"},
  };
  for (const auto& k : cases) EXPECT_EQ(element(call(plot_text(k.xs, k.ys, none, none)), 17), k.traces) << k.ys;
  // The free name of a mode-2 trace is a symbolic compile dependency of the plot.
  call(plot_text("(-PLACEHOLDER)", "((sin t))", none, none));
  EXPECT_EQ(text(value_of(aList::mk(gc(), static_cast<Cons*>(entries_.back()->_global->_symbolic_compile_dependencies), 0))),
            "(t)");
}

TEST_F(PlotForms, AnXVariableThatCannotBeFoundIsUndefined) {
  const std::string none = "-PLACEHOLDER -PLACEHOLDER -PLACEHOLDER -PLACEHOLDER";
  EXPECT_EQ(call(plot_text("(-PLACEHOLDER)", "((-plus a b))", none, none)), "<undefined> argument 0 at 0");
  EXPECT_EQ(call(plot_text("(-PLACEHOLDER)", "(5)", none, none)), "<undefined> argument 10 at 0");
  EXPECT_EQ(call(plot_text("(x)", "((-plus a b))", none, none)), "<undefined> argument 0 at 0");
}

}  // namespace
