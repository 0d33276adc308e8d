// Worksheet names in kernel text and back. Exported by the symbolic bridge; the worksheet
// core and the engine pack link them.
#pragma once

#include <string>

// The name as the kernel must see it: names of letters, digits and '_' that the kernel gives
// no meaning (no command, keyword, constant or procedure library global) pass unchanged; any
// other name becomes a back-quoted name beginning "%-", in which
// '\' is written -m%, the apostrophe -p% and the back quote -b%, so that no worksheet text
// can close the quotes. A name that already is one back-quoted name is returned unchanged.
// An empty name throws std::out_of_range.
std::string fix_name_for_maple(const std::string& name);

// A kernel name back as the worksheet name (the codes and quotes undone).
std::string unfix_name_from_maple(const std::string& name);
