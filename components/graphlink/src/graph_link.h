// The link to the graphing program (gnuplot), one per process: where the program is, starting
// it (only with the user's consent), the conversation with it, its messages, the link's message
// boxes and the private folder of graph files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data_sheet.h"
#include "gnuplot_process.h"
#include "graph_commands.h"

namespace graphlink {

// Settings: HKEY_LOCAL_MACHINE\<key>\<section>. "AllowScripts" "1" lets the link start the
// graphing program (off by default).
inline constexpr const char* SETTINGS_KEY = "SOFTWARE\\Orvantis\\Linkweaver";
inline constexpr const char* SETTINGS_SECTION = "GraphComponent";
inline constexpr const char* kGraphProgramName = "gnuplot";
// While this file exists in the temporary folder, the link's error and information boxes show.
inline constexpr const char* kGraphFlagFile = "TSRYVEXO.FLG";
inline constexpr const char* kGraphFileExtension = ".png";

inline constexpr const char* TEXT_NO_CONSENT =
    "Starting the graphing program is not allowed: turn on the setting \"AllowScripts\".";

bool graph_program_allowed();
// The graphing program found on the search path (PATH); empty when there is none.
std::string find_graph_program();
// The installed graphing product: 1 when the program is found, 0 when not.
int32_t graph_product_kind();

// A message box of the link: its text and whether it is an error (else information).
using GraphMessageFn = std::function<void(const std::string& text, bool error)>;

class GraphLink {
 public:
  static GraphLink& instance();

  // Location: finds the program; false (with the link's report) when it is absent.
  bool locate();
  const std::string& program_path() const { return program_; }
  // Starts the program when it does not run; false when it is absent, not allowed or does not
  // start.
  bool shell_modal();
  bool running() const { return process_.running(); }
  pid_t pid() const { return process_.pid(); }
  // Ends the program.
  void stop();

  // The conversation: runs `commands`; their messages go to the redirection file when one is
  // set, else to an error box. False when the program does not run or answer.
  bool execute(const std::string& commands, std::string* answer = nullptr);
  // A request's answer; empty when the program does not run or answer.
  std::string request(GraphRequest request);
  // Sends a data sheet as the program's data block of that name.
  bool send_data_sheet(const std::string& name, const DataSheet& sheet);
  // Messages of the program from now on go to `path` (empty: to the error box again).
  void redirect_messages(const std::string& path) { redirect_path_ = path; }

  // Message boxes: error and information boxes only while the flag file exists; `show` always.
  void error_box(const std::string& text);
  void info_box(const std::string& text);
  void show(const std::string& text, bool error);
  // Who shows the link's boxes (the owner window); none: they are dropped.
  void set_owner(GraphMessageFn owner) { owner_ = std::move(owner); }
  // A trace line (kept for diagnosis, never shown).
  void trace(const std::string& line);
  const std::string& last_trace() const { return last_trace_; }

  // The private folder of graph files (made once, mode 0700), with a trailing "/"; empty when
  // it cannot be made.
  std::string graph_folder();

  // Ends the program and forgets the link's state (tests).
  static void reset();

 private:
  GraphLink() = default;
  ~GraphLink();

  GnuplotProcess process_;
  std::string program_;
  std::string folder_;
  std::string redirect_path_;
  std::string last_trace_;
  GraphMessageFn owner_;
};

// Whether a graph file was written: it exists, can be read and written, and is not empty.
bool graph_file_written(const std::string& path);

}  // namespace graphlink
