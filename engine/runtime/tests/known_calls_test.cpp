// Calls of user functions the interpreter makes at once (a body called before, as many
// plain-number operands as it takes) answer as the general call does: the same values, the
// same errors at the same places, for every shape of call, the first time (the general call,
// which keeps the body's program record) and every time after.
#include <string>

#include "engine_fixture.h"
#include "testsupport/gc_stress.h"
#include "valueops/units_internal.h"

namespace runtime_test {
namespace {

class KnownCalls : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_EQ(start_engine(engine_, &interruption_), S_OK);
    engine_->put_ORIGIN(0);
    engine_->put_TOL(0.001);
    for (const auto& [name, lambda] : FUNCTIONS) {
      int32_t h = 0;
      engine_->addAfter(REQUEST_LAST, definition(name, lambda), &h);
    }
  }
  void TearDown() override { engine_->Unload(); }

  // The text of the value (value and unit) the engine gives for the expression, or the
  // error's message.
  std::string answer(const std::string& expression) {
    int32_t h = 0;
    engine_->addAfter(REQUEST_LAST, evaluation(expression.c_str()), &h);
    sAnyval* v = nullptr;
    engine_->getValue(h, &v);
    const Anyval* value = shown(v);
    if (is_kind(value, Err)) return message(value);
    std::string out = text(value);
    if (is_kind(value, Mat))
      for (int32_t k = 0; k < as<sMatrix>(value)->data.dims[0]; ++k)
        out += " " + text(num(as<sMatrix>(value)->data.rvp[k]));
    const sAnyval* unit = is_kind(v, APair) ? as<sPair>(v)->_second : nullptr;
    return out + (is_kind(unit, Unit) ? " " + xfn_units::unit_symbols(as<sUnit>(unit)) : "");
  }

  static constexpr std::pair<const char*, const char*> FUNCTIONS[] = {
      {"M", "(-mkMatrix 2 1 3 4)"},
      {"fib", "(-lambda (n) (if (-lthan n 2) n (-plus (fib (-sub n 1)) (fib (-sub n 2)))))"},
      {"add2", "(-lambda (a b) (-plus a b))"},
      {"one_short", "(-lambda (n) (add2 n))"},
      {"one_over", "(-lambda (n) (add2 n n n))"},
      {"same", "(-lambda (x) x)"},
      {"sq", "(-lambda (x) (-mult x x))"},
      {"inc", "(-lambda (x) (-plus x 1))"},
      {"twice", "(-lambda (x) (-plus x x))"},
      {"down", "(-lambda (n) (if (-lthan n 1) n (down (-sub n 1))))"},
      {"deep", "(-lambda (n) (if (-lthan n 1) 0 (-plus 1 (deep (-sub n 1)))))"},
      {"metres", "(-lambda (x n) (if (-lthan n 1) x (metres (-plus x m) (-sub n 1))))"},
      {"pick", "(-lambda (n) (if (-lthan n 1) M (pick (-sub n 1))))"},
      {"inv", "(-lambda (n) (-div 1 (-sub n 3)))"},
      {"inv_plus", "(-lambda (n) (-plus (inv n) 1))"},
      {"fall", "(-lambda (n) (if (-lthan n 1) (-div 1 n) (-plus 1 (fall (-sub n 1)))))"},
      {"ovf", "(-lambda (x) (-mult x 1e308))"},
      {"grow", "(-lambda (x n) (if (-lthan n 1) x (grow (-mult x 1e100) (-sub n 1))))"},
      {"inc_twice", "(-lambda (x) (inc (twice x)))"},
      {"apply2", "(-lambda (f x) (f (f x)))"},
      {"adder", "(-lambda (a) (-lambda (b) (-plus a b)))"},
      {"count_to", "(-lambda (k n) (if (-lthan n k) (count_to k (-plus n 1)) n))"},
      {"caught", "(-lambda (x) (-plus (-onerror (ovf x) 1) 2))"},
  };

  TestContinue interruption_;
  ts::ComPtr<CCoreComputeEng> engine_;
};

TEST_F(KnownCalls, AnswerAsTheGeneralCall) {
  const struct {
    const char* call;
    const char* answer;
  } CASES[] = {
      {"(fib 20)", "6765 1"},
      {"(fib 1.5)", "1.5 1"},
      {"(fib -3)", "-3 1"},
      {"(down 3.5)", "0.5 1"},
      {"(deep 10000)", "10000 1"},
      {"(count_to 1000 0)", "1000 1"},
      // The deepest recursion the evaluator allows, and a call beyond it.
      {"(down 49998)", "0 1"},
      {"(down 49999)", "stack overflow"},
      // Wrong operand counts, from a request and from inside a function.
      {"(add2 1)", "too few arguments"},
      {"(add2 1 2 3)", "too many arguments"},
      {"(one_short 1)", "too few arguments"},
      {"(one_over 1)", "too many arguments"},
      // Operands and answers that are no plain numbers.
      {"(same \"text\")", "\"text\""},
      {"(sq M)", "25 1"},
      {"(pick 3)", "[2 x 1] 3 4 1"},
      {"(inc M)", "[2 x 1] 4 5 1"},
      // Units.
      {"(twice (-mult 2 m))", "4 m"},
      {"(inc (-mult 2 m))", "incompatible units"},
      {"(metres 0 3)", "incompatible units"},
      {"(metres m 3)", "4 m"},
      // Complex numbers.
      {"(sq (-sqrt -4))", "-4 1"},
      {"(fib (-sqrt -4))", "invalid arguments"},
      // Errors inside the callee, at the depth of a recursion, and caught.
      {"(down (-div 1 0))", "singularity"},
      {"(inv 3)", "singularity"},
      {"(inv_plus 3)", "singularity"},
      {"(fall 5)", "singularity"},
      {"(ovf 10)", "overflow"},
      {"(grow 1 5)", "overflow"},
      {"(caught 10)", "3 1"},
      // Functions calling functions, functions as operands, closures.
      {"(inc_twice 4)", "9 1"},
      {"(apply2 sq 3)", "81 1"},
      {"(apply2 inc 3)", "5 1"},
      {"(apply2 3 3)", "IllegalFunctionValue"},
      {"((adder 2) 3)", "5 1"},
      {"(apply2 (adder 2) 3)", "7 1"},
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : CASES) {
      SCOPED_TRACE(std::string(c.call) + (round == 0 ? " (first)" : " (again)"));
      EXPECT_EQ(answer(c.call), c.answer);
    }
  }
}

// An interruption ends a recursion of known calls; collections while known calls are in
// progress keep the values their frames and cells hold.
TEST_F(KnownCalls, InterruptionAndCollections) {
  interruption_.stop_after = 2;
  EXPECT_EQ(answer("(fib 25)"), "interrupted");
  interruption_.stop_after = -1;
  EXPECT_EQ(answer("(fib 15)"), "610 1");
  ts::testing::ScopedGcStress stress(3);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(answer("(metres m 60)"), "61 m");
    EXPECT_EQ(answer("(apply2 (adder 2) 3)"), "7 1");
    EXPECT_EQ(answer("(fib 12)"), "144 1");
  }
}

}  // namespace
}  // namespace runtime_test
