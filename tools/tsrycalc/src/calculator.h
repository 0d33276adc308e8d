// Runs a request script on the engine: requests are added at the end of the worksheet,
// updated, removed and given units as the script says; built-in variables are set in place;
// every @print (and the end of a script without one) prints "K: VALUE" for each evaluation
// request in worksheet order, and "K: error: KEY" for any other request in error. With tracing, the engine's notifications are printed as they
// arrive ("changed K STATUS", "error K KEY").
#pragma once

#include <optional>
#include <vector>
#include <ostream>

#include "engine_link.h"
#include "script.h"

namespace tsrycalc {

struct CalcOptions {
  std::optional<double> tol;   // --tol
  std::optional<double> ctol;  // --ctol
  std::optional<int> origin;   // --origin
  bool trace = false;          // --trace
};

class Calculator {
 public:
  Calculator(EngineLink& link, const CalcOptions& options, std::ostream& out);
  ~Calculator();
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  // Runs the steps; problems of requests are their printed values.
  void run(const Script& script);
  // Takes every request of the script out of the worksheet again.
  void clear();

 private:
  void print_values();
  void set_variable(const Step& step);
  void flush_notifications();
  int32_t handle_of(int k) const;

  EngineLink& link_;
  CalcOptions options_;
  std::ostream& out_;
  // K -> client handle and the request's current value; 0 once removed.
  std::vector<int32_t> handles_;
  ts::gc_vector<Anyval*> requests_;
  ts::gc_vector<Anyval*> units_;  // the unit a request's value is shown in (or null)
  std::vector<Notification> pending_;
};

}  // namespace tsrycalc
