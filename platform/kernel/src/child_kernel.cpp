#include "child_kernel.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace tskernel {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr int kHostControlFd = 3;

KernelReply error_reply(std::string text) {
  KernelReply r;
  r.error = std::move(text);
  return r;
}

// Starts the kernel program with `child_end` as its descriptor 3 and the standard streams
// on /dev/null; answers its process id, or -1 with errno.
pid_t spawn_host(const std::string& program, const std::vector<std::string>& args, int child_end) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, child_end, kHostControlFd);
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failure = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) {
    errno = failure;
    return -1;
  }
  return pid;
}

}  // namespace

std::string kernel_program_path() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&kernel_program_path), &info) == 0 || info.dli_fname == nullptr)
    return {};
  std::string path = info.dli_fname;
  const auto slash = path.find_last_of('/');
  path = (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/tskernel_host";
  return access(path.c_str(), X_OK) == 0 ? path : std::string();
}

ChildKernel::ChildKernel(std::string program, KernelOptions options)
    : program_(std::move(program)), options_(std::move(options)) {}

ChildKernel::~ChildKernel() { end_process(); }

void ChildKernel::end_process() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
}

bool ChildKernel::send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool ChildKernel::ensure_running(std::string& reason) {
  if (pid_ > 0) return true;
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  // The child's end above the standard descriptors and 3, so that moving it to 3 is a
  // real move (which clears close-on-exec).
  const int child_end = fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
  close(ends[1]);
  if (child_end < 0) {
    close(ends[0]);
    reason = std::strerror(errno);
    return false;
  }
  const pid_t pid = spawn_host(program_, kernel_option_arguments(options_), child_end);
  const int spawn_errno = errno;
  close(child_end);
  if (pid < 0) {
    close(ends[0]);
    reason = program_ + ": " + std::strerror(spawn_errno);
    return false;
  }
  pid_ = pid;
  fd_ = ends[0];
  for (const std::string& statement : prepared_) {
    const KernelReply r = exchange('P', statement, nullptr);
    if (pid_ < 0 || r.error.rfind("Error, the kernel cannot start", 0) == 0) {
      reason = r.error;
      end_process();
      return false;
    }
  }
  return true;
}

KernelReply ChildKernel::evaluate(const std::string& statement, TsKernelInterruptCallback interrupt) {
  // A kernel process that ended while it waited (killed from outside) is replaced once; a
  // statement never ends the kernel process itself, only its own.
  for (int attempt = 0;; ++attempt) {
    std::string reason;
    if (!ensure_running(reason)) return error_reply("Error, the kernel cannot start: " + reason);
    lost_before_reply_ = false;
    KernelReply r = exchange('E', statement, interrupt);
    if (!lost_before_reply_ || attempt > 0) return r;
  }
}

KernelReply ChildKernel::prepare(const std::string& statement, TsKernelInterruptCallback interrupt) {
  std::string reason;
  if (!ensure_running(reason)) return error_reply("Error, the kernel cannot start: " + reason);
  KernelReply r = exchange('P', statement, interrupt);
  if (r.error.rfind("Error, the kernel cannot start", 0) != 0) prepared_.push_back(statement);
  return r;
}

KernelReply ChildKernel::exchange(char tag, const std::string& statement,
                                  TsKernelInterruptCallback interrupt) {
  if (!send(frame(tag, statement))) {
    end_process();
    lost_before_reply_ = true;
    return error_reply("Error, the kernel process ended");
  }
  FrameReader frames;
  ReplyReader reply;
  bool stopping = false;
  bool received = false;
  auto deadline = std::chrono::steady_clock::now();
  auto next_poll = std::chrono::steady_clock::now() + kPollInterval;
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    if (stopping && now >= deadline) {
      // The stop was not honoured: the kernel process goes, the next statement starts another.
      end_process();
      return error_reply("Error, interrupted");
    }
    if (!stopping && interrupt != nullptr && now >= next_poll) {
      next_poll = now + kPollInterval;
      if (interrupt() == 1) {
        stopping = true;
        deadline = now + kStopGrace;
        if (!send(frame('S', ""))) {
          end_process();
          return error_reply("Error, interrupted");
        }
      }
    }
    const auto wait_until = stopping ? deadline : next_poll;
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wait_until - now);
    pollfd p{fd_, POLLIN, 0};
    const int timeout = interrupt == nullptr && !stopping
                            ? -1
                            : static_cast<int>(std::max<long long>(1, wait.count()));
    const int ready = poll(&p, 1, timeout);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) continue;
    char buffer[65536];
    ssize_t n = ready < 0 ? -1 : read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      end_process();
      if (stopping) return error_reply("Error, interrupted");
      lost_before_reply_ = !received;
      return error_reply("Error, the kernel process ended unexpectedly");
    }
    received = true;
    bool malformed = !frames.feed(buffer, static_cast<size_t>(n));
    while (!malformed) {
      std::optional<Frame> f = frames.next();
      if (!f) break;
      if (!reply.add(*f)) malformed = true;
    }
    if (malformed || frames.failed()) {
      end_process();
      return error_reply("Error, the kernel's answer could not be read");
    }
    if (reply.complete()) {
      KernelReply r = reply.reply();
      if (stopping && r.output.empty() && r.error.empty()) r.error = "Error, interrupted";
      return r;
    }
  }
}

}  // namespace tskernel
