#include "gnuplot_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace graphlink {
namespace {

void close_gnuplot_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Writes to a program that ended fail instead of ending this process.
class IgnorePipeSignal {
 public:
  IgnorePipeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old_);
  }
  ~IgnorePipeSignal() { sigaction(SIGPIPE, &old_, nullptr); }

 private:
  struct sigaction old_ {};
};

}  // namespace

bool GnuplotProcess::start(const std::string& program, std::string& error) {
  stop();
  int in[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (::pipe2(err, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    ::close(in[0]);
    ::close(in[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  std::string name = program;
  char* argv[] = {name.data(), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(err[1]);
  if (rc != 0) {
    error = "\"" + program + "\" cannot be started: " + std::strerror(rc);
    ::close(in[1]);
    ::close(err[0]);
    return false;
  }
  pid_ = pid;
  to_child_ = in[1];
  from_child_ = err[0];
  pending_.clear();
  return true;
}

bool GnuplotProcess::write_all(const std::string& text) {
  IgnorePipeSignal guard;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(to_child_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool GnuplotProcess::execute(const std::string& commands, std::string& answer, int timeout_ms,
                             size_t max_answer) {
  answer.clear();
  if (!running()) return false;
  const std::string marker = "__ts_graph_end_" + std::to_string(++serial_) + "__";
  if (!write_all(commands + "\nprint \"" + marker + "\"\n")) {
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
    if (buf.size() > line_marker.size()) {
      const size_t done = buf.size() - line_marker.size();
      if (answer.size() < max_answer)
        answer.append(buf, 0, std::min(done, max_answer - answer.size()));
      buf.erase(0, done);
    }
    // A program that does not answer in time is ended: its late answer would be taken for the
    // next command's.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      stop();
      return false;
    }
    pollfd p{from_child_, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      stop();
      return false;
    }
    char chunk[4096];
    const ssize_t n = ::read(from_child_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      stop();
      return false;
    }
    buf.append(chunk, static_cast<size_t>(n));
  }
}

void GnuplotProcess::stop() {
  if (pid_ <= 0) {
    close_gnuplot_fd(to_child_);
    close_gnuplot_fd(from_child_);
    return;
  }
  write_all("exit\n");
  close_gnuplot_fd(to_child_);
  close_gnuplot_fd(from_child_);
  int status = 0;
  for (int i = 0; i < 50; ++i) {
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

}  // namespace graphlink
