// A command session over a shell: each command's answer ends at its own marker, a program
// that stops answering or ends is ended, and the session starts afresh.
#include "platform/command_session.h"

#include <signal.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using ts::ChildProcess;
using ts::CommandSession;

// The shell runs each command, then prints the marker on the line after it.
std::string shell_framed(const std::string& command, const std::string& marker) {
  return command + "\necho " + marker + "\n";
}

bool start_shell(CommandSession& session) {
  std::string error;
  const bool started = session.start({"/bin/sh"}, ChildProcess::AnswerPipe::standard_output, error);
  EXPECT_TRUE(started) << error;
  return started;
}

TEST(CommandSession, EachAnswerEndsAtItsOwnMarker) {
  struct Case {
    const char* command;
    size_t max_answer;
    const char* want;
  };
  const Case cases[] = {
      {"echo one", 1 << 20, "one\n"},
      // Lines that look like another command's marker are part of the answer.
      {"echo __t_1__; echo two", 1 << 20, "__t_1__\ntwo\n"},
      {"true", 1 << 20, ""},
      // The answer is cut at its bound; the rest up to the marker is read and dropped.
      {"echo abcdefgh", 4, "abcd"},
      {"echo three", 1 << 20, "three\n"},
  };
  CommandSession session("__t_", "exit\n");
  ASSERT_TRUE(start_shell(session));
  for (const Case& c : cases) {
    std::string answer;
    EXPECT_TRUE(session.run([&](const std::string& m) { return shell_framed(c.command, m); }, answer, 10000,
                            c.max_answer))
        << c.command;
    EXPECT_EQ(answer, c.want) << c.command;
  }
}

TEST(CommandSession, AProgramThatStopsAnsweringOrEndsIsEnded) {
  struct Case {
    const char* command;
    int timeout_ms;
  };
  const Case cases[] = {
      // No marker within the time: a late answer must not pass for the next command's.
      {"sleep 30", 200},
      // The program ends before its marker.
      {"exit 3", 10000},
  };
  for (const Case& c : cases) {
    CommandSession session("__t_", "exit\n");
    ASSERT_TRUE(start_shell(session));
    const pid_t pid = session.pid();
    std::string answer = "stale";
    EXPECT_FALSE(session.run([&](const std::string& m) { return shell_framed(c.command, m); }, answer, c.timeout_ms,
                             1 << 20))
        << c.command;
    EXPECT_EQ(answer, "") << c.command;
    EXPECT_FALSE(session.running()) << c.command;
    // None is left behind.
    EXPECT_NE(kill(pid, 0), 0) << c.command;
    // A session that is not running answers nothing, and starts again.
    EXPECT_FALSE(session.run([&](const std::string& m) { return shell_framed("echo x", m); }, answer, 1000, 1 << 20));
    ASSERT_TRUE(start_shell(session));
    EXPECT_TRUE(session.run([&](const std::string& m) { return shell_framed("echo again", m); }, answer, 10000, 1 << 20));
    EXPECT_EQ(answer, "again\n");
  }
}

}  // namespace
