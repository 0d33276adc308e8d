// The command line: tsrycalc [--tol X] [--ctol X] [--origin N] [--trace] [FILE | -]
#pragma once

#include <string>

#include "calculator.h"

namespace tsrycalc {

struct CommandLine {
  CalcOptions options;
  std::string file;     // empty or "-": standard input
  std::string problem;  // empty when the command line was understood
};

// TOL and CTOL lie between 0 and 1, ORIGIN is a whole number from -16000000 to 16000000 (the
// worksheet's own ranges).
CommandLine read_command_line(int argc, const char* const* argv);

}  // namespace tsrycalc
