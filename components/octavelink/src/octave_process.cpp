#include "octave_process.h"

namespace octavelink {

bool OctaveProcess::start(const std::string& program, std::string& error) {
  pending_.clear();
  return child_.start({program, "--quiet", "--norc", "--no-history", "--no-window-system"},
                      ts::ChildProcess::AnswerPipe::standard_output, error);
}

bool OctaveProcess::execute(const std::string& command, std::string& answer, int timeout_ms,
                            size_t max_answer) {
  answer.clear();
  if (!running()) return false;
  const std::string marker = "__ts_answer_end_" + std::to_string(++serial_) + "__";
  // Errors are caught into lasterr: the program must not end on one.
  const std::string text = "try\n" + command + "\ncatch ts_err__\nlasterr(ts_err__.message);\n"
                           "end\ndisp('" + marker + "');fflush(stdout);\n";
  if (!child_.write_all(text)) {
    stop();
    return false;
  }

  // A program that does not answer in time is ended: its late answer would be taken for the
  // next command's. So is one that ended.
  if (child_.read_to_marker(marker + "\n", pending_, answer, max_answer, timeout_ms) !=
      ts::ChildProcess::Read::data) {
    stop();
    return false;
  }
  return true;
}

}  // namespace octavelink
