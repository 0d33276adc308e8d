// Compiling: precedence, instruction shapes, syntax-error reports and include nesting.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "script_fixture.h"

using flo2_test::Script;

namespace {

std::vector<double> run_and_read(const std::string& text, const char* name) {
  Script s;
  EXPECT_TRUE(s.compile_and_run(text)) << text << ": " << s.compile_error << s.error();
  return s.elements(name);
}

}  // namespace

TEST(Precedence, OperatorsBindAsTheTableSays) {
  struct Case {
    const char* script;
    std::vector<double> expected;
  } cases[] = {
      {"a = 2; b = 2; r = -a^b;", {-4}},         // -(a^b)
      {"a = 2; b = 3; r = -a*b;", {-6}},
      {"a = 2; b = 0; r = ~a^b;", {1}},          // (~a)^b = 0^0
      {"a = 0; r = ~a';", {1}},
      {"a = 1; b = 2; c = 2; r = a&b==c;", {1}},  // a&(b==c)
      {"a = 1; b = 3; r = a:b+1;", {2, 3, 4}},     // (a:b)+1
      {"r = 1 + 2 * 3 - 4 / 2;", {5}},
      {"r = 2^3^2;", {64}},                       // left-associative
      {"r = 1 < 2 == 1;", {1}},
      {"r = 1 | 0 & 0;", {0}},                    // same level, left to right
      {"r = 10:-3:1;", {10, 7, 4, 1}},
      {"r = 3:1;", {3, 2, 1}},                    // the step follows the direction
  };
  for (const Case& c : cases) EXPECT_EQ(run_and_read(c.script, "r"), c.expected) << c.script;
}

TEST(Listing, AssignmentsRetargetOperatorsOrCopyTemporaries) {
  Script sum;
  ASSERT_EQ(sum.compile("a = 1; b = 2; x = a + b\n"), 0);
  // 51 5 (a), 51 5 (b), 1 (x, a, b), print
  EXPECT_EQ(sum.opcodes(), (std::vector<int>{51, 5, 51, 5, 1, 50}));

  Script logic;
  ASSERT_EQ(logic.compile("a = 1; b = 2; x = a & b;\n"), 0);
  EXPECT_EQ(logic.opcodes(), (std::vector<int>{51, 5, 51, 5, 31, 5, 16}));

  Script literal;
  ASSERT_EQ(literal.compile("x = 3\n"), 0);
  EXPECT_EQ(literal.opcodes(), (std::vector<int>{51, 5, 50}));
  EXPECT_EQ(literal.root.findSymbol("$3") > 0, true);

  Script call;
  ASSERT_EQ(call.compile("y = f(2);\n"), 0);
  EXPECT_EQ(call.opcodes(), (std::vector<int>{73, 51, 47, 21, 65, 74, 5, 5, 16}));

  Script nothing;
  ASSERT_EQ(nothing.compile("break\nreturn\n\n;\n"), 0);
  EXPECT_TRUE(nothing.opcodes().empty());
}

TEST(Listing, AFullSlotTableUsesSlotZeroUntilTheLineEnds) {
  std::string text = "a = 1; x = ";
  for (int i = 0; i < 600; ++i) text += "(a&";
  text += "a";
  for (int i = 0; i < 600; ++i) text += ")";
  text += ";\n";
  Script s;
  ASSERT_EQ(s.compile(text), 0) << s.compile_error;
  EXPECT_GT(s.root.findSymbol("$tmp0"), 0);
  EXPECT_TRUE(s.run()) << s.error();
  EXPECT_EQ(s.scalar("x"), 1);
}

TEST(Listing, IfElseifElseChainsReachTheEnd) {
  const char* text =
      "function pick(v)\n"
      "  if v == 1\n    pick = 10\n  elseif v == 2\n    pick = 20\n"
      "  elseif v == 3\n    pick = 30\n  else\n    pick = 40\n  end\n"
      "end\n"
      "r = {pick(1), pick(2), pick(3), pick(4)};\n"
      "if 0; z = 1; end\n";
  EXPECT_EQ(run_and_read(text, "r"), (std::vector<double>{10, 20, 30, 40}));
}

TEST(Listing, BlocksOnOneLineAndPrintedStatements) {
  Script s;
  ASSERT_TRUE(s.compile_and_run("x = 0; if 1; x = 5; end\nwhile x < 7\n x = x + 1\nend\n"));
  EXPECT_EQ(s.scalar("x"), 7);
  // The statement inside the while block prints its value on each pass.
  EXPECT_EQ(s.texts.size(), 2u);
}

TEST(Compile, EmptyLinesAndTheLastLineWithoutLineEnd) {
  Script s;
  std::istringstream in("\n;\nx = 4");
  CParser p(&in, "t");
  int debug = 0;
  EXPECT_EQ(p.lineParse(&s.root, &debug), 1);
  EXPECT_EQ(p.lineParse(&s.root, &debug), 1);
  EXPECT_EQ(p.lineParse(&s.root, &debug), 0);  // compiled, but the line's close does not run
  EXPECT_EQ(s.opcodes(), (std::vector<int>{51, 5}));
  CParser none;
  EXPECT_EQ(none.lineParse(&s.root, &debug), 0);
  EXPECT_EQ(none.getErrorString(), "Parser requires input stream for execution");
}

TEST(Compile, DebugToggleAndLineInformation) {
  Script s;
  std::istringstream in("$debug\n\n  x = 1 // note\n");
  CParser p(&in, "file.lws");
  int debug = 0;
  EXPECT_EQ(p.lineParse(&s.root, &debug), 1);
  EXPECT_EQ(debug, 1);
  EXPECT_EQ(p.lineParse(&s.root, &debug), 1);
  EXPECT_EQ(p.lineParse(&s.root, &debug), 1);
  // "$debug" (line 1) and the assignment (line 3) have line information; the empty line none.
  std::vector<int> lines;
  int p0, p1, p2;
  for (int i = 0; i < s.root.numInstructions(); ++i)
    if (s.root.getInstruction(i, p0, p1, p2) == 61) {
      EXPECT_STREQ(s.root.getSymbolName(p0), "file.lws");
      lines.push_back(p1);
    }
  EXPECT_EQ(lines, (std::vector<int>{1, 3}));
  EXPECT_EQ(p.getLineNo(), 3);
}

TEST(SyntaxErrors, ReportsCarryTheLineAndItsDiagnosis) {
  struct Case {
    const char* line;
    const char* diagnosis;
  } cases[] = {
      {"x = 1 +", "\r\n>> incomplete expression"},
      {"x = (1", "\r\n>> unexpected parenthesis or incomplete statement"},
      {"x = 1)", "\r\n>> unexpected parenthesis or incomplete statement"},
      {"function f(", "\r\n>> incomplete function declaration"},
      {"x = a[1", "\r\n>> incomplete index specification"},
      {"x = {1", "\r\n>> incomplete static array specification"},
      {"x = {1,", "\r\n>> incomplete static array specification"},
      {"x = 1,", "\r\n>> unexpected list separator or incomplete statement"},
      {"function f(a, b:=)", "\r\n>> invalid function specification: invalid optional parameter expression"},
      {"function f(a:=1, b)", "\r\n>> invalid function specification: non-optional following optional"},
  };
  for (const Case& c : cases) {
    Script s;
    EXPECT_EQ(s.compile(std::string("a = 1\n") + c.line + "\n"), -1) << c.line;
    EXPECT_EQ(s.compile_error, std::string("syntax error: \r\n\t") + c.line + "\r\n" + c.diagnosis)
        << c.line;
  }
}

TEST(SyntaxErrors, AnErrorVoidsTheModuleAndDropsUnfinishedFunctions) {
  Script s;
  EXPECT_EQ(s.compile("y = 2\nfunction f(a)\n  b = a +\nend\n"), -1);
  EXPECT_EQ(s.root.findFunction("_f"), nullptr);
  EXPECT_EQ(s.root.findSymbol("_f"), 0);
  for (int op : s.opcodes()) EXPECT_EQ(op, 0);
}

TEST(SyntaxErrors, HostileTextFailsCleanly) {
  const std::string deep = std::string(20000, '(') + "1" + std::string(20000, ')');
  Script s;
  std::istringstream in("x = " + deep + "\n");
  CParser p(&in, "deep");
  int debug = 0;
  EXPECT_EQ(p.lineParse(&s.root, &debug), 2);
  EXPECT_NE(p.getErrorString().find("parser stack overflow"), std::string::npos);

  Script longname;
  EXPECT_EQ(longname.compile("x = " + std::string(300, 'a') + "\n"), -1);
  EXPECT_NE(longname.compile_error.find("token longer than 255 characters"), std::string::npos);

  Script huge;
  EXPECT_TRUE(huge.compile_and_run("x = 1" + std::string(200, '0') + "e999;\n"));
  EXPECT_TRUE(std::isinf(huge.scalar("x")));

  Script nul;
  EXPECT_EQ(nul.compile(std::string("x = 1\0;\n", 8)), -1);
}

class Includes : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("flo2_inc_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string write(const char* name, const std::string& text) {
    const auto path = dir_ / name;
    std::ofstream(path) << text;
    return path.string();
  }
  std::filesystem::path dir_;
};

TEST_F(Includes, IncludedFilesCompileAndRestoreTheLineNumber) {
  const std::string inc = write("inc.lws", "b = 2\n\nc = 3\n");
  Script s;
  ASSERT_EQ(s.compile("a = 1\nload \"" + inc + "\"\nd = 4\n", "host"), 0) << s.compile_error;
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.scalar("c"), 3);
  // The last line information names the host again, at line 3.
  int p0, p1, p2, last = -1;
  for (int i = 0; i < s.root.numInstructions(); ++i)
    if (s.root.getInstruction(i, p0, p1, p2) == 61) last = i;
  s.root.getInstruction(last, p0, p1, p2);
  EXPECT_STREQ(s.root.getSymbolName(p0), "host");
  EXPECT_EQ(p1, 3);
}

TEST_F(Includes, NestingErrorsAndMissingFiles) {
  const std::string open = write("open.lws", "while 1\n x = 1\n");
  Script s202;
  EXPECT_EQ(s202.compile("load \"" + open + "\"\n"), -1);
  EXPECT_EQ(s202.compile_error, "end of input reached before complete statement");

  const std::string extra = write("extra.lws", "end\n");
  Script s203;
  EXPECT_EQ(s203.compile("while 0\nload \"" + extra + "\"\n"), -1);
  EXPECT_EQ(s203.compile_error, "nesting level mismatch - too many 'end' statements?");

  Script missing;
  EXPECT_EQ(missing.compile("load \"/nonexistent/x.lws\"\n"), -1);
  EXPECT_EQ(missing.compile_error,
            "Unable to open file '/nonexistent/x.lws': \r\n\tload \"/nonexistent/x.lws\"\r\n");

  Script unterminated;
  EXPECT_EQ(unterminated.compile("while 1\n x = 1\n"), -1);
  EXPECT_EQ(unterminated.compile_error, "end of input reached before complete statement");
}

TEST_F(Includes, AFileThatLoadsItselfStopsAtTheNestingLimit) {
  const std::string self = (dir_ / "self.lws").string();
  write("self.lws", "load \"" + self + "\"\n");
  Script s;
  EXPECT_EQ(s.compile("load \"" + self + "\"\n"), -1);
  EXPECT_NE(s.compile_error.find("Too many nested 'load' levels"), std::string::npos);
}

TEST(Threads, TwoThreadsCompileAtOnce) {
  auto work = [](int seed, bool* ok) {
    *ok = true;
    for (int round = 0; round < 200 && *ok; ++round) {
      Script s;
      const std::string text = "$debug\nfunction f(a)\n f = a * " + std::to_string(seed) +
                               "\nend\nwhile 0\nend\nr = f(" + std::to_string(round) + ");\n";
      if (s.compile(text) != 0 || s.debug != 1 || !s.run() ||
          s.scalar("r") != static_cast<double>(round * seed))
        *ok = false;
    }
  };
  bool a = false, b = false;
  std::thread t1(work, 3, &a), t2(work, 7, &b);
  t1.join();
  t2.join();
  EXPECT_TRUE(a);
  EXPECT_TRUE(b);
}

TEST(Compile, LoadReadsOnlyRegularFiles) {
  Script s;
  EXPECT_EQ(s.compile("load \"/dev/zero\"\n"), -1);
  EXPECT_NE(s.compile_error.find("Unable to open file '/dev/zero'"), std::string::npos);
}
