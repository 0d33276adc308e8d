// MatlabLink: the conversation of one script component with the script program (a child
// process over pipes), and the process-wide queue through which components take turns. A step
// runs as a chain of transactions, each posted as a continuation for the host's pump: clear,
// load each input, run the script, the figure and the last error, save each output.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compbase/data_value.h"
#include "octave_process.h"

namespace octavelink {

class CMatlabCtrl;

class MatlabLink {
 public:
  explicit MatlabLink(CMatlabCtrl& ctrl);
  ~MatlabLink();
  MatlabLink(const MatlabLink&) = delete;
  MatlabLink& operator=(const MatlabLink&) = delete;

  bool connected() const { return process_.running(); }
  // Starts the program when not running: private folder, version, path command. False with
  // the reason in `error`.
  bool connect(std::string& error);
  // Abandons the transactions and empties the process-wide queue.
  void stop();
  // Joins the queue; the turn comes as a continuation.
  void request_step();
  // Writes the component's script into its file (when the folder exists).
  bool write_script_file();

  const std::string& folder() const { return folder_; }
  int major_version() const { return major_; }
  pid_t process_id() const { return process_.pid(); }

  // Windows that wait for their turn, the head's step under way (tests).
  static size_t queue_length();

 private:
  void post(void (MatlabLink::*step)());
  bool send(const std::string& command, std::string* answer = nullptr, int timeout_ms = 10000);
  bool live() const;
  void turn();
  void load_next_input();
  void run();
  void after_script();
  void fetch_next_output();
  void complete();
  void fail(const std::string& text);

  CMatlabCtrl& ctrl_;
  OctaveProcess process_;
  std::shared_ptr<MatlabLink*> alive_;
  std::string folder_;
  std::string data_file_, script_file_, figure_file_, script_command_;
  int major_ = 0;
  std::vector<int32_t> pending_inputs_;
  std::vector<int32_t> pending_outputs_;
};

}  // namespace octavelink
