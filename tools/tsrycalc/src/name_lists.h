// What a script can use, read from the engine's own tables: the request forms and operators
// the compiler knows (the engine's operator names that no function pack defines), the
// operators of the function packs (built-ins whose names begin with "-"), the units of the SI
// unit system, and the names with characters hard to type (the predefined names and the
// built-ins whose names hold a Symbol-font code) with the two ways a script writes them, and
// the built-ins a user calls as the function catalogue describes them.
// `--list readme` gives the README's section, which a test compares with the README.
#pragma once

#include <string>

#include "engine_link.h"

namespace tsrycalc {

// WHAT is forms, operators, units, names, functions or readme; false for anything else.
bool list_names(EngineLink& link, const std::string& what, std::string& text);

}  // namespace tsrycalc
