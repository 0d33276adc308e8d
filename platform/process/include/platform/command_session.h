// A program that runs the commands written to its standard input and, after each, prints a
// marker line it is asked for: a command's answer is what the program wrote before its marker.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/child_process.h"

namespace ts {

class CommandSession {
 public:
  // Markers are `marker_stem`, a serial number and "__"; `goodbye` asks the program to end.
  CommandSession(std::string marker_stem, std::string goodbye)
      : stem_(std::move(marker_stem)), goodbye_(std::move(goodbye)) {}
  ~CommandSession() { stop(); }
  CommandSession(const CommandSession&) = delete;
  CommandSession& operator=(const CommandSession&) = delete;

  // Starts argv[0] with the other arguments, its answers read from `answers`; false with the
  // reason in `error`.
  bool start(const std::vector<std::string>& argv, ChildProcess::AnswerPipe answers, std::string& error);
  bool running() const { return child_.running(); }
  pid_t pid() const { return child_.pid(); }
  // Writes what `framed` makes of this command's marker (the command, then what prints the
  // marker line) and reads the answer up to that line, at most `max_answer` bytes kept. False
  // when the program is gone or does not answer within `timeout_ms`: it is then ended, since
  // its late answer would be taken for the next command's.
  bool run(const std::function<std::string(const std::string& marker)>& framed, std::string& answer,
           int timeout_ms, size_t max_answer);
  // Asks the program to end, waits a little, then ends it; never leaves it behind.
  void stop() { child_.stop(goodbye_); }

 private:
  std::string stem_;
  std::string goodbye_;
  ChildProcess child_;
  unsigned serial_ = 0;
  std::string pending_;  // read beyond the last marker
};

}  // namespace ts
