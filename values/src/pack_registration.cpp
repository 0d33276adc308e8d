// A pack's entry in HKEY_CLASSES_ROOT "Tessary\Functions\11": value named by the pack GUID,
// data = the module's full path; beside it the pack's name table.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/com_server.h"
#include "platform/registry.h"
#include "values/pack_name_table.h"
#include "values/pack_protocol.h"

namespace {

constexpr const char* kPackKey = "Tessary\\Functions\\11";
constexpr DWORD kNonVolatile = 0;  // REG_OPTION_NON_VOLATILE

// Appends the names of one exported table as NUL-terminated strings; its count, 0 without one.
uint32_t append_names(void* handle, const char* array_name, const char* count_name,
                      std::string& out) {
  const auto* count = static_cast<const uint32_t*>(dlsym(handle, count_name));
  const auto* records = static_cast<const sXfnFuncInfo*>(dlsym(handle, array_name));
  if (!count || !records) return 0;
  for (uint32_t i = 0; i < *count; ++i) {
    const sString* name = records[i].english_name;
    if (name && name->data.val) out.append(name->data.val).push_back('\0');
  }
  return *count;
}

// Writes the module's name table, or removes a stale one when its tables cannot be read.
void write_name_table(const std::string& path) {
  HKEY key = nullptr;
  char no_class[] = "";
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, ts::kPackNameTableKey, 0, no_class, kNonVolatile,
                      KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  const std::string stamp = ts::module_stamp(path);
  std::string names;
  const uint32_t classic = handle ? append_names(handle, "theXfn", "numFuncs", names) : 0;
  if (handle) append_names(handle, "theNuXfn", "numNuFuncs", names);
  if (handle) dlclose(handle);
  if (classic == 0 || stamp.empty()) {
    RegDeleteValueA(key, path.c_str());
  } else {
    std::string data = stamp + '\0' + std::to_string(classic) + '\0' + names + '\0';
    RegSetValueExA(key, path.c_str(), 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()),
                   static_cast<DWORD>(data.size()));
  }
  RegCloseKey(key);
}

void remove_name_table(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, ts::kPackNameTableKey, 0, KEY_WRITE, &key) !=
      ERROR_SUCCESS)
    return;
  RegDeleteValueA(key, path.c_str());
  RegCloseKey(key);
}

}  // namespace

std::string xfn_pack_value_name(const GUID& pack) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(pack.Data1), static_cast<unsigned>(pack.Data2),
                static_cast<unsigned>(pack.Data3), pack.Data4[0], pack.Data4[1], pack.Data4[2],
                pack.Data4[3], pack.Data4[4], pack.Data4[5], pack.Data4[6], pack.Data4[7]);
  return text;
}

HRESULT RegisterXfnFunctionPack(HINSTANCE module, const GUID* pack) {
  if (!module || !pack) return E_INVALIDARG;
  // The full path, whatever its length: dladdr gives it whole.
  const std::string path = ts::module_file_of(module);
  if (path.empty()) return E_FAIL;

  char no_class[] = "";
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, kPackKey, 0, no_class, kNonVolatile, KEY_WRITE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return E_FAIL;
  const std::string name = xfn_pack_value_name(*pack);
  const LONG rc =
      RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                     static_cast<DWORD>(path.size() + 1));
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return E_FAIL;
  write_name_table(path);
  return S_OK;
}

HRESULT UnregisterXfnFunctionPack(const GUID* pack) {
  if (!pack) return E_INVALIDARG;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kPackKey, 0, KEY_WRITE, &key) != ERROR_SUCCESS)
    return E_FAIL;
  const std::string name = xfn_pack_value_name(*pack);
  remove_name_table(ts::reg_get_string(HKEY_CLASSES_ROOT, kPackKey, name));
  const LONG rc = RegDeleteValueA(key, name.c_str());
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? S_OK : E_FAIL;
}
