// Running scripts: calls and parameters, loops, errors and their messages.
#include <gtest/gtest.h>

#include "flo2/version.h"
#include "script_fixture.h"

using flo2_test::Script;

TEST(Calls, SignaturesInParameterErrors) {
  struct Case {
    const char* call;
    const char* message;
  } cases[] = {
      {"f(1)", "function requires additional parameter(s), too few specified: f(a, b)"},
      {"f(1, 2, 3)", "function expecting fewer parameters, too many specified: f(a, b)"},
      {"f()", "function  expects additional parameter(s): f(a, b)"},
      {"g(1)", "function does not require parameters: g()"},
      {"f(1, c:=2)",
       "the specified optional parameter is not defined for the function %n optional parameter "
       "names must match function definition: f(a, b)"},
      {"f(1, u)", "unassigned variable  used as parameter to function: u"},
      {"f('g', 2)", "function parameter not defined as a function name placeholder: a"},
      {"h(1)", "function expecting function name to fill function name placeholder: (temp)"},
      {"undefined_fn(1)", "function is not defined: undefined_fn"},
      {"sin(1, 2)", "function expecting fewer parameters, too many specified: sin"},
      {"sin(x:=1)", "built-in functions do not support optional parameters: sin"},
  };
  for (const Case& c : cases) {
    Script s;
    const std::string text = std::string("function f(a, b)\n f = a + b\nend\nfunction g()\n g = 1\nend\n") +
                             "function h('p')\n h = p(1)\nend\nx = 0;\ny = " + c.call + ";\n";
    ASSERT_EQ(s.compile(text), 0) << s.compile_error;
    EXPECT_FALSE(s.run()) << c.call;
    EXPECT_EQ(s.error(), c.message) << c.call;
  }
}

TEST(Calls, UnassignedVariablesAndTemporariesInMessages) {
  Script s;
  ASSERT_EQ(s.compile("y = x + 1;\n"), 0);
  EXPECT_FALSE(s.run());
  EXPECT_EQ(s.error(), "unassigned variable used in expression: x");
  EXPECT_EQ(s.exec->getLineNo(), 1);

  Script t;
  t.root.addSymbol("$tmp9", nullptr);
  t.root.addInstruction(1, t.root.addSymbol("y", nullptr), t.root.findSymbol("$tmp9"),
                        t.root.findSymbol("$tmp9"));
  EXPECT_FALSE(t.run());
  EXPECT_EQ(t.error(), "unassigned variable used in expression: (temp)");
}

TEST(Calls, OptionalNamedAndPlaceholderParameters) {
  Script s;
  ASSERT_TRUE(s.compile_and_run(
      "function f(a, b:=10, c:=-2)\n f = a + b * c\nend\n"
      "function twice('op', x)\n twice = op(op(x))\nend\n"
      "function inc(v)\n inc = v + 1\nend\n"
      "r1 = f(1);\nr2 = f(1, 2);\nr3 = f(1, c:=3);\nr4 = twice('inc', 5);\n"))
      << s.compile_error << s.error();
  EXPECT_EQ(s.scalar("r1"), -19);
  EXPECT_EQ(s.scalar("r2"), -3);
  EXPECT_EQ(s.scalar("r3"), 31);
  EXPECT_EQ(s.scalar("r4"), 7);
}

TEST(Calls, ArgumentsComeBackChangedAndRecursionRunsCopies) {
  Script s;
  ASSERT_TRUE(s.compile_and_run(
      "function bump(v)\n v = v + 1\n bump = 0\nend\n"
      "function fact(n)\n if n <= 1\n  fact = 1\n else\n  fact = n * fact(n - 1)\n end\nend\n"
      "x = 5;\nd = bump(x);\ne = bump(7);\nr = fact(6);\n"))
      << s.compile_error << s.error();
  EXPECT_EQ(s.scalar("x"), 6);
  EXPECT_EQ(s.scalar("r"), 720);
  CModule* fact = s.root.findFunction("_fact");
  ASSERT_NE(fact, nullptr);
  EXPECT_NE(fact->findFunction("_fact"), nullptr);  // the copy stays in the caller
}

TEST(Calls, RunawayRecursionFails) {
  Script s;
  ASSERT_EQ(s.compile("function f(n)\n f = f(n + 1)\nend\ny = f(1);\n"), 0);
  EXPECT_FALSE(s.run());
  EXPECT_EQ(s.exec->getErrorCode(), CExecute::kOutOfMemory);
}

TEST(Loops, ForRangesAndTheLoopVariable) {
  Script s;
  ASSERT_TRUE(s.compile_and_run(
      "t = 0;\nfor i in 1:3\n t = t + i;\n if i == 1\n  first = i;\n end\nend\n"
      "for z in {1 + 1i, 2}\n last = z;\nend\n"
      "n = 0; repeat; n = n + 1; until n >= 4\n"
      "k = 0; while 1\n k = k + 1;\n if k == 3; break; end\nend\n"));
  EXPECT_EQ(s.scalar("t"), 6);
  EXPECT_EQ(s.scalar("i"), 3);
  EXPECT_EQ(s.scalar("first"), 1);  // not changed by later steps
  EXPECT_TRUE(s.value("last")->isComplex());
  EXPECT_EQ(s.scalar("last"), 2);
  EXPECT_EQ(s.scalar("n"), 4);
  EXPECT_EQ(s.scalar("k"), 3);
}

TEST(Loops, ABodyThatMakesTheVariableAMatrixIsHarmless) {
  Script s;
  ASSERT_TRUE(s.compile_and_run("c = 0;\nfor i in 1:3\n i = {7, 8};\n c = c + 1;\nend\n"));
  EXPECT_EQ(s.scalar("c"), 3);
  EXPECT_EQ(s.elements("i"), (std::vector<double>{7, 8}));
}

TEST(Errors, UserErrorsAndStepsThatCannotRepeat) {
  Script text;
  ASSERT_EQ(text.compile("error(\"bad input\")\n"), 0);
  EXPECT_FALSE(text.run());
  EXPECT_EQ(text.error(), "user-defined error: bad input");

  Script number;
  ASSERT_EQ(number.compile("error(0x)\n"), -1);  // not a number: syntax error
  Script code;
  ASSERT_EQ(code.compile("error(0.5)\n"), 0);
  EXPECT_FALSE(code.run(100));
  EXPECT_TRUE(code.exec->checkErrorState());
  EXPECT_EQ(code.exec->step(), 0);
  Script sized;
  ASSERT_EQ(sized.compile("error(24320)\n"), 0);
  EXPECT_FALSE(sized.run());
  EXPECT_EQ(sized.error(), "input matrix is singular to working precision");
}

TEST(Errors, NewWithBadOrHugeSizes) {
  struct Case {
    const char* script;
    int code;
  } cases[] = {
      {"x = new(0);", 0x10001A00},
      {"x = new(2, 0);", 0x10001B00},
      {"x = new({1, 2});", 0x10001C00},
      {"x = new(1e18, 1e18);", 0x10000C00},
      {"x = new(complex, 3e9);", 0x10000C00},
      {"x = 1:1e300;", 0x10000C00},
  };
  for (const Case& c : cases) {
    Script s;
    ASSERT_EQ(s.compile(c.script + std::string("\n")), 0);
    EXPECT_FALSE(s.run()) << c.script;
    EXPECT_EQ(s.exec->getErrorCode(), c.code) << c.script;
  }
  Script ok;
  ASSERT_TRUE(ok.compile_and_run("a = new(5); b = new(5, 1); c = new(1, 5); d = new(complex, 2, 2);\n"));
  EXPECT_TRUE(ok.value("a")->isVector());
  EXPECT_TRUE(ok.value("b")->isMatrix());
  EXPECT_TRUE(ok.value("c")->isVector());
  EXPECT_TRUE(ok.value("d")->isComplex());
}

TEST(Errors, ResetRestartsTheRoot) {
  Script s;
  ASSERT_EQ(s.compile("x = 1;\ny = u;\n"), 0);
  EXPECT_FALSE(s.run());
  EXPECT_EQ(s.exec->reset(), 1);
  EXPECT_FALSE(s.exec->checkErrorState());
  s.root.setDataValuefromSymbol("u", new CRealScalar(4));
  while (s.exec->step()) {
  }
  EXPECT_FALSE(s.exec->checkErrorState());
  EXPECT_EQ(s.scalar("y"), 4);
  CExecute empty;
  EXPECT_EQ(empty.reset(), -1);
}

TEST(Errors, BadIndicesInInstructionsFailInsteadOfReading) {
  const int bad[][4] = {{1, 500, 1, 1},  {1, 1, 1, 900},  {23, 100000, -1, -1},
                        {27, -7, -1, -1}, {5, 1, -3, -1},  {2, 1, -1, -1},
                        {30, 1, 1, 77},   {47, 1, -1, -1}, {21, 88, -1, -1}};
  for (const auto& in : bad) {
    Script s;
    const int x = s.root.addSymbol("x", new CRealScalar(1));
    ASSERT_EQ(x, 1);
    s.root.addInstruction(in[0], in[1], in[2], in[3]);
    EXPECT_FALSE(s.run()) << in[0];
    EXPECT_EQ(s.exec->getErrorCode(), CExecute::kNotSupported) << in[0];
  }
  // A host's removeSymbol renumbers the symbols under compiled code: errors, never crashes.
  Script s;
  ASSERT_EQ(s.compile("a = 1; b = 2; c = a + b;\n"), 0);
  s.root.removeSymbol("a");
  s.run();  // whatever it computes, it stays inside the tables (checked under the sanitizers)
  EXPECT_EQ(s.root.findSymbol("a"), 0);
}

TEST(Version, TextOfTheBuildStamp) {
  std::string v;
  getFLOVersion(v);
  EXPECT_EQ(v, "1.1  Build 103-56-19");
}

TEST(Calls, ReturnLeavesTheFunctionAndRedefinitionReplaces) {
  Script s;
  ASSERT_TRUE(s.compile_and_run(
      "function f(x)\n f = 1\n if x > 0\n  f = 2\n  return\n end\n f = 3\nend\n"
      "function g()\n g = 1\nend\nfunction g()\n g = 2\nend\n"
      "a = f(1);\nb = f(-1);\nr = g();\n"
      "n = 0;\nfor i in 1:10\n for j in 1:10\n  if j > 2; break; end\n  n = n + 1;\n end\nend\n"))
      << s.compile_error << s.error();
  EXPECT_EQ(s.scalar("a"), 2);
  EXPECT_EQ(s.scalar("b"), 3);
  EXPECT_EQ(s.scalar("r"), 2);
  EXPECT_EQ(s.root.numFunctions(), 2);
  EXPECT_EQ(s.scalar("n"), 20);
}
