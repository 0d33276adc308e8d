// Names of built-ins as the engine proxy keeps them. The proxy compacts every request before
// the engine stores it: a string naming a loaded built-in becomes the built-in's own name
// object, and every list on the way to it is copied. A script's requests are the calculator's
// own, so it gives them those name objects in place before it sends them: the proxy then finds
// nothing to copy, and the front end and the engine keep the script's lists themselves.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

struct IFunctionManager;

namespace tsrycalc {

// Strings of the value (in its lists and pairs, and the names of its identifiers) that name a
// loaded built-in replaced in place by the built-in's name object, looked up in the order the
// proxy's compaction looks them up. The value itself, or the name object when it is such a
// string. Without a function manager nothing changes.
Anyval* take_builtin_names(ItsAllocator* gc, IFunctionManager* functions, Anyval* value);

}  // namespace tsrycalc
