// The script program as a child process over pipes: commands in, printed answers out (its
// errors on the same pipe). Each command's answer ends at a marker line the link prints after
// it; answers are read up to a bound and within a time limit.
#pragma once

#include <cstddef>
#include <string>

#include "platform/command_session.h"

namespace octavelink {

class OctaveProcess : public ts::CommandSession {
 public:
  OctaveProcess() : CommandSession("__ts_answer_end_", "exit\n") {}

  // Starts `program` (found on PATH when it has no "/"); false with the reason in `error`.
  bool start(const std::string& program, std::string& error);
  // Sends `command` (caught errors go to lasterr) and reads its answer, at most
  // `max_answer` bytes kept. False when the process is gone or does not answer in time; it is
  // then ended.
  bool execute(const std::string& command, std::string& answer, int timeout_ms,
               size_t max_answer = 1 << 20);
};

}  // namespace octavelink
