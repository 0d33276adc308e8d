// A pack's entry in HKEY_CLASSES_ROOT "Tessary\Functions\11": value named by the pack GUID,
// data = the module's full path.
#include <cstdio>
#include <string>

#include "platform/com_server.h"
#include "platform/registry.h"
#include "values/pack_protocol.h"

namespace {

constexpr const char* kPackKey = "Tessary\\Functions\\11";
constexpr DWORD kNonVolatile = 0;  // REG_OPTION_NON_VOLATILE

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
  return rc == ERROR_SUCCESS ? S_OK : E_FAIL;
}

HRESULT UnregisterXfnFunctionPack(const GUID* pack) {
  if (!pack) return E_INVALIDARG;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kPackKey, 0, KEY_WRITE, &key) != ERROR_SUCCESS)
    return E_FAIL;
  const LONG rc = RegDeleteValueA(key, xfn_pack_value_name(*pack).c_str());
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? S_OK : E_FAIL;
}
