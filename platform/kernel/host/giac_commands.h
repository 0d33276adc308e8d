// The kernel commands that touch files, processes, the network, raw memory or the console,
// and the filter that makes every one of them answer an error however it is reached
// (typed, back-quoted, built from a string at run time, passed to map or apply).
#pragma once

#include <vector>
#include <string_view>

#include "giac_fwd.h"

namespace tskernel {

// The refused command names, sorted.
const std::vector<std::string_view>& refused_command_names();

// Replaces each refused command in giac's table of commands by one that raises an error.
// Process-wide; done once, before any statement.
void install_command_filter();

// Whether a parsed statement names a refused command that giac binds outside its table
// (a few console commands are words of its scanner). Such commands reached at run time
// find the sandbox: they can neither read the console nor sleep.
bool names_refused_command(const giac::gen& parsed, const giac::context* ctx);

}  // namespace tskernel
