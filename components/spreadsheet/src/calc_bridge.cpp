#include "spreadsheet/calc_bridge.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

extern char** environ;

namespace spreadsheet {
namespace {

constexpr size_t kMaxReplyLine = size_t{1} << 30;

void close_bridge_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Writes ignore SIGPIPE while they run: a bridge that ended makes the write fail instead.
class IgnoreBrokenPipe {
 public:
  IgnoreBrokenPipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old_);
  }
  ~IgnoreBrokenPipe() { sigaction(SIGPIPE, &old_, nullptr); }

 private:
  struct sigaction old_ {};
};

bool wait_for_exit(pid_t pid, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  int status = 0;
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno == ECHILD)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// True while any process of the group lives.
bool group_alive(pid_t group) { return ::kill(-group, 0) == 0 || errno == EPERM; }

bool wait_group_gone(pid_t group, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (group_alive(group)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string unique_pipe_name() {
  static std::atomic<unsigned> counter{0};
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return "tessary_calc_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + "_" +
         std::to_string(static_cast<unsigned long long>(now) % 1000000007ull);
}

}  // namespace

std::string installed_bridge_script() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<const void*>(&installed_bridge_script), &info) == 0 || info.dli_fname == nullptr)
    return {};
  std::error_code ec;
  const auto folder = std::filesystem::absolute(info.dli_fname, ec).parent_path();
  const auto script = folder / "calc_bridge.py";
  return std::filesystem::is_regular_file(script, ec) ? script.string() : std::string();
}

bool CalcBridge::start(const BridgeCommand& command, std::string& kind, std::string& error) {
  stop();
  request_timeout_ms_ = command.request_timeout_ms;
  const std::string script = command.script.empty() ? installed_bridge_script() : command.script;
  if (script.empty()) {
    kind = "nobridge";
    error = "The spreadsheet bridge \"calc_bridge.py\" is not installed beside the program.";
    return false;
  }
  char folder_template[] = "/tmp/tessary-calc-XXXXXX";  // mkdtemp makes it 0700
  if (::mkdtemp(folder_template) == nullptr) {
    kind = "nobridge";
    error = std::string("No private folder for the spreadsheet program: ") + std::strerror(errno);
    return false;
  }
  folder_ = folder_template;
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0) {
    kind = "nobridge";
    error = std::strerror(errno);
    stop();
    return false;
  }
  if (::pipe2(out, O_CLOEXEC) != 0) {
    kind = "nobridge";
    error = std::strerror(errno);
    ::close(in[0]);
    ::close(in[1]);
    stop();
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A group of its own, so that the program it starts ends with it.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<std::string> args = {command.python};
  args.insert(args.end(), command.python_options.begin(), command.python_options.end());
  args.insert(args.end(), {script, folder_ + "/profile", unique_pipe_name(), command.program});
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, command.python.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(in[0]);
  ::close(out[1]);
  if (rc != 0) {
    kind = "nouno";
    error = "\"" + command.python + "\" cannot be started: " + std::strerror(rc);
    ::close(in[1]);
    ::close(out[0]);
    stop();
    return false;
  }
  pid_ = pid;
  to_child_ = in[1];
  from_child_ = out[0];
  pending_.clear();
  ended_ = false;
  std::string line;
  BridgeReply ready;
  if (!read_line(line, command.start_timeout_ms)) {
    const bool ended = ended_;
    kind = ended ? "nobridge" : "noprogram";
    error = ended ? "The spreadsheet bridge ended at its start." : "The spreadsheet program did not start in time.";
    stop();
    return false;
  }
  if (!parse_bridge_reply(line, ready) || !ready.ok) {
    kind = ready.kind.empty() ? "noprogram" : ready.kind;
    error = ready.text.empty() ? "The spreadsheet bridge did not start." : ready.text;
    stop();
    return false;
  }
  return true;
}

bool CalcBridge::write_all(const std::string& text) {
  IgnoreBrokenPipe guard;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(to_child_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool CalcBridge::read_line(std::string& line, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const size_t at = pending_.find('\n');
    if (at != std::string::npos) {
      line.assign(pending_, 0, at);
      pending_.erase(0, at + 1);
      return true;
    }
    if (pending_.size() > kMaxReplyLine) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{from_child_, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char chunk[65536];
    const ssize_t n = ::read(from_child_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    pending_.append(chunk, static_cast<size_t>(n));
  }
}

BridgeReply CalcBridge::request(const std::vector<std::string>& fields) {
  BridgeReply reply;
  reply.kind = "gone";
  reply.text = "The spreadsheet program is not running.";
  if (!running()) return reply;
  std::string line;
  if (!write_all(join_fields(fields) + "\n") || !read_line(line, request_timeout_ms_) ||
      !parse_bridge_reply(line, reply)) {
    // A late or broken answer would be taken for the next request's.
    stop();
    reply = BridgeReply{};
    reply.kind = "gone";
    reply.text = "The spreadsheet program stopped answering.";
  }
  return reply;
}

void CalcBridge::stop() {
  if (pid_ > 0) {
    write_all("quit\n");
    close_bridge_fd(to_child_);
    // The bridge closes its documents and ends the program; then the rest of the group goes.
    if (!wait_for_exit(pid_, 20000)) ::kill(-pid_, SIGTERM);
    if (!wait_for_exit(pid_, 3000)) ::kill(-pid_, SIGKILL);
    wait_for_exit(pid_, 3000);
    if (!wait_group_gone(pid_, 5000)) {
      ::kill(-pid_, SIGKILL);
      wait_group_gone(pid_, 3000);
    }
    pid_ = -1;
  }
  close_bridge_fd(to_child_);
  close_bridge_fd(from_child_);
  pending_.clear();
  if (!folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    folder_.clear();
  }
}

}  // namespace spreadsheet
