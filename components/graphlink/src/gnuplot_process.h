// The graphing program as a child process over pipes: commands in on its standard input, its
// messages (errors and printed answers) read back from its standard error up to a marker line
// the link prints after each command. Its standard output is not read.
#pragma once

#include <cstddef>
#include <string>

#include "platform/command_session.h"

namespace graphlink {

class GnuplotProcess : public ts::CommandSession {
 public:
  GnuplotProcess() : CommandSession("__ts_graph_end_", "exit\n") {}

  // Starts `program` (an absolute path); false with the reason in `error`.
  bool start(const std::string& program, std::string& error);
  // Sends `commands` and reads what the program writes to its standard error until it has run
  // them, at most `max_answer` bytes kept. False when the program is gone or does not answer
  // within `timeout_ms`; it is then ended.
  bool execute(const std::string& commands, std::string& answer, int timeout_ms,
               size_t max_answer = 1 << 20);
};

}  // namespace graphlink
