// A child program over pipes: answers on standard output or on descriptor 3, a program that
// does not answer in time, one that cannot start, and none left behind.
#include "platform/child_process.h"

#include <signal.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using ts::ChildProcess;

std::string read_until(ChildProcess& p, size_t bytes) {
  std::string got;
  while (got.size() < bytes && p.read_some(got, 5000) == ChildProcess::Read::data) {
  }
  return got;
}

TEST(ChildProcess, AnswersComeBackOnTheChosenPipe) {
  struct Case {
    const char* script;
    ChildProcess::AnswerPipe pipe;
    const char* want;
  };
  const Case cases[] = {
      // Errors share standard output.
      {"read line; echo \"out:$line\"; echo err >&2", ChildProcess::AnswerPipe::standard_output,
       "out:hello\nerr\n"},
      // Descriptor 3 carries the answers alone; printed output goes nowhere.
      {"read line; echo noise; echo noise >&2; echo \"fd3:$line\" >&3",
       ChildProcess::AnswerPipe::descriptor_3, "fd3:hello\n"},
  };
  for (const Case& c : cases) {
    ChildProcess p;
    std::string error;
    ASSERT_TRUE(p.start({"/bin/sh", "-c", c.script}, c.pipe, error)) << error;
    ASSERT_TRUE(p.write_all("hello\n"));
    EXPECT_EQ(read_until(p, std::string(c.want).size()), c.want) << c.script;
    // The program ended: the pipe reports it closed.
    std::string rest;
    EXPECT_EQ(p.read_some(rest, 5000), ChildProcess::Read::closed);
    EXPECT_EQ(rest, "");
  }
}

TEST(ChildProcess, SilentProgramsTimeOutAndAreEndedByStop) {
  ChildProcess p;
  std::string error, got;
  // Ignores the end of its input and the polite signals: only the kill ends it.
  ASSERT_TRUE(p.start({"/bin/sh", "-c", "trap '' TERM HUP INT; exec sleep 30"},
                      ChildProcess::AnswerPipe::standard_output, error))
      << error;
  const pid_t pid = p.pid();
  EXPECT_EQ(p.read_some(got, 100), ChildProcess::Read::timeout);
  p.stop("bye\n");
  EXPECT_FALSE(p.running());
  EXPECT_NE(::kill(pid, 0), 0);  // ended and reaped
  EXPECT_FALSE(p.write_all("x"));
  EXPECT_EQ(p.read_some(got, 10), ChildProcess::Read::closed);
}

TEST(ChildProcess, ProgramsThatCannotStart) {
  ChildProcess p;
  std::string error;
  EXPECT_FALSE(p.start({"/nonexistent/program"}, ChildProcess::AnswerPipe::standard_output, error));
  EXPECT_NE(error.find("cannot be started"), std::string::npos) << error;
  EXPECT_FALSE(p.start({"no-such-program-on-the-path-xyz"},
                       ChildProcess::AnswerPipe::descriptor_3, error));
  EXPECT_FALSE(p.start({}, ChildProcess::AnswerPipe::standard_output, error));
  EXPECT_FALSE(p.running());
}

}  // namespace
