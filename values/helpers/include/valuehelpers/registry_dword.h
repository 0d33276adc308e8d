// Developer switches: raw 32-bit values under the current user's unversioned product key
// "Software\Orvantis\Tessary", one subkey per group.
#pragma once

#include <cstddef>

#include "platform/registry.h"

// The product key opened (KEY_READ) or created (any other access); null on failure.
HKEY open_registry_root(REGSAM access);
// A subkey of the product key, opened (KEY_READ) or created (any other access); null on
// failure. The caller closes it. Reading never creates a key.
HKEY open_registry_subkey(const char* subkey, REGSAM access);
// Bytes read into the buffer, or 0 when the key or value cannot be read or does not fit.
size_t read_registry_value(const char* subkey, const char* name, void* buffer, size_t size);
// The value when exactly 4 bytes are stored (any type), else the default.
int read_registry_dword(const char* subkey, const char* name, int default_value);
// The same for a setting with a range: a stored value outside [low, high] gives the
// default too, with one line on standard error that names the setting and its range.
int read_registry_dword_in_range(const char* subkey, const char* name, int default_value,
                                 int low, int high);
