// The options of the command line, before the function name.
#pragma once

#include <string>

#include "implicit_args.h"

namespace xfncall {

struct Options {
  bool list = false;         // --list
  bool keys = false;         // --keys: error values print their message keys, not the texts
  EngineSettings settings;   // --tol, --ctol, --origin over the defaults given
  int next = 1;              // the first argument after the options
  std::string problem;       // empty when the options were understood; may quote them
  bool usage = false;        // the problem is the shape of the command line
};

// Reads "--list", "--keys", "--tol X", "--ctol X" and "--origin N" up to the first argument that
// does not start with "--". TOL and CTOL lie between 0 and 1; ORIGIN is a whole number
// from -16000000 to 16000000, as the worksheet's own settings allow.
Options read_options(int argc, const char* const* argv, const EngineSettings& defaults);

}  // namespace xfncall
