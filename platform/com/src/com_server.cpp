#include "platform/com_server.h"

#include <dlfcn.h>

#include <filesystem>
#include <new>
#include <vector>

#include "class_factory.h"
#include "platform/error_info.h"
#include "platform/registry.h"

namespace ts {

namespace {

std::string class_key(REFCLSID clsid) { return "CLSID\\" + format_guid(clsid); }

bool create_key(const std::string& path) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

// Deletes a key with everything below it; a missing key is not an error.
bool delete_tree(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return true;
  std::vector<std::string> children;
  for (DWORD i = 0;; ++i) {
    char name[512];
    DWORD size = sizeof name;
    const LONG rc = RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (rc != ERROR_SUCCESS) break;
    children.emplace_back(name, size);
  }
  RegCloseKey(key);
  bool ok = true;
  for (const std::string& child : children) ok = delete_tree(root, path + "\\" + child) && ok;
  const LONG rc = RegDeleteKeyA(root, path.c_str());
  return ok && (rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND);
}

HRESULT registry_failure(const ClassEntry& entry, const std::string& what) {
  std::string text = "cannot " + what + " for class " + format_guid(entry.clsid);
  if (entry.prog_id) text += std::string(" (") + entry.prog_id + ")";
  if (const std::string problem = registry_last_problem(); !problem.empty()) text += ": " + problem;
  return set_error_info(SELFREG_E_CLASS, text);
}

bool valid_prog_id(const char* prog_id) {
  return prog_id && *prog_id && std::string_view(prog_id).find('\\') == std::string_view::npos;
}

HRESULT register_entry(const ClassEntry& entry, const std::string& module_path) {
  const std::string key = class_key(entry.clsid);
  const std::string clsid_text = format_guid(entry.clsid);
  const std::string description = entry.description ? entry.description : "";
  const auto set = [](const std::string& path, const char* name, const std::string& value) {
    return reg_set_string(HKEY_CLASSES_ROOT, path, name, value);
  };
  for (const char* id : {entry.prog_id, entry.version_independent_prog_id}) {
    if (id && !valid_prog_id(id)) return registry_failure(entry, "register an invalid ProgID");
  }
  if (!set(key, "", description) || !set(key + "\\InprocServer32", "", module_path))
    return registry_failure(entry, "write the class key");
  if (entry.threading_model &&
      !set(key + "\\InprocServer32", "ThreadingModel", entry.threading_model))
    return registry_failure(entry, "write the threading model");
  if (entry.programmable && !create_key(key + "\\Programmable"))
    return registry_failure(entry, "write the Programmable key");
  if (entry.prog_id) {
    if (!set(key + "\\ProgID", "", entry.prog_id) || !set(entry.prog_id, "", description) ||
        !set(std::string(entry.prog_id) + "\\CLSID", "", clsid_text))
      return registry_failure(entry, "write the ProgID");
  }
  if (const char* vi = entry.version_independent_prog_id) {
    if (!set(key + "\\VersionIndependentProgID", "", vi) || !set(vi, "", description) ||
        !set(std::string(vi) + "\\CLSID", "", clsid_text))
      return registry_failure(entry, "write the version-independent ProgID");
    if (entry.prog_id && std::string_view(vi) != entry.prog_id &&
        !set(std::string(vi) + "\\CurVer", "", entry.prog_id))
      return registry_failure(entry, "write the current version");
  }
  return S_OK;
}

// Removes a ProgID key only while it still names this class.
bool unregister_prog_id(const char* prog_id, REFCLSID clsid) {
  if (!valid_prog_id(prog_id)) return true;
  const std::optional<GUID> named =
      parse_guid(reg_get_string(HKEY_CLASSES_ROOT, std::string(prog_id) + "\\CLSID", ""));
  if (!named || *named != clsid) return true;
  return delete_tree(HKEY_CLASSES_ROOT, prog_id);
}

}  // namespace

std::string module_file_of(const void* address) {
  Dl_info info{};
  if (!::dladdr(address, &info) || !info.dli_fname || !*info.dli_fname) return {};
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(info.dli_fname, ec);
  return ec ? std::string() : path.lexically_normal().string();
}

HRESULT server_get_class_object(std::span<const ClassEntry> classes, detail::ModuleState& module,
                                REFCLSID clsid, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  for (const ClassEntry& entry : classes) {
    if (entry.clsid != clsid) continue;
    try {
      return make_com<detail::FunctionClassFactory>(entry.create, &module)
          ->QueryInterface(riid, object);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT server_can_unload_now(const detail::ModuleState& module) {
  return module.objects.load() == 0 && module.locks.load() == 0 ? S_OK : S_FALSE;
}

HRESULT server_register(std::span<const ClassEntry> classes, const void* address) {
  const std::string path = module_file_of(address);
  if (path.empty())
    return set_error_info(SELFREG_E_CLASS, "cannot find the file of the module to register");
  for (const ClassEntry& entry : classes) {
    if (HRESULT hr = register_entry(entry, path); FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT server_unregister(std::span<const ClassEntry> classes) {
  for (const ClassEntry& entry : classes) {
    if (!unregister_prog_id(entry.prog_id, entry.clsid) ||
        !unregister_prog_id(entry.version_independent_prog_id, entry.clsid) ||
        !delete_tree(HKEY_CLASSES_ROOT, class_key(entry.clsid)))
      return registry_failure(entry, "remove the registration");
  }
  return S_OK;
}

}  // namespace ts
