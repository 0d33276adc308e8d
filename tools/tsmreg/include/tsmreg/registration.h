// Registering a user-component file: its class under CLSID (served by "tsscript.ocx") and its
// ProgID "Tessary.<name>"; unregistering removes both trees.
#pragma once

#include <iosfwd>
#include <string>

namespace tsmreg {

inline constexpr const char* kServerModule = "tsscript.ocx";

// A name that can stand in a ProgID: a letter, then letters, digits, "_" or "."; the
// ProgID at most 39 characters.
bool plain_progid_part(const std::string& name);

// False with `why` set when the file cannot be read, is no user component, has a name that
// is no plain ProgID part, or the registry cannot be written.
bool register_file(const std::string& path, std::string& why);
bool unregister_file(const std::string& path, std::string& why);

// The command line: messages on `out` (success) and `err` (failure); the exit status.
int run(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace tsmreg
