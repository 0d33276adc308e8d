// The command line:
//   tsrycalc [--tol X] [--ctol X] [--origin N] [--digits N] [--timeout SECONDS] [--engine N]
//            [--error-keys] [--trace] [--save OUT.tsd] [--typed]
//            [FILE | -]
//   tsrycalc --help | --list forms|operators|units|names|functions
#pragma once

#include <optional>
#include <string>

#include "calculator.h"

namespace tsrycalc {

// Exit statuses of the program.
inline constexpr int EXIT_CALCULATED = 0;     // errors of requests are printed values
inline constexpr int EXIT_SCRIPT = 2;         // usage, an unreadable script or line, a refused @set
inline constexpr int EXIT_ENGINE = 3;         // the engine cannot start or answered a failure
inline constexpr int EXIT_TIMEOUT = 4;        // --timeout ran out

struct CommandLine {
  CalcOptions options;
  std::string file;     // empty or "-": standard input
  std::string problem;  // empty when the command line was understood
  bool help = false;    // --help
  std::string list;     // --list WHAT
  std::string save;     // --save OUT.tsd: the worksheet of the script
  bool typed = false;   // --typed, or FILE ending .tsk: a script of typed lines
};

// TOL and CTOL lie between 0 and 1, ORIGIN is a whole number from -16000000 to 16000000 (the
// worksheet's own ranges).
CommandLine read_command_line(int argc, const char* const* argv);

// Why the number cannot be the built-in variable's value ("" when it can, or when the name is
// not one of TOL, CTOL, ORIGIN, PRNPRECISION, PRNCOLWIDTH).
std::string builtin_value_problem(const std::string& name, double value);
// True for the built-in variables that take a real number.
bool is_numeric_builtin(const std::string& name);

// The engine version a script calculates with, as a document chooses it: --engine, else the
// user's Preferences "DEBUGUseComputeEngine" (9 counts, anything else is 10), else 10.
int engine_version(const CalcOptions& options);

// The text --help prints.
std::string help_text();

}  // namespace tsrycalc
