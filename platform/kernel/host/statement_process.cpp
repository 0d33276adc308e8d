#include "statement_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kernel_sandbox.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TS_KERNEL_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TS_KERNEL_ADDRESS_SANITIZER 1
#endif

namespace tskernel {
namespace {

void on_stop(int) { GiacEvaluator::interrupt(); }

void write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void set_limit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit limit{soft, hard};
  setrlimit(resource, &limit);
}

// The statement's process: limits, the stop signal, its filter, the statement, the reply.
[[noreturn]] void statement_main(GiacEvaluator& evaluator, const std::string& statement,
                                 int reply_fd, int control_fd, const KernelLimits& limits) {
  close(control_fd);
  set_limit(RLIMIT_CORE, 0, 0);
  const auto seconds = static_cast<rlim_t>(limits.cpu_seconds);
  set_limit(RLIMIT_CPU, seconds, seconds + 1);
#ifndef TS_KERNEL_ADDRESS_SANITIZER
  // (The address sanitizer reserves far more address space than any limit allows.)
  const rlim_t bytes = static_cast<rlim_t>(limits.memory_mib) << 20;
  set_limit(RLIMIT_AS, bytes, bytes);
#endif
  struct sigaction action {};
  action.sa_handler = on_stop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR1, &action, nullptr);
  KernelReply reply;
  std::string reason;
  if (install_statement_sandbox(reply_fd, reason)) {
    const StatementResult result = evaluator.evaluate(statement);
    reply.output = result.output;
    reply.error = result.error;
    reply.refused_attempts = refused_outside_attempts();
  } else {
    reply.error = "Error, " + reason;
  }
  write_all(reply_fd, reply_frames(reply));
  _exit(0);
}

long cpu_seconds(const rusage& usage) {
  return static_cast<long>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec);
}

// The error of a process that gave no reply.
std::string failure_text(int status, const rusage& usage, const KernelLimits& limits, bool stopped) {
  if (stopped) return "Error, interrupted";
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGXCPU || (signal == SIGKILL && cpu_seconds(usage) >= limits.cpu_seconds))
      return "Error, the statement took longer than the kernel allows (" +
             std::to_string(limits.cpu_seconds) + " s)";
    return std::string("Error, the kernel failed on this statement (") + strsignal(signal) + ")";
  }
  return "Error, the kernel failed on this statement";
}

}  // namespace

KernelReply run_statement_process(GiacEvaluator& evaluator, const std::string& statement,
                                  ControlChannel& control, const KernelLimits& limits) {
  KernelReply failed;
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    failed.error = std::string("Error, the kernel cannot start a statement: ") + std::strerror(errno);
    return failed;
  }
  const pid_t pid = fork();
  if (pid == 0) statement_main(evaluator, statement, pipe_fds[1], control.fd(), limits);
  close(pipe_fds[1]);
  if (pid < 0) {
    close(pipe_fds[0]);
    failed.error = std::string("Error, the kernel cannot start a statement: ") + std::strerror(errno);
    return failed;
  }

  FrameReader frames;
  ReplyReader reply;
  bool malformed = false;
  bool stopped = false;
  bool killed = false;
  auto deadline = std::chrono::steady_clock::now();
  for (;;) {
    pollfd fds[2] = {{pipe_fds[0], POLLIN, 0}, {control.fd(), POLLIN, 0}};
    int timeout = -1;
    if (stopped && !killed) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      timeout = static_cast<int>(std::max<long long>(0, left.count()));
    }
    const int ready = poll(fds, 2, timeout);
    if (ready < 0 && errno != EINTR) break;
    if (ready == 0 && stopped && !killed) {
      kill(pid, SIGKILL);
      killed = true;
    }
    if (fds[1].revents != 0) {
      if (!control.pump(false)) {
        // The engine went away: so does the kernel.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        _exit(0);
      }
      if (control.take_stops() && !stopped) {
        stopped = true;
        kill(pid, SIGUSR1);
        deadline = std::chrono::steady_clock::now() + kStatementGrace;
      }
    }
    if (fds[0].revents != 0) {
      char buffer[65536];
      const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      if (!malformed && frames.feed(buffer, static_cast<size_t>(n))) {
        while (auto f = frames.next())
          if (!reply.add(*f)) malformed = true;
      }
      if (frames.failed() || malformed) {
        malformed = true;
        kill(pid, SIGKILL);
      }
    }
  }
  close(pipe_fds[0]);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  KernelReply answer;
  if (!malformed && reply.complete() && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    answer = reply.reply();
  } else {
    answer.error = malformed ? "Error, the kernel's answer could not be read"
                             : failure_text(status, usage, limits, stopped);
  }
  answer.peak_kib = usage.ru_maxrss;
  return answer;
}

}  // namespace tskernel
