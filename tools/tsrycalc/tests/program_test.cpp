// The tsrycalc program: exit status, messages, standard input, and the example scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct ProgramRun {
  int status;
  std::string out;  // standard output and error, in order
};

std::string shell_quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the program with the arguments; `input` goes to its standard input.
ProgramRun run(const std::vector<std::string>& args, const std::string& input = {}) {
  // A file of its own: test programs run side by side.
  std::string in_file = ::testing::TempDir() + "tsrycalc_input_XXXXXX";
  const int fd = mkstemp(in_file.data());
  if (fd < 0) return {-1, "no temporary file"};
  close(fd);
  std::ofstream(in_file, std::ios::binary) << input;
  std::string command = shell_quoted(TSRYCALC_PROGRAM);
  for (const std::string& a : args) command += ' ' + shell_quoted(a);
  command += " < " + shell_quoted(in_file) + " 2>&1";
  ProgramRun result{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.out.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::remove(in_file.c_str());
  return result;
}

TEST(Program, ScriptFromStandardInput) {
  const ProgramRun r = run({}, "(-DEFINE a 2)\n(-EVAL (-mult a 21))\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "2: 42\n");
  EXPECT_EQ(run({"-"}, "(-EVAL 1)\n").out, "1: 1\n");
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
      {{}, "(-EVAL 1)\n\n; note\n(-EVAL (f\n", "line 4: cannot read the request\n"},
      {{}, "(-EVAL 1)\n@update 9 (-EVAL 2)\n", "line 2: there is no request 9\n"},
      {{}, "@bogus\x01\n", "line 1: unknown directive @bogus\\x01\n"},
      {{"--tol", "2"}, "", "tsrycalc: --tol takes a number from 0 to 1\n"},
      {{"--origin", "0.5"}, "", "tsrycalc: --origin takes a whole number from -16000000 to 16000000\n"},
      {{"--frob"}, "", "tsrycalc: unknown option --frob\n"},
      {{"a.req", "b.req"}, "", "tsrycalc: only one script at a time\n"},
      {{"/nonexistent/script.req"}, "", "tsrycalc: cannot read /nonexistent/script.req\n"},
      {{TS_EXAMPLES_DIR}, "", "tsrycalc: cannot read " TS_EXAMPLES_DIR "\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = run(c.args, c.input);
    EXPECT_EQ(r.status, 2) << c.input;
    EXPECT_EQ(r.out.substr(0, c.out.size()), c.out) << c.input;
  }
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
      "13: (-mkMatrix 2 2 0.29999999999999999 -0.10000000000000001 -0.20000000000000001 "
      "0.40000000000000002)\n";
  EXPECT_EQ(r.out, "3: 3.25\n" + rest + "3: 30.25\n" + rest);
}

TEST(Program, EveryExampleCalculates) {
  for (const char* name : {"intro", "units", "functions", "solve", "symbolic"}) {
    const ProgramRun r = run({std::string(TS_EXAMPLES_DIR) + "/" + name + ".req"});
    EXPECT_EQ(r.status, 0) << name << "\n" << r.out;
    EXPECT_FALSE(r.out.empty()) << name;
  }
}

}  // namespace
