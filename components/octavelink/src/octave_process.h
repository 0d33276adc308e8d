// The script program as a child process over pipes: commands in, printed answers out (its
// errors on the same pipe). Each command's answer ends at a marker line the link prints after
// it; answers are read up to a bound and within a time limit.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/child_process.h"

namespace octavelink {

class OctaveProcess {
 public:
  OctaveProcess() = default;
  ~OctaveProcess() { stop(); }
  OctaveProcess(const OctaveProcess&) = delete;
  OctaveProcess& operator=(const OctaveProcess&) = delete;

  // Starts `program` (found on PATH when it has no "/"); false with the reason in `error`.
  bool start(const std::string& program, std::string& error);
  bool running() const { return child_.running(); }
  pid_t pid() const { return child_.pid(); }
  // Sends `command` (caught errors go to lasterr) and reads its answer, at most
  // `max_answer` bytes kept. False when the process is gone or does not answer in time; it is
  // then ended.
  bool execute(const std::string& command, std::string& answer, int timeout_ms,
               size_t max_answer = 1 << 20);
  // Asks the program to end, waits a little, then ends it; never leaves it behind.
  void stop() { child_.stop("exit\n"); }

 private:
  ts::ChildProcess child_;
  unsigned serial_ = 0;
  std::string pending_;  // read beyond the last marker
};

}  // namespace octavelink
