#include "plot3d/settings_number.h"

#include "valuehelpers/registry_dword.h"

namespace plot3d {

bool write_registry_dword(const char* subkey, const char* name, uint32_t value) {
  HKEY key = open_registry_subkey(subkey, KEY_WRITE);
  if (!key) return false;
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  const LONG rc = RegSetValueExA(key, name, 0, REG_DWORD, bytes, 4);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

}  // namespace plot3d
