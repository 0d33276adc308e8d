// Values of the implicit arguments a record's _hidden_args list names, as the engine's
// defaults give them unless the command line changes them.
#pragma once

#include <stdexcept>
#include <string>

#include "value_make.h"

namespace xfncall {

struct EngineSettings {
  double tol = 0.001;
  double ctol = 0.001;
  double origin = 0;
  std::string cwd;  // the current folder
};

// An implicit argument the tool does not know.
class ImplicitArgError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One value per identifier of the chain (TOL, CTOL, ORIGIN, CWD), in order.
Values implicit_args(ItsAllocator* gc, const sCons* hidden, const EngineSettings& settings);

}  // namespace xfncall
