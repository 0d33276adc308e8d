// Requests computed end to end: the engine object, the compiler component with the closure
// compiler, the engine function pack's built-ins and the evaluator.
#include <algorithm>
#include <cmath>
#include <string>

#include "cengxfn/symbolic.h"
#include "values/embedded.h"
#include "engine_fixture.h"
#include "gcext/ts_gc.h"
#include "testsupport/gc_stress.h"

namespace runtime_test {
namespace {

class EndToEnd : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_EQ(start_engine(engine_, &interruption_), S_OK);
    engine_->put_ORIGIN(0);
    engine_->put_TOL(0.001);
  }
  void TearDown() override { engine_->Unload(); }

  int32_t define(const char* lhs, const char* rhs) {
    int32_t h = 0;
    engine_->addAfter(REQUEST_LAST, definition(lhs, rhs), &h);
    return h;
  }
  Anyval* evaluate(const char* expression) {
    int32_t h = 0;
    engine_->addAfter(REQUEST_LAST, evaluation(expression), &h);
    sAnyval* v = nullptr;
    engine_->getValue(h, &v);
    return shown(v);
  }
  double number(const char* expression) { return real(evaluate(expression)); }

  TestContinue interruption_;
  ts::ComPtr<CCoreComputeEng> engine_;
};

TEST_F(EndToEnd, ArithmeticAndDefinitions) {
  EXPECT_EQ(number("(-plus 1 2)"), 3);
  define("x", "2");
  define("y", "(-plus (-mult x 3) 1)");
  EXPECT_EQ(number("(-div y 2)"), 3.5);
  EXPECT_EQ(number("(sin 0)"), 0);
  EXPECT_EQ(message(evaluate("(-div 1 0)")), "singularity");
}

TEST_F(EndToEnd, UserFunctionsAndRecursion) {
  define("f", "(-lambda (n) (-mult n n))");
  EXPECT_EQ(number("(f 7)"), 49);
  define("g", "(-lambda (n) (-sub 10 n))");
  EXPECT_EQ(number("(g 3)"), 7);
  define("fib", "(-lambda (n) (if (-lthan n 2) n (-plus (fib (-sub n 1)) (fib (-sub n 2)))))");
  EXPECT_EQ(number("(fib 20)"), 6765);
  define("deep", "(-lambda (n) (if (-lthan n 1) 0 (-plus 1 (deep (-sub n 1)))))");
  EXPECT_EQ(number("(deep 100)"), 100);
  {
    // Thousands of nested calls: the stress run collects now and then, not at every
    // allocation (each collection scans the whole depth).
    ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(50000));
    EXPECT_EQ(message(evaluate("(deep 1000000)")), "stack overflow");
    EXPECT_EQ(number("(deep 10000)"), 10000) << "a textbook depth of recursion";
  }
}

TEST_F(EndToEnd, RangesProgramsAndOnError) {
  define("r", "(-range 1 2 5)");
  Anyval* squares = evaluate("(-mult r r)");
  ASSERT_TRUE(is_kind(squares, Mat));
  EXPECT_EQ(as<sMatrix>(squares)->data.dims[0], 5);
  EXPECT_EQ(as<sMatrix>(squares)->data.rvp[4], 25);
  // A program: sum of i^2 for i = 1 .. n with a while loop.
  define("s", "(-lambda (n) (-sequence ((-localassign acc 0) (-localassign i 1) "
              "(-while (-LTEQ i n) (-sequence ((-localassign acc (-plus acc (-mult i i))) "
              "(-localassign i (-plus i 1))))) acc)))");
  EXPECT_EQ(number("(s 10)"), 385);
  define("t", "(-lambda (n) (-sequence ((-localassign acc 0) "
              "(-for i (-range 1 n) (-localassign acc (-plus acc (-mult i i)))) acc)))");
  EXPECT_EQ(number("(t 10)"), 385);
  EXPECT_EQ(number("(-onerror (-div 1 0) 5)"), 5);
  EXPECT_EQ(number("(-onerror 6 (-div 1 0))"), 6);
}

// The engine pack's counter of "until" is the process's: a run starts with it set back, so a
// condition fired in an earlier run (of either engine) stops nothing in this one.
TEST_F(EndToEnd, RunsStartWithUntilNotFired) {
  set_the_stupid_until_global(1);
  EXPECT_EQ(number("(-stupid_idiot_untilcheck 5)"), 5);
  set_the_stupid_until_global(3);
  EXPECT_EQ(number("(-Get_the_stupid_until_global 1)"), 0);
  // The current engine's table has no "until" of its own.
  EXPECT_EQ(message(evaluate("(until -1 5)")), "obsolete function");
  EXPECT_EQ(get_the_stupid_until_global(), 0);
}

// A definition whose recording runs out of memory at any one allocation: what reads its name
// sees the new value or the error, never the earlier definition of the name it was to shadow.
TEST_F(EndToEnd, ARefusedDefinitionShadowsWithItsError) {
  define("k", "2");
  int errors = 0;
  for (unsigned long n = 1;; ++n) {
    sceComputeRequest* request = definition("k", "(-plus 2 3)");
    int32_t h = 0;
    ts_gc_set_fail_at(n);
    const HRESULT hr = engine_->addAfter(REQUEST_LAST, request, &h);
    const unsigned long made = ts_gc_allocations_counted();
    ts_gc_set_fail_at(0);
    Anyval* read = evaluate("k");
    if (is_kind(read, Err)) {
      ++errors;
    } else {
      EXPECT_EQ(real(read), 5) << "allocation " << n << ", answer " << hr;
    }
    if (h != 0) engine_->remove(h, nullptr);
    if (made < n) break;  // nothing was refused: every allocation has been tried
  }
  EXPECT_GT(errors, 0);
}

TEST_F(EndToEnd, MatricesWithOrigin) {
  define("M", "(-mkMatrix 2 2 1 2 3 4)");
  EXPECT_EQ(number("(-SUBSCRIPT M (1 0))"), 3);
  engine_->put_ORIGIN(1);
  EXPECT_EQ(number("(-SUBSCRIPT M (1 1))"), 1);
  EXPECT_EQ(message(evaluate("(-SUBSCRIPT M (0 1))")), "index out of bounds");
}

TEST_F(EndToEnd, UnitsAndDimensionErrors) {
  EXPECT_NEAR(number("(-mult 3 ft)"), 0.9144, 1e-15);
  EXPECT_EQ(message(evaluate("(-plus m 1)")), "incompatible units");
  EXPECT_EQ(message(evaluate("(-plus m s)")), "incompatible units");
  EXPECT_NEAR(number("(-plus m ft)"), 1.3048, 1e-15);
}

// (-for i first second last body): the second value sets the step.
TEST_F(EndToEnd, SteppedForLoops) {
  define("total", "(-lambda (a b c) (-sequence ((-localassign acc 0) "
                  "(-for i a b c (-localassign acc (-plus acc i))) acc)))");
  define("odd", "(-lambda (n) (-sequence ((-localassign acc 0) "
                "(-for i 1 3 n (-localassign acc (-plus acc i))) acc)))");
  const struct {
    const char* call;
    double sum;
    const char* error;
  } CASES[] = {
      {"(odd 9)", 25, ""},             // 1 + 3 + 5 + 7 + 9
      {"(odd 10)", 25, ""},            // the last value need not be reached exactly
      {"(odd 1)", 1, ""},
      {"(total 10 8 1)", 30, ""},      // 10 + 8 + 6 + 4 + 2
      {"(total 0 0.5 2)", 5, ""},      // 0 + 0.5 + 1 + 1.5 + 2
      {"(total -1 -4 -10)", -22, ""},  // -1 - 4 - 7 - 10
      {"(total 1 2 0)", 0, "illegal range"},  // ascending steps away from a lower end
      {"(total 5 4 9)", 0, "illegal range"},  // descending steps away from a higher end
      {"(total 1 1 5)", 0, "illegal range"},  // no step
  };
  for (const auto& c : CASES) {
    Anyval* v = evaluate(c.call);
    if (*c.error != '\0') {
      EXPECT_EQ(message(v), c.error) << c.call;
    } else {
      EXPECT_EQ(message(v), "") << c.call;
      EXPECT_EQ(real(v), c.sum) << c.call;
    }
  }
}

TEST_F(EndToEnd, InterruptedLoop) {
  interruption_.stop_after = 3;
  EXPECT_EQ(message(evaluate("(-while 1 0)")), "interrupted");
}

// Orderings inside a function run on the interpreter's own path for plain real numbers; the
// same expression of literals is folded by the built-in. Both must answer alike, ties and
// every number the interpreter leaves to the built-in included.
TEST_F(EndToEnd, OrderingsOfArgumentsAnswerAsTheBuiltIn) {
  const char* const OPERATORS[] = {"-lthan", "-LTEQ", "-gthan", "-GTEQ"};
  const char* const PAIRS[][2] = {
      {"1", "2"},     {"2", "1"},         {"3", "3"},         {"-0", "0"},
      {"1", "1.0000000000001"},           {"1e-310", "0"},    {"-5", "-4.5"},
      {"1e308", "1.5e308"},               {"-1e308", "1e308"},
      {"2i", "3i"},   {"3i", "3i"},       {"(-plus 1 1i)", "2"},  {"1", "1i"},
      {"\"a\"", "\"b\""},             {"1", "\"a\""},
  };
  for (const char* op : OPERATORS) {
    define("cmp", (std::string("(-lambda (a b) (") + op + " a b))").c_str());
    for (const auto& pair : PAIRS) {
      const std::string args = std::string(pair[0]) + " " + pair[1];
      Anyval* folded = evaluate((std::string("(") + op + " " + args + ")").c_str());
      Anyval* called = evaluate(("(cmp " + args + ")").c_str());
      EXPECT_EQ(message(called), message(folded)) << op << " " << args;
      if (message(folded).empty()) {
        EXPECT_EQ(real(called), real(folded)) << op << " " << args;
      }
    }
  }
  // Exact equality makes a near tie an ordering.
  define("lt", "(-lambda (a b) (-lthan a b))");
  EXPECT_EQ(number("(lt 1 1.0000000000001)"), 0);
  engine_->put_ExactEquality(1);
  EXPECT_EQ(number("(lt 1 1.0000000000001)"), 1);
}

// A user function's number result lands in the caller's cell: values kept across later
// calls, results the callee takes as its argument, lists and closures must stay intact. Each
// definition is calculated (called) before the next one uses it.
TEST_F(EndToEnd, NumberResultsOfUserFunctionsStayIntact) {
  const struct {
    const char* name;
    const char* function;
    const char* call;
    double value;
  } CASES[] = {
      {"sq", "(-lambda (n) (-mult n n))", "(sq 3)", 9},
      {"same", "(-lambda (x) x)", "(same 4)", 4},
      {"adder", "(-lambda (a) (-lambda (b) (-plus a b)))", "((adder 1) 2)", 3},
      {"both", "(-lambda (n) (-plus (sq n) (-mult 10 (sq (-plus n 1)))))", "(both 3)", 169},
      {"ids", "(-lambda (n) (-sub (same (-plus n 1)) (same (-plus n 3))))", "(ids 5)", -2},
      {"sum",
       "(-lambda (n) (-sequence ((-localassign acc 0) "
       "(-for i (-range 1 n) (-localassign acc (-plus acc (sq i)))) acc)))",
       "(sum 10)", 385},
      // The argument is the destination's own register: 2 -> 4 -> 16 -> 256.
      {"again",
       "(-lambda (n) (-sequence ((-localassign x 2) "
       "(-for i (-range 1 n) (-localassign x (same (sq x)))) x)))",
       "(again 3)", 256},
      {"pair", "(-lambda (n) (-mkList (sq n) (sq (-plus n 1))))", "(-car (-cdr (pair 3)))", 16},
      // Arguments copied and kept in a list outlive the caller's number cells.
      {"kept", "(-lambda (x) (-sequence ((-localassign y x) (-mkList y x))))",
       "(-car (kept (-plus 1 2)))", 3},
      {"later",
       "(-lambda (n) (-sequence ((-localassign l (kept (-plus n 1))) "
       "(-localassign n2 (-plus n 100)) (-plus (-car l) (-car (-cdr l))))))",
       "(later 1)", 4},
      // acc := 2 acc + i^2 through a closure made in the loop: 1, 6, 21.
      {"curried",
       "(-lambda (n) (-sequence ((-localassign acc 0) "
       "(-for i (-range 1 n) (-localassign acc (-plus acc ((adder (sq i)) acc)))) acc)))",
       "(curried 3)", 21},
  };
  for (const auto& c : CASES) {
    define(c.name, c.function);
    Anyval* v = evaluate(c.call);
    EXPECT_EQ(message(v), "") << c.call;
    EXPECT_EQ(real(v), c.value) << c.call;
  }
  EXPECT_EQ(number("(-car (pair 3))"), 9);
}

// A user function called from a run works in its caller's floating-point region: its fault is
// its own, at its location, and leaves nothing behind for the caller's next operation.
TEST_F(EndToEnd, FaultsOfCalledFunctionsStayTheirs) {
  define("ovf", "(-lambda (x) (-mult x 1e308))");
  EXPECT_EQ(message(evaluate("(ovf 10)")), "overflow");
  define("caught", "(-lambda (x) (-plus (-onerror (ovf x) 1) 2))");
  EXPECT_EQ(number("(caught 10)"), 3);
  define("then_divide", "(-lambda (x) (-sequence ((-localassign a (-onerror (ovf x) 1)) "
                        "(-div a (-sub x x)))))");
  EXPECT_EQ(message(evaluate("(then_divide 10)")), "singularity");
  EXPECT_EQ(number("(-plus (caught 10) (ovf 1e-308))"), 4);
}

// Results of user functions meet the unit rules of their caller: equal units (the same unit
// value or two equal ones) add, different ones are refused.
TEST_F(EndToEnd, UnitsOfFunctionResultsAreChecked) {
  define("len", "(-lambda (x) (-mult x m))");
  EXPECT_EQ(number("(len 2)"), 2);
  define("plain", "(-lambda (x) (-mult x 2))");
  EXPECT_EQ(number("(plain 2)"), 4);
  define("both_len", "(-lambda (a b) (-plus (len a) (len b)))");
  EXPECT_EQ(number("(both_len 1 2)"), 3);
  define("both_plain", "(-lambda (a b) (-plus (plain a) (plain b)))");
  EXPECT_EQ(number("(both_plain 1 2)"), 6);
  define("mixed", "(-lambda (a b) (-plus (plain a) (len b)))");
  EXPECT_EQ(message(evaluate("(mixed 1 2)")), "incompatible units");
  EXPECT_EQ(message(evaluate("(both_plain 1 (-mult 2 s))")), "incompatible units");
}

// A body runs without its arguments' unit steps when every argument is a plain number: the
// answers and errors are those of the same body over united, array and text arguments, in any
// order of calls.
TEST_F(EndToEnd, PlainAndUnitedArgumentsMeetTheSameBody) {
  define("sq", "(-lambda (x) (-mult x x))");
  define("sine", "(-lambda (x) (sin x))");
  define("add", "(-lambda (a b) (-plus a b))");
  define("less", "(-lambda (a b) (if (-lthan a b) a b))");
  define("bump", "(-lambda (n) (-sequence ((-localassign n (-plus n 1)) n)))");
  define("same", "(-lambda (x) x)");
  define("M", "(-mkMatrix 2 1 3 4)");
  struct Case {
    const char* call;
    const char* built_in;  // the same work without the function
  };
  const Case cases[] = {
      {"(sq 3)", "(-mult 3 3)"},
      {"(sq (-mult 3 m))", "(-mult (-mult 3 m) (-mult 3 m))"},
      {"(sq 3)", "(-mult 3 3)"},
      {"(sine 0.5)", "(sin 0.5)"},
      {"(sine m)", "(sin m)"},
      {"(sine 0.5)", "(sin 0.5)"},
      {"(add 1 2)", "(-plus 1 2)"},
      {"(add 1 m)", "(-plus 1 m)"},
      {"(add m ft)", "(-plus m ft)"},
      {"(add m 1)", "(-plus m 1)"},
      {"(add 1 2)", "(-plus 1 2)"},
      {"(less 2 1)", "1"},
      {"(less m s)", "(-lthan m s)"},
      {"(less 1 2)", "1"},
      {"(bump 1)", "2"},
      {"(bump (-mult 1 m))", "(-plus (-mult 1 m) 1)"},
      {"(same \"a\")", "\"a\""},
      {"(add M M)", "(-plus M M)"},
      {"(sq 1e200)", "(-mult 1e200 1e200)"},
  };
  for (const Case& c : cases) {
    Anyval* called = evaluate(c.call);
    Anyval* direct = evaluate(c.built_in);
    if (is_kind(direct, Err))
      EXPECT_EQ(message(called), message(direct)) << c.call;
    else
      EXPECT_EQ(text(called), text(direct)) << c.call;
  }
}

// Every point of a plot over a range variable, the first included, for pairs of traces whose
// y values are numbers computed in the trace function's cells.
TEST_F(EndToEnd, PlotTracesKeepTheirFirstPoint) {
  const struct {
    const char* traces;
    double (*first)(double);
    double (*second)(double);
  } CASES[] = {
      {"(-mult x x) (-mult 3 x)", [](double x) { return x * x; }, [](double x) { return 3 * x; }},
      {"(-POWER x 2) (-mult 3 x)", [](double x) { return x * x; }, [](double x) { return 3 * x; }},
      {"(-POWER x 2) (-plus x 3)", [](double x) { return x * x; }, [](double x) { return x + 3; }},
      {"(-POWER x 3) (-mult 3 x)", [](double x) { return x * x * x; }, [](double x) { return 3 * x; }},
      {"(-mult 3 x) (-mult x x)", [](double x) { return 3 * x; }, [](double x) { return x * x; }},
  };
  define("x", "(-range 1 10)");
  for (const auto& c : CASES) {
    const std::string request =
        std::string("(-plot (x) (-mkList 0) (") + c.traces +
        ") -PLACEHOLDER -PLACEHOLDER -PLACEHOLDER -PLACEHOLDER 1 1 1 1 -PLACEHOLDER -PLACEHOLDER "
        "-PLACEHOLDER -PLACEHOLDER 0 0 0 0 0 0 0)";
    Anyval* answer = evaluate(request.c_str());
    ASSERT_TRUE(is_kind(answer, Mat)) << c.traces << ": " << message(answer);
    const auto* column = as<sMatrix>(answer);
    ASSERT_EQ(column->data.dims[0], 4) << c.traces;
    // Rows 2 and 3 hold the traces in the order written, as (x, y) pairs.
    double (*const expected[])(double) = {c.first, c.second};
    for (int t = 0; t < 2; ++t) {
      ASSERT_TRUE(is_embedded(column->data.rvp[2 + t])) << c.traces;
      const auto* points = reinterpret_cast<const sMatrix*>(embedded_value(column->data.rvp[2 + t]));
      ASSERT_EQ(points->data.dims[0], 20) << c.traces;
      for (int k = 0; k < 10; ++k) {
        const double x = k + 1;
        EXPECT_EQ(points->data.rvp[2 * k], x) << c.traces << " trace " << t << " point " << k;
        EXPECT_EQ(points->data.rvp[2 * k + 1], expected[t](x))
            << c.traces << " trace " << t << " point " << k;
      }
    }
  }
}

// A plot's traces are calculated with their units: a trace whose units disagree answers the
// error that evaluating its expression gives, while traces whose units agree are drawn in base
// units, over range variables with or without units and as quick plots.
TEST_F(EndToEnd, PlotTracesKeepTheirUnits) {
  const struct {
    const char* xs;
    const char* traces;
    const char* evaluated;  // what evaluating the failing trace gives; null for a drawn plot
    double y_at_1;          // the first trace's y where x is 1 (range plots)
  } CASES[] = {
      {"(x)", "((-plus r (-mult x m)))", nullptr, 3},
      {"(x)", "((-POWER x 2) (-mult 3 x))", nullptr, 1},
      {"(x)", "((-plus r s))", "(-plus r s)", 0},
      {"(x)", "((-plus x 1) (-plus r s))", "(-plus r s)", 0},
      {"(x)", "((-plus (-mult x m) (-mult x s)))", "(-plus (-mult 1 m) (-mult 1 s))", 0},
      {"(d)", "((-mult d d))", nullptr, 1},
      {"(d)", "((-plus d r))", nullptr, 3},
      {"(d)", "((-plus d s))", "(-plus m s)", 0},
      {"(d)", "((-plus d 1))", "(-plus m 1)", 0},
      {"(-PLACEHOLDER)", "((sin t))", nullptr, std::sin(1.0)},
      {"(t)", "((-mult t r))", nullptr, 2},
      {"(t)", "((-plus (-mult t r) s))", "(-plus m s)", 0},
      {"(t)", "((-plus t m))", "(-plus 1 m)", 0},
  };
  define("r", "(-mult 2 m)");
  define("x", "(-range 0 1 10)");
  define("d", "(-range (-mult 0 m) (-mult 1 m) (-mult 10 m))");
  for (const auto& c : CASES) {
    const std::string request =
        std::string("(-plot ") + c.xs + " (-mkList 0) " + c.traces +
        " -PLACEHOLDER -PLACEHOLDER -PLACEHOLDER -PLACEHOLDER 1 1 1 1 -PLACEHOLDER -PLACEHOLDER "
        "-PLACEHOLDER -PLACEHOLDER 0 0 0 0 0 0 0)";
    Anyval* answer = evaluate(request.c_str());
    if (c.evaluated != nullptr) {
      const std::string expected = message(evaluate(c.evaluated));
      ASSERT_FALSE(expected.empty()) << c.evaluated;
      EXPECT_EQ(message(answer), expected) << c.traces;
      continue;
    }
    ASSERT_TRUE(is_kind(answer, Mat)) << c.traces << ": " << message(answer);
    const auto* column = as<sMatrix>(answer);
    ASSERT_TRUE(is_embedded(column->data.rvp[2])) << c.traces;
    const auto* points = reinterpret_cast<const sMatrix*>(embedded_value(column->data.rvp[2]));
    ASSERT_GE(points->data.dims[0], 4) << c.traces;
    if (c.xs[1] != 'x' && c.xs[1] != 'd') continue;  // quick plots: sampled where the pack chooses
    EXPECT_EQ(points->data.rvp[2], 1) << c.traces;
    EXPECT_DOUBLE_EQ(points->data.rvp[3], c.y_at_1) << c.traces;
  }
}

// A plot variable takes the unit of its typed x limits: a moment over a beam's length is plotted
// over 0 m .. L; limits of one axis whose units disagree answer the error adding them gives, at
// the upper limit.
TEST_F(EndToEnd, PlotVariableTakesTheUnitOfItsLimits) {
  define("w", "(-div (-mult 5000 N) m)");
  define("L", "(-mult 3 m)");
  const struct {
    const char* x_limits;  // lower and upper
    const char* y_limits;
    const char* free;      // the four limits' automatic flags: 1 for a placeholder
    const char* trace;
    const char* failing;  // what evaluating the failing limits gives; null for a drawn plot
    double x_upper;       // the last sample's x
  } CASES[] = {
      {"(-mult 0 m) L", "-PLACEHOLDER -PLACEHOLDER", "0 0 1 1", "(-div (-mult (-mult w x) (-sub L x)) 2)", nullptr, 3},
      {"-PLACEHOLDER L", "-PLACEHOLDER -PLACEHOLDER", "1 0 1 1", "(-mult x (-sub L x))", nullptr, 3},
      // The lower limit the graph filled in after the first answer: automatic, not typed.
      {"-10 L", "-3 (-mult 0 m)", "1 0 1 0", "(-mult x (-sub L x))", nullptr, 3},
      {"(-mult 0 m) -PLACEHOLDER", "-PLACEHOLDER -PLACEHOLDER", "0 1 1 1", "(-plus x (-mult 1 m))", nullptr, 10},
      {"-PLACEHOLDER -PLACEHOLDER", "-PLACEHOLDER -PLACEHOLDER", "1 1 1 1", "(-mult x x)", nullptr, 10},
      {"0 5", "-PLACEHOLDER -PLACEHOLDER", "0 0 1 1", "(-mult x x)", nullptr, 5},
      {"-PLACEHOLDER -PLACEHOLDER", "-PLACEHOLDER -PLACEHOLDER", "1 1 1 1", "(-sub L x)", "(-sub L 1)", 0},
      {"-10 (-mult 0 s)", "-PLACEHOLDER -PLACEHOLDER", "0 0 1 1", "(-mult x x)", "(-plus -10 (-mult 0 s))", 0},
      {"(-mult 0 m) L", "1 (-mult 2 s)", "0 0 0 0", "x", "(-plus 1 (-mult 2 s))", 0},
      {"(-mult 1 m) (-mult 2 kg)", "-PLACEHOLDER -PLACEHOLDER", "0 0 1 1", "x", "(-plus (-mult 1 m) (-mult 2 kg))", 0},
  };
  for (const auto& c : CASES) {
    const std::string request = std::string("(-plot (x) (-mkList 0) (") + c.trace + ") " + c.x_limits + " " +
                                c.y_limits + " " + c.free + " -PLACEHOLDER -PLACEHOLDER -PLACEHOLDER -PLACEHOLDER 0 0 0 0 0 0 0)";
    Anyval* answer = evaluate(request.c_str());
    if (c.failing != nullptr) {
      const std::string expected = message(evaluate(c.failing));
      ASSERT_FALSE(expected.empty()) << c.failing;
      EXPECT_EQ(message(answer), expected) << c.x_limits << " / " << c.trace;
      continue;
    }
    ASSERT_TRUE(is_kind(answer, Mat)) << c.x_limits << " / " << c.trace << ": " << message(answer);
    const auto* column = as<sMatrix>(answer);
    const auto* points = reinterpret_cast<const sMatrix*>(embedded_value(column->data.rvp[2]));
    const int32_t n = points->data.dims[0] / 2;
    ASSERT_GT(n, 2) << c.trace;
    EXPECT_NEAR(points->data.rvp[2 * (n - 1)], c.x_upper, 1e-9) << c.x_limits << " / " << c.trace;
  }
  // The moment is in N m: zero at both ends, w L^2 / 8 in the middle.
  Anyval* moment = evaluate(
      "(-plot (x) (-mkList 0) ((-div (-mult (-mult w x) (-sub L x)) 2)) (-mult 0 m) L -PLACEHOLDER -PLACEHOLDER "
      "0 0 1 1 -PLACEHOLDER -PLACEHOLDER -PLACEHOLDER -PLACEHOLDER 0 0 0 0 0 0 0)");
  ASSERT_TRUE(is_kind(moment, Mat)) << message(moment);
  const auto* points = reinterpret_cast<const sMatrix*>(embedded_value(as<sMatrix>(moment)->data.rvp[2]));
  double largest = 0;
  for (int32_t k = 0; k < points->data.dims[0] / 2; ++k) largest = std::max(largest, points->data.rvp[2 * k + 1]);
  EXPECT_NEAR(largest, 5000.0 * 9 / 8, 1e-6);
}

}  // namespace
}  // namespace runtime_test
