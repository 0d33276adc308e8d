#include "octave_process.h"

#include <algorithm>
#include <chrono>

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

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  std::string& buf = pending_;
  const std::string line_marker = marker + "\n";
  for (;;) {
    const size_t at = buf.find(line_marker);
    if (at != std::string::npos) {
      if (answer.size() < max_answer)
        answer.append(buf, 0, std::min(at, max_answer - answer.size()));
      buf.erase(0, at + line_marker.size());
      return true;
    }
    // The answer keeps its first `max_answer` bytes; the buffer only what could still hold
    // the start of the marker.
    if (buf.size() > line_marker.size()) {
      const size_t done = buf.size() - line_marker.size();
      if (answer.size() < max_answer)
        answer.append(buf, 0, std::min(done, max_answer - answer.size()));
      buf.erase(0, done);
    }
    // A program that does not answer in time is ended: its late answer would be taken for the
    // next command's. So is one that ended.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 ||
        child_.read_some(buf, static_cast<int>(left.count())) != ts::ChildProcess::Read::data) {
      stop();
      return false;
    }
  }
}

}  // namespace octavelink
