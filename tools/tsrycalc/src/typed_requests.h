// Typed scripts (.tsk files, or --typed): the sibling program tsrysheet types each line into an
// equation with the worksheet's editor and prints the request script of the equations, its
// values in the exact form (exact_form.h), which this program then calculates; tsrycalc itself
// starts without the worksheet library.
#pragma once

#include <string>

#include "calculator.h"

namespace tsrycalc {

// Whether the file is a typed script by its name (".tsk", any case).
bool is_typed_script_file(const std::string& path);

// Runs `tsrysheet FILE --from-script --typed --requests [--engine N] [--timeout S]` (an argument
// vector, no shell) and keeps what it prints in `requests`; false with `problem` (tsrysheet's
// message, or why it could not run) when it failed, `timed_out` telling whether the time limit
// ran out while the lines were typed.
bool typed_script_requests(const std::string& file, const CalcOptions& options, std::string& requests,
                           std::string& problem, bool& timed_out);

}  // namespace tsrycalc
