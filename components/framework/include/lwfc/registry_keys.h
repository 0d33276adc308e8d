// Registry keys as the component lists walk them: whether a key exists, and the names of a
// key's subkeys.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/registry.h"

// Whether `path` names a key below `root` that can be opened for reading.
bool registry_key_exists(HKEY root, const std::string& path);
// The names of `key`'s subkeys in the registry's order; names longer than `longest` characters
// are left out.
std::vector<std::string> registry_subkey_names(HKEY key, size_t longest);
