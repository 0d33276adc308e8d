// Symbolic requests end to end, through the engine, the symbolic bridge and the kernel
// process: no request can end, hang or change another request's answer, and worksheet names
// keep their meaning inside the procedure library's keywords.
#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc_fixture.h"
#include "gcext/ts_gc.h"
#include "platform/class_table.h"
#include "testsupport/param_names.h"
#include "values/engine_callback.h"

namespace tsrycalc_test {
namespace {

bool has_symbolic_engine() {
  void* engine = nullptr;
  if (FAILED(ts::create_object("VavodEredur.AdudaRedavo11", ITsxComponent::iid, &engine))) return false;
  static_cast<ITsxComponent*>(engine)->Release();
  return true;
}

std::string symbolic(const std::string& expression) {
  return "(-EVAL (-SYMBOLIC_EVAL " + expression + "))\n";
}

// An expression followed by keywords and their modifiers, as the worksheet sends it.
std::string keywords(const std::string& expression, const std::vector<std::string>& items) {
  std::string list = "(-NUMERIC_EVAL (-mkListOfUV";
  for (const std::string& item : items) list += " (-SYMBOLIC_EVAL " + item + ")";
  return "(KEYWORD_EXPR " + expression + " " + list + ")))";
}

// A script calculated with the symbolic engine and the engine's stop after `seconds`.
Calculation run_symbolic(const std::string& script, double seconds = 60) {
  tsrycalc::LinkSettings settings;
  settings.symbolic = true;
  settings.seconds = seconds;
  tsrycalc::EngineLink link(settings);
  std::ostringstream out;
  {
    tsrycalc::Calculator calculator(link, {}, out);
    calculator.run(tsrycalc::read_script(link.allocator(), script));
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

class SymbolicKernel : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!has_symbolic_engine()) GTEST_FAIL() << "the symbolic engine is not registered";
  }
};

// Each request that used to crash the program, hang it or map gigabytes answers an error, and
// the request after it in the same script answers right.
TEST_F(SymbolicKernel, HostileRequestsAnswerAnErrorAndTheNextRequestAnswers) {
  const char* requests[] = {
      "(DROP \"a\")",          "(DUP \"a\")",          "(OVER \"a\")",
      "(PICK \"a\")",          "(SWAP \"a\")",         "(frobenius_norm a)",
      "(lcf_graph a)",         "(znprimroot a)",       "(znorder \"a\" 7)",
      "(draw_pixel \"a\")",    "(ramene \"a\")",       "(tar \"a\")",
      "(nlpsolve \"a\")",      "(auto_correlation \"a\")",
  };
  for (const char* request : requests) {
    const Calculation run = run_symbolic(symbolic(request) + symbolic("(-plus 1 2)"));
    ASSERT_TRUE(run.values.count(1)) << request << "\n" << run.output;
    EXPECT_EQ(run.values.at(1).rfind("error: ", 0), 0u) << request << "\n" << run.output;
    EXPECT_EQ(run.values.count(2) ? run.values.at(2) : "", "3") << request << "\n" << run.output;
  }
}

TEST_F(SymbolicKernel, AStopEndsAnyRequestWithinTwoSeconds) {
  // The kernel process starts with a program's first symbolic request, outside any stop.
  ASSERT_EQ(printed(run_symbolic(symbolic("(-plus 1 2)")), 1), "3");
  // Under collector stress the calculator itself runs many times slower around the stop.
  const auto limit = std::chrono::milliseconds(ts_gc_stress() != 0 ? 10000 : 2500);
  for (const char* request : {"(ifactor (-plus (-POWER 2 512) 1))", "(isprime (-sub (-POWER 2 9689) 1))"}) {
    const auto start = std::chrono::steady_clock::now();
    // The engine's stop after half a second.
    const Calculation run = run_symbolic(symbolic(request), 0.5);
    EXPECT_LT(std::chrono::steady_clock::now() - start, limit) << request;
    EXPECT_EQ(run.values.count(1) ? run.values.at(1) : "", "error: interrupted") << run.output;
  }
}

// Nothing one request assigns, assumes or sets is seen by the next one.
TEST_F(SymbolicKernel, RequestsDoNotSeeEachOthersKernelState) {
  const Calculation run = run_symbolic(symbolic("(assign (-EQUALS x 5))") + symbolic("(-plus x 1)") +
                                       symbolic("(invlaplace (-div 1 (-plus s 1)) s t)") +
                                       symbolic("(invlaplace (-div 1 (-plus s 1)) s t)"));
  EXPECT_EQ(run.values.count(2) ? run.values.at(2) : "", "(-plus x 1)") << run.output;
  ASSERT_TRUE(run.values.count(4)) << run.output;
  EXPECT_EQ(run.values.at(3), run.values.at(4)) << run.output;
}

// What giac prints on its standard output never reaches the program's.
TEST_F(SymbolicKernel, KernelOutputIsNoResultLine) {
  const Calculation run = run_symbolic(symbolic("(click \"2: 42\")") + symbolic("(print \"2: 42\")") +
                                       symbolic("(-plus 1 2)"));
  EXPECT_EQ(run.output.find("2: 42"), std::string::npos) << run.output;
  EXPECT_EQ(run.values.count(3) ? run.values.at(3) : "", "3") << run.output;
}

// A refused request does not make the next valid one fail.
TEST_F(SymbolicKernel, ARefusedRequestLeavesTheNextOneAlone) {
  const Calculation run = run_symbolic(symbolic(keywords("x", {"simplify", "nonsense"})) +
                                       symbolic(keywords("(-EQUALS (-mult 2 x) 4)", {"solve", "x"})));
  EXPECT_EQ(run.values.count(1) ? run.values.at(1).rfind("error: ", 0) : 1u, 0u) << run.output;
  EXPECT_EQ(run.values.count(2) ? run.values.at(2) : "", "2") << run.output;
}

bool giac_loaded() {
  bool found = false;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        if (info->dlpi_name != nullptr && std::string(info->dlpi_name).find("libgiac") != std::string::npos)
          *static_cast<bool*>(data) = true;
        return 0;
      },
      &found);
  return found;
}

// giac is loaded by the kernel process only: not by the engine's, even once symbolic requests
// ran (the engine pack and the bridge link only the kernel library).
TEST_F(SymbolicKernel, TheEnginesProcessNeverLoadsGiac) {
  const Calculation run = run_symbolic(symbolic("(-div 6 4)"));
  EXPECT_EQ(printed(run, 1), "(-div 3 2)") << run.output;
  EXPECT_FALSE(giac_loaded());
}

// 1/0 answers an error, never the raw bytes of a name.
TEST_F(SymbolicKernel, DivisionByZeroAnswersAnError) {
  const Calculation run = run_symbolic(symbolic("(-div 1 0)") + symbolic("(-plus 1 2)"));
  EXPECT_EQ(run.values.count(1) ? run.values.at(1) : "", "error: division by zero") << run.output;
  for (unsigned char c : run.output) EXPECT_LT(c, 0x80) << run.output;
  EXPECT_EQ(run.values.count(2) ? run.values.at(2) : "", "3") << run.output;
}

// Worksheet names inside keywords mean the worksheet's names, through the whole engine: the
// names the procedure library used for its own parameters and locals (every single letter and
// every former name is tried beside the bridge, in keyword_names_test.cpp). Each keyword's
// answer, with numbers put in for the name, must be the one a name the library never used
// gives.
std::vector<std::string> worksheet_names() {
  return {"m", "w", "s", "k", "l", "v", "r", "u", "ex", "eqs", "Order"};
}

std::string with_name(std::string text, const std::string& name) {
  for (size_t at = text.find("NAME"); at != std::string::npos; at = text.find("NAME", at + name.size()))
    text.replace(at, 4, name);
  return text;
}

struct KeywordCase {
  std::string request;           // NAME is the worksheet name
  std::string answer;            // with a name the library never used ("": not written here)
  std::vector<std::string> own;  // the keyword's own variables, left out
};

std::vector<KeywordCase> keyword_cases() {
  return {
      {keywords("(-EQUALS (-mult NAME x) 2)", {"solve", "x", "substitute", "(-EQUALS NAME 4)"}),
       "(-div 1 2)", {"x"}},
      {keywords("(sin (-mult NAME t))",
                {"laplace", "t", "substitute", "(-EQUALS NAME 2)", "(-EQUALS s 1)"}),
       "(-div 2 5)", {"s", "t"}},
      {keywords("(-POWER NAME n)", {"ztrans", "n", "substitute", "(-EQUALS NAME 2)", "(-EQUALS z 3)"}),
       "3", {"n", "z"}},
      {keywords("(exp (-mult NAME x))",
                {"series", "(-EQUALS x 0)", "2", "substitute", "(-EQUALS NAME 3)", "(-EQUALS x 1)"}),
       "4", {"x"}},
      {keywords("(-mult NAME x)", {"substitute", "(-EQUALS x 3)", "(-EQUALS NAME 2)"}), "6", {"x"}},
      {keywords("(-plus (-mult NAME x) (-mult 2 x))", {"collect", "x", "substitute", "(-EQUALS NAME 1)"}),
       "(-mult 3 x)", {"x"}},
      {keywords("(-mult NAME (exp (-mult -1 (-POWER t 2))))",
                {"fourier", "t", "substitute", "(-EQUALS NAME 2)", "(-EQUALS omega 0)"}),
       "", {"t", "omega"}},
  };
}

class KeywordNamesEndToEnd : public SymbolicKernel,
                              public ::testing::WithParamInterface<size_t> {};

// A case's name: its request without the wrappers every request has.
std::string keyword_case_name(std::string text) {
  for (const std::string wrapper :
       {"(KEYWORD_EXPR ", "(-NUMERIC_EVAL ", "(-mkListOfUV", "(-SYMBOLIC_EVAL "})
    for (size_t at; (at = text.find(wrapper)) != std::string::npos;) text.erase(at, wrapper.size());
  return ts::testing::param_name(text);
}

TEST_P(KeywordNamesEndToEnd, KeepTheMeaningOfWorksheetNames) {
  const KeywordCase c = keyword_cases()[GetParam()];
  const std::vector<std::string> names = worksheet_names();
  {
    std::string script = symbolic(with_name(c.request, "tsrycheck"));
    std::vector<std::string> used;
    for (const std::string& name : names) {
      if (std::find(c.own.begin(), c.own.end(), name) != c.own.end()) continue;
      script += symbolic(with_name(c.request, name));
      used.push_back(name);
    }
    const Calculation run = run_symbolic(script);
    const std::string expected = printed(run, 1);
    if (!c.answer.empty()) {
      EXPECT_EQ(expected, c.answer) << c.request << "\n" << run.output;
    }
    EXPECT_EQ(expected.rfind("error", 0), std::string::npos) << c.request;
    for (size_t k = 0; k < used.size(); ++k)
      EXPECT_EQ(printed(run, static_cast<int>(k) + 2), expected) << c.request << " with " << used[k];
  }
}


INSTANTIATE_TEST_SUITE_P(Keywords, KeywordNamesEndToEnd, ::testing::Range<size_t>(0, 7),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return keyword_case_name(keyword_cases()[info.param].request);
                         });

// The worksheet names of the issue, whole: solve(m*x = 2, x) and laplace(sin(w*t), t).
TEST_F(SymbolicKernel, SolveAndLaplaceWithOrdinaryNames) {
  const Calculation run = run_symbolic(
      symbolic(keywords("(-EQUALS (-mult m x) 2)", {"solve", "x"})) +
      symbolic(keywords("(sin (-mult w t))", {"laplace", "t"})) +
      symbolic(keywords("(-EQUALS (-mult eqs x) 2)", {"solve", "x"})) +
      symbolic(keywords("(-EQUALS (-mult ex x) 2)", {"solve", "x"})));
  EXPECT_EQ(printed(run, 1), "(-div 2 m)") << run.output;
  EXPECT_EQ(printed(run, 2), "(-div w (-plus (-POWER s 2) (-POWER w 2)))") << run.output;
  EXPECT_EQ(printed(run, 3), "(-div 2 eqs)") << run.output;
  EXPECT_EQ(printed(run, 4), "(-div 2 ex)") << run.output;
}

// Worksheet names the kernel gives a meaning of its own (a setting, a constant, commands) are
// the worksheet's names in symbolic answers, on both engines.
TEST_F(SymbolicKernel, KernelNamesAreWorksheetNamesOnBothEngines) {
  std::string script = symbolic("(-plus Digits 1)") +
                       symbolic(keywords("(-EQUALS (-mult Digits x) 2)", {"solve", "x"})) +
                       symbolic("(-mult expr 2)");
  const std::vector<std::string> commands = {"int", "sum", "diff", "subs", "seq", "op", "evalf",
                                             "lhs", "numer", "coeff", "degree", "normal", "product"};
  for (const std::string& name : commands) script += symbolic("(-plus " + name + " 1)");
  std::map<int, std::string> expected = {
      {1, "(-plus Digits 1)"}, {2, "(-div 2 Digits)"}, {3, "(-mult expr 2)"}};
  for (size_t k = 0; k < commands.size(); ++k)
    expected[static_cast<int>(k) + 4] = "(-plus " + commands[k] + " 1)";
  for (int engine : {10, 9}) {
    tsrycalc::CalcOptions options;
    options.engine = engine;
    const Calculation run = calculate(script, options, true);
    EXPECT_EQ(run.values, expected) << "engine " << engine << "\n" << run.output;
  }
}

// An element of a defined vector or matrix, symbolically, on both engines.
TEST_F(SymbolicKernel, SubscriptsOfDefinedMatrices) {
  const std::string script =
      "(-DEFINE vv (-mkMatrix 3 1 5 6 7))\n" + symbolic("(-SUBSCRIPT vv (1))") +
      "(-DEFINE M (-mkMatrix 2 2 1 2 3 4))\n" + symbolic("(-SUBSCRIPT M (1 0))") +
      symbolic("(-plus (-SUBSCRIPT vv (0)) y)");
  const std::map<int, std::string> expected = {{2, "6"}, {4, "3"}, {5, "(-plus 5 y)"}};
  for (int engine : {10, 9}) {
    tsrycalc::CalcOptions options;
    options.engine = engine;
    const Calculation run = calculate(script, options, true);
    for (const auto& [line, value] : expected)
      EXPECT_EQ(run.values.count(line) ? run.values.at(line) : "(none)", value)
          << "engine " << engine << ", line " << line << "\n" << run.output;
  }
}

}  // namespace
}  // namespace tsrycalc_test
