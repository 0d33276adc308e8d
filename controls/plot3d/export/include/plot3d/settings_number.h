// One 32-bit number in the user's settings, under the product key's named subkey.
#pragma once

#include <cstdint>

namespace plot3d {

// Stores the value (4 bytes, REG_DWORD), creating the keys on the way; false when a key cannot
// be opened or created or the value cannot be set.
bool write_registry_dword(const char* subkey, const char* name, uint32_t value);

}  // namespace plot3d
