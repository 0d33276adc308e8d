// One run of the program against a test pack registered in a copy of the build registry.
#include <gtest/gtest.h>

#include <string>

#include "platform/registry.h"
#include "program_run.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"

namespace {

using xfncall_test::ProgramRun;
using xfncall_test::run;

TEST(XfncallProgram, CallsBuiltinsOfARegisteredPack) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  ASSERT_TRUE(ts::reg_set_string(HKEY_CLASSES_ROOT, "Tessary\\Functions\\11",
                                 "{6D3C1F10-2A4B-4c5d-8E6F-7A8B9C0D1E2F}", TEST_PACK_A));
  struct Case {
    std::initializer_list<std::string> args;
    int status;
    std::string output;
  };
  const Case cases[] = {
      {{"add", "2", "3-4i"}, 0, "5-4i\n"},
      {{"echo", "(1 \"a\\\"b\" (-mkMatrix 2 2 1 2 3 4i))"},
       0,
       "(1 \"a\\\"b\" (-mkMatrix 2 2 1 2 3 0+4i))\n"},
      {{"count", "1", "2", "3"}, 0, "3\n"},
      {{"plustol", "1"}, 0, "1.0009999999999999\n"},
      {{"--tol", "0.5", "plustol", "1"}, 0, "1.5\n"},
      {{"nuonly", "0"}, 0, "\"nu\"\n"},
      {{"fail", "1", "2"}, 1, "error: must be real (argument 2)\n"},
      {{"throws", "1"}, 1, "error: bad things\n"},
      {{"nosuch", "1"}, 2, "xfncall: no built-in named nosuch\n"},
      {{"add", "1"}, 2, "xfncall: add takes 2 arguments, 1 given\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = run(c.args);
    SCOPED_TRACE(*c.args.begin());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.output, c.output);
  }

  const ProgramRun list = run({"--list"});
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.output.find("count                     var  libpackbroker_testpack_a.so\n"),
            std::string::npos)
      << list.output;
  EXPECT_LT(list.output.find("\nadd "), list.output.find("\nnuonly "));
}

// NaN and infinities print as worksheets show them and read back in either case; a NaN
// operand of a built-in that computes with it is an invalid operation.
TEST(XfncallProgram, NonFiniteNumbersAndNaNOperands) {
  ts::testing::ScopedEnv unset("TESSARY_HOME", nullptr);
  struct Case {
    std::initializer_list<std::string> args;
    int status;
    std::string output;
  };
  const Case cases[] = {
      {{"Re", "nan"}, 0, "NaN\n"},
      {{"Re", "NaN+1i"}, 0, "NaN\n"},
      {{"Re", "(-mkMatrix 1 3 1 inf -Inf)"}, 0, "(-mkMatrix 1 3 1 Inf -Inf)\n"},
      {{"num2str", "nan"}, 0, "\"NaN\"\n"},
      {{"num2str", "-inf"}, 0, "\"-Inf\"\n"},
      {{"Tcheb", "1", "nan"}, 1, "error: floating point error\n"},
      {{"Ucheb", "1", "nan"}, 1, "error: floating point error\n"},
      {{"Var", "nan"}, 1, "error: floating point error\n"},
      {{"Stdev", "nan"}, 1, "error: floating point error\n"},
      {{"fhyper", "nan", "1", "2", "0.5"}, 1, "error: floating point error\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = run(c.args);
    SCOPED_TRACE(*c.args.begin());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.output, c.output);
  }
}

TEST(XfncallProgram, FindsTheBuildRegistryWithoutTessaryHome) {
  ts::testing::ScopedEnv unset("TESSARY_HOME", nullptr);
  const ProgramRun r = run({"-div", "1+2i", "3+4i"});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "0.44+0.080000000000000002i\n");
}

// Internal operators called out of their context answer an error and the program ends normally.
TEST(XfncallProgram, OperatorsOutOfTheirContextAnswerErrors) {
  ts::testing::ScopedEnv unset("TESSARY_HOME", nullptr);
  const ProgramRun bogus = run({"-BogusArraySelect", "1", "1"});
  EXPECT_EQ(bogus.status, 1) << bogus.output;
  EXPECT_EQ(bogus.output, "error: The range loop cannot run: its ranges or their targets are not of the right kind.\n");
  for (const char* arg : {"1", "\"text\"", "(-mkMatrix 1 1 0)"}) {
    const ProgramRun err = run({"-get_ERR", arg});
    EXPECT_EQ(err.status, 1) << arg << ": " << err.output;
    EXPECT_EQ(err.output, "error: This keyword or operator is not allowed here. (argument 1)\n");
  }
}

// With --keys an error prints its message key, as scripts that compare errors want; a key the
// message table does not hold prints as itself either way.
TEST(XfncallProgram, KeysOptionPrintsMessageKeys) {
  ts::testing::ScopedEnv unset("TESSARY_HOME", nullptr);
  const struct {
    std::initializer_list<std::string> args;
    std::string output;
  } cases[] = {
      {{"--keys", "-BogusArraySelect", "1", "1"}, "error: badRangeLoop\n"},
      {{"--keys", "-get_ERR", "1"}, "error: illegal context (argument 1)\n"},
      {{"--keys", "Var", "nan"}, "error: floating point error\n"},
      {{"Var", "nan"}, "error: floating point error\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = run(c.args);
    SCOPED_TRACE(*(c.args.begin() + 1));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, c.output);
  }
}

TEST(XfncallProgram, SaysWhatToSetWhenTheCollectorIsNotRegistered) {
  ts::testing::ScopedHome empty;
  const ProgramRun r = run({"-div", "1", "2"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("cannot create Orvantis.GarbageCollector11"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("set TESSARY_HOME"), std::string::npos) << r.output;
}

// A built-in the catalogue tables describe is listed with its arguments and description, the
// text Insert Function shows; an internal operator has none.
TEST(XfncallProgram, ListsTheCatalogueDescriptions) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  const ProgramRun list = run({"--list"});
  ASSERT_EQ(list.status, 0) << list.output;
  const auto line_of = [&](const std::string& name) {
    const size_t at = list.output.find("\n" + name + " ");
    if (at == std::string::npos) return std::string();
    return list.output.substr(at + 1, list.output.find('\n', at + 1) - at - 1);
  };
  const struct {
    const char* name;
    const char* described;
  } cases[] = {
      {"lsolve", ".so  (M, v)  Returns the vector x that solves M x = v, M a square nonsingular matrix."},
      {"root", ".so  (f(x), x)  Returns the x where f(x) is 0"},
      {"eigenvals", ".so  (M)  Returns the vector of the eigenvalues of the square matrix M."},
      {"pnorm", ".so  (x, mu, sigma)  Returns the cumulative probability of the normal distribution"},
  };
  for (const auto& c : cases) EXPECT_NE(line_of(c.name).find(c.described), std::string::npos) << line_of(c.name);
  const std::string internal = line_of("-div");
  ASSERT_FALSE(internal.empty());
  EXPECT_EQ(internal.substr(internal.size() - 3), ".so") << internal;
}

TEST(XfncallProgram, ListsNothingWithoutPacks) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  // The build registry lists the system's packs: forget them, keep the collector and manager.
  for (const char* key : {"Tessary\\Functions\\11", "Tessary\\Functions"})
    RegDeleteKeyA(HKEY_CLASSES_ROOT, key);
  const ProgramRun list = run({"--list"});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.output, "");
}

TEST(XfncallProgram, FunctionArgumentsAreCompiledByTheEngine) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  const ProgramRun built = run({"matrix", "2", "3", "(-lambda (i j) (-plus j (-mult i 10)))"});
  EXPECT_EQ(built.status, 0) << built.output;
  EXPECT_EQ(built.output, "(-mkMatrix 2 3 0 1 2 10 11 12)\n");
  // A literal first operand (the names are not i and j: the text "10 j" reads as 10i).
  const ProgramRun literal_first = run({"matrix", "2", "3", "(-lambda (r c) (-sub 10 c))"});
  EXPECT_EQ(literal_first.status, 0) << literal_first.output;
  EXPECT_EQ(literal_first.output, "(-mkMatrix 2 3 10 9 8 10 9 8)\n");
  const ProgramRun unknown = run({"matrix", "2", "2", "(-lambda (i j) (nosuch i j))"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.output.find("cannot compile the function: undefined variable"),
            std::string::npos)
      << unknown.output;
}

}  // namespace
