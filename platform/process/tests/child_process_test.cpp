// A child program over pipes: answers on standard output, standard error or descriptor 3,
// answers read up to a marker line, a program that does not answer in time, one that cannot
// start, and none left behind.
#include "platform/child_process.h"

#include <signal.h>
#include <unistd.h>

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
      // Standard error carries the answers alone; printed output goes nowhere.
      {"read line; echo noise; echo \"err:$line\" >&2", ChildProcess::AnswerPipe::standard_error,
       "err:hello\n"},
      // Descriptor 3 carries the answers alone; printed output goes nowhere.
      {"read line; echo noise; echo noise >&2; echo \"fd3:$line\" >&3",
       ChildProcess::AnswerPipe::descriptor_3, "fd3:hello\n"},
      // Standard output alone; errors stay on ours.
      {"read line; echo \"out:$line\"; echo err >&2",
       ChildProcess::AnswerPipe::standard_output_only, "out:hello\n"},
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

// Answers end at a marker line; what follows it is kept for the next read.
TEST(ChildProcess, ReadsToAMarkerLine) {
  ChildProcess p;
  std::string error;
  // Echoes each line back; "big" sends a long answer in many writes.
  ASSERT_TRUE(p.start({"/bin/sh", "-c",
                       "while read line; do if [ \"$line\" = big ]; then i=0; "
                       "while [ $i -lt 2000 ]; do echo 0123456789; i=$((i+1)); done; "
                       "else echo \"$line\"; fi; done"},
                      ChildProcess::AnswerPipe::standard_output, error))
      << error;
  std::string pending, answer;
  // Two answers sent at once: the first read stops at its marker, the second finds its own
  // already pending.
  ASSERT_TRUE(p.write_all("one\nEND1\ntwo\nEND2\n"));
  EXPECT_EQ(p.read_to_marker("END1\n", pending, answer, 1000, 5000), ChildProcess::Read::data);
  EXPECT_EQ(answer, "one\n");
  answer.clear();
  EXPECT_EQ(p.read_to_marker("END2\n", pending, answer, 1000, 5000), ChildProcess::Read::data);
  EXPECT_EQ(answer, "two\n");
  EXPECT_EQ(pending, "");

  // A long answer keeps its first bytes only, and the marker after it is still found.
  answer.clear();
  ASSERT_TRUE(p.write_all("big\nEND3\n"));
  EXPECT_EQ(p.read_to_marker("END3\n", pending, answer, 25, 5000), ChildProcess::Read::data);
  EXPECT_EQ(answer, "0123456789\n0123456789\n012");
  EXPECT_EQ(pending, "");

  // The marker's name without its line end is no marker: no answer in time.
  answer.clear();
  ASSERT_TRUE(p.write_all("END4 not yet\n"));
  EXPECT_EQ(p.read_to_marker("END4\n", pending, answer, 1000, 200), ChildProcess::Read::timeout);

  // A program that ends before its marker.
  p.stop();
  answer.clear();
  EXPECT_EQ(p.read_to_marker("END5\n", pending, answer, 1000, 200), ChildProcess::Read::closed);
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

// A program in a group of its own ends with every process it started, even one that ignores
// the polite signal; the group leader's goodbye is read before the group is ended.
TEST(ChildProcess, AGroupOfItsOwnLeavesNoProcessBehind) {
  ChildProcess p;
  std::string error;
  ASSERT_TRUE(p.start({"/bin/sh", "-c",
                       "(trap '' TERM; exec sleep 60) & echo \"started $!\"; "
                       "read line; echo \"bye:$line\"; exec sleep 60"},
                      ChildProcess::AnswerPipe::standard_output, error,
                      ChildProcess::Group::own))
      << error;
  const pid_t group = p.pid();
  EXPECT_EQ(::getpgid(group), group);
  std::string first;
  while (first.find('\n') == std::string::npos &&
         p.read_some(first, 5000) == ChildProcess::Read::data) {
  }
  ASSERT_EQ(first.rfind("started ", 0), 0u) << first;
  const pid_t grandchild = static_cast<pid_t>(std::stol(first.substr(8)));
  EXPECT_EQ(::getpgid(grandchild), group);
  p.stop("quit\n", 200);
  EXPECT_FALSE(p.running());
  EXPECT_NE(::kill(-group, 0), 0);  // no process of the group is left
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
