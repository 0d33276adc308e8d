#include "gnuplot_process.h"

namespace graphlink {

bool GnuplotProcess::start(const std::string& program, std::string& error) {
  stop();
  if (program.empty() || program[0] != '/') {
    error = "\"" + program + "\" is not an absolute path.";
    return false;
  }
  return CommandSession::start({program}, ts::ChildProcess::AnswerPipe::standard_error, error);
}

bool GnuplotProcess::execute(const std::string& commands, std::string& answer, int timeout_ms,
                             size_t max_answer) {
  return run([&commands](const std::string& marker) { return commands + "\nprint \"" + marker + "\"\n"; }, answer,
             timeout_ms, max_answer);
}

}  // namespace graphlink
