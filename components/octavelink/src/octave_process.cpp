#include "octave_process.h"

namespace octavelink {

bool OctaveProcess::start(const std::string& program, std::string& error) {
  return CommandSession::start({program, "--quiet", "--norc", "--no-history", "--no-window-system"},
                               ts::ChildProcess::AnswerPipe::standard_output, error);
}

bool OctaveProcess::execute(const std::string& command, std::string& answer, int timeout_ms,
                            size_t max_answer) {
  // Errors are caught into lasterr: the program must not end on one.
  return run(
      [&command](const std::string& marker) {
        return "try\n" + command + "\ncatch ts_err__\nlasterr(ts_err__.message);\nend\ndisp('" + marker +
               "');fflush(stdout);\n";
      },
      answer, timeout_ms, max_answer);
}

}  // namespace octavelink
