// Calling one built-in as the engine would, with every failure turned into an error value.
#pragma once

#include <string>

#include "value_make.h"
#include "values/pack_protocol.h"

namespace xfncall {

// Calls the record with the arguments (implicit ones included). A thrown message key
// ("N." prefix = argument N), a thrown error value, a floating-point fault or an allocation
// failure comes back as an error value. Null when the entry point gave nothing.
Anyval* call_builtin(const sXfnFuncInfo& record, XfnCallContext* ctx, Values& args);

// One line of the listing: name, arity ("var" for variable arity) and the file name of the
// module that holds the record.
std::string list_line(const sXfnFuncInfo& record);

}  // namespace xfncall
