// The engine's names as a user writes them. The engine names Greek letters and a few signs by a
// backslash and the character's code in the Symbol font ("\p" is pi, "ln\G" the logarithm of
// Gamma); messages that name such a name show it with the character itself.
#pragma once

#include <string>
#include <string_view>

namespace ts {

// The name with Symbol-font codes as their Unicode characters (UTF-8) and every other control
// or non-ASCII byte as \xHH: nothing raw that could drive a terminal or break UTF-8.
std::string display_name(std::string_view engine_name);
// The name as its user wrote it: without the marks the engine appends to a name to read it in
// another way ("f-f-" is f read as a function, "gg-rf-" gg in a range loop), shown as above.
std::string written_name(std::string_view engine_name);

}  // namespace ts
