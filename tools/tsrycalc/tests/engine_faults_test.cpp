// Faults of the engine found end to end, each through a request script: programs with
// if-blocks, element definitions, iterated sums, number texts, and failed allocations.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <new>
#include <cstdlib>
#include <sstream>

#include "calc_fixture.h"
#include "gcext/ts_gc.h"
#include "valueops/parse_anyval.h"
#include "values/engine_server.h"

namespace tsrycalc_test {
namespace {

struct Case {
  const char* script;
  std::map<int, std::string> values;
};

void expect_values(const char* what, const Case* cases, size_t n,
                   const tsrycalc::CalcOptions& options = {}) {
  for (size_t i = 0; i < n; ++i) {
    const Calculation run = calculate(cases[i].script, options);
    for (const auto& [k, text] : cases[i].values)
      EXPECT_EQ(run.values.count(k) ? run.values.at(k) : "(not printed)", text)
          << what << ": request " << k << " of\n" << cases[i].script << "\n" << run.output;
  }
}

// An if-block's equations are (value condition) pairs, as a worksheet program folds its
// "value if condition" statements; the last true one wins, else the otherwise part.
TEST(EngineFaults, IfBlocksTakeTheValueOfTheirTrueCondition) {
  const Case cases[] = {
      // sign: "1 if x > 0", "-1 if x < 0", "0 otherwise"
      {"(-DEFINE sgn (-lambda (x) (-sequence ((-ifblock ((1 (-gthan x 0)) (-1 (-lthan x 0))) "
       "0)))))\n(-EVAL (sgn 5))\n(-EVAL (sgn -2))\n(-EVAL (sgn 0))",
       {{2, "1"}, {3, "-1"}, {4, "0"}}},
      {"(-DEFINE h (-lambda (x) (-ifblock ((10 (-lthan x 3))) 20)))\n(-EVAL (h 1))\n(-EVAL (h 7))",
       {{2, "10"}, {3, "20"}}},
      // a value that is itself an expression of the parameter
      {"(-DEFINE a (-lambda (x) (-sequence ((-ifblock (((-NEG x) (-lthan x 0))) x)))))\n"
       "(-EVAL (a -4))\n(-EVAL (a 3))",
       {{2, "4"}, {3, "3"}}},
  };
  expect_values("if-blocks", cases, std::size(cases));
}

TEST(EngineFaults, ReturnBreakAndContinueUnderACondition) {
  const Case cases[] = {
      // early return: "return 100 if n < 0", then 2n
      {"(-DEFINE g (-lambda (n) (-sequence ((-ifblock (((-return 100) (-lthan n 0))) "
       "-not_available) (-mult n 2)))))\n(-EVAL (g -3))\n(-EVAL (g 4))",
       {{2, "100"}, {3, "8"}}},
      // break out of a for loop once k > 4
      {"(-DEFINE s (-lambda (n) (-sequence ((-localassign t 0) (-for k (-range 1 n) (-sequence "
       "((-ifblock ((-break (-gthan k 4))) -not_available) (-localassign t (-plus t k))))) t))))\n"
       "(-EVAL (s 10))\n(-EVAL (s 3))",
       {{2, "10"}, {3, "6"}}},
      // continue past k < 4
      {"(-DEFINE c (-lambda (n) (-sequence ((-localassign t 0) (-for k (-range 1 n) (-sequence "
       "((-ifblock ((-continue (-lthan k 4))) -not_available) (-localassign t (-plus t k))))) "
       "t))))\n(-EVAL (c 6))",
       {{2, "15"}}},
      // break out of a while loop
      {"(-DEFINE w (-lambda (n) (-sequence ((-localassign t 0) (-localassign k 0) (-while "
       "(-lthan k 1000) (-sequence ((-localassign k (-plus k 1)) (-ifblock ((-break (-gthan k n))) "
       "-not_available) (-localassign t (-plus t k))))) t))))\n(-EVAL (w 5))",
       {{2, "15"}}},
  };
  expect_values("return, break, continue", cases, std::size(cases));
}

TEST(EngineFaults, RecursionEndsAtNNotAbove0) {
  const Case cases[] = {
      {"(-DEFINE tri (-lambda (n) (-ifblock ((0 (-LTEQ n 0))) (-plus n (tri (-sub n 1))))))\n"
       "(-EVAL (tri 10))\n(-EVAL (tri 0))\n(-EVAL (tri -3))",
       {{2, "55"}, {3, "0"}, {4, "0"}}},
      {"(-DEFINE fact (-lambda (n) (-sequence ((-ifblock (((-return 1) (-LTEQ n 0))) "
       "-not_available) (-mult n (fact (-sub n 1)))))))\n(-EVAL (fact 6))\n(-EVAL (fact 0))",
       {{2, "720"}, {3, "1"}}},
  };
  expect_values("recursion", cases, std::size(cases));
}

TEST(EngineFaults, ElementDefinitionOfANewVector) {
  const Case zero[] = {
      {"(-DEFINE (-SUBSCRIPT w (2)) 9)\n(-EVAL w)", {{2, "(-mkMatrix 3 1 0 0 9)"}}},
  };
  expect_values("origin 0", zero, std::size(zero));
  tsrycalc::CalcOptions one;
  one.origin = 1;
  const Case cases[] = {
      {"(-DEFINE (-SUBSCRIPT w (3)) 9)\n(-EVAL w)", {{2, "(-mkMatrix 3 1 0 0 9)"}}},
      {"(-DEFINE (-SUBSCRIPT w (1)) 9)\n(-EVAL w)", {{2, "(-mkMatrix 1 1 9)"}}},
      {"(-DEFINE (-SUBSCRIPT w (2 3)) 9)\n(-EVAL w)", {{2, "(-mkMatrix 2 3 0 0 0 0 0 9)"}}},
      {"(-DEFINE w (-mkMatrix 2 1 5 6))\n(-DEFINE (-SUBSCRIPT w (3)) 9)\n(-EVAL w)",
       {{3, "(-mkMatrix 3 1 5 6 9)"}}},
  };
  expect_values("origin 1", cases, std::size(cases), one);
}

TEST(EngineFaults, IteratedSumsTakeWholeBoundsOnly) {
  const Case cases[] = {
      {"(-EVAL (-range_sum 1 4 (-lambda (i) i)))", {{1, "10"}}},
      {"(-EVAL (-range_product 1 4 (-lambda (i) i)))", {{1, "24"}}},
      {"(-EVAL (-range_sum 1 2.5 (-lambda (i) i)))", {{1, "error: must be integer (argument 1)"}}},
      {"(-EVAL (-range_sum 0.5 2 (-lambda (i) i)))", {{1, "error: must be integer (argument 1)"}}},
      {"(-EVAL (-range_product 1 2.5 (-lambda (i) i)))",
       {{1, "error: must be integer (argument 1)"}}},
      {"(-DEFINE b 2.5)\n(-EVAL (-range_sum 1 b (-lambda (i) (-mult i i))))",
       {{2, "error: must be integer (argument 1)"}}},
      {"(-EVAL (-range_sum 1 1e9 (-lambda (i) i)))", {{1, "error: integer too large (argument 1)"}}},
      // a range variable may still step by fractions
      {"(-EVAL (-sum_op (-NUMERIC_EVAL (-range (-EQUALS k 0) 0.5 2)) k))", {{1, "5"}}},
  };
  expect_values("iterated sums", cases, std::size(cases));
}

TEST(EngineFaults, NumberTexts) {
  const Case cases[] = {
      {"(-EVAL (str2num \"e\"))\n(-EVAL (str2num \"2e\"))\n(-EVAL (str2num \"2e3\"))",
       {{1, "0"}, {2, "2"}, {3, "2000"}}},
      {"(-EVAL 1e999999)\n(-EVAL (-mult 2 -1e999999))\n(-EVAL (-plus 1 1e308))",
       {{1, "error: overflow"}, {2, "error: overflow"}, {3, "1e+308"}}},
      {"(-DEFINE big 1e400)\n(-EVAL -1e400)", {{1, "error: overflow"}, {2, "error: overflow"}}},
  };
  expect_values("number texts", cases, std::size(cases));
}

// ---- failed allocations ----

// A fresh engine; the count of allocations starts when the script's requests go in, and
// `counted` receives the number counted by the end of the script.
Calculation calculate_failing_at(const std::string& text, unsigned long n,
                                 unsigned long* counted = nullptr, int engine = 10) {
  tsrycalc::LinkSettings settings;
  settings.symbolic = false;
  settings.seconds = 60;
  settings.engine = engine;
  tsrycalc::EngineLink link(settings);
  std::ostringstream out;
  std::ostringstream failures;  // the engine's failed calls, named on the error stream
  {
    tsrycalc::Calculator calculator(link, {}, out, failures);
    const tsrycalc::Script script = tsrycalc::read_script(link.allocator(), text);
    ts_gc_set_fail_at(n);
    try {
      calculator.run(script);
    } catch (const std::bad_alloc&) {
      // The calculator's own request records: the run ends there, with nothing shown.
      out << "run: error: out of memory\n";
    }
    if (counted != nullptr) *counted = ts_gc_allocations_counted();
    ts_gc_set_fail_at(0);
    calculator.clear();
  }
  Calculation run{out.str(), {}};
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    const size_t colon = line.find(": ");
    if (colon == std::string::npos || line.compare(0, 8, "changed ") == 0) continue;
    run.values[std::atoi(line.substr(0, colon).c_str())] = line.substr(colon + 2);
  }
  return run;
}

struct FailAtOff {
  ~FailAtOff() { ts_gc_set_fail_at(0); }
};

// Every run with one refused allocation ends with the right answers or with errors; a wrong
// value shown as an answer, or a crash, fails.
TEST(EngineFaults, EveryFailedAllocationEndsInAnErrorOrTheRightAnswer) {
  FailAtOff off;
  const std::string script =
      "(-DEFINE sgn (-lambda (x) (-sequence ((-ifblock ((1 (-gthan x 0)) (-1 (-lthan x 0))) 0)))))\n"
      "(-EVAL (sgn -3))\n"
      "(-DEFINE s (-lambda (n) (-sequence ((-localassign t 0) (-for k (-range 1 n) (-sequence "
      "((-ifblock ((-break (-gthan k 4))) -not_available) (-localassign t (-plus t k))))) t))))\n"
      "(-EVAL (s 10))\n"
      "(-DEFINE M (-mkMatrix 2 2 4 1 2 3))\n"
      "(-EVAL (-mult M (-mkMatrix 2 1 1 1)))\n"
      "(-EVAL (-mult 3 (-mult 2 m)))\n"
      "(-EVAL (concat \"ab\" \"cd\"))\n"
      "(-EVAL (-range_sum 1 4 (-lambda (i) (-mult i i))))\n";
  const Calculation clean = calculate_failing_at(script, 0);
  const std::map<int, std::string> expected = {{2, "-1"},
                                               {4, "10"},
                                               {6, "(-mkMatrix 2 1 5 5)"},
                                               {7, "6 m"},
                                               {8, "\"abcd\""},
                                               {9, "30"}};
  for (const auto& [k, text] : expected) ASSERT_EQ(clean.values.at(k), text) << clean.output;

  // How many allocations the script makes, then a spread of failure points over them: every
  // one of the first ones, then a bounded number of strides.
  unsigned long total = 0;
  calculate_failing_at(script, ULONG_MAX, &total);
  ASSERT_GT(total, 100u);
  // Fewer under collector stress, where every run collects again and again.
  const bool stress = ts_gc_stress() != 0;
  const unsigned long EVERY_ONE_UP_TO = stress ? 8 : 40;
  const unsigned long STRIDED_RUNS = stress ? 12 : 300;
  const unsigned long stride = std::max(1UL, total / STRIDED_RUNS);
  int errors = 0;
  for (unsigned long n = 1; n <= total; n += n < EVERY_ONE_UP_TO ? 1 : stride) {
    const Calculation run = calculate_failing_at(script, n);
    const bool stopped = run.output.find("run: error: out of memory") != std::string::npos;
    for (const auto& [k, text] : expected) {
      if (stopped && run.values.count(k) == 0) continue;  // the calculator stopped before it
      const std::string got = run.values.count(k) ? run.values.at(k) : "(not printed)";
      if (got.rfind("error: ", 0) == 0) {
        ++errors;
        continue;
      }
      EXPECT_EQ(got, text) << "allocation " << n << " of " << total << " refused: request " << k
                           << "\n" << run.output;
    }
  }
  std::printf("%lu allocations; %d answers were errors over the refusals tried\n", total, errors);
  EXPECT_GT(errors, 0) << "no refused allocation showed as an error";
}

// Each allocation of a short script refused in turn, with either engine: every request still
// shows its value or an error. A request the engine could not take at all shows "out of
// memory"; one computed after a refused update of a definition it reads may show the value of
// the definition still in force. Once found: request 6 of the script above answered nothing
// when the engine refused to take it; the older engine answered "pending" for every request
// after one failed allocation of a calculation, and showed values without their unit, or
// "parse error" where memory failed while it read a built-in's unit rule.
TEST(EngineFaults, EveryRequestAnswersWhicheverAllocationFails) {
  FailAtOff off;
  const std::string script =
      "(-DEFINE M (-mkMatrix 2 2 4 1 2 3))\n"
      "(-EVAL (-mult M (-mkMatrix 2 1 1 1)))\n"
      "(-EVAL (-mult 3 (-mult 2 m)))\n"
      "@unit cm\n"
      "(-DEFINE f (-lambda (x) (-mult x x)))\n"
      "(-EVAL (f 4))\n"
      "@update 4 (-DEFINE f (-lambda (x) (-mult x 3)))\n"
      "(-EVAL (-mult 75 (-mult kg (-mult 9.80665 (-div m (-POWER s 2))))))\n";
  const std::map<int, std::string> expected = {
      {2, "(-mkMatrix 2 1 5 5)"}, {3, "600 cm"}, {5, "12"}, {6, "735.49875 kg*m*s^-2"}};
  const bool stress = ts_gc_stress() != 0;
  for (int engine : {9, 10}) {
    const Calculation clean = calculate_failing_at(script, 0, nullptr, engine);
    for (const auto& [k, text] : expected) ASSERT_EQ(clean.values.at(k), text) << clean.output;
    unsigned long total = 0;
    calculate_failing_at(script, ULONG_MAX, &total, engine);
    int refused = 0;
    for (unsigned long n = 1; n <= total; n += stress ? std::max(1UL, total / 4) : 1) {
      const Calculation run = calculate_failing_at(script, n, nullptr, engine);
      if (run.output.find("run: error: out of memory") != std::string::npos) continue;
      for (const auto& [k, text] : expected) {
        const std::string got = run.values.count(k) ? run.values.at(k) : "(not printed)";
        if (got == "error: out of memory") ++refused;
        // The unit rules of built-ins are read as value texts: a refusal there is no fault of
        // the text.
        EXPECT_NE(got, "error: parse error") << "engine " << engine << ", allocation " << n << " of "
                                             << total << " refused: request " << k << "\n" << run.output;
        if (got.rfind("error: ", 0) == 0 || got == text) continue;
        const bool update_refused = k == 5 && run.values.count(4) != 0 && got == "16";
        EXPECT_TRUE(update_refused) << "engine " << engine << ", allocation " << n << " of " << total
                                    << " refused: request " << k << " shows " << got << "\n" << run.output;
      }
    }
    if (!stress) {
      EXPECT_GT(refused, 0) << "engine " << engine << ": no request showed out of memory";
    }
  }
}

// The interfaces answer a failed allocation as a failure, and the request keeps the error.
TEST(EngineFaults, InterfacesAnswerFailures) {
  FailAtOff off;
  tsrycalc::LinkSettings settings;
  settings.symbolic = false;
  tsrycalc::EngineLink link(settings);
  IBuiltInEx* builtins = link.builtins();
  sComplex* number = nullptr;
  ASSERT_TRUE(SUCCEEDED(link.allocator()->mkComplex(&number)));
  number->type = Num;
  number->data = {4, 0};
  auto* value = reinterpret_cast<sAnyval*>(number);

  ts_gc_set_fail_at(1);
  EXPECT_EQ(builtins->SetVariable("fresh_name", value), E_OUTOFMEMORY);
  ts_gc_set_fail_at(1);
  EXPECT_EQ(builtins->DefineSingle("other_name", value), E_OUTOFMEMORY);
  ts_gc_set_fail_at(0);
  EXPECT_EQ(builtins->SetVariable("fresh_name", value), S_OK);
  EXPECT_EQ(builtins->DefineSingle("other_name", value), S_OK);
  EXPECT_EQ(builtins->SetVariable(nullptr, value), E_POINTER);

  // A request whose update fails at some allocation: the update answers a failure and the
  // request's value is an error, or the update succeeds with the right value.
  void* made = nullptr;
  ASSERT_TRUE(SUCCEEDED(builtins->QueryInterface(ICEngServer2::iid, &made)));
  auto* front = static_cast<ICEngServer2*>(made);
  Anyval* text = parseAnyval(link.allocator(), "(-EVAL (-plus fresh_name 1))");
  ASSERT_NE(text, nullptr);
  sceComputeRequest* request =
      ceComputeRequest::mk(link.allocator(), _Eval, text, nullptr, nullptr, false);
  int failures = 0;
  for (unsigned long n = 1; n <= 60; ++n) {
    int32_t handle = 0;
    ASSERT_EQ(front->addAfter(-1, request, &handle), S_OK);
    ts_gc_set_fail_at(n);
    const HRESULT hr = front->update(handle, request);
    ts_gc_set_fail_at(0);
    sAnyval* answer = nullptr;
    front->getValue(handle, &answer);
    ASSERT_NE(answer, nullptr);
    if (answer->type == APair) answer = reinterpret_cast<sPair*>(answer)->_first;  // (value unit)
    ASSERT_NE(answer, nullptr);
    if (FAILED(hr)) {
      ++failures;
      EXPECT_EQ(answer->type, Err) << "allocation " << n;
    } else if (answer->type == Num) {
      EXPECT_EQ(reinterpret_cast<sComplex*>(answer)->data.rp, 5) << "allocation " << n;
    } else {
      EXPECT_EQ(answer->type, Err) << "allocation " << n;
    }
    int32_t previous = 0;
    front->remove(handle, &previous);
  }
  EXPECT_GT(failures, 0);
  front->Release();
}

}  // namespace
}  // namespace tsrycalc_test
