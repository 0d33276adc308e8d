#include "gnuplot_process.h"

namespace graphlink {

bool GnuplotProcess::start(const std::string& program, std::string& error) {
  stop();
  pending_.clear();
  if (program.empty() || program[0] != '/') {
    error = "\"" + program + "\" is not an absolute path.";
    return false;
  }
  return child_.start({program}, ts::ChildProcess::AnswerPipe::standard_error, error);
}

bool GnuplotProcess::execute(const std::string& commands, std::string& answer, int timeout_ms,
                             size_t max_answer) {
  answer.clear();
  if (!running()) return false;
  const std::string marker = "__ts_graph_end_" + std::to_string(++serial_) + "__";
  // A program that does not answer in time is ended: its late answer would be taken for the
  // next command's. So is one that ended.
  if (!child_.write_all(commands + "\nprint \"" + marker + "\"\n") ||
      child_.read_to_marker(marker + "\n", pending_, answer, max_answer, timeout_ms) !=
          ts::ChildProcess::Read::data) {
    stop();
    return false;
  }
  return true;
}

}  // namespace graphlink
