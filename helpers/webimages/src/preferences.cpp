// The writer's two settings, read from the user's Preferences key.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/registry.h"
#include "write_bitmap.h"

namespace webimages {
namespace {

constexpr const char* kPreferences = "Software\\Orvantis\\Tessary\\Preferences";

// The value's bytes and type; false when the key or value is missing.
bool read_value(const char* name, DWORD& type, std::string& bytes) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kPreferences, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  DWORD size = 0;
  bool ok = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
  if (ok) {
    bytes.assign(size, '\0');
    ok = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()),
                          &size) == ERROR_SUCCESS;
    bytes.resize(ok ? size : 0);
  }
  RegCloseKey(key);
  return ok;
}

}  // namespace

int16_t preferred_web_image_format() {
  DWORD type = 0;
  std::string bytes;
  if (!read_value("SaveAsWebImages", type, bytes) || type != REG_DWORD || bytes.size() != 4)
    return 1;
  int32_t value = 0;
  std::memcpy(&value, bytes.data(), 4);
  return static_cast<int16_t>(value);
}

int16_t preferred_web_image_quality() {
  DWORD type = 0;
  std::string bytes;
  if (!read_value("SaveAsWebImagesQuality", type, bytes) || type != REG_SZ) return 75;
  return static_cast<int16_t>(std::atoi(bytes.c_str()));
}

}  // namespace webimages
