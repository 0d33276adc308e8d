// The spreadsheet program behind a bridge script: the script runs in a process group of its
// own with a private profile folder, starts the program headless and answers requests over
// pipes. Ending the bridge ends the whole group and removes the folder.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "spreadsheet/bridge_protocol.h"

namespace spreadsheet {

// How the bridge is started: the interpreter by absolute path, its options, the script and the
// spreadsheet program it looks for on PATH.
struct BridgeCommand {
  std::string python = "/usr/bin/python3";
  std::vector<std::string> python_options;
  std::string script;  // empty: the script beside this module
  std::string program = "soffice";
  int start_timeout_ms = 180000;
  int request_timeout_ms = 120000;
};

// The bridge script installed beside the module ("calc_bridge.py"); empty when missing.
std::string installed_bridge_script();

class CalcBridge {
 public:
  CalcBridge() = default;
  ~CalcBridge() { stop(); }
  CalcBridge(const CalcBridge&) = delete;
  CalcBridge& operator=(const CalcBridge&) = delete;

  // Starts the bridge and waits until the program answers; false with the reason in `error`
  // (the bridge's own text when it reports one) and `kind` ("nouno", "noprogram", "nobridge").
  bool start(const BridgeCommand& command, std::string& kind, std::string& error);
  bool running() const { return child_.running(); }
  pid_t process_group() const { return child_.pid(); }
  const std::string& profile_folder() const { return folder_; }

  // One request and its reply. A bridge that does not answer in time, or whose reply is no
  // reply, is ended; the answer is then an error of kind "gone".
  BridgeReply request(const std::vector<std::string>& fields);

  // Asks the bridge to end, then ends its whole process group; removes the profile folder.
  void stop();

 private:
  bool read_line(std::string& line, int timeout_ms);
  ts::ChildProcess child_;
  int request_timeout_ms_ = 120000;
  std::string pending_;
  bool ended_ = false;  // the bridge closed its output
  std::string folder_;
};

}  // namespace spreadsheet
