#include "spreadsheet/calc_bridge.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace spreadsheet {
namespace {

constexpr size_t kMaxReplyLine = size_t{1} << 30;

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
  std::vector<std::string> args = {command.python};
  args.insert(args.end(), command.python_options.begin(), command.python_options.end());
  args.insert(args.end(), {script, folder_ + "/profile", unique_pipe_name(), command.program});
  // A group of its own, so that the program it starts ends with it; its errors stay ours.
  if (!child_.start(args, ts::ChildProcess::AnswerPipe::standard_output_only, error,
                    ts::ChildProcess::Group::own)) {
    kind = "nouno";
    stop();
    return false;
  }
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
    const auto got = child_.read_some(pending_, static_cast<int>(left.count()));
    if (got == ts::ChildProcess::Read::closed) ended_ = true;
    if (got != ts::ChildProcess::Read::data) return false;
  }
}

BridgeReply CalcBridge::request(const std::vector<std::string>& fields) {
  BridgeReply reply;
  reply.kind = "gone";
  reply.text = "The spreadsheet program is not running.";
  if (!running()) return reply;
  std::string line;
  if (!child_.write_all(join_fields(fields) + "\n") || !read_line(line, request_timeout_ms_) ||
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
  // The bridge closes its documents and ends the program; then the rest of the group goes.
  child_.stop("quit\n", 20000);
  pending_.clear();
  if (!folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    folder_.clear();
  }
}

}  // namespace spreadsheet
