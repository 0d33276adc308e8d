// The text of an engine error as a user reads it, in the tools and in the worksheet window alike:
// its message followed by the place the error names. "undefined variable: slop",
// "incompatible units: m and s", "domain error (argument 1 of ln)". Finding the place (a name of
// the request, the call of a named function) is the caller's: a tool reads it from the request it
// sent, the worksheet from the node the error names.
#pragma once

#include <cstdint>
#include <string>

#include "values/views.h"

namespace ts {

// What follows the message of `error`: ": NAME" where it is hung at a name (and " (argument N)"
// when it names one), " (argument N of FUNCTION)" at a call of a named function,
// " (argument N)" elsewhere; empty `name` and `function` for no such place. Away from a name the
// error's extra text follows (": m and s" of incompatible units, the name of an undefined
// variable as its user wrote it); a built-in whose pack could not be loaded names the built-in
// and the loader's reason wherever it is hung. Empty when the error names nothing.
std::string error_place_text(const sError* error, int32_t argument, const std::string& name,
                             const std::string& function);

// The message followed by its place; a message that is a sentence ends after its place
// ("The argument is outside ... (argument 1 of acos).").
std::string message_with_place(std::string message, const std::string& place);

// The error's message key ("undefined variable"); empty when it has none.
std::string error_key_of(const sError* error);

}  // namespace ts
