#include "typed_requests.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "save_worksheet.h"

extern char** environ;

namespace tsrycalc {
namespace {

// Reads both pipes to their ends (either may fill while the other is read).
void read_both(int out_fd, int err_fd, std::string& out, std::string& err) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* into[2] = {&out, &err};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (int k = 0; k < 2; ++k) {
      if (fds[k].fd < 0 || fds[k].revents == 0) continue;
      const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[k]->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        fds[k].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

bool is_typed_script_file(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".tsk";
}

bool typed_script_requests(const std::string& file, const CalcOptions& options, std::string& requests,
                           std::string& problem) {
  const std::string program = sibling_program("tsrysheet");
  std::vector<std::string> args{program, file, "--from-script", "--typed", "--requests"};
  if (options.engine) {
    args.emplace_back("--engine");
    args.push_back(std::to_string(*options.engine));
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out_pipe[2], err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0) {
    problem = std::string("cannot run ") + program + ": " + std::strerror(errno);
    return false;
  }
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    problem = std::string("cannot run ") + program + ": " + std::strerror(errno);
    close(out_pipe[0]);
    close(out_pipe[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out_pipe[1]);
  close(err_pipe[1]);
  std::string err;
  if (spawned == 0) read_both(out_pipe[0], err_pipe[0], requests, err);
  close(out_pipe[0]);
  close(err_pipe[0]);
  if (spawned != 0) {
    problem = "cannot start " + program + ": " + std::strerror(spawned);
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      problem = std::string("lost ") + program + ": " + std::strerror(errno);
      return false;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  while (!err.empty() && (err.back() == '\n' || err.back() == '\r')) err.pop_back();
  // tsrysheet names the file itself ("FILE: line L: ..."): its message as it stands.
  problem = !err.empty()               ? err
            : WIFEXITED(status)        ? program + " failed with status " + std::to_string(WEXITSTATUS(status))
                                       : program + " ended by signal " + std::to_string(WTERMSIG(status));
  return false;
}

}  // namespace tsrycalc
