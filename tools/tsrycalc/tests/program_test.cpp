// The tsrycalc program: exit status, messages, standard input, and the example scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "funccatalog/function_catalogue.h"
#include "program_run.h"
#include "testsupport/function_manager.h"
#include "values/function_manager.h"

namespace {

using tsrycalc_test::ProgramRun;
using tsrycalc_test::run;
using tsrycalc_test::shell_quoted;

TEST(Program, ScriptFromStandardInput) {
  const ProgramRun r = run({}, "(-DEFINE a 2)\n(-EVAL (-mult a 21))\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "2: 42\n");
  EXPECT_EQ(run({"-"}, "(-EVAL 1)\n").out, "1: 1\n");
}

// A calculation starts without the worksheet library and Qt: the loader's trace of every object
// loaded (at start and by the modules the engine opens) names neither.
TEST(Program, CalculatesWithoutLoadingTheWorksheetLibraryOrQt) {
  const ProgramRun r = run({}, "(-EVAL 1)\n", "LD_DEBUG=files");
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_NE(r.out.find("1: 1\n"), std::string::npos) << r.out;
  ASSERT_NE(r.out.find("libcalccore10.so"), std::string::npos) << "no trace of loaded objects";
  for (const char* library : {"libsheetcore.so", "libQt"})
    EXPECT_EQ(r.out.find(library), std::string::npos) << library << " loaded";
}

TEST(Program, OptionsSetTheBuiltInVariables) {
  const ProgramRun r =
      run({"--tol", "0.25", "--ctol", "0.5", "--origin", "1"}, "(-EVAL TOL)\n(-EVAL CTOL)\n(-EVAL ORIGIN)\n");
  EXPECT_EQ(r.out, "1: 0.25\n2: 0.5\n3: 1\n");
}

TEST(Program, TraceShowsNotifications) {
  const ProgramRun r = run({"--trace"}, "(-EVAL 7)\n");
  EXPECT_EQ(r.out, "changed 1 1\nchanged 1 3\nchanged 1 3\n1: 7\n");
}

TEST(Program, MalformedLinesAndUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string out;
  } cases[] = {
      {{}, "(-EVAL 1)\n\n; note\n(-EVAL (f\n",
       "line 4, column 8: cannot read the request: this ( is not closed, near \"(f\"\n"},
      {{}, "(-EVAL (-mult 1 eV))\n", "line 1, column 15: \"1 eV\": a number followed by a name"},
      {{}, "@set ORIGIN \"x\"\n", "line 1: @set ORIGIN takes a real number\n"},
      {{}, "(-EVAL 1)\n@set TOL -5\n", "line 2: @set TOL takes a number from 0 to 1\n"},
      {{"--digits", "0"}, "", "tsrycalc: --digits takes a whole number from 1 to 17\n"},
      {{"--timeout", "-1"}, "", "tsrycalc: --timeout takes a number of seconds above 0\n"},
      {{"--list", "everything"}, "", "tsrycalc: --list takes forms, operators, units, names, functions or readme\n"},
      {{}, "(-EVAL 1)\n@update 9 (-EVAL 2)\n", "line 2: there is no request 9\n"},
      {{}, "@bogus\x01\n", "line 1: unknown directive @bogus\\x01\n"},
      {{"--tol", "2"}, "", "tsrycalc: --tol takes a number from 0 to 1\n"},
      {{"--origin", "0.5"}, "", "tsrycalc: --origin takes a whole number from -16000000 to 16000000\n"},
      {{"--frob"}, "", "tsrycalc: unknown option --frob\n"},
      {{"--engine", "8"}, "", "tsrycalc: --engine takes 9 or 10\n"},
      {{"a.req", "b.req"}, "", "tsrycalc: only one script at a time (a.req and b.req)\n"},
      {{"a.req", "--digits", "3", "b.req"}, "", "tsrycalc: only one script at a time (a.req and b.req)\n"},
      {{"/nonexistent/script.req"}, "", "tsrycalc: cannot read /nonexistent/script.req\n"},
      {{TS_EXAMPLES_DIR}, "", "tsrycalc: cannot read " TS_EXAMPLES_DIR "\n"},
      {{"--save"}, "", "tsrycalc: --save needs a worksheet file name\n"},
      {{"--save", "out.tsd"}, "(-EVAL 1)\n", "tsrycalc: --save needs a script file, not the standard input\n"},
      {{"--save", "out.tsd", "-"}, "(-EVAL 1)\n", "tsrycalc: --save needs a script file, not the standard input\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = run(c.args, c.input);
    EXPECT_EQ(r.status, 2) << c.input;
    EXPECT_EQ(r.out.substr(0, c.out.size()), c.out) << c.input;
  }
}

// Options stand before or after the script.
TEST(Program, OptionsAfterTheScript) {
  const std::string script = TS_EXAMPLES_DIR "/intro.req";
  const ProgramRun before = run({"--digits", "2", script});
  const ProgramRun after = run({script, "--digits", "2"});
  EXPECT_EQ(after.status, 0) << after.out;
  EXPECT_EQ(after.out, before.out);
  EXPECT_NE(after.out.find("3: 3.2\n"), std::string::npos) << after.out;
}

// With reduce_units a unit prints as the one derived unit of its powers where there is one.
TEST(Program, ReducedUnits) {
  const std::string script =
      "(-EVAL (-mult 2 (-mult kg (-div m (-POWER s 2)))))\n"
      "(-EVAL (-mult 3 (-mult N m)))\n"
      "(-EVAL (-div (-mult 4 N) (-POWER m 2)))\n"
      "(-EVAL (-div (-mult J 5) s))\n"
      "(-EVAL (-mult 6 m))\n"
      "(-EVAL (-mult 7 (-mult m s)))\n"
      "(-EVAL 8)\n";
  const std::string reduced = "1: 2 N\n2: 3 J\n3: 4 Pa\n4: 5 W\n5: 6 m\n6: 7 m*s\n7: 8\n";
  EXPECT_EQ(run({"--reduce-units"}, script).out, reduced);
  EXPECT_EQ(run({}, "@reduce_units on\n" + script).out, reduced);
  EXPECT_EQ(run({"--reduce-units"}, "@reduce_units off\n" + script).out,
            "1: 2 kg*m*s^-2\n2: 3 kg*m^2*s^-2\n3: 4 kg*m^-1*s^-2\n4: 5 kg*m^2*s^-3\n5: 6 m\n6: 7 m*s\n7: 8\n");
}

TEST(Program, TheIntroductionExample) {
  const ProgramRun r = run({TS_EXAMPLES_DIR "/intro.req"});
  EXPECT_EQ(r.status, 0);
  const std::string rest =
      "4: 0+2i\n"
      "6: 3000 m\n"
      "8: 144\n"
      "10: (-mkMatrix 5 1 1 4 9 16 25)\n"
      "12: 2\n"
      "13: (-mkMatrix 2 2 0.3 -0.1 -0.2 0.4)\n";
  // Each evaluation once.
  EXPECT_EQ(r.out, "3: 3.25\n" + rest);
}

TEST(Program, TheEngineOfVersion9) {
  const ProgramRun r = run({"--engine", "9", "--trace"}, "(-EVAL (-plus 1 2))\n");
  EXPECT_EQ(r.status, 0);
  // The definition of ORIGIN among the built-in variables tells every later entry to ask again;
  // an evaluation ends with (1, 0) before its value is ready.
  EXPECT_EQ(r.out, "changed 1 0\nchanged 1 1\nchanged 1 0\nchanged 1 3\n1: 3\n");
}

TEST(Program, HelpListsOptionsDirectivesAndExitStatuses) {
  const ProgramRun r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* word : {"--tol", "--ctol", "--origin", "--digits", "--timeout", "--engine", "--trace", "--list",
                           "--reduce-units", "@reduce_units",
                           "@unit", "@update", "@remove", "@set", "@print", "Exit status", "3 the engine",
                           "4 --timeout"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

// The place the engine reports on an error: the name, or the operator and argument.
TEST(Program, ErrorsSayWhere) {
  const ProgramRun r = run({}, "(-EVAL kN)\n(-EVAL (tanh (-mult 2 m)))\n"
                               "(-DEFINE f (-lambda (x) (-plus x (-mult 2 s))))\n(-EVAL (f (-mult 3 m)))\n"
                               "(-EVAL (-plus 1 (-mult 2 undefinedname)))\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "1: error: undefined variable: kN\n"
            "2: error: must be dimensionless (argument 1 of tanh)\n"
            "4: error: incompatible units: m and s\n"
            "5: error: undefined variable: undefinedname\n");
}

TEST(Program, NumbersInTheirShortestTextOrRoundedToDigits) {
  const std::string script =
      "(-EVAL (-plus 0.1 0.2))\n(-EVAL (-mult 6.75 mm))\n@unit mm\n(-EVAL (-div 2 3))\n"
      "(-EVAL 1e300)\n(-EVAL (-sqrt -2))\n(-EVAL (-mult 0.3 1))\n";
  EXPECT_EQ(run({}, script).out,
            "1: 0.30000000000000004\n2: 6.75 mm\n3: 0.6666666666666666\n4: 1e+300\n"
            "5: 0+1.4142135623730951i\n6: 0.3\n");
  EXPECT_EQ(run({"--digits", "4"}, script).out,
            "1: 0.3\n2: 6.75 mm\n3: 0.6667\n4: 1e+300\n5: 0+1.414i\n6: 0.3\n");
}

TEST(Program, WideMatricesPrintARowALine) {
  const ProgramRun r = run({}, "(-EVAL (-mkMatrix 2 2 1 2 3 4))\n"
                               "(-EVAL (-div (-mkMatrix 2 12 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 "
                               "20 21 22 23 24) 3))\n");
  EXPECT_EQ(r.out,
            "1: (-mkMatrix 2 2 1 2 3 4)\n"
            "2: (-mkMatrix 2 12\n"
            "  0.3333333333333333 0.6666666666666666 1 1.3333333333333333 1.6666666666666667 2 "
            "2.3333333333333335 2.6666666666666665 3 3.3333333333333335 3.6666666666666665 4\n"
            "  4.333333333333333 4.666666666666667 5 5.333333333333333 5.666666666666667 6 "
            "6.333333333333333 6.666666666666667 7 7.333333333333333 7.666666666666667 8)\n");
}

TEST(Program, PiInfinityAndGreekNames) {
  const ProgramRun r = run({}, "(-EVAL \xCF\x80)\n(-EVAL \\p)\n(-EVAL (-div 1 \xE2\x88\x9E))\n"
                               "(-EVAL (ln\\G 5))\n(-EVAL (ln\xCE\x93 5))\n(-EVAL \xCE\xB1)\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "1: 3.141592653589793\n2: 3.141592653589793\n3: 1.0000000000000001e-307\n"
            "4: 3.1780538303479458\n5: 3.1780538303479458\n6: error: undefined variable: \xCE\xB1\n");
}

// Evaluations after the last @print are printed at the end; those printed already are not.
TEST(Program, EvaluationsAfterTheLastPrintAreShown) {
  const ProgramRun r = run({}, "(-DEFINE a 1)\n(-EVAL a)\n@print\n(-EVAL (-plus a 1))\n(-DEFINE b 2)\n"
                               "@print\n@update 2 (-EVAL (-mult a 10))\n(-EVAL 7)\n(-EVAL (-mult 8 m))\n@unit cm\n");
  EXPECT_EQ(r.out, "2: 1\n2: 1\n3: 2\n2: 10\n5: 7\n6: 800 cm\n");
}

TEST(Program, TimeoutStopsTheWholeScript) {
  const ProgramRun r = run({"--timeout", "0.5"},
                           "(-EVAL 1)\n"
                           "(-DEFINE spin (-lambda (n) (-sequence ((-localassign s 0) "
                           "(-while (-gthan 1 0) (-localassign s (-plus s 1))) s))))\n"
                           "(-EVAL (spin 1))\n");
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("3: error: The calculation was interrupted.\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("tsrycalc: stopped: the --timeout of 0.5 s ran out"), std::string::npos) << r.out;
  // Without the limit nothing stops a quick script.
  EXPECT_EQ(run({"--timeout", "30"}, "(-EVAL 1)\n").status, 0);
}

// The manual's lists (its page on request scripts) are the engine's own: regenerate them with
// tools/tsrycalc/update-readme-lists.sh.
TEST(Program, TheManualListsWhatTheEngineKnows) {
  const ProgramRun r = run({"--list", "readme"});
  ASSERT_EQ(r.status, 0) << r.out;
  std::ifstream page(TS_REQUEST_SCRIPTS_PAGE, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  const std::string begin = "<!-- tsrycalc --list readme: begin -->\n";
  const std::string end = "<!-- tsrycalc --list readme: end -->";
  const size_t from = text.find(begin);
  const size_t to = text.find(end);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(text.substr(from + begin.size(), to - from - begin.size()), r.out)
      << "run tools/tsrycalc/update-readme-lists.sh";
  for (const char* name : {"`-EVAL`", "`-DEFINE`", "`-plus`", "`-mult`", "`cm`", "`\xCF\x80` or `\\p`"})
    EXPECT_NE(r.out.find(name), std::string::npos) << name;
}

// The built-ins a user calls, each with its arguments and what it does: the catalogue's text,
// the one Insert Function shows; internal and obsolete built-ins are not listed.
TEST(Program, ListsTheFunctionsWithTheirCatalogueDescriptions) {
  const ProgramRun r = run({"--list", "functions"});
  ASSERT_EQ(r.status, 0) << r.out;
  IFunctionManager* manager = nullptr;
  ASSERT_EQ(ts::testing::load_function_manager(&manager), S_OK);
  const FunctionCatalogue catalogue(manager, catalogue_files(std::string(TS_MODULE_DIR) + "/doc/funcdoc", "EN"));
  const struct {
    const char* name;
    const char* line;  // how the line begins
  } cases[] = {
      {"lsolve", "lsolve(M, v)  Returns the vector x that solves M x = v"},
      {"root", "root(f(x), x)  Returns the x where f(x) is 0"},
      {"Find", "Find(x)  Closes a solve block"},
      {"eigenvals", "eigenvals(M)  Returns the vector of the eigenvalues"},
      {"pnorm", "pnorm(x, mu, sigma)  Returns the cumulative probability"},
  };
  for (const auto& c : cases) {
    const FunctionEntry* entry = catalogue.entry_of_name(c.name);
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_NE(r.out.find("\n" + std::string(c.name) + usage_text(*entry) + "\n"), std::string::npos) << c.name;
    EXPECT_NE(r.out.find(std::string("\n") + c.line), std::string::npos) << c.line;
  }
  for (const char* hidden : {"APPEND(", "Compile(", "CompileSE("})
    EXPECT_EQ(r.out.find(std::string("\n") + hidden), std::string::npos) << hidden;
  EXPECT_EQ(r.out.find("Built-in function of"), std::string::npos) << "a built-in without a catalogue row";
  manager->Release();
}

// An engine that cannot start is the engine's failure, not the script's.
TEST(Program, AnEngineThatCannotStartExitsWithThree) {
  const std::string empty_home = ::testing::TempDir() + "tsrycalc_empty_home";
  const ProgramRun r = run({}, "(-EVAL 1)\n", "TESSARY_HOME=" + shell_quoted(empty_home));
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out.rfind("tsrycalc: cannot create ", 0), 0u) << r.out;
}

// Reproducers of faults of the engine of version 9, through the program with --engine 9.
TEST(Program, TheOlderEngineCalculatesNamesAndOperatorsAsItsWorksheetsDo) {
  const struct {
    const char* script;
    const char* printed;
  } cases[] = {
      {"(-EVAL (-lthan (-lthan 3 2) 4))\n", "1: 0\n"},
      {"(-EVAL (-and 1 0))\n(-EVAL (-or 0 1))\n", "1: 0\n2: 1\n"},
      {"(-DEFINE k2 (-lambda (m n) (if (-EQUALS m 0) n (k2 (-sub m 1) (k2 0 n)))))\n(-EVAL (k2 0 1))\n", "2: 1\n"},
      {"(-DEFINE ORIGIN 1)\n(-DEFINE v (-mkMatrix 3 1 5 6 7))\n(-EVAL (last v))\n", "3: 3\n"},
      {"(-DEFINE f (-lambda (x) (-plus x a)))\n(-DEFINE a 1)\n(-EVAL (f 2))\n", "3: error: undefined variable: a"},
      {"(-DEFINE m (-lambda (n) (if (-lthan n 1) 0 (-plus n (m (-sub n 1))))))\n(-EVAL (m 4))\n", "2: 10\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = run({"--engine", "9"}, c.script);
    EXPECT_NE(r.out.find(c.printed), std::string::npos) << c.script << r.out;
  }
}

TEST(Program, EveryExampleCalculates) {
  for (const char* name : {"intro", "units", "functions", "solve", "symbolic", "keywords", "ode"}) {
    const ProgramRun r = run({std::string(TS_EXAMPLES_DIR) + "/" + name + ".req"});
    EXPECT_EQ(r.status, 0) << name << "\n" << r.out;
    EXPECT_FALSE(r.out.empty()) << name;
  }
}

}  // namespace

// A matrix nested tens of thousands deep prints cut short at the printers' depth, after the
// results before it; nothing overflows the stack.
TEST(Program, DeeplyNestedValuesPrintCutShort) {
  const std::string script =
      "(-EVAL 7)\n"
      "(-DEFINE deep (-lambda (n) (-sequence ((-localassign m 0) (-localassign c 0) "
      "(-while (-lthan c n) (-sequence ((-localassign m (-mkMatrix 1 1 m)) (-localassign c (-plus c 1))))) m))))\n"
      "(-EVAL (deep 3))\n"
      "(-EVAL (deep 100000))\n"
      "(-EVAL 8)\n";
  const ProgramRun r = run({}, script);
  ASSERT_EQ(r.status, 0) << r.out.substr(0, 2000);
  EXPECT_EQ(r.out.rfind("1: 7\n3: (-mkMatrix 1 1 (-mkMatrix 1 1 (-mkMatrix 1 1 0)))\n4: ", 0), 0u) << r.out.substr(0, 300);
  std::string deepest;
  for (int k = 0; k < 64; ++k) deepest += "(-mkMatrix 1 1 ";
  deepest += "...";
  for (int k = 0; k < 64; ++k) deepest += ')';
  EXPECT_NE(r.out.find("4: " + deepest + "\n5: 8\n"), std::string::npos) << r.out.substr(0, 300);
}

// Errors print as their message texts; --error-keys prints the keys scripts compare. An empty
// placeholder names its operand and operation either way.
TEST(Program, ErrorsPrintTheirTextsOrWithTheOptionTheirKeys) {
  const std::string script = "(-EVAL (-div 1 0))\n(-EVAL (-plus 1 -PLACEHOLDER))\n";
  EXPECT_EQ(run({}, script).out,
            "1: error: The calculation divides by zero (or reaches a pole of the function).\n"
            "2: error: An operand is missing: the empty placeholder (operand 2 of -plus).\n");
  EXPECT_EQ(run({"--error-keys"}, script).out,
            "1: error: singularity\n2: error: missing operand: the empty placeholder (operand 2 of -plus)\n");
}
