// Runs a request script on the engine: requests are added at the end of the worksheet,
// updated, removed and given units as the script says; built-in variables are set in place;
// every @print prints "K: VALUE" for each evaluation request in worksheet order, and
// "K: error: KEY" for any other request in error; the end of the script prints so those added,
// updated or given a unit after the last @print (all of them in a script without @print).
// With tracing, the engine's notifications are printed as they arrive ("changed K STATUS",
// "error K KEY").
#pragma once

#include <iostream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "builtin_names.h"
#include "engine_link.h"
#include "request_locations.h"
#include "script.h"

namespace tsrycalc {

struct CalcOptions {
  std::optional<double> tol;      // --tol
  std::optional<double> ctol;     // --ctol
  std::optional<int> origin;      // --origin
  bool trace = false;             // --trace
  int digits = 0;                 // --digits (0: the shortest exact text)
  std::optional<double> timeout;  // --timeout: seconds for the whole script
  std::optional<int> engine;      // --engine: the engine version (9 or 10)
  bool reduce_units = false;      // --reduce-units: a derived unit where one fits (N, J, Pa)
  bool message_texts = false;     // errors as their message texts (the program's default; --error-keys)
};

// The script's time ran out while the step of that line was calculated (0: while the values
// were printed at the end of the script).
class TimeUp : public std::runtime_error {
 public:
  explicit TimeUp(int line)
      : std::runtime_error(line > 0 ? "at line " + std::to_string(line) : "at the end of the script"),
        line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

class Calculator {
 public:
  // Engine failures (a call that answered a failure HRESULT) are reported on `errors`.
  Calculator(EngineLink& link, const CalcOptions& options, std::ostream& out,
             std::ostream& errors = std::cerr);
  ~Calculator();
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  // Runs the steps; problems of requests are their printed values. Throws TimeUp when the
  // script's time runs out.
  void run(const Script& script);
  // Takes every request of the script out of the worksheet again.
  void clear();
  // The engine calls that answered a failure so far.
  int failures() const { return failures_; }

 private:
  void print_values(bool only_changed);
  void set_variable(const Step& step);
  void flush_notifications();
  // Failed engine calls on the error stream, with the line and the request number K (0: none).
  void report_failures(int line, int request = 0);
  int32_t handle_of(int k) const;

  EngineLink& link_;
  CalcOptions options_;
  std::ostream& out_;
  std::ostream& errors_;
  // What the K-th request is now: removed, an evaluation (its value is always shown), or any
  // other request (shown when in error).
  enum class Shown : uint8_t { removed, evaluation, other };
  // Sends the request's value as an evaluation request: added at the end (handle 0) or
  // replacing the request of the handle; the engine's answer.
  HRESULT send(Anyval* value, int32_t handle, int32_t* added);

  BuiltinNames builtin_names_;

  // K -> client handle (0 once removed or never taken) and what the request is.
  std::vector<int32_t> handles_;
  std::vector<Shown> shown_;
  ts::gc_vector<Anyval*> units_;  // the unit a request's value is shown in (or null)
  std::vector<bool> changed_;     // added, updated or given a unit since the last print
  // The failure the engine answered to the request's last add or update, and to its last
  // unit change (S_OK for none): the request shows it as its error.
  std::vector<HRESULT> refused_;
  std::vector<HRESULT> unit_refused_;
  std::vector<Notification> pending_;
  RequestLocations locations_;
  int failures_ = 0;
  bool reduce_units_ = false;  // the script's @reduce_units, else --reduce-units
};

}  // namespace tsrycalc
