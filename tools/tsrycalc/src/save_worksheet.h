// --save: the worksheet of a script, built and saved by the sibling program tsrysheet (beside
// this program's own executable), so that tsrycalc itself starts without the worksheet library.
#pragma once

#include <optional>
#include <string>

namespace tsrycalc {

// tsrysheet's path: the folder of /proc/self/exe.
std::string sibling_program(const char* name);

// Runs `tsrysheet SCRIPT --from-script --save OUT [--engine N]` (an argument vector, no shell)
// and answers its exit status; -1 with `problem` when it could not be started or ended by a
// signal.
int save_worksheet(const std::string& script, const std::string& out, std::optional<int> engine,
                   std::string& problem);

}  // namespace tsrycalc
