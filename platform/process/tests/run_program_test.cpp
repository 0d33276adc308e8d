// A program run to its end: what it prints captured apart, large output on both pipes at once,
// its exit status or signal, and a program that cannot start.
#include "platform/run_program.h"

#include <signal.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RunProgram, CapturesOutputAndErrorsApartWithTheExitStatus) {
  std::string out, err;
  const ts::ProgramRun run = ts::run_program({"sh", "-c", "echo out; echo err >&2; exit 3"}, &out, &err);
  EXPECT_TRUE(run.problem.empty()) << run.problem;
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.code, 3);
  EXPECT_FALSE(run.succeeded());
  EXPECT_EQ(out, "out\n");
  EXPECT_EQ(err, "err\n");
}

TEST(RunProgram, ReadsBothPipesWhileEitherFills) {
  // Far more than a pipe holds, on errors first: reading only the output would hang.
  std::string out, err;
  const ts::ProgramRun run =
      ts::run_program({"sh", "-c", "head -c 300000 /dev/zero >&2; head -c 200000 /dev/zero"}, &out, &err);
  EXPECT_TRUE(run.succeeded()) << run.problem;
  EXPECT_EQ(out.size(), 200000u);
  EXPECT_EQ(err.size(), 300000u);
}

TEST(RunProgram, ReportsASignalAndAProgramThatCannotStart) {
  const ts::ProgramRun killed = ts::run_program({"sh", "-c", "kill -TERM $$"}, nullptr, nullptr);
  EXPECT_TRUE(killed.problem.empty()) << killed.problem;
  EXPECT_FALSE(killed.exited);
  EXPECT_EQ(killed.signal, SIGTERM);

  std::string out;
  const ts::ProgramRun missing = ts::run_program({"/nonexistent/program"}, &out, nullptr);
  EXPECT_NE(missing.problem.find("cannot start /nonexistent/program"), std::string::npos) << missing.problem;
  EXPECT_TRUE(out.empty());
}

}  // namespace
