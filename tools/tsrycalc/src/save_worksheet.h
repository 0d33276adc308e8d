// --save: the worksheet of a script, built and saved by the sibling program tsrysheet (beside
// this program's own executable), so that tsrycalc itself starts without the worksheet library.
#pragma once

#include <string>

#include "calculator.h"

namespace tsrycalc {

// tsrysheet's path: the folder of /proc/self/exe.
std::string sibling_program(const char* name);

// Runs `tsrysheet SCRIPT --from-script --save OUT` (with --typed for a typed script) with the engine version and the settings
// of the options (--engine, --tol, --ctol, --origin, --reduce-units; an argument vector, no
// shell) and answers its exit status; -1 with `problem` when it could not be started or ended
// by a signal.
int save_worksheet(const std::string& script, const std::string& out, const CalcOptions& options,
                   std::string& problem, bool typed = false);

}  // namespace tsrycalc
