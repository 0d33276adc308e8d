// A program started as a child process with pipes: its standard input is ours to write, and
// its answers come back on its standard output (with its errors, or with its errors left on
// ours), on its standard error (its standard output then goes nowhere) or on a pipe of their
// own at descriptor 3 (its standard output and errors then go nowhere). Reads wait at most a
// given time; the process is ended, never left behind, when the object goes. A program started
// in a process group of its own is ended with every process it started.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace ts {

class ChildProcess {
 public:
  enum class AnswerPipe { standard_output, standard_output_only, standard_error, descriptor_3 };
  enum class Group { shared, own };
  enum class Read { data, timeout, closed };

  ChildProcess() = default;
  ~ChildProcess() { stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts argv[0] (found on PATH when it holds no "/") with the other arguments; false with
  // the reason in `error`.
  bool start(const std::vector<std::string>& argv, AnswerPipe answers, std::string& error,
             Group group = Group::shared);
  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Writes all of `text`; false when the program no longer reads (it is not ended here).
  bool write_all(std::string_view text);
  // Appends what the program has written, waiting at most `timeout_ms` for the first byte.
  Read read_some(std::string& into, int timeout_ms);
  // Reads until the line `line_marker` (with its "\n") arrives, within `timeout_ms`: what
  // came before it is appended to `answer`, whose first `max_answer` bytes are kept. `pending`
  // holds what was read but not yet used; it carries what follows the marker to the next call.
  // Read::data when the marker came.
  Read read_to_marker(std::string_view line_marker, std::string& pending, std::string& answer,
                      size_t max_answer, int timeout_ms);
  // Sends `goodbye` (when not empty), closes the pipes, waits up to `grace_ms` for the program
  // to end and then kills it; a group of its own is asked to end, then killed, until no
  // process of it is left.
  void stop(std::string_view goodbye = {}, int grace_ms = 1000);

 private:
  pid_t pid_ = -1;
  bool own_group_ = false;
  int to_child_ = -1;
  int from_child_ = -1;
};

}  // namespace ts
