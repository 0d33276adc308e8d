// Plot requests: "-plot" with 22 operands becomes "-DoPlot" with 25.
#include <string>
#include <vector>

#include "translator_fixture.h"

namespace translator_test {
namespace {

class Plots : public TranslatorTest {
 protected:
  // A "-plot" request: x-axis and y-axis lists, the four limits, then a2 and a8 ... a22 named
  // by their numbers (o2, o8 ...), a12 ... a15 as given.
  static std::string plot(const std::string& xs, const std::string& ys,
                          const std::string& limits = "l4 l5 l6 l7",
                          const std::string& b = "b12 b13 b14 b15") {
    return "(-plot " + xs + " o2 " + ys + " " + limits + " o8 o9 o10 o11 " + b +
           " o16 o17 o18 o19 o20 o21 o22)";
  }
  // The translated "-DoPlot" call's operands (without the trace list) and the trace list.
  std::pair<std::string, std::string> translated(const std::string& request) {
    Anyval* program = compiled(this->request(request));
    const sAnyval* call = as<sLambda>(program)->_body;
    if (call->type != App) return {ts::testing::core_text(call), ""};
    std::string others;
    std::string traces;
    int k = 0;
    for (const sCons* a = as<sApply>(call)->_a; a != nullptr; a = a->_tl, ++k) {
      if (k == 16) {
        // The unit checks come first in a sequence whose last statement is the trace list.
        const sAnyval* list = a->_hd;
        checks_.clear();
        if (list->type == Seq) {
          for (const sCons* s = reinterpret_cast<const sSequence*>(list)->_sequence; s != nullptr;
               s = s->_tl) {
            if (s->_tl == nullptr) {
              list = s->_hd;
            } else {
              checks_.push_back(ts::testing::core_text(s->_hd));
            }
          }
        }
        traces = ts::testing::core_text(list);
        others += " T";
      } else {
        others += " " + ts::testing::core_text(a->_hd);
      }
    }
    return {ts::testing::core_text(as<sApply>(call)->_f) + others, traces};
  }
  // The unit check of each trace of the last plot translated, in the order written.
  std::vector<std::string> checks_;

  static std::string constant_trace(const std::string& x, const std::string& y) {
    return "(%apply -mkPair-f- 0 (%apply -mkPair-f- (%lambda () " + x + ") (%lambda () " + y +
           ")))";
  }
};

TEST_F(Plots, OperandsAreReordered) {
  auto [call, traces] = translated(plot("(x)", "(y)"));
  EXPECT_EQ(call,
            "-DoPlot-f- (%lambda () l7) (%lambda () l6) (%lambda () l5) (%lambda () l4) 0 0 0 0 "
            "b12 b13 b14 b15 o8 o9 o10 o11 T o2 o17 o18 o16 o19 o20 o21 o22");
  EXPECT_EQ(traces, "(%apply -mkListAllowAllUnits-f- " + constant_trace("x", "y") + ")");
}

TEST_F(Plots, MissingLimitsAndBounds) {
  auto [call, traces] = translated(
      plot("(x)", "(y)", "-PLACEHOLDER l5 -PLACEHOLDER l7", "-PLACEHOLDER b13 b14 -PLACEHOLDER"));
  EXPECT_EQ(call,
            "-DoPlot-f- (%lambda () l7) (%lambda () 1) (%lambda () l5) (%lambda () 1) 1 0 1 0 "
            "2e+307 b13 b14 2e+307 o8 o9 o10 o11 T o2 o17 o18 o16 o19 o20 o21 o22");
}

TEST_F(Plots, OneXExpressionServesEveryTraceLastTraceFirst) {
  auto [call, traces] = translated(plot("(x)", "(y1 y2 y3)"));
  EXPECT_EQ(traces, "(%apply -mkListAllowAllUnits-f- " + constant_trace("x", "y3") + " " +
                        constant_trace("x", "y2") + " " + constant_trace("x", "y1") + ")");
  auto [call2, traces2] = translated(plot("(x1 x2)", "(y1 y2 y3)"));
  EXPECT_EQ(traces2, "(%apply -mkListAllowAllUnits-f- " + constant_trace("x2", "y3") + " " +
                         constant_trace("x2", "y2") + " " + constant_trace("x1", "y1") + ")");
}

TEST_F(Plots, QuickPlotInfersItsVariable) {
  auto [call, traces] = translated(plot("(-PLACEHOLDER)", "((sin t))"));
  EXPECT_EQ(traces,
            "(%apply -mkListAllowAllUnits-f- " + constant_trace("t", "(%apply sin-f- t)") + ")");
  auto [call2, traces2] = translated(plot("(-PLACEHOLDER)", "((-plus (g t) (-mult 2 t)))"));
  EXPECT_NE(traces2.find("(%lambda () t)"), std::string::npos) << traces2;

  EXPECT_EQ(body(plot("(-PLACEHOLDER)", "((-plus a b))"), true), "<undefined @7>");
  EXPECT_EQ(body(plot("(-PLACEHOLDER)", "(3)"), true), "<undefined #10>");
  EXPECT_EQ(body(plot("()", "((sin t))")).find("-DoPlot-f-"), 8u)
      << "an empty x-axis list counts as a missing expression";
}

TEST_F(Plots, RangeAndPlotVariablesChooseTheKind) {
  Anyval* range = value(aRange::mk(gc(), value(aString::mk(gc(), "1")), nullptr,
                                   value(aString::mk(gc(), "9"))));
  bind("i", range);
  bind("j", value(aUnitedValue::mk(gc(), value(aString::mk(gc(), "unit")), range)));
  bind("t", value(aString::mk(gc(), "-plotvar")));
  bind("u", value(aString::mk(gc(), "-plotvar")));

  // Limits left to the graph: no check of theirs, and the plot variable without a unit.
  auto traces_of = [&](const std::string& xs, const std::string& ys) {
    return translated(plot(xs, ys, "-PLACEHOLDER -PLACEHOLDER -PLACEHOLDER -PLACEHOLDER")).second;
  };
  // Range variables, each in the place of its last occurrence, heads of lists included.
  const std::string ranged = traces_of("(j)", "((i j))");
  EXPECT_NE(ranged.find("(%apply -mkPair-f- 1 (%apply -mkPair-f- (%apply "
                        "-mkListAllowAllUnits-f- (%range"),
            std::string::npos)
      << ranged;
  EXPECT_NE(ranged.find("(%lambda (i j) (%apply -mkPair-f- j (%apply i j)))"), std::string::npos)
      << ranged;
  // The unit check binds each range variable to a sample value and asks both sides' units.
  ASSERT_EQ(checks_.size(), 1u);
  EXPECT_NE(checks_[0].find("(%sequence (%apply -ExtractUnit-f- j) (%apply -ExtractUnit-f- "
                            "(%apply i j)))"),
            std::string::npos)
      << checks_[0];
  EXPECT_EQ(checks_[0].find("(%let ((j "), 0u) << checks_[0];
  EXPECT_NE(checks_[0].find(" (i 1))"), std::string::npos) << checks_[0];

  // A plot variable: the list of plot variables is a literal.
  const std::string plotted = traces_of("(t)", "((f t))");
  EXPECT_EQ(plotted,
            "(%apply -mkListAllowAllUnits-f- (%apply -mkPair-f- 2 (%apply -mkPair-f- (%literal "
            "(t)) (%lambda (t) (%apply -mkPair-f- t (%apply f-f- t))))))");
  ASSERT_EQ(checks_.size(), 1u);
  EXPECT_EQ(checks_[0],
            "(%let ((t 1)) (%sequence (%apply -ExtractUnit-f- t) (%apply -ExtractUnit-f- "
            "(%apply f-f- t))) :envsize 2)");
  // A plot variable heading a list does not count.
  EXPECT_EQ(traces_of("(x)", "((t 1))"),
            "(%apply -mkListAllowAllUnits-f- " + constant_trace("x", "(%apply t-f- 1)") + ")");
  // Both kinds at once: a constant description.
  EXPECT_EQ(traces_of("(t)", "((f i))"),
            "(%apply -mkListAllowAllUnits-f- " +
                constant_trace("\"-plotvar\"", "(%apply f-f- (%range \"1\" null \"9\"))") + ")");
  // Two plot variables in one trace.
  EXPECT_EQ(body(plot("(t)", "((f u))"), true), "<undefined @7>");
}

// Typed limits of an axis are checked to agree in their units before the traces, and a plot
// variable takes the unit of the x limits in its trace's unit check.
TEST_F(Plots, TypedLimitsAgreeAndGiveThePlotVariableTheirUnit) {
  bind("t", value(aString::mk(gc(), "-plotvar")));
  translated(plot("(t)", "((f t))"));
  ASSERT_EQ(checks_.size(), 3u);
  EXPECT_EQ(checks_[0], "(%apply -plus-f- l4 l5)");
  EXPECT_EQ(checks_[1], "(%apply -plus-f- l6 l7)");
  EXPECT_NE(checks_[2].find("(%let ((t (%apply -mkUnitedValue-f- (%apply -ExtractUnit-f- l4) 1)))"),
            std::string::npos)
      << checks_[2];
  // Only the upper x limit typed: its unit, and no check of the pair.
  translated(plot("(t)", "((f t))", "-PLACEHOLDER l5 -PLACEHOLDER -PLACEHOLDER"));
  ASSERT_EQ(checks_.size(), 1u);
  EXPECT_NE(checks_[0].find("(%apply -ExtractUnit-f- l5)"), std::string::npos) << checks_[0];
}

// A number the graph filled in (its automatic flag set) is no typed limit: neither checked
// against the typed one nor giving its unit.
TEST_F(Plots, LimitsTheGraphFilledInAreNotTyped) {
  bind("t", value(aString::mk(gc(), "-plotvar")));
  const std::string request =
      "(-plot (t) o2 ((f t)) -10 l5 -3 l7 1 0 1 0 b12 b13 b14 b15 o16 o17 o18 o19 o20 o21 o22)";
  translated(request);
  ASSERT_EQ(checks_.size(), 1u);
  EXPECT_NE(checks_[0].find("(%apply -ExtractUnit-f- l5)"), std::string::npos) << checks_[0];
}

}  // namespace
}  // namespace translator_test
