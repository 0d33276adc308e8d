// Files: the entries of a folder, or those matching a pattern, filtered by attributes.
#pragma once

#include <cstdint>
#include <string>

#include "values/allocator.h"
#include "values/views.h"

Anyval* Files_entry(XfnCallContext* ctx, int32_t count, Anyval** args);

// Windows wildcard matching, case-insensitive: '*' any run, '?' one character; "*.*" matches
// every name, with or without a dot.
bool wildcard_match(const std::string& pattern, const std::string& name);
