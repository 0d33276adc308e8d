// Dependency bookkeeping of the globals list: the walks over an entry's dependants (the
// entries that read it, and their dependants in turn).
#pragma once

#include <functional>

#include "values/views.h"

namespace legacy {

// Visits every dependant of `entry` once, each after its own dependants (post-order), siblings
// in chain order; `entry` itself is not visited.
void for_each_dependant(GlobalList* entry, const std::function<void(GlobalList*)>& visit);

// Sets `flags` on every dependant of `entry`.
void mark_dependants(GlobalList* entry, int32_t flags);

// Drops the entry's links to what it read (it no longer depends on anything).
void unlink_dependencies(GlobalList* entry);

}  // namespace legacy
