#include "graph_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "graphlink/gnuplot_answers.h"
#include "lwfc/program_search.h"
#include "lwfc/registry_settings.h"
#include "platform/access_gate.h"
#include "platform/private_folder.h"

namespace graphlink {
namespace {

// Commands answer within a minute, as the program's transactions did.
constexpr int kGraphAnswerMs = 60000;
// At most this much of each answer's messages is kept: what a message box shows.
constexpr size_t kGraphMessagesLimit = 2048;

}  // namespace

bool graph_program_allowed() {
  return CRegistry(HKEY_LOCAL_MACHINE, SETTINGS_KEY).GetString(SETTINGS_SECTION, "AllowScripts", "0") == "1";
}

std::string find_graph_program() { return find_program_on_path(kGraphProgramName); }

int32_t graph_product_kind() { return find_graph_program().empty() ? 0 : 1; }

GraphLink& GraphLink::instance() {
  static GraphLink link;
  return link;
}

GraphLink::~GraphLink() {
  process_.stop();
  if (!folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
}

void GraphLink::reset() {
  GraphLink& link = instance();
  link.process_.stop();
  link.program_.clear();
  link.redirect_path_.clear();
  link.last_trace_.clear();
  link.owner_ = nullptr;
  if (!link.folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(link.folder_, ec);
    link.folder_.clear();
  }
}

bool GraphLink::locate() {
  program_ = find_graph_program();
  if (program_.empty()) {
    error_box(std::string("Couldn't find ") + kGraphProgramName +
              " on the search path (PATH). Unable to find Vexo on your system.");
    return false;
  }
  trace("TSRYVEXO set szPathNameToVexo to |" + program_ + "|");
  return true;
}

bool GraphLink::shell_modal() {
  if (process_.running()) {
    trace("TSRYVEXO CLIENT ShellModal() FOUND VEXO: " + program_);
    return true;
  }
  if (find_program_on_path(program_).empty()) {
    error_box("ShellModal() failed to find " + program_ + ".");
    return false;
  }
  // The program runs the link's commands only: it starts with the user's consent.
  if (!graph_program_allowed()) {
    show(TEXT_NO_CONSENT, true);
    return false;
  }
  // Nor without the consent of the worksheet being calculated.
  if (const auto verdict = ts::access::check_program("start the graphing program of a graph component");
      !verdict.allowed) {
    show(verdict.message.c_str(), true);
    return false;
  }
  std::string why;
  if (!process_.start(program_, why)) {
    trace("TSRYVEXO CLIENT ShellModal() ERROR after start: " + why);
    return false;
  }
  std::string answer;
  if (!process_.execute(session_start_text(), answer, kGraphAnswerMs)) {
    trace("TSRYVEXO CLIENT ShellModal() no answer from " + program_);
    return false;
  }
  return true;
}

void GraphLink::stop() { process_.stop(); }

bool GraphLink::execute(const std::string& commands, std::string* answer) {
  std::string text;
  trace("TSRYVEXO CLIENT DDEExecute: " + commands.substr(0, 200));
  if (!process_.execute(commands, text, kGraphAnswerMs)) return false;
  const std::string messages = messages_of(text, kGraphMessagesLimit);
  if (!messages.empty()) {
    if (!redirect_path_.empty()) {
      std::ofstream out(redirect_path_, std::ios::app);
      out << messages;
    } else {
      error_box(messages);
    }
  }
  if (answer != nullptr) *answer = std::move(text);
  return true;
}

std::string GraphLink::request(GraphRequest request) {
  std::string answer;
  if (!process_.running()) return {};
  trace(std::string("TSRYVEXO CLIENT DDERequest: ") + request_item(request));
  if (!process_.execute(request_text(request), answer, kGraphAnswerMs)) return {};
  return answer;
}

bool GraphLink::send_data_sheet(const std::string& name, const DataSheet& sheet) {
  if (!is_sheet_name(name)) return false;
  return execute(sheet.datablock_text(name));
}

void GraphLink::error_box(const std::string& text) {
  if (std::filesystem::exists(ts::system_temp_folder() + "/" + kGraphFlagFile)) show(text, true);
}

void GraphLink::info_box(const std::string& text) {
  if (std::filesystem::exists(ts::system_temp_folder() + "/" + kGraphFlagFile)) show(text, false);
}

void GraphLink::show(const std::string& text, bool error) {
  // Texts longer than the link's boxes hold are not shown.
  if (text.size() > 2048) return;
  if (owner_) owner_(text, error);
}

void GraphLink::trace(const std::string& line) { last_trace_ = line.substr(0, 2048); }

std::string GraphLink::graph_folder() {
  if (folder_.empty()) {
    const std::string folder = ts::make_private_folder("tessary-graph-");
    if (folder.empty()) return {};
    folder_ = folder + "/";
  }
  return folder_;
}

bool graph_file_written(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
         ::access(path.c_str(), R_OK | W_OK) == 0;
}

}  // namespace graphlink
