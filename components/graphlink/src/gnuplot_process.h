// The graphing program as a child process over pipes: commands in on its standard input, its
// messages (errors and printed answers) read back from its standard error up to a marker line
// the link prints after each command. Its standard output is not read.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/child_process.h"

namespace graphlink {

class GnuplotProcess {
 public:
  GnuplotProcess() = default;
  ~GnuplotProcess() { stop(); }
  GnuplotProcess(const GnuplotProcess&) = delete;
  GnuplotProcess& operator=(const GnuplotProcess&) = delete;

  // Starts `program` (an absolute path); false with the reason in `error`.
  bool start(const std::string& program, std::string& error);
  bool running() const { return child_.running(); }
  pid_t pid() const { return child_.pid(); }
  // Sends `commands` and reads what the program writes to its standard error until it has run
  // them, at most `max_answer` bytes kept. False when the program is gone or does not answer
  // within `timeout_ms`; it is then ended.
  bool execute(const std::string& commands, std::string& answer, int timeout_ms,
               size_t max_answer = 1 << 20);
  // Asks the program to end, waits a little, then ends it; never leaves it behind.
  void stop() { child_.stop("exit\n"); }

 private:
  ts::ChildProcess child_;
  unsigned serial_ = 0;
  std::string pending_;  // read beyond the last marker
};

}  // namespace graphlink
