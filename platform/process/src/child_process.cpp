#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace ts {
namespace {

void close_child_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// SIGPIPE ignored while it lives: a program that ended makes a write fail, not this process.
class NoSigpipe {
 public:
  NoSigpipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old_);
  }
  ~NoSigpipe() { sigaction(SIGPIPE, &old_, nullptr); }
  NoSigpipe(const NoSigpipe&) = delete;
  NoSigpipe& operator=(const NoSigpipe&) = delete;

 private:
  struct sigaction old_ {};
};

bool wait_for_exit(pid_t pid, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno == ECHILD)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// A group has no handle to wait on: its members are looked for until none is left.
bool wait_group_gone(pid_t group, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (::kill(-group, 0) == 0 || errno == EPERM) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace

bool ChildProcess::start(const std::vector<std::string>& argv, AnswerPipe answers,
                         std::string& error, Group group) {
  stop();
  if (argv.empty() || argv[0].empty()) {
    error = "No program is named.";
    return false;
  }
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (::pipe2(out, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    ::close(in[0]);
    ::close(in[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  if (answers == AnswerPipe::standard_output) {
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  } else if (answers == AnswerPipe::standard_output_only) {
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  } else if (answers == AnswerPipe::standard_error) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  } else {
    posix_spawn_file_actions_adddup2(&actions, out[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  for (auto& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (group == Group::own) {
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  const std::string& program = argv[0];
  pid_t pid = -1;
  const int rc =
      program.find('/') == std::string::npos
          ? posix_spawnp(&pid, program.c_str(), &actions, &attributes, pointers.data(), environ)
          : posix_spawn(&pid, program.c_str(), &actions, &attributes, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(in[0]);
  ::close(out[1]);
  if (rc != 0) {
    error = "\"" + program + "\" cannot be started: " + std::strerror(rc);
    ::close(in[1]);
    ::close(out[0]);
    return false;
  }
  pid_ = pid;
  own_group_ = group == Group::own;
  to_child_ = in[1];
  from_child_ = out[0];
  return true;
}

bool ChildProcess::write_all(std::string_view text) {
  if (to_child_ < 0) return false;
  const NoSigpipe guard;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(to_child_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

ChildProcess::Read ChildProcess::read_some(std::string& into, int timeout_ms) {
  if (from_child_ < 0) return Read::closed;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() < 0) return Read::timeout;
    pollfd p{from_child_, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return Read::timeout;
    if (ready < 0) return Read::closed;
    char chunk[8192];
    const ssize_t n = ::read(from_child_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Read::closed;
    into.append(chunk, static_cast<size_t>(n));
    return Read::data;
  }
}

ChildProcess::Read ChildProcess::read_to_marker(std::string_view line_marker,
                                                std::string& pending, std::string& answer,
                                                size_t max_answer, int timeout_ms) {
  const auto keep = [&](size_t bytes) {
    if (answer.size() < max_answer)
      answer.append(pending, 0, std::min(bytes, max_answer - answer.size()));
    pending.erase(0, bytes);
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const size_t at = pending.find(line_marker);
    if (at != std::string::npos) {
      keep(at);
      pending.erase(0, line_marker.size());
      return Read::data;
    }
    // Only what could still hold the start of the marker stays pending.
    if (pending.size() > line_marker.size()) keep(pending.size() - line_marker.size());
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return Read::timeout;
    const Read got = read_some(pending, static_cast<int>(left.count()));
    if (got != Read::data) return got;
  }
}

void ChildProcess::stop(std::string_view goodbye, int grace_ms) {
  if (pid_ > 0 && !goodbye.empty()) write_all(goodbye);
  close_child_fd(to_child_);
  // A group's leader may still answer the goodbye while it closes down what it started.
  if (!own_group_ || pid_ <= 0) close_child_fd(from_child_);
  if (pid_ <= 0) return;
  if (!own_group_) {
    if (!wait_for_exit(pid_, grace_ms)) {
      ::kill(pid_, SIGKILL);
      wait_for_exit(pid_, 60000);
    }
  } else {
    if (!wait_for_exit(pid_, grace_ms)) ::kill(-pid_, SIGTERM);
    if (!wait_for_exit(pid_, 3000)) ::kill(-pid_, SIGKILL);
    wait_for_exit(pid_, 3000);
    if (!wait_group_gone(pid_, 5000)) {
      ::kill(-pid_, SIGKILL);
      wait_group_gone(pid_, 3000);
    }
    close_child_fd(from_child_);
  }
  pid_ = -1;
}

}  // namespace ts
