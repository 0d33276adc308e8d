// The script program over pipes: bounded answers, errors that do not end it, and a program
// that does not answer or cannot start.
#include "octave_process.h"

#include <signal.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "testsupport/skip.h"

namespace {

using octavelink::OctaveProcess;

TEST(OctaveProcess, AnswersAreBoundedAndErrorsAreCaught) {
  if (std::system("command -v octave-cli >/dev/null 2>&1") != 0) TS_SKIP_WITHOUT("octave-cli");
  OctaveProcess p;
  std::string error, answer;
  ASSERT_TRUE(p.start("octave-cli", error)) << error;
  ASSERT_TRUE(p.execute("disp(repmat('x', 1, 100000))", answer, 20000, 1000));
  EXPECT_EQ(answer.size(), 1000u);
  EXPECT_EQ(answer.find_first_not_of('x'), std::string::npos);
  // An error does not end the program; lasterr holds it.
  ASSERT_TRUE(p.execute("error('it failed')", answer, 20000));
  ASSERT_TRUE(p.execute("lasterr", answer, 20000));
  EXPECT_EQ(answer, "ans = it failed\n");
  // A command that outlasts its time ends the program.
  const pid_t pid = p.pid();
  EXPECT_FALSE(p.execute("pause(30)", answer, 300));
  EXPECT_FALSE(p.running());
  EXPECT_NE(::kill(pid, 0), 0);
  EXPECT_FALSE(p.execute("1", answer, 1000));
}

TEST(OctaveProcess, ProgramsThatCannotServe) {
  OctaveProcess p;
  std::string error, answer;
  EXPECT_FALSE(p.start("/nonexistent/octave-cli", error));
  EXPECT_NE(error.find("cannot be started"), std::string::npos) << error;
  EXPECT_FALSE(p.running());
  // A program that is not the script program: it refuses the options and ends unanswered.
  ASSERT_TRUE(p.start("/bin/cat", error)) << error;
  EXPECT_FALSE(p.execute("disp(1)", answer, 300));
  EXPECT_FALSE(p.running());
}

}  // namespace
