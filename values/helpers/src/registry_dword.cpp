#include "valuehelpers/registry_dword.h"

#include <cstdint>
#include <cstdio>

namespace {

// Opens (read access) or creates (other access) `name` below `parent`; null on failure.
HKEY open_or_create(HKEY parent, const char* name, REGSAM access) {
  HKEY key = nullptr;
  const LONG rc = access == KEY_READ
                      ? RegOpenKeyExA(parent, name, 0, access, &key)
                      : RegCreateKeyExA(parent, name, 0, nullptr, 0, access, nullptr, &key,
                                        nullptr);
  return rc == ERROR_SUCCESS ? key : nullptr;
}

}  // namespace

HKEY open_registry_root(REGSAM access) {
  // A fresh home folder has no "Software" key yet: writers create it.
  HKEY software = open_or_create(HKEY_CURRENT_USER, "Software", access);
  if (!software) return nullptr;
  HKEY maker = open_or_create(software, "Orvantis", access);
  RegCloseKey(software);
  if (!maker) return nullptr;
  HKEY product = open_or_create(maker, "Tessary", access);
  RegCloseKey(maker);
  return product;
}

HKEY open_registry_subkey(const char* subkey, REGSAM access) {
  HKEY root = open_registry_root(access);
  if (!root) return nullptr;
  HKEY key = open_or_create(root, subkey, access);
  RegCloseKey(root);
  return key;
}

size_t read_registry_value(const char* subkey, const char* name, void* buffer, size_t size) {
  HKEY key = open_registry_subkey(subkey, KEY_READ);
  if (!key) return 0;
  DWORD bytes = static_cast<DWORD>(size);
  const LONG rc =
      RegQueryValueExA(key, name, nullptr, nullptr, static_cast<BYTE*>(buffer), &bytes);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? bytes : 0;
}

int read_registry_dword(const char* subkey, const char* name, int default_value) {
  int32_t value = 0;
  return read_registry_value(subkey, name, &value, sizeof value) == sizeof value ? value
                                                                                 : default_value;
}

int read_registry_dword_in_range(const char* subkey, const char* name, int default_value,
                                 int low, int high) {
  int32_t value = 0;
  if (read_registry_value(subkey, name, &value, sizeof value) != sizeof value) return default_value;
  if (value >= low && value <= high) return value;
  std::fprintf(stderr,
               "settings: HKEY_CURRENT_USER\\Software\\Orvantis\\Tessary\\%s value \"%s\" is %d "
               "(0x%08x), outside %d to %d; the default %d is used\n",
               subkey, name, value, static_cast<unsigned>(value), low, high, default_value);
  return default_value;
}
