// The process-wide connection to the statistics program (R, started as Rscript running the
// link's server), the transfer of matrices, product detection and the names derived from it,
// and the user's consent setting. One program serves every statistics component of the
// process; it is ended when the last of their script functions goes.
#pragma once

#include <sys/types.h>

#include <string>

#include "compbase/data_value.h"
#include "platform/child_process.h"
#include "statslink/value_protocol.h"

namespace statslink {

// Settings: HKEY_LOCAL_MACHINE\<key>\<section>. "AllowScripts" "1" lets the program start
// (off by default); "RscriptPath" names the program (default "Rscript", found on PATH).
inline constexpr const char* SETTINGS_KEY = "SOFTWARE\\Orvantis\\Linkweaver";
inline constexpr const char* SETTINGS_SECTION = "StatisticsComponent";
bool scripts_allowed();
std::string program_path();

// Why no program starts while "AllowScripts" is off: names the setting and its key.
std::string no_consent_text();

// Product kinds: 0 none usable, 1 an early graphing product (never here), 2 the statistics
// program found, 3 found only through its graph-sheet type (never here).
enum QmintProductKind { kNoProduct = 0, kEarlyVexo = 1, kNamedProduct = 2, kGraphSheetOnly = 3 };

// The program of the setting, found on PATH (or at its path): once found it stays the product
// for the process; while it is not found it is looked for again at every question.
QmintProductKind DetectProduct();
void reset_product_detection();  // tests
bool IsQmintProduct();
bool IsVexoProduct();
std::string GetProductName();
std::string GetQmintGraphTypeName();
std::string GetQmintScriptTypeName();

// Time limits: a script may run long, every other request answers sooner.
inline constexpr int kScriptTimeoutMs = 10 * 60 * 1000;
inline constexpr int kRequestTimeoutMs = 60 * 1000;

// The statistics program over pipes.
class RSession {
 public:
  RSession() = default;
  ~RSession() { stop(); }
  RSession(const RSession&) = delete;
  RSession& operator=(const RSession&) = delete;

  // Starts the program and waits for its greeting; false with the reason.
  bool start(const std::string& program, std::string& error);
  bool running() const { return child_.running(); }
  pid_t pid() const { return child_.pid(); }
  const std::string& version() const { return version_; }
  // One request and its answer; false when the program is gone, answers out of turn or late
  // (it is then ended). An error the program reports is an answer with ok false.
  bool request(char kind, const std::string& body, Answer& answer, int timeout_ms);
  void stop();

 private:
  bool read_answer(Answer& answer, int timeout_ms);
  ts::ChildProcess child_;
  std::string pending_;
  std::string version_;
};

// The process-wide connection state.
struct AppConnection {
  RSession session;
  bool connected = false;
  int generation = 0;
  unsigned name_counter = 0;
  int users = 0;  // live script functions
  std::string last_error;
};
AppConnection& app();
// Ends the program and sets the state back (tests).
void reset_app_connection();

// Starts the program unless it runs; false (reason in app().last_error) without consent or
// without the program.
bool QmintConnect();
// Evaluates `text`; false when it could not be evaluated (the program's error included). The
// value as text in `result`.
bool QmintExecute(const std::string& text, std::string* result);
// The real parts of `value` into the program's object `name`.
bool QmintPutMatrix(const std::string& name, CLWDataValue& value);
// The program's object `name` as a real matrix made by `factory` (at least two dimensions), or
// the first column of it as a vector.
bool QmintGetMatrix(const std::string& name, CLWDataFactory& factory, CLWDataValue& value);
bool QmintGetVector(const std::string& name, CLWDataFactory& factory, CLWDataValue& value);
// A matrix read back into a value made by `factory`.
bool matrix_to_value(const MatrixText& matrix, CLWDataFactory& factory, CLWDataValue& value);

}  // namespace statslink
