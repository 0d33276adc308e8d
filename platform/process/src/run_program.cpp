#include "platform/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace ts {
namespace {

// A pipe from the child to one of our strings; closed ends are -1.
struct Capture {
  std::string* into = nullptr;
  int ends[2] = {-1, -1};
};

void close_end(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Reads every capture to its end (one may fill while another is read).
void read_all(Capture* captures, size_t count) {
  pollfd fds[2];
  std::string* into[2];
  int open = 0;
  for (size_t k = 0; k < count; ++k) {
    if (captures[k].ends[0] < 0) continue;
    fds[open] = {captures[k].ends[0], POLLIN, 0};
    into[open++] = captures[k].into;
  }
  int left = open;
  char buffer[65536];
  while (left > 0) {
    if (poll(fds, static_cast<nfds_t>(open), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (int k = 0; k < open; ++k) {
      if (fds[k].fd < 0 || fds[k].revents == 0) continue;
      const ssize_t n = ::read(fds[k].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[k]->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        fds[k].fd = -1;
        --left;
      }
    }
  }
}

}  // namespace

ProgramRun run_program(const std::vector<std::string>& argv, std::string* output, std::string* errors) {
  ProgramRun run;
  const std::string program = argv.empty() ? std::string() : argv[0];
  if (program.empty()) {
    run.problem = "no program to run";
    return run;
  }
  Capture captures[2] = {{output, {-1, -1}}, {errors, {-1, -1}}};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int k = 0; k < 2; ++k) {
    if (captures[k].into == nullptr) continue;
    if (pipe2(captures[k].ends, O_CLOEXEC) != 0) {
      run.problem = "cannot start " + program + ": " + std::strerror(errno);
      for (auto& c : captures) close_end(c.ends[0]), close_end(c.ends[1]);
      posix_spawn_file_actions_destroy(&actions);
      return run;
    }
    posix_spawn_file_actions_adddup2(&actions, captures[k].ends[1], k == 0 ? STDOUT_FILENO : STDERR_FILENO);
  }
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  for (auto& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = program.find('/') == std::string::npos
                          ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ)
                          : posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  for (auto& c : captures) close_end(c.ends[1]);
  if (spawned == 0) read_all(captures, 2);
  for (auto& c : captures) close_end(c.ends[0]);
  if (spawned != 0) {
    run.problem = "cannot start " + program + ": " + std::strerror(spawned);
    return run;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      run.problem = "lost " + program + ": " + std::strerror(errno);
      return run;
    }
  }
  run.exited = WIFEXITED(status);
  run.code = run.exited ? WEXITSTATUS(status) : 0;
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return run;
}

}  // namespace ts
