// Statement text as giac must read it.
#pragma once

#include <string>

namespace tskernel {

// Maple text as giac must read it: names that begin with '_' (_ts_negate) in back quotes,
// since giac reads a leading '_' as a unit; '#' comments removed, since giac counts the
// apostrophes inside them as quotes; infinity as +infinity, since giac's has no sign. Text inside back quotes and double-quoted strings is
// left as it is.
std::string giac_statement_text(const std::string& statement);

}  // namespace tskernel
