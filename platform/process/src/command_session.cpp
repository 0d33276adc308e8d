#include "platform/command_session.h"

namespace ts {

bool CommandSession::start(const std::vector<std::string>& argv, ChildProcess::AnswerPipe answers,
                           std::string& error) {
  pending_.clear();
  return child_.start(argv, answers, error);
}

bool CommandSession::run(const std::function<std::string(const std::string& marker)>& framed, std::string& answer,
                         int timeout_ms, size_t max_answer) {
  answer.clear();
  if (!running()) return false;
  const std::string marker = stem_ + std::to_string(++serial_) + "__";
  if (!child_.write_all(framed(marker)) ||
      child_.read_to_marker(marker + "\n", pending_, answer, max_answer, timeout_ms) != ChildProcess::Read::data) {
    stop();
    return false;
  }
  return true;
}

}  // namespace ts
